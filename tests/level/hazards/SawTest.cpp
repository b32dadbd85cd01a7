/*
 * Checks the saw's timing, its route, the rail it draws and the way it kills. PlaceSaw swaps the
 * prefab's path and speed for those of the test before a frame has run, and SawX follows the body
 * the saw moves. The motion tests step the world and compare positions or waypoint indices; the
 * hero tests send the blade through a standing hero and look at the death and its event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "hero/PlayerController.h"
#include "level/Saw.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {
namespace {

class SawTest : public HazardFixture {
public:
    Saw& PlaceSaw(std::vector<eng::Vec2> path, float speed, const std::string& name = "Saw") {
        eng::GameObject& object = Place("Saw", {0.0f, 3.0f}, name);
        Saw* saw = object.GetComponent<Saw>();
        // Set after the prefab is instantiated but before the first step, so the saw's frames run
        // on this path from the start.
        saw->points = std::move(path);
        saw->speed = speed;
        return *saw;
    }
    float SawX(const Saw& saw) const { return saw.rb2d->position().x; }
};

struct SpeedCase {
    float speed;
    int travelSteps;
};

class SawSpeedTest : public SawTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SawSpeedTest, RestsAtStartAndAtItsFirstWaypointThenTravelsATenthOfItsSpeedEachStep) {
    const SpeedCase c = GetParam();
    Saw& saw = PlaceSaw({{0, 0}, {20, 0}}, c.speed);
    // The saw starts on its first waypoint: the start rest, then that waypoint's rest.
    Seconds(Saw::kStartRestSeconds + Saw::kWaypointRestSeconds);
    EXPECT_NEAR(SawX(saw), 0.0f, 0.01f) << "the saw left before its rests ended";
    ASSERT_TRUE(RunUntil([&] { return SawX(saw) > 0.0f; }, 0.1f)) << "the saw never set off";
    // Measured from the first frame seen in motion, so a frame more or less in the rests does not
    // shift the result.
    const float from = SawX(saw);
    Steps(c.travelSteps);
    // Distance grows with speed times steps: speed 1 over 20 steps and speed 0.5 over 40 cover the
    // same ground, and speed 2 over 20 covers twice as much.
    const float expected = c.speed * Saw::kStepUnitsAtSpeedOne * static_cast<float>(c.travelSteps);
    EXPECT_NEAR(SawX(saw) - from, expected, 1e-3f)
        << "speed " << c.speed << " over " << c.travelSteps << " steps";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SawSpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 20}, SpeedCase{2.0f, 20},
                                           SpeedCase{0.5f, 40}));

TEST_F(SawTest, VisitsItsWaypointsInOrderAndStartsOverAndDrawsTheRailBetweenTheFirstTwo) {
    Saw& saw = PlaceSaw({{0, 0}, {2, 0}, {2, 2}}, 2.0f);
    std::vector<int> visits;
    for (int step = 0; step < 400; ++step) {
        Steps(1);
        // An index is noted only when it changes, so frames reading 0, 0, 1, 1, 2 are kept as 0,
        // 1, 2.
        if (visits.empty() || visits.back() != saw.index()) {
            visits.push_back(saw.index());
        }
    }
    // Must stop the test when it fails, because begin() + 5 below would run past the end of a
    // shorter list.
    ASSERT_GE(visits.size(), 5u);
    const std::vector<int> expected = {0, 1, 2, 0, 1};
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), expected);
    const eng::LineRenderer* rail = saw.trailLine.Get();
    ASSERT_NE(rail, nullptr);
    ASSERT_EQ(rail->positions.size(), 2u);
    EXPECT_NEAR(rail->positions[1].x - rail->positions[0].x, 2.0f, 1e-4f);
    EXPECT_NEAR(rail->positions[1].y - rail->positions[0].y, 0.0f, 1e-4f);
}

TEST_F(SawTest, KillsAHeroItReachesAndLogsItsOwnDeathEventOnce) {
    MakeGround(-10, 10, 0);
    PlayerController& hero = SpawnHero(0, {4.0f, 0.0f});
    Settle(hero);
    // Waypoints are offsets from the object placed at y 3, so -2.4 runs the blade at 0.6 above the
    // ground, from x 0 to 8 and through the hero at x 4.
    Saw& saw = PlaceSaw({{0, -2.4f}, {8, -2.4f}}, 2.0f, "Saw Blade 2");
    ASSERT_TRUE(RunUntil([&] { return hero.isDead; }, 5.0f)) << "saw at x " << SawX(saw);
    Seconds(0.5f);
    EXPECT_TRUE(AnalyticsManager::WasSent("DIE_004_Saw_Blade_2"));
    EXPECT_EQ(DeathEvents(), 1);
}

TEST_F(SawTest, LogsNoDeathForAHeroThatDidNotDie) {
    MakeGround(-10, 10, 0);
    PlayerController& hero = SpawnHero(0, {4.0f, 0.0f});
    Settle(hero);
    hero.isInvincible = true;
    // The path and speed that kill in the test above, so only the hero's invincibility can account
    // for the missing death.
    PlaceSaw({{0, -2.4f}, {8, -2.4f}}, 2.0f);
    Seconds(4.0f);
    EXPECT_FALSE(hero.isDead);
    EXPECT_EQ(DeathEvents(), 0) << "the saw passed an invincible hero";
}

TEST_F(SawTest, WithoutWaypointsStaysPutInsteadOfFailing) {
    Saw& saw = PlaceSaw({}, 1.0f);
    Seconds(2.0f);
    EXPECT_NEAR(SawX(saw), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace tovarra::test
