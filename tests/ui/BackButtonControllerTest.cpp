// The back key reaches the most recently opened panel, and only after it has been open a while.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/input/InputState.h"
#include "ui/MessagePanel.h"
#include "ui/PausePanel.h"
#include "ui/RatePanel.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra::test {
namespace {

// Sends the back key through simulated frames and checks which open panel takes it. A test opens
// panels with their SetUp, lets time pass with Advance, sends a press with PressBack, then reads
// the panels' isOpen and the controller's StackNames. Time is part of every scenario: a press soon
// after an opening or soon after another press is expected to do nothing, so the waits are chosen
// to fall on one side or the other of those limits.
class BackButtonControllerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        // Input() dereferences the system without a check, so the world must have one before the
        // first press.
        if (world->GetSystem<eng::InputState>() == nullptr) {
            world->AddSystem(std::make_unique<eng::InputState>());
        }
    }
    eng::InputState& Input() { return *world->GetSystem<eng::InputState>(); }
    // One press and release of the back key, a frame each.
    void PressBack() {
        // The frame between the two calls lets the game see the key down; without it the release
        // would overwrite the press unseen. A press therefore also costs two frames of game time.
        Input().SetVirtualAction(eng::GameAction::Back, true);
        Frames(1);
        Input().SetVirtualAction(eng::GameAction::Back, false);
        Frames(1);
    }
    BackButtonController& Back() { return Get<BackButtonController>(); }
};

TEST_F(BackButtonControllerTest, APanelIgnoresBackForItsFirstSecondThenCloses) {
    Get<RatePanel>().SetUp();
    Advance(0.5f);
    PressBack();
    EXPECT_TRUE(Get<RatePanel>().isOpen()) << "pressed 0.5 s after opening";
    // 0.5 s and 0.6 s add up to 1.1 s since the opening, just past the first second.
    Advance(0.6f);
    PressBack();
    EXPECT_FALSE(Get<RatePanel>().isOpen());
}

TEST_F(BackButtonControllerTest, TwoPressesCloseToEachOtherCloseOnePanelOnly) {
    Get<RatePanel>().SetUp();
    Get<MessagePanel>().SetUp("hello", "title");
    // Both panels opened at the same moment, so 1.1 s takes both past their opening wait. Only the
    // closeness of the two presses can then hold back the second.
    Advance(1.1f);
    PressBack();
    Advance(0.3f);
    PressBack();
    EXPECT_FALSE(Get<MessagePanel>().isOpen());
    EXPECT_TRUE(Get<RatePanel>().isOpen()) << "the second press came 0.3 s after the first";
    // The ignored press must not restart the wait: this one follows it by the same 0.3 s, but
    // comes over 0.6 s after the press that closed a panel.
    Advance(0.3f);
    PressBack();
    EXPECT_FALSE(Get<RatePanel>().isOpen());
}

// Two stacked panels, closed by their own buttons in either order: the stack follows what is open.
struct StackedCloseCase {
    const char* name;
    bool closeUpperFirst;
};

class StackedCloseTest : public BackButtonControllerTest,
                         public ::testing::WithParamInterface<StackedCloseCase> {};

TEST_P(StackedCloseTest, ClosingEitherPanelTakesItOffTheStackAndBackReachesTheOther) {
    RatePanel& lower = Get<RatePanel>();
    MessagePanel& upper = Get<MessagePanel>();
    // The started game may already have panels on the stack, so the test compares with this list
    // and not with an empty one.
    const std::vector<std::string> before = Back().StackNames();
    lower.SetUp();
    upper.SetUp("hello", "title");
    ASSERT_EQ(Back().StackNames().size(), before.size() + 2);
    // The cast gives both branches the common base type; the two panel classes alone would not
    // form one conditional expression.
    Panel& closed = GetParam().closeUpperFirst ? static_cast<Panel&>(upper) : lower;
    Panel& left = GetParam().closeUpperFirst ? static_cast<Panel&>(lower) : upper;
    closed.Close();
    EXPECT_FALSE(Back().isOnStack(closed)) << "closed panels leave the stack wherever they sit";
    EXPECT_TRUE(Back().isOnStack(left));
    // Read after Close, so a later reopening shows in the count even if the panel has closed again
    // by the end.
    const int closedOpenings = closed.openCount();
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(left.isOpen()) << "the back key goes to the panel still open";
    EXPECT_EQ(Back().StackNames(), before);
    // Clears the gap needed between presses, so the last press is not ignored merely for coming
    // too early.
    Advance(0.6f);
    PressBack();
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(closed.openCount(), closedOpenings) << "a closed panel never takes the key again";
}

INSTANTIATE_TEST_SUITE_P(Orders, StackedCloseTest,
                         ::testing::Values(StackedCloseCase{"UpperFirst", true},
                                           StackedCloseCase{"LowerFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackButtonControllerTest, ABackPressThePanelIgnoresLeavesItOnTop) {
    Play(2);
    ASSERT_EQ(Back().StackNames(), std::vector<std::string>{"GameUI"});
    Advance(1.1f);
    // The HUD answers this press by opening the pause menu and stays beneath it, so the stack
    // grows by one.
    PressBack();
    EXPECT_TRUE(Get<PausePanel>().isOpen());
    EXPECT_EQ(Back().StackNames(), (std::vector<std::string>{"GameUI", "PausePanel"}));
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(Get<PausePanel>().isOpen());
    EXPECT_EQ(Back().StackNames(), std::vector<std::string>{"GameUI"})
        << "the HUD kept its place under the pause menu";
}

TEST_F(BackButtonControllerTest, APanelOpenedWhilePausedStillTakesTheBackKey) {
    Play(2);
    Get<PausePanel>().SetUp();
    // Sets the premise: at scale 0, a wait counted in scaled time would never end, however long
    // Advance runs.
    ASSERT_EQ(world->time().timeScale, 0.0f);
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(Get<PausePanel>().isOpen()) << "the back block must run on real time";
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(BackButtonControllerTest, AnOverriddenOpeningKeepsTheBackKeyUntilThePanelAllowsIt) {
    RatePanel& panel = Get<RatePanel>();
    // Must be set before SetUp, because the opening uses the flag and clears it.
    panel.overrideBack = true;
    panel.SetUp();
    Advance(1.5f);
    PressBack();
    EXPECT_TRUE(panel.isOpen());
    // The 1.5 s above would be enough for a normal opening, so only the override held the key.
    // After SetBack the next press works with no further wait.
    Back().SetBack();
    PressBack();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(panel.overrideBack) << "cleared at the opening";
}

}  // namespace
}  // namespace tovarra::test
