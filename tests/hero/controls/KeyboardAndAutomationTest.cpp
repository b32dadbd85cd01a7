/*
 * Drives the hero controls without touching the screen, in one fixture by writing virtual actions
 * into the input state and in the other by sending JSON command lines to the automation driver.
 * Both routes end in the same observable state: the key handler's flags, the selected hero and the
 * body's velocity. Input is set between frames and read when the scene steps, so the tests run
 * frames between a press and the check of its effect. The driver's replies come back directly from
 * the call, so refusals are checked without any frame.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "ControlsFixture.h"
#include "app/AutomationDriver.h"
#include "app/ControlAutomation.h"
#include "app/StateCommand.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"

namespace tovarra::test {
namespace {

using eng::GameAction;

// The keyboard's own writer id in these tests; the driver uses another.
constexpr int kKeyboard = 1;

class KeyboardControlsTest : public ControlsFixture {
protected:
    void Press(GameAction action, bool down) { input().SetVirtualAction(action, down, kKeyboard); }
    // The press lasts one whole frame and the release gets a frame of its own, so a following tap
    // starts from a key that is up.
    void Tap(GameAction action) {
        Press(action, true);
        Steps(1);
        Press(action, false);
        Steps(1);
    }
};

TEST_F(KeyboardControlsTest, KeysPlayTheSameControlsAsFingers) {
    Play(4);
    Steps(30);
    Press(GameAction::Right, true);
    Steps(20);
    EXPECT_TRUE(Keys().isRightDown());
    EXPECT_GT(Hero(0).GetRB()->velocity().x, 0.5f);
    Press(GameAction::Right, false);
    Steps(2);
    EXPECT_FALSE(Keys().isRightDown());
    EXPECT_NEAR(Hero(0).GetRB()->velocity().x, 0.0f, 1e-3f);

    // Two frames have run since the press when the velocity is read, so the hero must still be
    // rising by then.
    Tap(GameAction::Jump);
    EXPECT_GT(Hero(0).GetRB()->velocity().y, 1.0f);

    Tap(GameAction::Switch);
    EXPECT_EQ(Manager().SelectedIndex(), 1);

    Press(GameAction::Zoom, true);
    Steps(1);
    EXPECT_TRUE(Keys().isZooming);
    EXPECT_FALSE(Manager().isFollow);
    Press(GameAction::Zoom, false);
    Steps(1);
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Manager().isFollow);
}

TEST_F(KeyboardControlsTest, KeysReachOnlyWhatTheTutorialShows) {
    Play(1);
    Seconds(2.5f);
    // The hidden-key checks below mean something only while the tutorial waits, hence the fatal
    // assert.
    ASSERT_TRUE(Keys().isMoveTut);
    Tap(GameAction::Switch);
    Press(GameAction::Left, true);
    Steps(3);
    EXPECT_EQ(Manager().SelectedIndex(), 0) << "the switch key is hidden";
    EXPECT_FALSE(Keys().isLeftDown()) << "the left key is hidden";
    // Left is let go first, so Right is the only key down when the tutorial is expected to end.
    Press(GameAction::Left, false);
    Press(GameAction::Right, true);
    Steps(3);
    EXPECT_TRUE(Keys().isRightDown());
    EXPECT_FALSE(Keys().isMoveTut);
}

TEST_F(KeyboardControlsTest, HidingTheControlsLetsGoOfHeldKeys) {
    Play(4);
    Press(GameAction::Right, true);
    Steps(5);
    ASSERT_TRUE(Keys().isRightDown());
    Keys().gameObject().SetActive(false);  // as the level-1 walk-in does
    // No frame runs between the hiding and this check: the release has to happen within SetActive
    // itself.
    EXPECT_FALSE(Keys().isRightDown());
    EXPECT_FALSE(Hero(0).isMoving);
    Keys().gameObject().SetActive(true);
    // The keyboard still holds Right, as Press was not called with false, so the handler must
    // react to a new press and not to the held state.
    Steps(5);
    EXPECT_FALSE(Keys().isRightDown()) << "a key held across the hiding must be pressed again";
}

class ControlAutomationTest : public ControlsFixture {
protected:
    // Both command sets go on one driver, so a test can press through one command and read the
    // result through the other. The base set-up comes first because the registrations dereference
    // app.
    void SetUp() override {
        ControlsFixture::SetUp();
        RegisterControlAutomation(driver, *app);
        RegisterStateCommand(driver, *app);
    }
    // A reply that is not valid JSON throws in parse, which fails the test.
    eng::Json Ask(const std::string& line) { return eng::Json::parse(driver.Execute(line)); }

    AutomationDriver driver;
};

TEST_F(ControlAutomationTest, PressHoldsAKeyFromTheNextFrameOn) {
    Play(4);
    Steps(30);
    eng::Json answer = Ask(R"({"cmd":"press","key":"right","down":true})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    Steps(20);
    eng::Json state = Ask(R"({"cmd":"state"})");
    // Fatal because the lines below index both entries.
    ASSERT_EQ(state["heroes"].size(), 2u) << state.dump();
    eng::Json hero = state["heroes"][0];
    EXPECT_EQ(hero["id"], 0);
    EXPECT_EQ(hero["selected"], true);
    EXPECT_EQ(hero["active"], true);
    EXPECT_EQ(hero["dead"], false);
    EXPECT_EQ(hero["done"], false);
    EXPECT_EQ(hero["key"], 0);
    EXPECT_GT(hero["velocity"][0].get<double>(), 0.5);
    EXPECT_GT(hero["position"][0].get<double>(), kHeroX[0]);
    // rfind from position 0 can match only at the start, so this is a prefix test: "run2" would
    // pass, "prerun" would not.
    EXPECT_EQ(hero["animation"].get<std::string>().rfind("run", 0), 0u) << hero.dump();
    EXPECT_EQ(state["heroes"][1]["selected"], false);
    EXPECT_EQ(state["selectedHero"], 0);
    EXPECT_EQ(state["controls"]["rightDown"], true);

    // The release and the switch are both sent before the single step, so one frame has to apply
    // the two of them.
    ASSERT_EQ(Ask(R"({"cmd":"press","key":"right","down":false})")["ok"], true);
    ASSERT_EQ(Ask(R"({"cmd":"press","key":"switch","down":true})")["ok"], true);
    Steps(1);
    state = Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["selectedHero"], 1);
    EXPECT_EQ(state["heroes"][1]["selected"], true);
    EXPECT_EQ(state["controls"]["rightDown"], false);
}

TEST_F(ControlAutomationTest, PressRefusesWhatItCannotPress) {
    eng::Json unknown = Ask(R"({"cmd":"press","key":"fire","down":true})");
    EXPECT_EQ(unknown["ok"], false);
    EXPECT_NE(unknown["error"].get<std::string>().find("fire"), std::string::npos);
    // The "down" field is left out on purpose; the error has to name the missing field.
    eng::Json noDirection = Ask(R"({"cmd":"press","key":"jump"})");
    EXPECT_EQ(noDirection["ok"], false);
    EXPECT_NE(noDirection["error"].get<std::string>().find("down"), std::string::npos);
}

}  // namespace
}  // namespace tovarra::test
