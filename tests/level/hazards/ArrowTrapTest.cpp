/*
 * Runs the arrow launcher frame by frame over a long floor with a low wall, to pin its cycle of
 * wait, volley, landing, pause and reload. PlaceTrap hands back the launcher, and Flying reads a
 * volley's progress as the number of arrows now active. Heroes are spawned and settled before the
 * launcher is placed, so they already stand in the lane when the first arrow leaves.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/Arrow.h"
#include "level/ArrowTrap.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {
namespace {

// A launcher on the ground at x 0 that fires to the right (turned a quarter clockwise).
class ArrowTrapTest : public HazardFixture {
public:
    void SetUp() override {
        HazardFixture::SetUp();
        MakeGround(-10, 30, 0);
        MakeGround(10, 11, 1.0f);  // a low wall the arrows land on
    }
    ArrowTrap& PlaceTrap(const std::string& name) {
        return *Place("ArrowTrap", {0.0f, 0.5f}, name, -90.0f).GetComponent<ArrowTrap>();
    }
    static int Flying(const ArrowTrap& trap) {
        int count = 0;
        // Entries are dereferenced unchecked, so the prefab must fill every slot of the list.
        for (const auto& arrow : trap.arrows) {
            count += arrow->IsActive() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ArrowTrapTest, FiresItsFirstVolleyAfterASecondWithArrowsATenthApart) {
    ArrowTrap& trap = PlaceTrap("Arrow Trap");
    Seconds(0.9f);
    EXPECT_EQ(Flying(trap), 0) << "fired before its first second";
    ASSERT_TRUE(RunUntil([&] { return Flying(trap) == 1; }, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Flying(trap) == 3; }, 0.3f)) << "the volley stalled";
}

TEST_F(ArrowTrapTest, CountsItsPauseOnlyOnceTheLastArrowHasLanded) {
    ArrowTrap& trap = PlaceTrap("Arrow Trap");
    ASSERT_TRUE(RunUntil([&] { return Flying(trap) == 3; }, 2.0f));
    EXPECT_EQ(trap.state(), ArrowTrap::State::Firing);
    ASSERT_TRUE(RunUntil([&] { return Flying(trap) == 0; }, 4.0f)) << "the arrows never landed";
    ASSERT_TRUE(RunUntil([&] { return trap.state() == ArrowTrap::State::CountingDown; }, 0.5f));
    // The clock is read only after the trap itself reports CountingDown, which keeps the flight
    // time of the volley out of the measured pause.
    const float pauseFrom = Now();
    ASSERT_TRUE(RunUntil([&] { return Flying(trap) > 0; }, trap.delay + 1.0f));
    EXPECT_NEAR(Now() - pauseFrom, trap.delay, 0.1f);
}

TEST_F(ArrowTrapTest, AnArrowKillsAHeroInItsLaneAndLogsTheTrapsDeathEventOnce) {
    PlayerController& hero = SpawnHero(0, {6.0f, 0.0f});
    Settle(hero);
    ArrowTrap& trap = PlaceTrap("Arrow Trap 2");
    ASSERT_TRUE(RunUntil([&] { return hero.isDead; }, 3.0f)) << "no arrow reached the hero";
    // Gives the rest of the volley time to reach the dead hero; a count taken at the moment of
    // death would miss repeated events.
    Seconds(1.0f);
    EXPECT_TRUE(AnalyticsManager::WasSent("DIE_004_Arrow_Trap_2"));
    EXPECT_EQ(DeathEvents(), 1) << "the later arrows of the volley logged deaths too";
    EXPECT_EQ(Flying(trap), 0);
}

TEST_F(ArrowTrapTest, AnArrowThatHitsAnInvincibleHeroLogsNoDeath) {
    PlayerController& hero = SpawnHero(0, {6.0f, 0.0f});
    Settle(hero);
    hero.isInvincible = true;
    PlaceTrap("Arrow Trap");
    Seconds(2.5f);
    EXPECT_FALSE(hero.isDead);
    EXPECT_EQ(DeathEvents(), 0);
}

TEST_F(ArrowTrapTest, AnArrowReloadsIntoItsLauncherAfterItHits) {
    ArrowTrap& trap = PlaceTrap("Arrow Trap");
    Arrow& first = *trap.arrows.front();
    ASSERT_TRUE(RunUntil([&] { return first.IsActive(); }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return first.state() == Arrow::State::Loaded; }, 4.0f));
    // The launcher stands at x 0 and the wall begins at x 10, so an x below 1 shows the arrow was
    // moved back, not merely switched off where it hit.
    EXPECT_LT(first.gameObject().position().x, 1.0f) << "the arrow did not come back";
}

}  // namespace
}  // namespace tovarra::test
