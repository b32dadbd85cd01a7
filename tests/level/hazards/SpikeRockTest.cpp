/*
 * Follows a hanging rock through Watching, Falling and Fallen, and checks that it drops only on a
 * hero it can see below and kills only while it falls. HangRock places the rock 5 units up and
 * RockBody reaches its moving part. The tests settle a hero first and then wait for a state or let
 * time pass.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/SpikeRock.h"

namespace tovarra::test {
namespace {

// A rock hanging 5 units over flat ground at y 0.
class SpikeRockTest : public HazardFixture {
public:
    void SetUp() override {
        HazardFixture::SetUp();
        MakeGround(-10, 10, 0);
    }
    SpikeRock& HangRock(float x) {
        return *Place("SpikeRock", {x, 5.0f}, "Rock").GetComponent<SpikeRock>();
    }
    static eng::Rigidbody2D& RockBody(SpikeRock& rock) {
        // The body sits on the rock's first child, not on the object that carries SpikeRock, so
        // this depends on the child order in the prefab.
        return *rock.gameObject().child(0)->GetComponent<eng::Rigidbody2D>();
    }
};

TEST_F(SpikeRockTest, DropsOnAHeroBelowAndKillsItOnTheWayDown) {
    SpikeRock& rock = HangRock(0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    ASSERT_TRUE(RunUntil([&] { return rock.state() == SpikeRock::State::Falling; }, 2.0f))
        << "the rock never fell on the hero below it";
    ASSERT_TRUE(RunUntil([&] { return hero.isDead; }, 2.0f)) << "the falling rock did not kill";
}

TEST_F(SpikeRockTest, AtRestIsAStoneThatKillsNobody) {
    SpikeRock& rock = HangRock(0.0f);
    PlayerController& bait = SpawnHero(0, {0.0f, 0.0f});
    Settle(bait);
    ASSERT_TRUE(RunUntil([&] { return rock.state() == SpikeRock::State::Fallen; }, 6.0f))
        << "the rock never came to rest";
    // A second hero walks into the resting rock from the side and stands on it.
    PlayerController& walker = SpawnHero(1, {-3.0f, 0.0f});
    Settle(walker);
    // Walking is ordered anew before each frame; the walker starts at x -3, and the loop ends
    // early if the rock kills it.
    for (int step = 0; step < 150 && !walker.isDead; ++step) {
        walker.OnMoveRight();
        Steps(1);
    }
    EXPECT_FALSE(walker.isDead) << "a rock at rest still killed";
    EXPECT_EQ(rock.gameObject().child(0)->tag, "Ground");
}

TEST_F(SpikeRockTest, DoesNotFallWhenAWallHidesTheHero) {
    SpikeRock& rock = HangRock(0.0f);
    // The shelf at y 2 covers x -1 to 1, which cuts the straight line from the rock at x 0 down to
    // the hero.
    MakeGround(-1.0f, 1.0f, 2.0f);  // a shelf between the rock and the hero
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    Seconds(2.0f);
    EXPECT_EQ(rock.state(), SpikeRock::State::Watching);
    EXPECT_FALSE(hero.isDead);
}

TEST_F(SpikeRockTest, WaitsForTheHeroToComeBeneath) {
    SpikeRock& rock = HangRock(0.0f);
    PlayerController& hero = SpawnHero(0, {4.0f, 0.0f});
    Settle(hero);
    Seconds(1.0f);
    EXPECT_EQ(rock.state(), SpikeRock::State::Watching);
    // A kinematic body is not pulled by gravity, which is what keeps the rock hanging while it
    // watches.
    EXPECT_EQ(RockBody(rock).bodyType(), eng::RigidbodyType2D::Kinematic);
}

}  // namespace
}  // namespace tovarra::test
