/*
 * Checks that joints hold, drive and release bodies as configured. A joint component only stores
 * its settings until the next physics step, when the real joint is made, provided that its object
 * has a Rigidbody2D. Without a connected body it ties the body to the world. The tests configure a
 * joint, step until the motion has settled, and compare the pose with the geometry. Others remove
 * or restore one of the bodies and follow isConnected and jointCount.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace eng::test {
namespace {

class JointTest : public ::testing::Test {
protected:
    // Captured messages outlive a test, so clearing them ensures that a message found later was
    // logged by the test that looks for it.
    void SetUp() override { Log::ClearCaptured(); }
    World world;
};

TEST_F(JointTest, HingeMotorTurnsTheBodyAtItsSpeed) {
    Rigidbody2D& wheel = MakeBody(world, "Wheel", {0.0f, 5.0f}, {2.0f, 0.5f});
    auto* hinge = wheel.gameObject().AddComponent<HingeJoint2D>();
    hinge->SetUseMotor(true);
    hinge->SetMotorSpeed(90.0f);
    EXPECT_FALSE(hinge->isConnected()) << "made at the next step";
    StepPhysics(world, 1);
    EXPECT_TRUE(hinge->isConnected());
    // With the first step this makes 50 steps or one second, so 90 degrees per second should have
    // turned the wheel by 90 degrees.
    StepPhysics(world, 49);
    EXPECT_NEAR(wheel.angularVelocity(), 90.0f, 0.5f);
    EXPECT_NEAR(wheel.gameObject().rotation(), 90.0f, 3.0f);
    EXPECT_NEAR(hinge->jointAngle(), wheel.gameObject().rotation(), 1e-2f);
    EXPECT_NEAR(wheel.position().y, 5.0f, 1e-2f) << "held at the anchor against gravity";

    // Changes the motor of a joint that already exists, which must take effect without the hinge
    // being made again.
    hinge->SetMotorSpeed(-45.0f);
    StepPhysics(world, 10);
    EXPECT_NEAR(hinge->jointSpeed(), -45.0f, 0.5f);
}

TEST_F(JointTest, HingeLimitsStopAPendulum) {
    Rigidbody2D& arm = MakeBody(world, "Arm", {1.0f, 5.0f}, {2.0f, 0.2f});
    auto* hinge = arm.gameObject().AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1.0f, 0.0f});  // left end, at (0, 5)
    hinge->SetUseLimits(true);
    hinge->SetLimits(-30.0f, 20.0f);
    // Records the deepest swing, since an overshoot past the limit could spring back before the
    // final angle is read.
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        StepPhysics(world, 1);
        lowest = std::min(lowest, arm.gameObject().rotation());
    }
    EXPECT_GT(lowest, -31.5f) << "gravity swings the arm down until the lower limit";
    EXPECT_NEAR(arm.gameObject().rotation(), -30.0f, 1.5f);
    // The arm's left end, taken back to world space, must still be at (0, 5) however far the arm
    // has turned.
    Vec2 pivot = arm.gameObject().TransformPoint({-1.0f, 0.0f});
    EXPECT_NEAR(pivot.x, 0.0f, 1e-2f);
    EXPECT_NEAR(pivot.y, 5.0f, 1e-2f);
}

TEST_F(JointTest, FixedJointKeepsTwoBodiesTogetherAsTheyFall) {
    MakeGround(world);
    Rigidbody2D& base = MakeBody(world, "Base", {0.0f, 3.0f}, {1.0f, 1.0f});
    Rigidbody2D& top = MakeBody(world, "Top", {0.5f, 4.0f}, {1.0f, 1.0f});
    auto* weld = top.gameObject().AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(&base);
    StepPhysics(world, 100);
    // Measured in the base's frame because the top box overhangs by half its width and the pair
    // may tip over. The starting offset of (0.5, 1) should survive that, while the world-space
    // difference would not.
    Vec2 offset = base.gameObject().InverseTransformPoint(top.position());
    EXPECT_NEAR(offset.x, 0.5f, 0.02f) << "in the base's frame, however the pair landed";
    EXPECT_NEAR(offset.y, 1.0f, 0.02f);
    EXPECT_NEAR(top.rotation(), base.rotation(), 2.5f) << "Box2D welds give a little on impact";
    EXPECT_LT(base.position().y, 1.0f) << "they did fall";
}

struct DistanceCase {
    const char* name;
    // True makes a rope, which limits only the greatest distance and may go slack. False makes a
    // rod, which also pushes outwards.
    bool maxDistanceOnly;
    float startDistance;
    float jointDistance;
    float expectedDistance;
};

class DistanceJointTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceJointTest, HangsAtTheExpectedDistance) {
    const DistanceCase& c = GetParam();
    World world;
    // The weight starts straight below the anchor at (0, 10), so its distance is simply 10 minus
    // its height.
    Rigidbody2D& weight = MakeBody(world, "Weight", {0.0f, 10.0f - c.startDistance}, {0.3f, 0.3f});
    auto* rope = weight.gameObject().AddComponent<DistanceJoint2D>();
    rope->SetAutoConfigureConnectedAnchor(false);
    rope->SetConnectedAnchor({0.0f, 10.0f});  // a world point without a connected body
    rope->SetAutoConfigureDistance(false);
    rope->SetDistance(c.jointDistance);
    rope->SetMaxDistanceOnly(c.maxDistanceOnly);
    StepPhysics(world, 150);
    EXPECT_NEAR(10.0f - weight.position().y, c.expectedDistance, 0.02f);
}

// A distance of -1 cannot be used, so that case expects the measured starting distance of 1.5 to
// hold instead.
INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceJointTest,
    ::testing::Values(DistanceCase{"RodPushesOutToItsLength", false, 1.0f, 2.0f, 2.0f},
                      DistanceCase{"RodHoldsItsLength", false, 2.0f, 2.0f, 2.0f},
                      DistanceCase{"RopeLetsFallToItsLength", true, 1.0f, 2.5f, 2.5f},
                      DistanceCase{"UnusableDistanceKeepsTheStart", false, 1.5f, -1.0f, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, AutomaticDistanceIsMeasuredWhenMade) {
    Rigidbody2D& weight = MakeBody(world, "Weight", {0.0f, 7.0f}, {0.3f, 0.3f});
    auto* rope = weight.gameObject().AddComponent<DistanceJoint2D>();
    rope->SetAutoConfigureConnectedAnchor(false);
    rope->SetConnectedAnchor({0.0f, 10.0f});
    // The distance is left automatic, so making the joint stores the gap between anchor and
    // weight, 10 - 7 = 3.
    StepPhysics(world, 100);
    EXPECT_NEAR(rope->distance(), 3.0f, 1e-4f);
    EXPECT_NEAR(10.0f - weight.position().y, 3.0f, 0.02f);
}

TEST_F(JointTest, SpringPullsTowardsItsDistanceAndSettlesUnderGravity) {
    Rigidbody2D& weight = MakeBody(world, "Weight", {0.0f, 9.0f}, {0.3f, 0.3f});
    weight.SetMass(1.0f);
    auto* spring = weight.gameObject().AddComponent<SpringJoint2D>();
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor({0.0f, 10.0f});
    spring->SetAutoConfigureDistance(false);
    spring->SetDistance(1.0f);
    spring->SetFrequency(2.0f);
    spring->SetDampingRatio(1.0f);
    // Five seconds at critical damping, enough for the weight to come to rest without swinging on.
    StepPhysics(world, 250);
    // Stiffness m*(2*pi*f)^2 stretches it by g / (2*pi*f)^2 below the rest length.
    float stretch = 9.81f / std::pow(2.0f * kPi * 2.0f, 2.0f);
    // At 2 Hz the stretch is 9.81 / 157.9, about 0.062 m, so the weight rests near 8.94. The mass
    // cancels out.
    EXPECT_NEAR(weight.position().y, 9.0f - stretch, 0.01f);
}

TEST_F(JointTest, HingeBetweenTwoBodiesGoesAwayWithEitherAndDoesNotCrash) {
    Rigidbody2D& holder =
        MakeBody(world, "Holder", {0.0f, 5.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    Rigidbody2D& swing = MakeBody(world, "Swing", {2.0f, 5.0f}, {1.0f, 1.0f});
    auto* hinge = swing.gameObject().AddComponent<HingeJoint2D>();
    // Two units left of the swing's centre at (2, 5) is the holder's centre, so the bodies stay 2
    // apart as the swing turns.
    hinge->SetAnchor({-2.0f, 0.0f});
    hinge->SetConnectedBody(&holder);
    StepPhysics(world, 20);
    ASSERT_TRUE(hinge->isConnected());
    EXPECT_EQ(world.physics().jointCount(), 1);
    EXPECT_NEAR(Vec2::Distance(swing.position(), holder.position()), 2.0f, 0.02f);

    // The joint goes at once, without a step, while the hinge component stays and keeps its
    // settings for the return of the holder.
    holder.gameObject().SetActive(false);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_EQ(world.physics().jointCount(), 0);
    StepPhysics(world, 5);
    holder.gameObject().SetActive(true);
    StepPhysics(world, 1);
    EXPECT_TRUE(hinge->isConnected()) << "a body that comes back is joined again";

    world.Destroy(holder.gameObject());
    // The destroy is carried out during these steps. The remaining 0.6 s lets the swing drop well
    // below 4.
    StepPhysics(world, 30);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_EQ(world.physics().jointCount(), 0);
    EXPECT_LT(swing.position().y, 4.0f) << "falls freely once the holder is gone";

    world.Destroy(swing.gameObject());
    StepPhysics(world, 2);
    EXPECT_EQ(world.physics().bodyCount(), 1) << "only the world's anchor body is left";
}

TEST_F(JointTest, JointWithoutABodyIsReportedAndWaits) {
    GameObject& lonely = world.CreateObject("Lonely");
    auto* hinge = lonely.AddComponent<HingeJoint2D>();
    StepPhysics(world, 2);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_TRUE(Log::Contains("HingeJoint2D on 'Lonely' needs a Rigidbody2D"));
    // The joint is not set up again by the test: the waiting hinge picks up the new body at the
    // next step.
    lonely.AddComponent<Rigidbody2D>();
    StepPhysics(world, 1);
    EXPECT_TRUE(hinge->isConnected());
}

}  // namespace
}  // namespace eng::test
