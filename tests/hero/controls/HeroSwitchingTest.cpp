/*
 * Checks how the hero manager moves the selection between two heroes and what depends on it: the
 * HUD signal, the markers, the held keys and the camera follow. Tests switch through
 * Keys().Switch(), as the on-screen button would, and then read the manager and both heroes. The
 * follow factor restarts at zero on a switch and grows with each physics step, so the camera tests
 * count steps exactly.
 */
#include <cmath>

#include "ControlsFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "services/SoundManager.h"

namespace tovarra::test {
namespace {

class HeroSwitchingTest : public ControlsFixture {};

TEST_F(HeroSwitchingTest, EachSwitchSelectsTheOtherHeroAndTellsTheHud) {
    Play(4);
    ASSERT_EQ(hudHeroIndices, (std::vector<int>{0})) << "the HUD starts on hero 0";
    const int expected[] = {1, 0, 1};
    for (int selected : expected) {
        Keys().Switch();
        int other = 1 - selected;
        EXPECT_EQ(Manager().Selected(), &Hero(selected));
        EXPECT_EQ(Manager().SelectedIndex(), selected);
        EXPECT_EQ(hudHeroIndices.back(), selected);
        EXPECT_TRUE(Hero(selected).isSelected);
        EXPECT_FALSE(Hero(other).isSelected);
        EXPECT_TRUE(Marker(selected).activeSelf());
        EXPECT_FALSE(Marker(other).activeSelf());
    }
    // Four entries for three switches, because the level start already reported hero 0.
    EXPECT_EQ(hudHeroIndices, (std::vector<int>{0, 1, 0, 1}));
    // The index keeps counting up instead of wrapping: it is 3 here while SelectedIndex() is 1.
    EXPECT_EQ(Manager().index, 3);
    EXPECT_EQ(sounds->Count("switch"), 3);
}

TEST_F(HeroSwitchingTest, SwitchingStopsTheHeroLeftBehind) {
    Play(4);
    Keys().OnRightDown();
    Steps(10);
    ASSERT_GT(Hero(0).GetRB()->velocity().x, 0.5f) << "hero 0 runs right while the key is held";
    // The right key stays held across the switch, so one press has to stop hero 0 and then drive
    // hero 1.
    Keys().Switch();
    Steps(1);
    EXPECT_FALSE(Hero(0).isMoving);
    EXPECT_NEAR(Hero(0).GetRB()->velocity().x, 0.0f, 1e-3f);
    Steps(5);
    EXPECT_GT(Hero(1).GetRB()->velocity().x, 0.5f) << "the held key now drives hero 1";
}

TEST_F(HeroSwitchingTest, DeadAndFinishedHeroesCanBeSelected) {
    Play(4);
    // The flag is set directly instead of calling Die(), which would also turn the controls off
    // and make the switch a dropped press.
    Hero(1).isDead = true;
    Keys().Switch();
    EXPECT_EQ(Manager().Selected(), &Hero(1));
    Hero(0).isDone = true;
    Keys().Switch();
    EXPECT_EQ(Manager().Selected(), &Hero(0));
}

TEST_F(HeroSwitchingTest, LevelOneLeavesHeroZeroToItsWalkIn) {
    Play(1);
    EXPECT_EQ(Manager().Selected(), &Hero(0));
    EXPECT_FALSE(Hero(0).isSelected);
    EXPECT_FALSE(Marker(0).activeSelf());
    // The walk-in target in the template is the hero's own starting point, so these 125 steps are
    // not spent on covering distance.
    Seconds(2.5f);
    EXPECT_TRUE(Hero(0).isSelected) << "the walk-in selects hero 0 once it has arrived";
    EXPECT_TRUE(Marker(0).activeSelf());
    EXPECT_FALSE(Marker(1).activeSelf());
}

TEST_F(HeroSwitchingTest, OtherLevelsStartWithHeroZeroSelected) {
    Play(2);
    EXPECT_TRUE(Hero(0).isSelected);
    EXPECT_TRUE(Marker(0).activeSelf());
    EXPECT_FALSE(Hero(1).isSelected);
    EXPECT_FALSE(Marker(1).activeSelf());
}

// The camera's follow factor after `steps` physics steps since a switch.
struct FollowRampCase {
    int steps;
    float speed;
};

class FollowRampTest : public ControlsFixture,
                       public ::testing::WithParamInterface<FollowRampCase> {};

// Each step adds 0.02 / 11, about 0.00182, up to a cap of 0.075. After 41 steps the factor is
// about 0.0745, still below the cap; a 42nd would make it 0.0764, so it is held at 0.075.
TEST_P(FollowRampTest, FollowFactorRestartsAtZeroAndGrowsToItsFullValue) {
    Play(4);
    ASSERT_FLOAT_EQ(Manager().speed, PlayerManager::kFullFollowSpeed)
        << "the first step already caps the initial factor";
    Keys().Switch();
    // Compared exactly, and before any step runs, because the switch itself must do the reset.
    EXPECT_EQ(Manager().speed, 0.0f);
    Steps(GetParam().steps);
    EXPECT_NEAR(Manager().speed, GetParam().speed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Steps, FollowRampTest,
                         ::testing::Values(FollowRampCase{1, 0.02f / 11.0f},
                                           FollowRampCase{10, 10 * 0.02f / 11.0f},
                                           FollowRampCase{41, 41 * 0.02f / 11.0f},
                                           FollowRampCase{42, 0.075f}, FollowRampCase{200, 0.075f}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique, so the step count alone tells the
                             // cases apart.
                             return "After" + std::to_string(info.param.steps) + "Steps";
                         });

TEST_F(HeroSwitchingTest, CameraAimsOneUnitBelowTheSelectedHero) {
    Play(4);
    eng::Vec2 hero = Hero(0).GetPos();
    EXPECT_FLOAT_EQ(Manager().FollowTarget().x, hero.x);
    EXPECT_FLOAT_EQ(Manager().FollowTarget().y, hero.y - 1.0f);
    Keys().Switch();
    EXPECT_FLOAT_EQ(Manager().FollowTarget().x, Hero(1).GetPos().x);
}

TEST_F(HeroSwitchingTest, ZoomingStopsTheFollowUntilReleased) {
    Play(4);
    // The switch puts the factor at zero first. Without it the factor would already be at its cap,
    // and twenty steps without follow would look no different from twenty with it.
    Keys().Switch();
    Keys().Zoom();
    EXPECT_FALSE(Manager().isFollow);
    Steps(20);
    EXPECT_EQ(Manager().speed, 0.0f) << "no follow step runs while zoomed";
    Keys().ReleaseZoom();
    EXPECT_TRUE(Manager().isFollow);
    Steps(1);
    // One step after the release gives exactly one increment, so the ramp carries on from zero and
    // does not make up for the zoomed time.
    EXPECT_NEAR(Manager().speed, 0.02f / 11.0f, 1e-6f);
}

}  // namespace
}  // namespace tovarra::test
