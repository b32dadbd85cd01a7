// The back key reaches the most recently opened panel, and only after it has been open a while.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreFixture.h"
#include "engine/input/InputState.h"
#include "ui/MessagePanel.h"
#include "ui/PausePanel.h"
#include "ui/RatePanel.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra::test {
namespace {

class BackButtonControllerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        if (world->GetSystem<eng::InputState>() == nullptr) {
            world->AddSystem(std::make_unique<eng::InputState>());
        }
    }
    eng::InputState& Input() { return *world->GetSystem<eng::InputState>(); }
    // One press and release of the back key, a frame each.
    void PressBack() {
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
    Advance(0.6f);
    PressBack();
    EXPECT_FALSE(Get<RatePanel>().isOpen());
}

TEST_F(BackButtonControllerTest, TwoPressesCloseToEachOtherCloseOnePanelOnly) {
    Get<RatePanel>().SetUp();
    Get<MessagePanel>().SetUp("hello", "title");
    Advance(1.1f);
    PressBack();
    Advance(0.3f);
    PressBack();
    EXPECT_FALSE(Get<MessagePanel>().isOpen());
    EXPECT_TRUE(Get<RatePanel>().isOpen()) << "the second press came 0.3 s after the first";
    Advance(0.3f);
    PressBack();
    EXPECT_FALSE(Get<RatePanel>().isOpen());
}

TEST_F(BackButtonControllerTest, APanelClosedUnderAnotherStaysOnTheStackUntilBackReachesIt) {
    RatePanel& first = Get<RatePanel>();
    MessagePanel& second = Get<MessagePanel>();
    first.SetUp();
    second.SetUp("hello", "title");
    first.Later();
    EXPECT_TRUE(Back().isOnStack(first)) << "it was not on top when it closed";
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(Back().isOnStack(first));
    Advance(0.6f);
    PressBack();
    EXPECT_FALSE(Back().isOnStack(first));
    EXPECT_FALSE(first.isOpen());
}

TEST_F(BackButtonControllerTest, APanelOpenedWhilePausedStillTakesTheBackKey) {
    Play(2);
    Get<PausePanel>().SetUp();
    ASSERT_EQ(world->time().timeScale, 0.0f);
    Advance(1.1f);
    PressBack();
    EXPECT_FALSE(Get<PausePanel>().isOpen()) << "the back block must run on real time";
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(BackButtonControllerTest, AnOverriddenOpeningKeepsTheBackKeyUntilThePanelAllowsIt) {
    RatePanel& panel = Get<RatePanel>();
    panel.overrideBack = true;
    panel.SetUp();
    Advance(1.5f);
    PressBack();
    EXPECT_TRUE(panel.isOpen());
    Back().SetBack();
    PressBack();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FALSE(panel.overrideBack) << "cleared at the opening";
}

}  // namespace
}  // namespace tovarra::test
