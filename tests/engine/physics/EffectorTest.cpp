/*
 * Checks how effectors change what a collider does to bodies: a platform that is solid only from
 * above, and an area that pushes or slows what is inside it. An effector acts through the collider
 * on its own object, which must be marked with SetUsedByEffector, and for areas must also be a
 * trigger. The tests launch or drop boxes, step the world and compare positions and velocities
 * with values worked out from the 0.02 s step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/PlatformEffector2D.h"

namespace eng::test {
namespace {

constexpr float kPlatformTop = 0.25f;  // the platform is 4 x 0.5 centred on the origin

class EffectorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCaptured(); }

    // One-way behaviour is on by default. The effector is returned so that a test can change it
    // before the first step.
    PlatformEffector2D& OneWayPlatform() {
        GameObject& platform = MakeBox(world, "Platform", {0.0f, 0.0f}, {4.0f, 0.5f});
        platform.GetComponent<Collider2D>()->SetUsedByEffector(true);
        return *platform.AddComponent<PlatformEffector2D>();
    }

    World world;
};

TEST_F(EffectorTest, OneWayPlatformLetsABodyUpThroughAndHoldsItFromAbove) {
    OneWayPlatform();
    Rigidbody2D& jumper = MakeBody(world, "Jumper", {0.0f, -1.5f}, {0.5f, 0.5f});
    auto& log = *jumper.gameObject().AddComponent<PhysicsContactLog>();
    jumper.SetVelocity({0.0f, 8.0f});
    float highest = jumper.position().y;
    // Launched at 8 m/s, the box rises about 3.3 m to y = 1.76 and lands after some 66 steps. The
    // peak has to be tracked step by step because the final position shows only the landing.
    for (int i = 0; i < 150; ++i) {
        StepPhysics(world, 1);
        highest = std::max(highest, jumper.position().y);
    }
    EXPECT_GT(highest, kPlatformTop + 1.0f) << "went up through the platform";
    EXPECT_NEAR(jumper.position().y, kPlatformTop + 0.25f, 0.03f) << "and landed on it";
    EXPECT_NEAR(jumper.velocity().y, 0.0f, 0.01f);
    ASSERT_NE(log.First("CollisionEnter"), nullptr);
    EXPECT_GT(log.First("CollisionEnter")->normal.y, 0.99f)
        << "the only collision reported is the landing, not the pass";
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

TEST_F(EffectorTest, OneWayPlatformHoldsABodyDroppedOnIt) {
    OneWayPlatform();
    Rigidbody2D& crate = MakeBody(world, "Crate", {1.0f, 2.0f}, {0.5f, 0.5f});
    StepPhysics(world, 100);
    EXPECT_NEAR(crate.position().y, kPlatformTop + 0.25f, 0.03f);
}

TEST_F(EffectorTest, WithoutOneWayThePlatformBlocksFromBelow) {
    OneWayPlatform().useOneWay = false;
    Rigidbody2D& jumper = MakeBody(world, "Jumper", {0.0f, -1.5f}, {0.5f, 0.5f});
    jumper.SetVelocity({0.0f, 8.0f});
    float highest = jumper.position().y;
    for (int i = 0; i < 60; ++i) {
        StepPhysics(world, 1);
        highest = std::max(highest, jumper.position().y);
    }
    // The underside is at -0.25 and the box is 0.25 from centre to top, so a blocked box stops
    // with its centre near -0.5. Unblocked it would reach 1.76.
    EXPECT_LT(highest, -0.25f) << "bumped its head";
}

TEST_F(EffectorTest, PlatformLetsBodiesThroughItsSides) {
    OneWayPlatform();
    Rigidbody2D& slider = MakeBody(world, "Slider", {-3.0f, 0.0f}, {0.3f, 0.3f});
    slider.SetGravityScale(0.0f);
    slider.SetVelocity({6.0f, 0.0f});
    StepPhysics(world, 60);
    // Free travel is 6 m/s for 1.2 s, ending near 4.2. A solid side would have stopped the box
    // near x = -2.15.
    EXPECT_GT(slider.position().x, 3.0f);
}

struct AreaCase {
    const char* name;
    float effectorRotation;
    bool useGlobalAngle;
    // Given in world space, after any turn of the area has been taken into account.
    Vec2 expectedDirection;
};

class AreaEffectorTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaEffectorTest, PushesBodiesInsideOnly) {
    const AreaCase& c = GetParam();
    World world;
    GameObject& wind = MakeBox(world, "Wind", {0.0f, 0.0f}, {4.0f, 4.0f});
    wind.SetRotation(c.effectorRotation);
    auto* area = wind.GetComponent<Collider2D>();
    area->SetIsTrigger(true);
    area->SetUsedByEffector(true);
    auto* effector = wind.AddComponent<AreaEffector2D>();
    effector->forceAngle = 0.0f;
    effector->forceMagnitude = 10.0f;
    effector->useGlobalAngle = c.useGlobalAngle;

    Rigidbody2D& inside = MakeBody(world, "Inside", {0.0f, 0.0f}, {0.5f, 0.5f});
    Rigidbody2D& outside = MakeBody(world, "Outside", {8.0f, 0.0f}, {0.5f, 0.5f});
    for (Rigidbody2D* body : {&inside, &outside}) {
        body->SetGravityScale(0.0f);
        body->SetMass(2.0f);
    }
    StepPhysics(world, 11);  // the overlap is found by the first step, pushes follow
    // Force 10 on mass 2 gives 5 m/s² over ten pushes of 0.02 s, so 1 m/s. The body moves only
    // about 0.1 m meanwhile and stays well inside the area.
    Vec2 expected = c.expectedDirection * (10.0f / 2.0f * 10 * Time::kFixedDeltaSeconds);
    EXPECT_NEAR(inside.velocity().x, expected.x, 0.01f);
    EXPECT_NEAR(inside.velocity().y, expected.y, 0.01f);
    EXPECT_EQ(outside.velocity(), Vec2(0.0f, 0.0f));
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Angles, AreaEffectorTest,
    ::testing::Values(AreaCase{"LocalAngleOfAnUnturnedArea", 0.0f, false, {1.0f, 0.0f}},
                      AreaCase{"LocalAngleTurnsWithTheArea", 90.0f, false, {0.0f, 1.0f}},
                      AreaCase{"GlobalAngleIgnoresTheTurn", 90.0f, true, {1.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectorTest, AreaDragSlowsABodyDown) {
    GameObject& water = MakeBox(world, "Water", {0.0f, 0.0f}, {20.0f, 4.0f});
    water.GetComponent<Collider2D>()->SetIsTrigger(true);
    water.GetComponent<Collider2D>()->SetUsedByEffector(true);
    water.AddComponent<AreaEffector2D>()->drag = 2.0f;
    Rigidbody2D& swimmer = MakeBody(world, "Swimmer", {-5.0f, 0.0f}, {0.5f, 0.5f});
    swimmer.SetGravityScale(0.0f);
    swimmer.SetVelocity({4.0f, 0.0f});
    // Fifty steps are one second, so a drag of 2 leaves about 0.54 m/s, under the limit of 1. The
    // swimmer covers less than 2 m and never leaves the water.
    StepPhysics(world, 50);
    EXPECT_LT(swimmer.velocity().x, 4.0f * 0.25f) << "about e^-2 of the speed is left";
    EXPECT_GT(swimmer.velocity().x, 0.0f);
}

}  // namespace
}  // namespace eng::test
