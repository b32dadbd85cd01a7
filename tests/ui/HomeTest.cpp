// The home screen: what Play, the challenge entry and the IQ packs start, and what they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Controller.h"
#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinIconAd.h"
#include "economy/CoinShopPanel.h"
#include "economy/HeartIconAd.h"
#include "economy/HeartManager.h"
#include "economy/HeartPanel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "ui/FinishChallengePanel.h"
#include "ui/Home.h"
#include "ui/IQPanel.h"
#include "ui/MessagePanel.h"
#include "ui/NoticeIcon.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra::test {
namespace {

// Past the level's opening sound (0.48 s) with frames to spare.
constexpr float kHomeStartSeconds = 0.6f;

// Checks what the home screen starts and refuses by calling its entry points directly rather than
// by sending touches. A test first stores progress and hearts in PrefInfo, because the game
// decides at start-up where the player lands, then starts the game and advances simulated time.
// Results are read from the current run, the template load counts, the stored preferences and the
// panels that are open. Level starts are delayed by the opening sound, so a test that expects or
// rules out a load advances past that sound first.
class HomeTest : public CoreFixture {
protected:
    void StartAtHome(int unlocked, int hearts = 5) {
        PrefInfo::SetTotalUnlockedLevel(unlocked, GameMode::Block);
        PrefInfo::SetHeart(hearts);
        StartGame();
        ASSERT_TRUE(Get<Home>().isShown()) << "a returning player lands on home";
    }
    Home& Screen() { return Get<Home>(); }
    // Returns a marker when the panel is closed, so a case can expect "no message" with the same
    // equality check as a real text.
    std::string Message() {
        MessagePanel& panel = Get<MessagePanel>();
        return panel.isOpen() ? panel.shownMessage : std::string("<no message>");
    }
    // Uses find so that asking about a level that was not loaded adds no entry to the map; a
    // missing path counts as 0.
    int Loads(const std::string& path) {
        auto found = templateLoads.find(path);
        return found != templateLoads.end() ? found->second : 0;
    }
};

TEST_F(HomeTest, PlayPressedTwiceStartsTheUnlockedLevelOnce) {
    StartAtHome(3);
    Screen().PlayNow();
    // No frame passes between the two presses, so the second one arrives while the first start is
    // still pending.
    Screen().PlayNow();
    Advance(kHomeStartSeconds);
    EXPECT_EQ(Run().currentLevel, 3);
    // The load count is what proves a single start: a second start of level 3 would leave
    // currentLevel at 3 as well.
    EXPECT_EQ(Loads("Block/Level 3"), 1) << "one level start";
    EXPECT_FALSE(Screen().isShown());
}

// Hearts limit the challenge and IQ entries only; with 0 hearts the campaign still has to start.
TEST_F(HomeTest, PlayStartsTheCampaignWithoutHearts) {
    StartAtHome(3, 0);
    Screen().PlayNow();
    Advance(kHomeStartSeconds);
    EXPECT_EQ(Run().currentLevel, 3);
    EXPECT_EQ(Run().currentMode, GameMode::Block);
}

struct ChallengeCase {
    const char* name;
    int unlocked;
    int hearts;
    bool starts;
    // Compared only when the start is refused. The marker from Message() stands for a refusal that
    // shows no text.
    std::string message;
};

// Adds only the parameter interface, since the fixture already brings the GoogleTest base class
// that TestWithParam would bring in a second time.
class HomeChallengeTest : public HomeTest, public ::testing::WithParamInterface<ChallengeCase> {};

TEST_P(HomeChallengeTest, TheTreasureEntryChecksHeartsAndOpenLevels) {
    const ChallengeCase& c = GetParam();
    StartAtHome(c.unlocked, c.hearts);
    Screen().OpenChallengeGrid();
    Advance(kHomeStartSeconds);
    EXPECT_EQ(Loads("Dungeon/Level 1"), c.starts ? 1 : 0);
    if (c.starts) {
        EXPECT_EQ(Run().currentMode, GameMode::Dungeon);
    } else {
        EXPECT_EQ(Message(), c.message);
        // The hearts panel must open for a lack of hearts and stay closed for a locked mode, so
        // this compares both ways: true with 0 hearts, false with 5.
        EXPECT_EQ(Get<HeartPanel>().isOpen(), c.hearts == 0) << "the hearts on offer";
        EXPECT_TRUE(Screen().isShown());
        EXPECT_FALSE(Screen().isStarted) << "a refused start leaves Play usable";
    }
}

// The unlocked level is the one being played, not the last one done: 12 means level 12 is still
// ahead and the mode is locked, 13 means it is done.
INSTANTIATE_TEST_SUITE_P(
    Entries, HomeChallengeTest,
    ::testing::Values(ChallengeCase{"NoHeartsOpensTheHeartsPanel", 13, 0, false, "<no message>"},
                      ChallengeCase{"BeforeLevelTwelveIsDoneItIsLocked", 12, 5, false,
                                    "This mode unlocks at level 12"},
                      ChallengeCase{"AfterLevelTwelveTheFirstLevelStarts", 13, 5, true, ""}),
    [](const ::testing::TestParamInfo<ChallengeCase>& info) {
        return std::string(info.param.name);
    });

// blockUnlocked decides whether the pack is open, while iqUnlocked is the separate progress within
// the IQ mode. Packs count from 0 and hold ten levels, so pack 1 runs from level 11 to 20.
struct IqCase {
    const char* name;
    int blockUnlocked;
    int pack;
    int iqUnlocked;
    int storedIq;  // the IQ unlocked level afterwards
    // Empty means the pack is expected to start; otherwise this is the exact refusal text.
    std::string message;
};

class HomeIqTest : public HomeTest, public ::testing::WithParamInterface<IqCase> {};

TEST_P(HomeIqTest, APackOpensAtItsLevelAndStartsInsideItsTen) {
    const IqCase& c = GetParam();
    PrefInfo::SetTotalUnlockedLevel(c.iqUnlocked, GameMode::IQ);
    StartAtHome(c.blockUnlocked);
    Screen().PlayIQMode(c.pack);
    Frames(2);
    // Checked for refused packs too, which must leave the stored level alone.
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::IQ), c.storedIq);
    if (c.message.empty()) {
        EXPECT_EQ(Get<Controller>().iqPack, c.pack);
    } else {
        EXPECT_EQ(Message(), c.message);
    }
}

// For pack 1, a stored 15 lies within 11 to 20 and is kept, while 25 and 5 both become 11. The
// stored level can therefore move down as well as up.
INSTANTIATE_TEST_SUITE_P(
    Packs, HomeIqTest,
    ::testing::Values(
        IqCase{"BelowItsLevelThePackIsLocked", 150, 0, 1, 1, "This mode unlocks at level 150"},
        IqCase{"AtItsLevelThePackStartsAtItsFirstLevel", 151, 0, 1, 1, ""},
        IqCase{"ALevelBeyondThePackStartsItsFirst", 201, 1, 25, 11, ""},
        IqCase{"ALevelInsideThePackIsKept", 201, 1, 15, 15, ""},
        IqCase{"ALevelBelowThePackStartsItsFirst", 201, 1, 5, 11, ""},
        IqCase{"TheLastPackIsComingSoon", 275, 3, 1, 1, "More levels are coming soon!"}),
    [](const ::testing::TestParamInfo<IqCase>& info) { return std::string(info.param.name); });

// Campaign level 151 is enough for pack 0, which leaves the missing hearts as the only reason to
// refuse.
TEST_F(HomeTest, AnOpenIqPackWithoutHeartsOffersHeartsAndStartsNothing) {
    PrefInfo::SetTotalUnlockedLevel(1, GameMode::IQ);
    StartAtHome(151, 0);
    Screen().PlayIQMode(0);
    Advance(kHomeStartSeconds);
    EXPECT_TRUE(Get<HeartPanel>().isOpen());
    EXPECT_FALSE(Screen().isStarted);
    EXPECT_EQ(Loads("IQ/Level 1"), 0);
}

TEST_F(HomeTest, AFinishedChallengeWithoutHeartsLeadsToTheHeartsPanel) {
    StartAtHome(13, 0);
    // Raises the event directly, so no challenge has to be played; start-up must already have
    // connected a listener to it.
    FinishChallengePanel::onOutOfHearts().Invoke();
    EXPECT_TRUE(Get<HeartPanel>().isOpen());
}

// The video stand-in fills, shows and pays within this (headless, on game frames).
constexpr float kHomeVideoSeconds = 3.0f;

// Finds the offer by its component type and runs its button's click handlers. The ASSERT macros
// need a void function and leave only this one, so the calling test goes on after a failure here.
template <typename Offer>
void PressHomeOffer(eng::World& world) {
    Offer* offer = world.FindComponent<Offer>();
    ASSERT_NE(offer, nullptr) << "the home screen shows the offer";
    auto* button = offer->gameObject().template GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
}

TEST_F(HomeTest, TheHomeOffersPayCoinsAndAHeartForAVideo) {
    StartAtHome(3, 2);
    // The starting balance is not set by the test, so the reward is measured against what was
    // there before. Hearts were set to 2 and need no such reading.
    const int coins = PrefInfo::GetCoin();
    PressHomeOffer<CoinIconAd>(*world);
    Advance(kHomeVideoSeconds);
    EXPECT_EQ(PrefInfo::GetCoin(), coins + CoinIconAd::kVideoCoins);
    PressHomeOffer<HeartIconAd>(*world);
    Advance(kHomeVideoSeconds);
    EXPECT_EQ(HeartManager::currentHeart(), 2 + HeartIconAd::kVideoHearts);
    EXPECT_TRUE(Screen().isShown()) << "the offers open nothing over the home";
}

TEST_F(HomeTest, TheCountersOpenTheCoinShopAndTheHeartsPanel) {
    StartAtHome(3, 2);
    ASSERT_TRUE(Screen().coinCounterButton && Screen().heartCounterButton);
    Screen().coinCounterButton->onClick.Invoke();
    EXPECT_TRUE(Get<CoinShopPanel>().isOpen());
    // Closed first, so that the second counter is pressed from the home screen and not from under
    // the shop.
    Get<CoinShopPanel>().Close();
    Screen().heartCounterButton->onClick.Invoke();
    EXPECT_TRUE(Get<HeartPanel>().isOpen());
}

TEST_F(HomeTest, TheIqChooserClosesByItsButtonAndByTheBackKey) {
    StartAtHome(3);
    Screen().OpenIqPanel();
    ASSERT_TRUE(Screen().iqPanel->gameObject().activeInHierarchy());
    Advance(1.1f);  // a panel takes the back key a second after it opened
    Get<BackButtonController>().Back();
    Frames(1);
    EXPECT_FALSE(Screen().iqPanel->gameObject().activeInHierarchy()) << "the back key closes it";
    Screen().OpenIqPanel();
    // No frame runs before the next check, so the button has to close the chooser within the call
    // itself.
    Screen().iqCloseButton->onClick.Invoke();
    EXPECT_FALSE(Screen().iqPanel->gameObject().activeInHierarchy());
}

TEST_F(HomeTest, TheSkinArrowsShowOnlyWithASecondSkinAndStepToOwnedOnes) {
    StartAtHome(3);
    EXPECT_FALSE(Screen().leftObj->activeSelf()) << "only the first skin is owned";
    PrefInfo::SetUnlocked(3, true, PrefInfo::kSkinType);
    // Ownership changed after the screen was set up, so it is set up again before the arrows are
    // checked.
    Screen().SetUp();
    EXPECT_TRUE(Screen().leftObj->activeSelf());
    // With skins 0 and 3 owned, Right goes from 0 to 3, past 1 and 2, then wraps to 0; Left from 0
    // wraps back to 3.
    Screen().Right();
    EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), 3) << "locked skins are passed over";
    Screen().Right();
    EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), 0) << "wraps round";
    Screen().Left();
    EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), 3);
}

TEST_F(HomeTest, TheFirstStartHintShowsOnce) {
    PrefInfo::SetTotalUnlockedLevel(2, GameMode::Block);
    StartGame();
    // Starting with level 2 unlocked lands on home. Progress drops to 1 only afterwards, so that
    // SetUp sees a player who has not begun.
    PrefInfo::SetTotalUnlockedLevel(1, GameMode::Block);
    Screen().SetUp();
    EXPECT_TRUE(Screen().handObj->activeSelf());
    Screen().SetUp();
    EXPECT_FALSE(Screen().handObj->activeSelf());
}

TEST_F(HomeTest, ErasingTheProfileIsNotInAShippedBuild) {
    StartAtHome(7);
    EXPECT_FALSE(Screen().eraseObj->activeSelf());
    // Called directly although its object is hidden, to show that the call itself leaves the
    // progress at 7.
    Screen().ClearALl();
    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 7);
}

TEST_F(HomeTest, TheNoticeBadgePulsesBetweenThirteenAndFifteenFourteenths) {
    StartAtHome(13);
    eng::GameObject* badge = Screen().challengeNotice.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeInHierarchy()) << "treasure levels wait unplayed";
    // Both start outside the pulse's range, so the first frame replaces them. The 40 frames have
    // to cover both extremes, about 0.929 and 1.071.
    float low = 2.0f;
    float high = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        low = std::min(low, badge->localScale().x);
        high = std::max(high, badge->localScale().x);
    }
    EXPECT_NEAR(low, 13.0f / 14.0f, 0.002f);
    EXPECT_NEAR(high, 15.0f / 14.0f, 0.002f);
}

}  // namespace
}  // namespace tovarra::test
