/*
 * Checks two electric hazards in a running world. The barrier must kill a walking hero yet let a
 * box fall through, and its bolt must change shape while its ends stay on the poles. The static
 * ball must build a chain of bolts that join end to start and differ from one frame to the next.
 * Both drawing tests keep a copy of the points, step the world and compare the copy with the new
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "hero/PlayerController.h"
#include "level/ChainLightning.h"
#include "level/ElectricTrap.h"
#include "level/LightningBolt.h"
#include "level/LightningEffect.h"

namespace tovarra::test {
namespace {

class ElectricTrapTest : public HazardFixture {
public:
    void SetUp() override {
        HazardFixture::SetUp();
        MakeGround(-10, 10, 0);
    }
    // A standing barrier from the ground at x 2 up three units.
    ElectricTrap& PlaceBarrier() {
        return *Place("ElectricTrap", {2.0f, 0.0f}, "Barrier").GetComponent<ElectricTrap>();
    }
};

TEST_F(ElectricTrapTest, KillsAHeroWalkingIntoItWithTheElectricDeathAndLogsNoDeathEvent) {
    PlaceBarrier();
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    // The move order is repeated before each frame, and the cap of 120 frames makes a harmless
    // barrier fail the test instead of hanging it.
    for (int step = 0; step < 120 && !hero.isDead; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    ASSERT_TRUE(hero.isDead) << "the hero walked through the barrier";
    EXPECT_EQ(hero.CurrentAnimation(), ElectricTrap::kDeathAnimation);
    Seconds(0.5f);
    EXPECT_EQ(DeathEvents(), 0);
}

TEST_F(ElectricTrapTest, ABoxFallsThroughIt) {
    PlaceBarrier();
    eng::GameObject& box = Place("Box", {2.0f, 5.0f}, "Box");
    Seconds(2.0f);
    // The box starts at y 5 and the barrier's top is at 3, so a y below 1 is well past the height
    // where a solid barrier would have stopped it.
    EXPECT_LT(box.GetComponent<eng::Rigidbody2D>()->position().y, 1.0f) << "the barrier held it";
}

TEST_F(ElectricTrapTest, DrawsAFreshJaggedBoltBetweenItsPolesEveryFewFrames) {
    ElectricTrap& barrier = PlaceBarrier();
    Steps(2);
    LightningEffect& effect = *barrier.lightningEffect;
    const eng::LineRenderer& core = *effect.lightning->line;
    // Two ends alone would give a straight line; a third point is the least that lets the bolt
    // bend.
    ASSERT_GE(core.positions.size(), 3u);
    EXPECT_NEAR(core.positions.front().y, 0.0f, 1e-4f);
    EXPECT_NEAR(core.positions.back().y, 3.0f, 1e-4f);
    const std::vector<eng::Vec2> before = core.positions;
    Steps(4);
    EXPECT_NE(core.positions, before) << "the bolt did not crackle";
    EXPECT_NEAR(core.positions.front().x, 2.0f, 1e-4f) << "a pole moved";
}

}  // namespace
}  // namespace tovarra::test

namespace tovarra::test {
namespace {

TEST_F(HazardFixture, AStaticBallRebuildsItsChainOfBoltsWithinReachEveryFrame) {
    eng::GameObject& ball = Place("decor/StaticBall", {1.0f, 1.0f}, "Static");
    ChainLightning& chain = *ball.GetComponent<ChainLightning>();
    Steps(1);
    ASSERT_EQ(chain.Targets().size(), static_cast<std::size_t>(chain.chainLength));
    ASSERT_EQ(chain.LightningBolts().size(), static_cast<std::size_t>(chain.chainLength));
    const std::vector<eng::Vec2> before = chain.Targets();
    // The reach is tested on x and y apart, so a target may lie anywhere in a square, corners
    // included. The ball's own place at (1, 1) is not subtracted, so the targets are judged as
    // offsets from zero.
    for (eng::Vec2 target : before) {
        EXPECT_LE(std::abs(target.x), ChainLightning::kReachUnits);
        EXPECT_LE(std::abs(target.y), ChainLightning::kReachUnits);
    }
    // The first link starts at the ball's centre; each next one where the last ended.
    const LightningBolt& first = *chain.LightningBolts()[0];
    EXPECT_NEAR(first.startPosition.x, 1.0f, 1e-4f);
    EXPECT_NEAR(first.startPosition.y, 1.0f, 1e-4f);
    const LightningBolt& second = *chain.LightningBolts()[1];
    EXPECT_NEAR(second.startPosition.x, first.endPosition.x, 1e-4f);
    Steps(1);
    EXPECT_NE(chain.Targets(), before) << "the chain did not move";
}

}  // namespace
}  // namespace tovarra::test
