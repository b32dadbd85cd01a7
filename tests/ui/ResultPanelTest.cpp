// The screen after a won level: what it banks, what it offers, and the one way on it allows.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/RewardEffect.h"
#include "economy/RewardPanel.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/StandInAdSdk.h"
#include "ui/GameUI.h"
#include "ui/ResultPanel.h"
#include "ui/RewardIcon.h"

namespace tovarra::test {
namespace {

// The level's celebration (0.2 s + 1 s), the result's own pause, and a frame to spare.
constexpr float kToResultSeconds = 1.25f + GameUI::kResultDelaySeconds;
// The ad stand-in fills, shows and pays within this (headless, on game frames).
constexpr float kVideoSeconds = 3.0f;
// Completions per gift, as the result scene sets its gauge.
constexpr int kGaugeRequire = 4;

// The ad stand-in's script is shared by the whole process; each test puts it back.
struct ResultAdScript {
    // Covers the rewarded script alone. Interstitials are set to None, so no other ad can run
    // during the seconds a test waits for its video.
    explicit ResultAdScript(RewardedScript script) {
        StandInAdSdk::SetScript(script, InterstitialScript::None);
    }
    // Runs even when a failed ASSERT leaves the test early, so the next test starts from Pay and
    // Show again.
    ~ResultAdScript() { StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show); }
};

// Drives a real win: WinLevel prepares the stored progress, plays the level, finishes the map and
// waits until the result screen is open. Tests then call the panel's own methods and compare the
// wallet with coinsBefore. The gift gauge holds navigation while it counts, so WinLevel waits for
// that too unless a test clears settle first.
class ResultPanelTest : public CoreFixture {
protected:
    // Level `level` won with `coins` picked up; `replay` plays it after an earlier win.
    void WinLevel(int level, int coins, bool replay = false) {
        // Only ever raised here, so winning a low level cannot take back progress that the test
        // stored earlier.
        if (PrefInfo::GetTotalUnlockedLevel(GameMode::Block) < level) {
            PrefInfo::SetTotalUnlockedLevel(level, GameMode::Block);
        }
        if (replay) {
            // Written before the level is played, so that the win is judged as a repeat and its
            // coins are banked at the replay rate.
            PrefInfo::SetLevelStats(level, GameMode::Block, 3, true);
        }
        // A second WinLevel in the same test keeps the running game. Only the first call starts
        // it, after the progress above has been stored.
        if (!world) {
            StartGame();
        }
        Play(level);
        Run().currentEarnedCoin = coins;
        // Read before Finish, so the later difference holds just what the win and its offers paid.
        coinsBefore = PrefInfo::GetCoin();
        Map().Finish();
        Advance(kToResultSeconds);
        // A failed ASSERT returns from this helper only. The calling test goes on, so its own
        // checks may fail after this one.
        ASSERT_TRUE(Result().isOpen()) << "the result opens after a win";
        if (settle) {
            SettleGauge();
        }
    }
    // The gift gauge holds the way on while it counts up; most cases start once it has.
    void SettleGauge() {
        // The frame limit keeps a gauge that never lets go from hanging the run. Nothing is
        // reported when the limit is reached, so a test that depends on the release checks
        // canClick itself.
        for (int frame = 0; frame < kGaugeFrames && !Result().canClick(); ++frame) {
            Frames(1);
        }
    }
    RewardIcon& Gauge() {
        auto* gauge = world->FindComponent<RewardIcon>();
        EXPECT_NE(gauge, nullptr) << "the result holds the gift gauge";
        return *gauge;
    }
    ResultPanel& Result() { return Get<ResultPanel>(); }
    // An empty handle gives a marker text, so a missing label fails the comparison with a readable
    // message instead of a crash.
    std::string Text(const eng::Handle<eng::Label>& label) {
        return label ? label->text : std::string("<no label>");
    }
    // False for an empty handle as well as for an object hidden by itself or by a parent, so a
    // negative check does not prove that the object exists.
    bool Shown(const eng::Handle<eng::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // Follows the rate the panel chose: 3 picks the x3 object, any other rate the x2 one. The
    // result can be null, so callers test it before use.
    eng::GameObject* Offer() {
        return (Result().rate() == 3 ? Result().x3Normal : Result().x2Normal).Get();
    }

    static constexpr int kGaugeFrames = 300;
    // The wallet just before the win. Tests compare differences from it and so need no particular
    // starting balance.
    int coinsBefore = 0;
    // Set to false before WinLevel by the tests that need to see the gauge still counting.
    bool settle = true;
};

// One row of the banking test. Wallet figures are counted from coinsBefore, while the strings are
// the labels exactly as shown.
struct BankCase {
    const char* name;
    bool replay;
    int pickedUp;
    int banked;         // in the wallet as the result opens
    std::string x2;     // the x2 offer's amount
    int afterVideo;     // in the wallet (above the start) once a x2 video paid
    std::string shown;  // the earned label then
};

class ResultBankTest : public ResultPanelTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(ResultBankTest, CoinsAreBankedAtOnceAndTheOfferPaysOnce) {
    const BankCase& c = GetParam();
    WinLevel(3, c.pickedUp, c.replay);
    EXPECT_EQ(PrefInfo::GetCoin() - coinsBefore, c.banked) << "banked as the screen opens";
    EXPECT_EQ(Text(Result().earnedCoinText), "+" + std::to_string(c.banked));
    // Asserted because the rest of the test reads the x2 label, button and grey object, which say
    // nothing about an x3 offer.
    ASSERT_EQ(Result().rate(), 2) << "levels 1-5 of every ten offer x2";
    EXPECT_EQ(Text(Result().multiEarnedCoinText), c.x2);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_TRUE(Offer()->activeInHierarchy());

    // The stand-in sends its reward notice twice: the coins still come once.
    ResultAdScript twice(RewardedScript::Repeat);
    Result().MultiplyCoin(2);
    Advance(kVideoSeconds);
    // The script still pays, so only the panel can refuse this second request. In the first-win
    // row 300 banked plus 300 from the video makes 600; another payment would make it 900.
    Result().MultiplyCoin(2);
    Advance(kVideoSeconds);
    EXPECT_EQ(PrefInfo::GetCoin() - coinsBefore, c.afterVideo);
    EXPECT_EQ(Text(Result().earnedCoinText), c.shown);
    EXPECT_FALSE(Result().x2Button->interactable) << "the offer is spent";
    EXPECT_TRUE(Shown(Result().x2Grey));
}

// First win: 3 coins count a hundred each, so 300 are banked and doubling adds 300 more. Replay:
// the 3 coins are banked as 3, the offer is a flat 3000, and 3 + 3000 gives 3003.
INSTANTIATE_TEST_SUITE_P(
    Runs, ResultBankTest,
    ::testing::Values(BankCase{"FirstWinCountsEachCoinAHundred", false, 3, 300, "+600", 600,
                               "+600"},
                      BankCase{"AReplayGetsTheBonusOffer", true, 3, 3, "+3000", 3003, "+3003"}),
    [](const ::testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, TheWayOnFliesTheBankedCoinsToTheCounterAndLosesNoneIfTheGameEnds) {
    WinLevel(3, 4);
    const int banked = PrefInfo::GetCoin();
    ASSERT_EQ(banked - coinsBefore, 400) << "in the wallet before any picture flies";
    RewardEffect& pictures = Get<RewardEffect>();
    EXPECT_EQ(pictures.FlyingCount(), 0u);
    Result().Next();
    // Short enough to catch some pictures still in the air, which the FlyingCount check below and
    // the teardown both need.
    Advance(0.2f);
    EXPECT_GT(pictures.emittedCount(), 0) << "the winnings fly to the coin counter";
    EXPECT_LE(pictures.emittedCount(), ResultPanel::kNextFlyCoins);
    EXPECT_GT(pictures.FlyingCount(), 0u);
    EXPECT_EQ(PrefInfo::GetCoin(), banked) << "the flight adds nothing more";
    // Destroys the running game during the flight. The balance is read from PrefInfo, which needs
    // no world.
    world.reset();
    EXPECT_EQ(PrefInfo::GetCoin(), banked) << "ending the game mid-flight loses nothing";
}

TEST_F(ResultPanelTest, AVideoThatDoesNotPayAddsNothingAndKeepsTheOffer) {
    WinLevel(3, 3);
    ResultAdScript failing(RewardedScript::Fail);
    // The attempt fails, so the wallet stays at 3 x 100 = 300 and the button can be pressed again.
    Result().MultiplyCoin(2);
    Advance(kVideoSeconds);
    EXPECT_EQ(PrefInfo::GetCoin() - coinsBefore, 300);
    EXPECT_FALSE(Result().hasMultiplied());
    EXPECT_TRUE(Result().x2Button->interactable);
}

TEST_F(ResultPanelTest, TheFirstLevelPointsAtNextAndOffersNoVideo) {
    WinLevel(1, 0);
    EXPECT_TRUE(Shown(Result().handObj));
    // Accepts either a missing offer object or one that is hidden.
    EXPECT_FALSE(Offer() != nullptr && Offer()->activeInHierarchy());
    EXPECT_EQ(Text(Result().levelText), "Level 001");
    EXPECT_EQ(Text(Result().nextLevelText), "Level 002");
}

TEST_F(ResultPanelTest, TheTreasureBannerShowsOncePerUnlockStep) {
    WinLevel(12, 3);
    EXPECT_TRUE(Shown(Result().challengeBig)) << "level 12 opens the first treasure levels";
    EXPECT_FALSE(Offer() != nullptr && Offer()->activeInHierarchy())
        << "the banner replaces the offer";
    EXPECT_NE(Text(Result().newChallengeLevelText).find("New levels are unlocked!"),
              std::string::npos);
    // The step is recorded as soon as the banner shows, without waiting for a press on it.
    EXPECT_EQ(PrefInfo::GetInt(PrefInfo::DidShowKey(0, 0), 0), 1);

    // Leaves the first result, so the second win opens the screen afresh and has to consult the
    // stored flag.
    Result().ToHome();
    Frames(2);
    WinLevel(12, 3, true);
    EXPECT_FALSE(Shown(Result().challengeBig)) << "shown once per unlock step";
    ASSERT_NE(Offer(), nullptr);
    EXPECT_TRUE(Offer()->activeInHierarchy());
}

TEST_F(ResultPanelTest, TheBannerLeadsIntoTheOpenedMode) {
    WinLevel(12, 3);
    ASSERT_TRUE(Shown(Result().challengeBig));
    // Goes through the button's event instead of a panel method, so the wiring of the button is
    // tested too.
    Result().challengeButton->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(Run().currentMode, GameMode::Dungeon);
    EXPECT_EQ(Run().currentLevel, 1);
    EXPECT_FALSE(Result().isOpen());
}

TEST_F(ResultPanelTest, OnlyTheFirstWayOnActs) {
    WinLevel(3, 0);
    // All three calls come before any frame runs, so they compete for the same open screen.
    Result().Retry();
    Result().ToHome();
    Result().Next();
    Frames(2);
    EXPECT_EQ(Run().currentLevel, 3) << "the retry, and nothing after it";
    // Needed beside the level number: the run would also be at level 3 if none of the calls had
    // acted. A cleared flag shows that the level started again.
    EXPECT_FALSE(Run().isLevelDone);
}

TEST_F(ResultPanelTest, AHeldResultWaitsAndIsLeftExactlyOnceWhenReleased) {
    WinLevel(3, 0);
    // As the gift gauge does while it counts up and while its gift is open.
    Result().HoldNavigation();
    Result().Next();
    Result().OnBack();
    Frames(2);
    EXPECT_TRUE(Result().isOpen()) << "held: the buttons wait";
    EXPECT_TRUE(Run().isLevelDone);

    Result().ReleaseNavigation();
    // The way on works again after the release: from level 3, Next leads to 4.
    Result().Next();
    Frames(2);
    EXPECT_EQ(Run().currentLevel, 4);
    Result().ReleaseNavigation();  // a late release must not open a second way on
    Result().Retry();
    Frames(2);
    EXPECT_EQ(Run().currentLevel, 4);
}

TEST_F(ResultPanelTest, TheCountingGaugeHoldsTheResultWhichIsLeftOnceAfterIt) {
    settle = false;
    // The win adds one completion to this, so the gauge has something to count when the result
    // opens.
    PrefInfo::SetRewardProgress(1);
    WinLevel(3, 0);
    RewardIcon& gauge = Gauge();
    ASSERT_TRUE(gauge.isBusy()) << "the first completion raised the stored progress";
    Result().Next();
    Result().OnBack();
    Frames(2);
    EXPECT_TRUE(Result().isOpen()) << "the buttons wait for the gauge";
    SettleGauge();
    EXPECT_FALSE(gauge.isBusy());
    ASSERT_TRUE(Result().canClick());
    // Both are pressed before a frame runs. Next leads to level 4, whereas Retry would have stayed
    // at 3.
    Result().Next();
    Result().Retry();
    Frames(2);
    EXPECT_EQ(Run().currentLevel, 4) << "one way on, the first press after the gauge";
}

TEST_F(ResultPanelTest, AFullGaugeHoldsTheResultUntilItsGiftOfferCloses) {
    settle = false;
    // One short of full: 4 - 1 = 3 stored, and the win makes it 4.
    PrefInfo::SetRewardProgress(kGaugeRequire - 1);
    WinLevel(3, 0);
    // Waits for the gift offer itself, not for canClick, which stays false while the offer is
    // open.
    for (int frame = 0; frame < kGaugeFrames && !Get<RewardPanel>().isOpen(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Get<RewardPanel>().isOpen()) << "the full gauge offers its gift";
    EXPECT_FALSE(Result().canClick());
    Result().ToHome();
    Frames(2);
    EXPECT_TRUE(Result().isOpen());
    Get<RewardPanel>().Close();
    // Closing the offer need not free the buttons in the same frame, so wait for canClick before
    // pressing again.
    SettleGauge();
    Result().ToHome();
    Frames(2);
    EXPECT_FALSE(Result().isOpen());
}

TEST_F(ResultPanelTest, AGaugeSwitchedOffMidCountLetsTheResultGo) {
    settle = false;
    PrefInfo::SetRewardProgress(1);
    WinLevel(3, 0);
    ASSERT_FALSE(Result().canClick());
    // Checked with no frame in between, so switching the component off must itself give up the
    // hold.
    Gauge().SetEnabled(false);
    EXPECT_TRUE(Result().canClick()) << "its hold went with it";
}

TEST_F(ResultPanelTest, ASkinWonOnTheRewardPanelDressesTheCelebratingHeroes) {
    WinLevel(3, 0);
    constexpr int kWonSkin = 2;
    PrefInfo::SetCurrentSkin(kWonSkin, PrefInfo::kSkinType);
    // The event is static, so it can be raised without opening a reward panel. The skin is stored
    // first, so a listener that reads the setting finds the new one.
    RewardPanel::onSkinChanged().Invoke(kWonSkin);
    ASSERT_TRUE(Result().heroAnim && Result().hero2Anim);
    // Skin names join the skin id and the hero's number: skin 2 gives 2_1 for the first hero and
    // 2_2 for the second.
    EXPECT_EQ(Result().heroAnim->skeleton().skinName(), "2_1");
    EXPECT_EQ(Result().hero2Anim->skeleton().skinName(), "2_2");
}

TEST_F(ResultPanelTest, AHoldLeftOverFromAnEarlierResultDoesNotBlockTheNext) {
    WinLevel(3, 0);
    Result().HoldNavigation();
    Result().ReleaseNavigation();
    // Hold, release, hold leaves one hold outstanding when the panel closes.
    Result().HoldNavigation();  // never released: the gauge went with its screen
    Result().Close();
    Frames(2);
    // Opening the result again has to drop that old hold. Otherwise the wait inside WinLevel would
    // run to its frame limit and canClick would still be false.
    WinLevel(3, 0, true);
    EXPECT_TRUE(Result().canClick());
    Result().ToHome();
    Frames(2);
    EXPECT_FALSE(Result().isOpen());
}

}  // namespace
}  // namespace tovarra::test
