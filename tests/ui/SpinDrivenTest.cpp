// The lucky wheel driven as a player would, through `ui` and `tap`, with the ad stand-in
// scripted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinHeartRewardPanel.h"
#include "economy/CoinManager.h"
#include "economy/FreeSpin.h"
#include "economy/HeartManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "services/Vibration.h"
#include "support/HeadlessGame.h"
#include "ui/SpinPanel.h"

namespace tovarra {
namespace {

using eng::Json;

// 12 seconds at 60 frames a second, run in one go before the first tap.
constexpr int kSpinStartUpFrames = 720;
// The stand-in's video pays 1.5 s after it opens; three seconds see it paid and closed.
constexpr double kSpinVideoSeconds = 3.0;
// Far more than the longest spin (a few seconds at 60 frames a second).
constexpr int kWheelMaxFrames = 60 * 20;
constexpr const char* kHomeSpin = "Canvas/Menu/Home/View/Spin";
// Ends in a slash because TapWheel appends the part directly, as in "Actions/Free Spin".
constexpr const char* kWheel = "Canvas/Panels/SpinPanel/View/";
constexpr const char* kBonusPanel = "Canvas/Panels/CoinHeartRewardPanel/Card/Panel/";

// Taps and time go through the game's text commands, while results are read straight from the
// panel and the managers. Each test has a game of its own.
class SpinDrivenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set explicitly because one test compares the English countdown text.
        eng::Localization::Shared().SetLanguage("en");
        // Past the first level, so start-up ends on the home screen.
        Ask({{"cmd", "pref_set"},
             {"key", PrefInfo::TotalUnlockedLevelKey(GameMode::Block)},
             {"int", 3}});
        ASSERT_TRUE(game.app().LoadScene("Intro"));
        Ask({{"cmd", "advance"}, {"frames", kSpinStartUpFrames}});
        // Scripted once here, so each video asked for in these tests pays out.
        Ask({{"cmd", "ads"}, {"rewarded", "pay"}});
    }

    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    // A missing or refused button fails the test with the path and the full answer. The ASSERT
    // leaves only this helper, so the calling test still runs on. The two frames let the panels
    // react before the next step.
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << path << ": " << answer.dump();
        Ask({{"cmd", "advance"}, {"frames", 2}});
    }
    void TapWheel(const std::string& part) { Tap(std::string(kWheel) + part); }
    // For buttons that may rightly be absent; Tap would turn their absence into a failure.
    bool HasButton(const std::string& path) {
        const Json ui = Ask({{"cmd", "ui"}});
        return std::any_of(ui["buttons"].begin(), ui["buttons"].end(),
                           [&](const Json& b) { return b.value("path", "") == path; });
    }
    // Advances frame by frame until the wheel stops; answers the frames it took.
    int WaitForStop() {
        // Counts from 1 because the check follows the advance, so a stop is always a positive
        // number. Running through all 1200 frames, 20 seconds, gives -1, which is why callers
        // assert a result above 0.
        for (int frame = 1; frame <= kWheelMaxFrames; ++frame) {
            Ask({{"cmd", "advance"}, {"frames", 1}});
            // Both must hold: canSpin turns false as soon as a spin is asked for, and isSpinning
            // tells whether the wheel is still turning.
            if (Wheel().canSpin() && !Wheel().isSpinning()) {
                return frame;
            }
        }
        return -1;
    }
    void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    // What the player holds of the result's currency.
    static int Held(const RewardData& result) {
        return result.currency == Currency::Heart ? HeartManager::currentHeart()
                                                  : CoinManager::GetCoin();
    }
    // The state lists the open panels from bottom to top, so the last one is on top. With none
    // open the answer is an empty string.
    std::string TopPanel() {
        const auto panels = Ask({{"cmd", "state"}})["panels"].get<std::vector<std::string>>();
        return panels.empty() ? std::string{} : panels.back();
    }
    SpinPanel& Wheel() { return *SpinPanel::Instance(); }

    test::HeadlessGame game{false};
};

TEST_F(SpinDrivenTest, OneFreeSpinThenOneForAVideoArePaidAndTheFreeOneWaitsADay) {
    Tap(kHomeSpin);
    ASSERT_EQ(TopPanel(), "SpinPanel");
    ASSERT_TRUE(Wheel().IsShown("FreeSpin"));
    EXPECT_FALSE(Wheel().IsShown("AdSpin"));

    TapWheel("Actions/Free Spin");
    EXPECT_FALSE(Wheel().canSpin());
    ASSERT_GT(WaitForStop(), 0);
    const RewardData first = Wheel().currentResult();
    EXPECT_NE(first.currency, Currency::Skin) << "the very first free spin shows no skin";
    // The prize must be the one printed on the segment where the wheel stopped, not a separate
    // draw.
    EXPECT_EQ(first.amount,
              Wheel().entries()[static_cast<std::size_t>(Wheel().currentBlock())].amount);
    EXPECT_FALSE(FreeSpin::IsReady());
    EXPECT_TRUE(FreeSpin::IsFirstSpinMade());
    // The reward screen hands the base over; closing it keeps it.
    Advance(CoinHeartRewardPanel::kCloseShownSeconds + 0.5);
    // Read while the reward screen is still open, so the comparison after the tap shows that
    // closing neither pays again nor takes back.
    const int afterFirst = Held(first);
    Tap(std::string(kBonusPanel) + "Close");
    EXPECT_EQ(Held(first), afterFirst);
    // Turning down the double is what brings the video spin up in place of the free one.
    TapWheel("Actions/No Thanks");
    ASSERT_TRUE(Wheel().IsShown("AdSpin"));
    EXPECT_FALSE(Wheel().IsShown("FreeSpin"));
    Advance(1.5);
    EXPECT_TRUE(Wheel().IsShown("FreeSpinText"));
    // The text stops after the tens of seconds, so any value from 23:59:50 to 23:59:59 matches.
    // That leaves room for the few seconds spent on the reward screen.
    EXPECT_NE(Wheel().timeText().find("Free Spin in\n23:59:5"), std::string::npos)
        << Wheel().timeText();

    const int spinsBefore = Wheel().spinCount();
    TapWheel("Actions/Ad Spin");
    Advance(kSpinVideoSeconds);
    EXPECT_EQ(Wheel().spinCount(), spinsBefore + 1) << "the paid video starts one spin";
    ASSERT_GT(WaitForStop(), 0);
    const RewardData second = Wheel().currentResult();
    // A skin has a reward screen of its own, so this panel is expected for coins and hearts only.
    if (second.currency != Currency::Skin) {
        EXPECT_EQ(TopPanel(), "CoinHeartRewardPanel");
    }
    EXPECT_FALSE(FreeSpin::IsReady()) << "a video spin leaves the day's clock alone";

    // Reopened a day later, the wheel offers its free spin again.
    Advance(CoinHeartRewardPanel::kCloseShownSeconds + 0.5);
    // The second spin may have won a skin, which leaves no such button; tapping it blindly would
    // fail the test.
    if (HasButton(std::string(kBonusPanel) + "Close")) {
        Tap(std::string(kBonusPanel) + "Close");
    }
    TapWheel("Close");
    EXPECT_NE(TopPanel(), "SpinPanel");
    // The seconds played since the free spin count as well, so the wheel is somewhat less than a
    // minute short of a day. The further 60 seconds below carry it past the full period.
    Ask({{"cmd", "clock"}, {"add_seconds", FreeSpin::kPeriodSeconds - 60}});
    Tap(kHomeSpin);
    EXPECT_FALSE(Wheel().IsShown("FreeSpin")) << "a minute short of a day";
    // Closed and reopened around the clock change, so the offer is read from a fresh opening each
    // time.
    TapWheel("Close");
    Ask({{"cmd", "clock"}, {"add_seconds", 60}});
    Tap(kHomeSpin);
    EXPECT_TRUE(Wheel().IsShown("FreeSpin"));
}

TEST_F(SpinDrivenTest, AFreeSpinIsUsedAndPaidInTheFrameTheWheelStops) {
    Tap(kHomeSpin);
    // Both balances are noted before the spin, since the currency is known only once the wheel has
    // stopped.
    const int coins = CoinManager::GetCoin();
    const int hearts = HeartManager::currentHeart();
    TapWheel("Actions/Free Spin");
    ASSERT_GT(WaitForStop(), 0);
    // The reward screen is still up: a game ended now must have lost nothing.
    EXPECT_EQ(TopPanel(), "CoinHeartRewardPanel");
    const RewardData result = Wheel().currentResult();
    const Json last = Ask({{"cmd", "pref_get"}, {"key", "LastSpinTime"}});
    // No frame is run between the stop and this check, so the stored time and the present one must
    // format to the same text.
    EXPECT_EQ(last.value("value", ""), PrefInfo::FormatDateTime(PrefInfo::Now()));
    if (result.currency == Currency::Heart) {
        // Hearts stop at MAX_HEART, so a win close to the limit adds less than its amount.
        EXPECT_EQ(HeartManager::currentHeart(),
                  std::min(HeartManager::MAX_HEART, hearts + result.amount));
    } else {
        EXPECT_EQ(CoinManager::GetCoin(), coins + result.amount);
    }
}

TEST_F(SpinDrivenTest, TheDoubleOfferPaysTheAmountOnceMoreForAVideo) {
    Tap(kHomeSpin);
    TapWheel("Actions/Free Spin");
    ASSERT_GT(WaitForStop(), 0);
    const RewardData result = Wheel().currentResult();
    // Stops here for a skin, because the payments below are measured as a change in coins or
    // hearts.
    ASSERT_NE(result.currency, Currency::Skin);
    ASSERT_TRUE(Wheel().IsShown("X2"));
    Advance(CoinHeartRewardPanel::kCloseShownSeconds + 0.5);
    Tap(std::string(kBonusPanel) + "Close");
    // The base amount is already in this number, so one more amount after the video makes twice
    // the win in total.
    const int paid = Held(result);
    TapWheel("Actions/X2");
    Advance(kSpinVideoSeconds);
    EXPECT_EQ(Held(result), paid + result.amount);
    EXPECT_FALSE(Wheel().IsShown("X2"));
    EXPECT_TRUE(Wheel().IsShown("AdSpin"));
    // The offer is spent: the double's button is gone and a stray call pays nothing.
    Wheel().X2Reward();
    Advance(kSpinVideoSeconds);
    EXPECT_EQ(Held(result), paid + result.amount);
}

TEST_F(SpinDrivenTest, TakingTheBonusOnTheRewardScreenPaysTwiceAndEndsTheOffer) {
    Tap(kHomeSpin);
    const int before = CoinManager::GetCoin();
    const int heartsBefore = HeartManager::currentHeart();
    TapWheel("Actions/Free Spin");
    ASSERT_GT(WaitForStop(), 0);
    const RewardData result = Wheel().currentResult();
    Tap(std::string(kBonusPanel) + "Bonus");
    Advance(kSpinVideoSeconds);
    if (result.currency == Currency::Heart) {
        // Base and bonus together: a win of 50 coins, for example, must leave 100 more than before
        // the spin. Hearts again stop at their limit.
        EXPECT_EQ(HeartManager::currentHeart(),
                  std::min(HeartManager::MAX_HEART, heartsBefore + 2 * result.amount));
    } else {
        EXPECT_EQ(CoinManager::GetCoin(), before + 2 * result.amount);
    }
    // The bonus is the same double that the wheel offers, so taking it here must also remove the
    // wheel's X2 and the button that declines it.
    EXPECT_FALSE(Wheel().IsShown("X2"));
    EXPECT_FALSE(Wheel().IsShown("NoThanks"));
    EXPECT_TRUE(Wheel().IsShown("AdSpin"));
}

TEST_F(SpinDrivenTest, SkinsShowFromTheSecondSpinOnAndOwnedSkinsPayCoins) {
    struct Case {
        bool firstSpinMade;
        bool skinOwned;
        bool skinShown;
    };
    // In order: no spin made yet, so no skin; a spin made and the skin not owned, so it shows; a
    // spin made and the skin owned, so coins take its place.
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        // Both preferences are written while the wheel is closed, so the opening below builds its
        // entries from them.
        PrefInfo::SetInt("FirstSpin", c.firstSpinMade ? 1 : 0);
        PrefInfo::SetUnlocked(6, c.skinOwned, PrefInfo::kSkinType);
        Tap(kHomeSpin);
        const std::vector<RewardData>& entries = Wheel().entries();
        ASSERT_EQ(entries.size(), 8u);
        const auto skins = std::count_if(entries.begin(), entries.end(), [](const RewardData& e) {
            return e.currency == Currency::Skin;
        });
        const auto thousands =
            std::count_if(entries.begin(), entries.end(), [&](const RewardData& e) {
                // The icon is compared as well, so the coins that replace a skin must also look
                // like coins.
                return e.currency == Currency::Gold && e.amount == SpinPanel::kSkinCoins &&
                       e.icon == Wheel().coinSprite;
            });
        EXPECT_EQ(skins, c.skinShown ? 1 : 0)
            << "first spin made " << c.firstSpinMade << ", owned " << c.skinOwned;
        // The wheel's own 1000 coins, and the skin's when it is paid in coins.
        EXPECT_EQ(thousands, c.skinShown ? 1 : 2);
        TapWheel("Close");
    }
}

TEST_F(SpinDrivenTest, TheHomeMarkShowsWhileTheFreeSpinWaits) {
    // Looks the mark up afresh on each call, and counts a missing one as not shown.
    const auto markShown = [this] {
        const eng::GameObject* mark = game.app().world().Find(std::string(kHomeSpin) + "/Notice");
        return mark != nullptr && mark->activeInHierarchy();
    };
    EXPECT_TRUE(markShown()) << "a fresh profile's free spin waits";
    Tap(kHomeSpin);
    TapWheel("Actions/Free Spin");
    ASSERT_GT(WaitForStop(), 0);
    Advance(CoinHeartRewardPanel::kCloseShownSeconds + 0.5);
    Tap(std::string(kBonusPanel) + "Close");
    TapWheel("Actions/No Thanks");
    TapWheel("Close");
    EXPECT_FALSE(markShown()) << "the day's free spin is used";
    Ask({{"cmd", "clock"}, {"add_seconds", FreeSpin::kPeriodSeconds}});
    // The mark is read after the wheel has been opened and closed, so the test does not claim that
    // it returns by itself while the home screen stays up.
    Tap(kHomeSpin);
    TapWheel("Close");
    EXPECT_TRUE(markShown()) << "a day later the home screen shows the mark again";
}

TEST_F(SpinDrivenTest, AWonSkinIsOwnedAndWornAtOnceAndTheWheelOffersAnotherSpin) {
    // Marks the first spin as made, because until then no skin is on the wheel and the loop could
    // never find one.
    PrefInfo::SetInt("FirstSpin", 1);
    Tap(kHomeSpin);
    // The draws are seeded, so the same spins come every run; the skin is one entry in eight.
    constexpr int kMaxVideoSpins = 40;
    for (int spin = 0; spin < kMaxVideoSpins; ++spin) {
        // The request count is shared and keeps growing, so a spin is judged by the increase and
        // not by the number itself.
        const int ticks = Vibration::requestCount();
        // Called on the panel and not tapped, so a reward screen left open by the round before
        // does not need closing first.
        Wheel().AdSpin();
        Advance(kSpinVideoSeconds);
        ASSERT_GT(WaitForStop(), 0);
        EXPECT_GT(Vibration::requestCount(), ticks) << "each segment passing buzzes";
        EXPECT_EQ(Vibration::lastMilliseconds(), SpinPanel::kTickMilliseconds);
        if (Wheel().currentResult().currency == Currency::Skin) {
            // For a skin the amount field carries the skin's id, not a quantity.
            const int skin = Wheel().currentResult().amount;
            EXPECT_TRUE(PrefInfo::IsUnlocked(skin, PrefInfo::kSkinType));
            EXPECT_EQ(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), skin);
            EXPECT_EQ(TopPanel(), "RewardPanel");
            EXPECT_TRUE(Wheel().IsShown("AdSpin"));
            EXPECT_FALSE(Wheel().IsShown("X2"));
            // The first skin won completes the test; leaving the loop any other way is the failure
            // below.
            return;
        }
        // Declines the double for this round's coins or hearts, so the next round starts from the
        // video offer.
        Wheel().ChooseNo();
    }
    FAIL() << "no skin in " << kMaxVideoSpins << " spins";
}

TEST_F(SpinDrivenTest, AClosingTapDuringASpinIsIgnored) {
    Tap(kHomeSpin);
    TapWheel("Actions/Free Spin");
    // One second in, the wheel must still be turning. The assertion below makes sure of it, since
    // a tap after the stop would prove nothing.
    Ask({{"cmd", "advance"}, {"frames", 60}});
    ASSERT_TRUE(Wheel().isSpinning());
    TapWheel("Close");
    EXPECT_EQ(TopPanel(), "SpinPanel");
    // The back key must be ignored during a spin just as the close button is.
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", true}});
    Ask({{"cmd", "advance"}, {"frames", 2}});
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", false}});
    EXPECT_EQ(TopPanel(), "SpinPanel");
    // The ignored closes must not have stalled the wheel: it still has to come to rest.
    EXPECT_GT(WaitForStop(), 0);
}

TEST(SpinReplayTest, AFreeSpinStopsOnTheSameFrameAndSegmentInEveryRun) {
    struct Outcome {
        // Stays at -1 when the wheel never stops within the limit.
        int frames = -1;
        float angle = 0.0f;
        int block = -1;
    };
    // Each call builds a game and destroys it on return, so the second run starts from nothing the
    // first one left in it. EXPECT is used inside because ASSERT cannot be used in a function that
    // returns a value.
    const auto run = [] {
        test::HeadlessGame game(false);
        game.Ask(Json{
            {"cmd", "pref_set"},
            {"key", PrefInfo::TotalUnlockedLevelKey(GameMode::Block)},
            {"int",
             3}}.dump());
        EXPECT_TRUE(game.app().LoadScene("Intro"));
        game.Ask(Json{{"cmd", "advance"}, {"frames", kSpinStartUpFrames}}.dump());
        game.Ask(Json{{"cmd", "tap"}, {"path", kHomeSpin}}.dump());
        game.Ask(Json{{"cmd", "tap"}, {"path", std::string(kWheel) + "Actions/Free Spin"}}.dump());
        Outcome outcome;
        for (int frame = 1; frame <= kWheelMaxFrames; ++frame) {
            game.Ask(Json{{"cmd", "advance"}, {"frames", 1}}.dump());
            SpinPanel& wheel = *SpinPanel::Instance();
            if (wheel.canSpin() && !wheel.isSpinning()) {
                outcome = {frame, wheel.wheelAngle(), wheel.currentBlock()};
                break;
            }
        }
        return outcome;
    };
    const Outcome first = run();
    const Outcome second = run();
    // Comes first because two runs that never stopped would both hold -1 and compare as equal.
    ASSERT_GT(first.frames, 0);
    EXPECT_EQ(second.frames, first.frames);
    // Compared exactly, with no tolerance: a replay has to repeat the same arithmetic, not merely
    // come close.
    EXPECT_EQ(second.angle, first.angle);
    EXPECT_EQ(second.block, first.block);
    // Ties the two outputs together: the reported segment must be the one that the final angle
    // points to.
    EXPECT_EQ(first.block, SpinMotion::SegmentAt(first.angle));
}

}  // namespace
}  // namespace tovarra
