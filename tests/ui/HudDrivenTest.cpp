// The HUD driven from outside: pause, retry, home and skip by their paths, the panels in the
// state's back stack, and a level finished at most once.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

using eng::Json;

// Plays one campaign level in a headless game and controls it only through JSON commands. Buttons
// are tapped by their object paths, time moves only when a command advances it, and the outcome is
// read back from the state and the list of sent analytics events. Renaming or moving a button in
// the scene therefore breaks these paths. The tests follow the panel stack, whose last entry is
// the panel on top, and the flags that tell whether the level is done and won.
constexpr const char* kPause = "Canvas/GameUI/View/Safe Area/Pause";
constexpr const char* kRetry = "Canvas/GameUI/View/Safe Area/Retry";
constexpr const char* kHome = "Canvas/GameUI/View/Safe Area/Home";
constexpr const char* kSkip = "Canvas/GameUI/View/Safe Area/Skip";
constexpr const char* kWaitClose = "Canvas/Panels/AdProgressPanel/Card/Card/Panel/Choices/Choice 1";
// The pause menu's choices, in order: resume, replay, home.
constexpr const char* kPauseReplay = "Canvas/Panels/PausePanel/Card/Card/Panel/Choices/Choice 2";
constexpr const char* kPauseHome = "Canvas/Panels/PausePanel/Card/Card/Panel/Choices/Choice 3";
// The expected HUD label "Level 005" is written out in the pause test, so it has to change
// together with this number.
constexpr int kLevel = 5;
// The end-of-level celebration, with slack.
constexpr double kHudOutcomeSeconds = 3.0;

class HudDrivenTest : public ::testing::Test {
protected:
    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    Json State() { return game.State(); }
    std::vector<std::string> Panels() { return State()["panels"].get<std::vector<std::string>>(); }
    // Fails the test when the button cannot be tapped. A tap that should be refused goes through
    // Ask instead.
    void Tap(const std::string& path) {
        const Json answer = Ask({{"cmd", "tap"}, {"path", path}});
        ASSERT_TRUE(answer.value("ok", false)) << path << ": " << answer.dump();
    }
    void Play() {
        const Json answer = Ask({{"cmd", "play"}, {"mode", "Block"}, {"level", kLevel}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        Advance(0.5);
    }
    // Counts the skip events in the sent list. That list outlives a single game, so a test clears
    // it before the part it wants to count.
    int SkipEvents() {
        int skips = 0;
        // Kept in a named variable because the loop holds references into it.
        const Json sent = Ask({{"cmd", "events"}});
        for (const Json& event : sent["events"]) {
            if (event.value("name", "") == "REWARDAD_SKIP_005") {
                ++skips;
            }
        }
        return skips;
    }

    HeadlessGame game;
};

TEST_F(HudDrivenTest, PauseThenReplayRestartsTheLevelAndTheStackFollows) {
    Play();
    const Json state = State();
    EXPECT_EQ(state["hud"]["levelLabel"], "Level 005");
    EXPECT_EQ(state["hud"]["pauseShown"], true);
    EXPECT_EQ(Panels(), std::vector<std::string>{"GameUI"});
    Tap(kPause);
    EXPECT_EQ(Panels(), (std::vector<std::string>{"GameUI", "PausePanel"}));
    // Pausing stops game time; the replay below must set the scale back to 1, or the restarted
    // level would stand still.
    EXPECT_EQ(State()["timeScale"], 0.0);
    Tap(kPauseReplay);
    Advance(0.5);
    const Json after = State();
    EXPECT_EQ(after["level"], kLevel);
    EXPECT_EQ(after["isLevelDone"], false);
    EXPECT_EQ(after["timeScale"], 1.0);
    EXPECT_EQ(Panels(), std::vector<std::string>{"GameUI"});
}

// Leaves by both routes in turn: through the pause menu, then through the HUD's own button after a
// retry. The second Play also shows that a level can start again after the first exit.
TEST_F(HudDrivenTest, PauseThenHomeAndTheHudsOwnHomeLeaveTheLevel) {
    Play();
    Tap(kPause);
    Tap(kPauseHome);
    Advance(0.5);
    EXPECT_EQ(State()["hud"]["shown"], false);
    Play();
    Tap(kRetry);
    Advance(0.5);
    EXPECT_EQ(State()["level"], kLevel);
    Tap(kHome);
    Advance(0.5);
    const Json state = State();
    EXPECT_EQ(state["hud"]["shown"], false);
    for (const Json& panel : state["panels"]) {
        EXPECT_NE(panel, "GameUI");
    }
}

// The rewarded text is the answer the ads command is told to give, and wins says whether that
// answer must finish the level.
struct AdCase {
    const char* name;
    const char* rewarded;
    bool wins;
    // No video comes: the wait panel says so and covers the HUD until it is closed.
    bool waits;
};

class HudSkipDrivenTest : public HudDrivenTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(HudSkipDrivenTest, SkipFinishesTheLevelOnceOnlyWhenTheVideoPays) {
    Play();
    AnalyticsManager::ClearSentEvents();  // earlier games in this process may have sent one
    ASSERT_TRUE(Ask({{"cmd", "ads"}, {"rewarded", GetParam().rewarded}}).value("ok", false));
    Tap(kSkip);
    Advance(kHudOutcomeSeconds);
    EXPECT_EQ(State()["isLevelDone"], GetParam().wins);
    EXPECT_EQ(State()["isLevelWon"], GetParam().wins);
    if (GetParam().wins) {
        // Uses Ask because the tap should fail. The default of true makes an answer without "ok"
        // fail the check too.
        const Json again = Ask({{"cmd", "tap"}, {"path", kSkip}});
        EXPECT_FALSE(again.value("ok", true)) << "the HUD is gone once the level is won";
    } else {
        // Compares both ways: the wait panel must be on top when no video comes, and must not be
        // there when the video merely fails.
        EXPECT_EQ(Panels().back() == "AdProgressPanel", GetParam().waits);
        if (GetParam().waits) {
            Tap(kWaitClose);
        }
        Tap(kSkip);  // still in play: the button is still there
        Advance(kHudOutcomeSeconds);
        EXPECT_EQ(State()["isLevelDone"], false);
    }
    // Covers all the taps above: one event after a paid video, none after two unpaid tries.
    EXPECT_EQ(SkipEvents(), GetParam().wins ? 1 : 0);
}

TEST_F(HudDrivenTest, TheTestAdSwitchSkipsToTheNextLevelWithoutAnAd) {
    Play();
    AnalyticsManager::ClearSentEvents();
    MasterControl::SetTestAd(true);
    const std::unique_ptr<void, void (*)(void*)> switchOff(
        nullptr, [](void*) { MasterControl::SetTestAd(false); });
    // With no video on offer, an ordinary skip would end at the wait panel, so reaching the next
    // level shows that no ad was asked for.
    ASSERT_TRUE(Ask({{"cmd", "ads"}, {"rewarded", "none"}}).value("ok", false));
    Tap(kSkip);
    Advance(kHudOutcomeSeconds);
    const Json state = State();
    // Level 5 gives way to level 6, which is already in play and so is not done.
    EXPECT_EQ(state["level"], kLevel + 1);
    EXPECT_EQ(state["isLevelDone"], false);
    EXPECT_EQ(SkipEvents(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HudSkipDrivenTest,
                         ::testing::Values(AdCase{"Pay", "pay", true, false},
                                           AdCase{"Fail", "fail", false, false},
                                           AdCase{"None", "none", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovarra::test
