/*
 * Steps a flame thrower through its break and its burst and checks who gets burnt and when. SetUp
 * places the nozzle first, so the time a test spends settling its hero already counts towards the
 * first break.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "hero/PlayerController.h"
#include "level/FlameThrower.h"

namespace tovarra::test {
namespace {

// A nozzle set in flat ground at x 0, firing straight up.
class FlameThrowerTest : public HazardFixture {
public:
    void SetUp() override {
        HazardFixture::SetUp();
        MakeGround(-10, 10, 0);
        flame = Place("FlameThrower", {0.0f, 0.2f}, "Flame").GetComponent<FlameThrower>();
    }
    FlameThrower* flame = nullptr;
};

TEST_F(FlameThrowerTest, AHeroInTheColumnLivesThroughTheBreakAndBurnsOnceTheFlameComes) {
    PlayerController& hero = SpawnHero(0, {0.0f, 1.0f});
    Settle(hero);
    ASSERT_TRUE(RunUntil([&] { return flame->state() == FlameThrower::State::Burning; }, 3.0f));
    EXPECT_FALSE(hero.isDead) << "burnt during the break";
    // A lower bound only, with 0.1 s of slack: the RunUntil above sets the upper one at 3 s after
    // the hero settled.
    EXPECT_GE(Now(), flame->breakTime - 0.1f) << "the first burst came early";
    ASSERT_TRUE(RunUntil([&] { return hero.isDead; }, 0.6f)) << "the flame did not burn the hero";
    EXPECT_EQ(hero.CurrentAnimation(), "die");
}

TEST_F(FlameThrowerTest, ReportsParticleHitsOnlyWhileBurning) {
    const eng::ParticleSystem& particles = *flame->flamePS;
    for (int step = 0; step < 400; ++step) {
        Steps(1);
        // Compared as an equality, so the flag must be on during a burst with time left as well as
        // off at other moments, on each of the 400 frames.
        ASSERT_EQ(particles.sendCollisionMessages,
                  flame->state() == FlameThrower::State::Burning && flame->timer > 0.0f)
            << "at " << Now() << " s";
    }
}

TEST_F(FlameThrowerTest, AHeroBesideTheColumnIsSafe) {
    PlayerController& hero = SpawnHero(0, {1.6f, 0.0f});
    Settle(hero);
    Seconds(6.0f);
    EXPECT_FALSE(hero.isDead);
}

}  // namespace
}  // namespace tovarra::test
