// The result screen's way into the lucky wheel.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/GameUI.h"
#include "ui/ResultPanel.h"
#include "ui/SpinPanel.h"

namespace tovarra::test {
namespace {

// The level's celebration (0.2 s + 1 s), the result's own pause, and a frame to spare.
constexpr float kResultSpinWaitSeconds = 1.25f + GameUI::kResultDelaySeconds;
// The first level whose result shows the spin button. It is derived from the panel's constant, so
// the test follows if that limit moves.
constexpr int kResultSpinLevel = ResultPanel::kSpinButtonAfterLevel + 1;

class ResultSpinTest : public CoreFixture {};

TEST_F(ResultSpinTest, TheSpinButtonOpensTheWheelAndClosingItReturnsToTheResult) {
    // Stored before the game starts, so the level is already open when it is played.
    PrefInfo::SetTotalUnlockedLevel(kResultSpinLevel, GameMode::Block);
    StartGame();
    Play(kResultSpinLevel);
    Map().Finish();
    Advance(kResultSpinWaitSeconds);
    ResultPanel& result = Get<ResultPanel>();
    ASSERT_TRUE(result.isOpen());
    ASSERT_TRUE(result.spinBtn->activeSelf())
        << "the button shows after level " << ResultPanel::kSpinButtonAfterLevel;
    // The wheel hides only this child. The result panel itself stays open underneath, which is why
    // the test watches View's own active flag and not just isOpen.
    eng::GameObject* view = result.gameObject().Find("View");
    ASSERT_NE(view, nullptr);
    result.spinButton->onClick.Invoke();
    SpinPanel& wheel = Get<SpinPanel>();
    ASSERT_TRUE(wheel.isOpen());
    EXPECT_TRUE(wheel.IsShown("FreeSpin"));
    EXPECT_FALSE(view->activeSelf()) << "the result's canvas would hide the heroes";
    // No frame runs between closing the wheel and the checks, so Close must bring the result's
    // view back directly.
    wheel.Close();
    EXPECT_FALSE(wheel.isOpen());
    EXPECT_TRUE(result.isOpen());
    EXPECT_TRUE(view->activeSelf());
}

}  // namespace
}  // namespace tovarra::test
