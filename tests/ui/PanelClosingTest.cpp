// A panel's closing animation ends by deactivating it, on real time, so a paused game still
// closes it; the panel manager starts every panel once.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "ui/PausePanel.h"
#include "ui/panels/BackButtonController.h"
#include "ui/panels/PanelManager.h"

namespace tovarra::test {
namespace {

// Opens and closes a real panel in a started game at level 2, then starts the panel manager a
// second time. SetUp has to run in this order: the game first, then the animation system, then the
// level. The closing test sets timeScale to 0 itself and steps the world with Advance.
class PanelClosingTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        // Added when the world has none yet; the pause menu's closing animation needs it to move
        // forward.
        if (world->GetSystem<eng::AnimationSystem>() == nullptr) {
            world->AddSystem(std::make_unique<eng::AnimationSystem>());
        }
        Play(2);
    }
};

TEST_F(PanelClosingTest, APausedGameStillPlaysTheCloseAndDeactivatesThePanel) {
    PausePanel& pause = Get<PausePanel>();
    ASSERT_TRUE(pause.ani) << "the pause menu closes with an animation";
    pause.SetUp();
    ASSERT_EQ(world->time().timeScale, 0.0f);
    pause.Close();
    world->time().timeScale = 0.0f;  // as if something else keeps the game paused
    EXPECT_TRUE(pause.gameObject().activeSelf()) << "visible until its closing animation ends";
    // Close takes the panel off the back key's stack at once, while its object is still active for
    // the animation.
    EXPECT_FALSE(Get<BackButtonController>().isOnStack(pause));
    Advance(0.5f);
    EXPECT_FALSE(pause.gameObject().activeSelf())
        << "the animation's end ran on real time " << pause.ani->currentStateName() << " "
        << pause.ani->normalizedTime();
    pause.SetUp();
    EXPECT_TRUE(pause.gameObject().activeSelf()) << "a closed panel opens again";
    EXPECT_TRUE(pause.isOpen());
    // The same half second that let the close finish, so a leftover deactivation would show here.
    Advance(0.5f);
    EXPECT_TRUE(pause.gameObject().activeSelf()) << "no stale close after reopening";
}

TEST_F(PanelClosingTest, ThePanelManagerListsEachChildPanelOnce) {
    PanelManager& manager = Get<PanelManager>();
    const std::size_t count = manager.panels.size();
    EXPECT_GT(count, 5u);
    // Indexes run from 0 to count - 1, so count itself is the first one past the end.
    EXPECT_EQ(manager.GetPanel(count), nullptr);
    manager.Init();
    EXPECT_EQ(manager.panels.size(), count) << "a second start adds nothing";
    bool listsPause = false;
    for (std::size_t index = 0; index < count; ++index) {
        listsPause = listsPause || manager.GetPanel(index) == PausePanel::Instance();
    }
    EXPECT_TRUE(listsPause);
}

}  // namespace
}  // namespace tovarra::test
