#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "HeroFixture.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"

namespace tovarra::test {
namespace {

// Half a tenth of a hero's height: what the eye forgives between a body and the floor.
constexpr float kGroundToleranceUnits = 0.06f;
// Every death has laid the hero down by then, the drowning one not yet faded out, and the
// revive has not begun.
constexpr float kPoseSeconds = 1.32f;

class DeathPoseTest : public HeroFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        world->AddSystem(std::make_unique<eng::AnimationSystem>());
    }
};

// A dead hero lies on the floor it died on: its picture neither sinks into the ground nor
// hangs above it.
TEST_P(DeathPoseTest, TheDeadHeroRestsOnTheGround) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.Die(GetParam());
    Seconds(kPoseSeconds);
    ASSERT_TRUE(hero.isDead);
    ASSERT_TRUE(hero.anim);
    std::optional<eng::Rect> drawn = hero.anim->WorldBounds();
    ASSERT_TRUE(drawn.has_value());
    const float feet = hero.GetPos().y;
    EXPECT_NEAR(drawn->y, feet, kGroundToleranceUnits)
        << GetParam() << ": the picture's lowest point is " << drawn->y - feet
        << " units from the ground";
}

INSTANTIATE_TEST_SUITE_P(Deaths, DeathPoseTest, ::testing::Values("die", "die1", "die_electric"));

}  // namespace
}  // namespace tovarra::test
