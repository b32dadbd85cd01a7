// The daily row driven from outside, as a player would: taps on its buttons and the device's
// clock moved by the driver.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

using Json = nlohmann::json;

// Run once after the profile is prepared, so that start-up is over before the first tap.
constexpr int kDailyStartUpFrames = 720;
// These paths follow the names of the objects in the scene, so renaming or moving one of them
// makes Tap fail with the driver's answer in the message.
constexpr const char* kDailyEntry = "Canvas/Menu/Home/View/Daily Gift";
constexpr const char* kDailyClaim = "Canvas/Panels/DailyRewardPanel/Card/Panel/Claim";
constexpr const char* kDailyClose = "Canvas/Panels/DailyRewardPanel/Card/Panel/Close";
constexpr const char* kBonusClose = "Canvas/Panels/CoinHeartRewardPanel/Card/Panel/Close";
constexpr const char* kHomeGiftClose = "Canvas/Panels/SpecialGiftPanel/Card/Panel/Close";

class DailyRewardDrivenTest : public ::testing::Test {
protected:
    Json Ask(const Json& command) { return rig.Ask(command.dump()); }
    Json State() { return Ask({{"cmd", "state"}}); }
    void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    // A failed assertion leaves only this helper. The calling test is marked as failed but carries
    // on with its next step.
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    }
    // A missing value reads as -1, which cannot be mistaken for a stored 0.
    int PrefInt(const std::string& key) {
        return Ask({{"cmd", "pref_get"}, {"key", key}}).value("value", -1);
    }
    bool PanelOpen(const std::string& name) {
        // The list is copied into a local first, because State() returns a temporary and a loop
        // straight over its element could outlive it.
        const Json panels = State()["panels"];
        for (const Json& panel : panels) {
            if (panel == name) {
                return true;
            }
        }
        return false;
    }
    void CloseHomeGiftIfShown() {
        if (PanelOpen("SpecialGiftPanel")) {
            Advance(2.1);
            Tap(kHomeGiftClose);
        }
    }
    // Opens the row from home, claims today's tile and closes both panels.
    void ClaimToday() {
        Tap(kDailyEntry);
        Advance(0.5);
        ASSERT_TRUE(PanelOpen("DailyRewardPanel"));
        Tap(kDailyClaim);
        Advance(3.5);
        // The bonus panel is closed only if it came up, and it goes before the daily panel, whose
        // own close button is tapped last.
        if (PanelOpen("CoinHeartRewardPanel")) {
            Tap(kBonusClose);
            Advance(0.5);
        }
        Tap(kDailyClose);
        Advance(0.5);
    }

    HeadlessGame rig{false};
};

TEST_F(DailyRewardDrivenTest, DayOneTodayThenDayTwoThreeDaysLater) {
    ASSERT_TRUE(rig.app().LoadScene("Intro"));
    // The preferences are written before any frame is advanced, so start-up already runs with
    // them.
    Ask({{"cmd", "pref_set"}, {"key", "Intro"}, {"int", 1}});
    Ask({{"cmd", "pref_set"}, {"key", "FirstTut"}, {"int", 1}});
    Ask({{"cmd", "pref_set"}, {"key", "TotalUnlockedLevel_Block"}, {"int", 3}});
    Ask({{"cmd", "advance"}, {"frames", kDailyStartUpFrames}});
    CloseHomeGiftIfShown();
    // Read after the home gift is closed, so the difference checked below is the daily claim's own
    // 500 coins.
    const int coins = State()["wallet"].value("coin", -1);

    ClaimToday();
    EXPECT_EQ(PrefInt("DailyStreek"), 1);
    EXPECT_EQ(State()["wallet"].value("coin", -1), coins + 500) << "day 1 holds 500 coins";

    // A second claim without moving the clock: the streak has to stay at 1, and the player gets a
    // message instead of a reward.
    Tap(kDailyEntry);
    Advance(0.5);
    Tap(kDailyClaim);
    Advance(0.5);
    EXPECT_EQ(PrefInt("DailyStreek"), 1) << "nothing more the same day";
    EXPECT_TRUE(PanelOpen("MessagePanel")) << "the claim says to come back tomorrow";
    Advance(1.2);
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", true}});
    Ask({{"cmd", "press"}, {"key", "back"}, {"down", false}});
    Advance(0.5);
    EXPECT_FALSE(PanelOpen("MessagePanel")) << "the back key closes the message";
    Tap(kDailyClose);
    Advance(0.5);
    ASSERT_FALSE(PanelOpen("DailyRewardPanel")) << Json(State()["panels"]).dump();

    // Three days are 259200 seconds. Two calendar days pass without a claim, yet the row must
    // continue with its second tile.
    Ask({{"cmd", "clock"}, {"add_seconds", 3 * 86400}});
    // Taken after the clock has moved, so anything the jump itself does to the hearts is already
    // in the baseline and only the claim adds 2.
    const int hearts = State().value("hearts", -1);
    ClaimToday();
    EXPECT_EQ(PrefInt("DailyStreek"), 2) << "the row goes on at day 2, not reset";
    EXPECT_EQ(State().value("hearts", -1), hearts + 2) << "day 2 holds 2 hearts";
}

}  // namespace
}  // namespace tovarra::test
