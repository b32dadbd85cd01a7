/*
 * Checks how Rigidbody2D, colliders and object transforms act on one another as a world is
 * stepped. Data runs both ways: the simulation writes a body's pose into its object's transform,
 * and a transform set by hand, or moved by a parent for bodies that are not dynamic, is taken up
 * by the next step. One step is 0.02 s, so 50 steps are one second, and the expected numbers rest
 * on that. Later tests cover which body a collider belongs to when bodies are disabled, added late
 * or reparented.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"

namespace eng::test {
namespace {

// A 1 m box resting on a face settles within the two shapes' skins of the face.
constexpr float kRestTolerance = 0.03f;  // m

class BodyMotionTest : public ::testing::Test {
protected:
    // The captured log is reached by static calls and outlives a single test; the last test
    // expects it empty, so messages from earlier tests must go.
    void SetUp() override { Log::ClearCaptured(); }
    World world;
};

TEST_F(BodyMotionTest, BoxFallsAndRestsOnStaticGround) {
    MakeGround(world);
    Rigidbody2D& box = MakeBody(world, "Box", {1.0f, 3.0f}, {1.0f, 1.0f});
    StepPhysics(world, 10);
    EXPECT_LT(box.velocity().y, -1.0f) << "falling under gravity";
    EXPECT_LT(box.gameObject().position().y, 3.0f) << "physics writes the transform";

    // Falling 2.5 m takes about 0.7 s, so 200 steps, 4 s in all, leave ample time to settle and
    // fall asleep. The centre then rests at half the 1 m height.
    StepPhysics(world, 190);
    EXPECT_NEAR(box.gameObject().position().y, 0.5f, kRestTolerance);
    EXPECT_NEAR(box.gameObject().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(box.gameObject().rotation(), 0.0f, 0.1f);
    EXPECT_NEAR(box.velocity().y, 0.0f, 0.01f);
    EXPECT_TRUE(box.IsSleeping()) << "a body at rest goes to sleep";
}

TEST_F(BodyMotionTest, GravityIsEarthLikeAndScaled) {
    struct Case {
        float gravityScale;
        float expectedSpeedAfterOneSecond;
    };
    // Speed grows by the same amount each step, so 50 steps of 0.02 s give 9.81 m/s at scale 1 and
    // 4.905 at 0.5. Each case has its own scene, since the bodies start at the same place.
    for (Case c : {Case{1.0f, -9.81f}, Case{0.5f, -4.905f}, Case{0.0f, 0.0f}}) {
        World scene;
        Rigidbody2D& body = MakeBody(scene, "Body", {0.0f, 100.0f}, {1.0f, 1.0f});
        body.SetGravityScale(c.gravityScale);
        StepPhysics(scene, 50);
        EXPECT_NEAR(body.velocity().y, c.expectedSpeedAfterOneSecond, 0.01f)
            << "gravity scale " << c.gravityScale;
    }
}

// Which bodies a moving parent drags along: dynamic bodies live in world space, everything
// else follows its transform.
struct ParentCase {
    const char* name;
    bool withBody;
    RigidbodyType2D type;
    bool follows;
};

class ParentFollowTest : public ::testing::TestWithParam<ParentCase> {};

TEST_P(ParentFollowTest, MovingTheParent) {
    const ParentCase& c = GetParam();
    World world;
    GameObject& parent = world.CreateObject("Parent");
    GameObject* child = nullptr;
    if (c.withBody) {
        Rigidbody2D& body = MakeBody(world, "Child", {2.0f, 5.0f}, {1.0f, 1.0f}, c.type, &parent);
        // Without gravity a dynamic child keeps its place, so a shift after the parent moves can
        // only come from the parent.
        body.SetGravityScale(0.0f);
        child = &body.gameObject();
    } else {
        child = &MakeBox(world, "Child", {2.0f, 5.0f}, {1.0f, 1.0f}, &parent);
    }
    StepPhysics(world, 1);

    parent.SetPosition({10.0f, 0.0f});
    StepPhysics(world, 1);

    Vec2 expected = c.follows ? Vec2{12.0f, 5.0f} : Vec2{2.0f, 5.0f};
    EXPECT_NEAR(child->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(child->position().y, expected.y, 1e-4f);
    Collider2D* collider = child->GetComponent<Collider2D>();
    EXPECT_NEAR(collider->bounds().Center().x, expected.x, 1e-3f) << "the shape is there too";
    // The transform and the bounds could be right while the physics world still held the old
    // place, so a query is made at the expected point too.
    EXPECT_EQ(world.physics().OverlapPoint(expected), collider);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ParentFollowTest,
    ::testing::Values(ParentCase{"DynamicStays", true, RigidbodyType2D::Dynamic, false},
                      ParentCase{"KinematicFollows", true, RigidbodyType2D::Kinematic, true},
                      ParentCase{"StaticBodyFollows", true, RigidbodyType2D::Static, true},
                      ParentCase{"ColliderWithoutBodyFollows", false, RigidbodyType2D::Static,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotionTest, SettingTheTransformTeleportsADynamicBody) {
    MakeGround(world);
    Rigidbody2D& box = MakeBody(world, "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    // The box starts at its resting height and has 2 s to fall asleep. Only a sleeping body can
    // show that a written transform wakes it.
    StepPhysics(world, 100);
    ASSERT_TRUE(box.IsSleeping());

    box.gameObject().SetPosition({6.0f, 8.0f});
    box.gameObject().SetRotation(45.0f);
    StepPhysics(world, 1);
    EXPECT_NEAR(box.position().x, 6.0f, 1e-4f);
    // One step adds 0.196 m/s and moves the box about 0.004 m down, hence the wider tolerance for
    // y.
    EXPECT_NEAR(box.position().y, 8.0f, 0.01f) << "moved there, then fell for one step";
    EXPECT_NEAR(box.rotation(), 45.0f, 1e-3f);
    EXPECT_FALSE(box.IsSleeping());
}

TEST_F(BodyMotionTest, WrittenTransformGoesThroughARotatedScaledParent) {
    GameObject& parent = world.CreateObject("Parent");
    parent.SetPosition({3.0f, 1.0f});
    parent.SetRotation(30.0f);
    // The simulation works in world space, while the object keeps its pose relative to the parent.
    // With rotation and scale on the parent, a world position written straight into the local one
    // would be wrong, and the comparisons below would show it.
    parent.SetLocalScale({2.0f, 2.0f});
    Rigidbody2D& body =
        MakeBody(world, "Child", {5.0f, 20.0f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, &parent);
    body.SetVelocity({1.0f, 0.0f});
    StepPhysics(world, 30);
    EXPECT_NEAR(body.gameObject().position().x, body.position().x, 1e-3f);
    EXPECT_NEAR(body.gameObject().position().y, body.position().y, 1e-3f);
    EXPECT_NEAR(body.gameObject().rotation(), body.rotation(), 1e-3f);
    EXPECT_LT(body.position().y, 20.0f);
}

TEST_F(BodyMotionTest, NestedDynamicBodiesEachKeepTheirOwnWorldPose) {
    Rigidbody2D& outer = MakeBody(world, "Outer", {0.0f, 50.0f}, {1.0f, 1.0f});
    Rigidbody2D& inner = MakeBody(world, "Inner", {5.0f, 50.0f}, {1.0f, 1.0f},
                                  RigidbodyType2D::Dynamic, &outer.gameObject());
    inner.SetGravityScale(0.0f);
    // 90 degrees per second for half a second turns the outer body by about 45 degrees, while it
    // falls about 1.3 m. As the inner object is its child, the inner local pose must be rewritten
    // to cancel that motion.
    outer.SetAngularVelocity(90.0f);
    StepPhysics(world, 25);
    EXPECT_LT(outer.position().y, 49.0f) << "the outer one fell and turned";
    EXPECT_GT(outer.gameObject().rotation(), 30.0f);
    EXPECT_NEAR(inner.gameObject().position().x, 5.0f, 1e-3f) << "not dragged by the outer one";
    EXPECT_NEAR(inner.gameObject().position().y, 50.0f, 1e-3f);
    EXPECT_NEAR(inner.gameObject().rotation(), 0.0f, 1e-3f);
}

TEST_F(BodyMotionTest, KinematicBodyFollowsItsVelocityAndIgnoresGravity) {
    Rigidbody2D& platform =
        MakeBody(world, "Platform", {0.0f, 0.0f}, {2.0f, 0.5f}, RigidbodyType2D::Kinematic);
    platform.SetVelocity({2.0f, 0.0f});
    StepPhysics(world, 50);
    EXPECT_NEAR(platform.gameObject().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(platform.gameObject().position().y, 0.0f, 1e-6f);
}

TEST_F(BodyMotionTest, MovePositionReachesTheTargetInOneStepAndCarriesARider) {
    Rigidbody2D& platform =
        MakeBody(world, "Platform", {0.0f, 0.0f}, {4.0f, 0.5f}, RigidbodyType2D::Kinematic);
    Rigidbody2D& rider = MakeBody(world, "Rider", {0.0f, 0.75f}, {0.5f, 0.5f});
    // The rider starts 0.25 m above its resting height and needs these steps to land, since
    // friction can carry it only once they touch.
    StepPhysics(world, 20);
    float riderStart = rider.position().x;
    for (int i = 1; i <= 25; ++i) {
        // Each target lies 0.04 m further on, which is 2 m/s over a 0.02 s step; 25 moves add up
        // to 1 m. The rider need only cover half of it, as it may slip before friction brings it
        // up to speed.
        platform.MovePosition({0.04f * static_cast<float>(i), 0.0f});
        StepPhysics(world, 1);
        EXPECT_NEAR(platform.position().x, 0.04f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_NEAR(platform.velocity().x, 0.0f, 1e-6f) << "the move does not leave a velocity";
    EXPECT_GT(rider.position().x - riderStart, 0.5f) << "friction carried the rider along";
}

TEST_F(BodyMotionTest, ForcesAndImpulsesChangeVelocityByMass) {
    struct Case {
        ForceMode2D mode;
        Vec2 push;
        float mass;
        Vec2 velocityAfterOneStep;
    };
    const Case cases[] = {
        {ForceMode2D::Impulse, {4.0f, 0.0f}, 2.0f, {2.0f, 0.0f}},
        {ForceMode2D::Impulse, {0.0f, 3.0f}, 1.0f, {0.0f, 3.0f}},
        {ForceMode2D::Force, {50.0f, 0.0f}, 2.0f, {0.5f, 0.0f}},  // 25 m/s^2 for 0.02 s
    };
    for (const Case& c : cases) {
        World scene;
        Rigidbody2D& body = MakeBody(scene, "Body", {0.0f, 0.0f}, {1.0f, 1.0f});
        body.SetGravityScale(0.0f);
        // Mass is set before the push because the change in velocity is push over mass: an impulse
        // of 4 on 2 kg gives 2 m/s at once, while a force of 50 gives 25 m/s^2 and so 0.5 m/s
        // after one step.
        body.SetMass(c.mass);
        body.AddForce(c.push, c.mode);
        StepPhysics(scene, 1);
        EXPECT_NEAR(body.velocity().x, c.velocityAfterOneStep.x, 1e-4f);
        EXPECT_NEAR(body.velocity().y, c.velocityAfterOneStep.y, 1e-4f);
        StepPhysics(scene, 1);
        EXPECT_NEAR(body.velocity().x, c.velocityAfterOneStep.x, 1e-4f) << "a force lasts one step";
    }
}

TEST_F(BodyMotionTest, MassIsExplicitOrFromDensity) {
    Rigidbody2D& explicitMass = MakeBody(world, "Explicit", {0.0f, 0.0f}, {1.0f, 2.0f});
    explicitMass.SetMass(3.0f);
    EXPECT_NEAR(explicitMass.mass(), 3.0f, 1e-5f);

    Rigidbody2D& fromDensity = MakeBody(world, "Dense", {5.0f, 0.0f}, {1.0f, 2.0f});
    fromDensity.gameObject().GetComponent<Collider2D>()->SetDensity(2.0f);
    fromDensity.SetUseAutoMass(true);
    EXPECT_NEAR(fromDensity.mass(), 4.0f, 1e-4f) << "2 m^2 at 2 kg/m^2";
}

TEST_F(BodyMotionTest, FixedRotationIgnoresTorque) {
    Rigidbody2D& body = MakeBody(world, "Body", {0.0f, 0.0f}, {1.0f, 1.0f});
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    body.AddTorque(100.0f, ForceMode2D::Impulse);
    StepPhysics(world, 5);
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(body.gameObject().rotation(), 0.0f);
}

TEST_F(BodyMotionTest, UnsimulatedBodyNeitherMovesNorCollidesNorIsFound) {
    Rigidbody2D& body = MakeBody(world, "Body", {0.0f, 5.0f}, {1.0f, 1.0f});
    body.SetSimulated(false);
    StepPhysics(world, 20);
    EXPECT_FLOAT_EQ(body.gameObject().position().y, 5.0f);
    // The query is made at the centre of the frozen body, so null shows that its shape is out of
    // reach of queries, not just that the body stands still.
    EXPECT_EQ(world.physics().OverlapPoint({0.0f, 5.0f}), nullptr);
    body.SetSimulated(true);
    StepPhysics(world, 5);
    EXPECT_LT(body.gameObject().position().y, 5.0f);
}

TEST_F(BodyMotionTest, DisablingTheBodyHandsItsCollidersToStaticBodies) {
    Rigidbody2D& body = MakeBody(world, "Body", {0.0f, 5.0f}, {1.0f, 1.0f});
    Collider2D& collider = *body.gameObject().GetComponent<Collider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    // The switch takes effect at once, before any step: the collider has no body but keeps its one
    // shape, now static. Enabling the body attaches it again.
    body.SetEnabled(false);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_EQ(collider.shapeCount(), 1);
    StepPhysics(world, 10);
    EXPECT_FLOAT_EQ(body.gameObject().position().y, 5.0f) << "a collider alone stays put";
    body.SetEnabled(true);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    StepPhysics(world, 10);
    EXPECT_LT(body.gameObject().position().y, 5.0f);
}

TEST_F(BodyMotionTest, BodyAddedAfterItsColliderTakesItOver) {
    GameObject& object = MakeBox(world, "Late", {0.0f, 5.0f}, {1.0f, 1.0f});
    Collider2D& collider = *object.GetComponent<Collider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    // The collider already stands alone here; the new body must claim what is on its object as it
    // is added, with no step in between.
    auto* body = object.AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider.attachedRigidbody(), body);
    StepPhysics(world, 10);
    EXPECT_LT(object.position().y, 5.0f);
}

TEST_F(BodyMotionTest, ChildCollidersJoinTheNearestBody) {
    Rigidbody2D& body = MakeBody(world, "Cart", {0.0f, 10.0f}, {2.0f, 0.5f});
    GameObject& wheel = MakeBox(world, "Wheel", {1.0f, 9.5f}, {0.5f, 0.5f}, &body.gameObject());
    Collider2D& wheelCollider = *wheel.GetComponent<Collider2D>();
    EXPECT_EQ(wheelCollider.attachedRigidbody(), &body);
    EXPECT_EQ(body.attachedColliders().size(), 2u);
    StepPhysics(world, 25);
    EXPECT_NEAR(wheel.position().x - body.position().x, 1.0f, 1e-3f) << "moves with the body";
    EXPECT_NEAR(wheelCollider.bounds().Center().y, wheel.position().y, 1e-3f);
}

TEST_F(BodyMotionTest, ReparentedCollidersMoveToTheirNewBody) {
    Rigidbody2D& carrier = MakeBody(world, "Carrier", {0.0f, 10.0f}, {1.0f, 1.0f});
    carrier.SetGravityScale(0.0f);
    GameObject& key = MakeBox(world, "Key", {3.0f, 10.0f}, {0.3f, 0.3f});
    Collider2D& keyCollider = *key.GetComponent<Collider2D>();
    StepPhysics(world, 1);
    ASSERT_EQ(keyCollider.attachedRigidbody(), nullptr);

    key.SetParent(&carrier.gameObject());  // picked up
    StepPhysics(world, 1);
    EXPECT_EQ(keyCollider.attachedRigidbody(), &carrier);
    carrier.SetVelocity({5.0f, 0.0f});
    StepPhysics(world, 10);
    // The carrier covers 1 m in 10 steps at 5 m/s and the key keeps its 3 m offset, so it ends
    // near x = 4.
    EXPECT_NEAR(keyCollider.bounds().Center().x, carrier.position().x + 3.0f, 1e-3f);

    key.SetParent(nullptr);  // dropped
    StepPhysics(world, 1);
    EXPECT_EQ(keyCollider.attachedRigidbody(), nullptr);
    // Read after the step that detaches the key, so that whatever it moved in that step is not
    // held against it.
    Vec2 droppedAt = key.position();
    StepPhysics(world, 10);
    EXPECT_NEAR(keyCollider.bounds().Center().x, droppedAt.x, 1e-3f) << "stays where dropped";
}

// Leaves NaN bit patterns in the stack below the caller, where the next calls keep their locals.
[[gnu::noinline]] void FillStackWithNaN() {
    // Not inlining matters: the buffer then has its own frame, which is given back on return and
    // overlaps those of the calls made next.
    volatile unsigned char junk[64 * 1024];
    for (unsigned char& byte : const_cast<unsigned char(&)[sizeof(junk)]>(junk)) {
        // Four bytes of 0xFF make the float pattern 0xFFFFFFFF, whose exponent bits are all set
        // with a nonzero fraction: a NaN.
        byte = 0xFF;
    }
}

// A body is made before its colliders join it, so its first mass comes from no shape at all;
// whatever the stack held then must not end up in its centre or its velocity.
TEST_F(BodyMotionTest, ABodyMadeBeforeItsCollidersStartsAtRest) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        GameObject& object = world.CreateObject("Hero " + std::to_string(attempt));
        object.SetPosition({0.4f, -8.0f});
        // Called right before AddComponent so that no other call overwrites the filled stack
        // first.
        FillStackWithNaN();
        Rigidbody2D* body = object.AddComponent<Rigidbody2D>();
        object.AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        ASSERT_EQ(body->velocity(), Vec2(0.0f, 0.0f)) << object.name;
        ASSERT_EQ(body->worldCenterOfMass(), Vec2(0.4f, -8.0f)) << object.name;
    }
    StepPhysics(world, 1);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
}

}  // namespace
}  // namespace eng::test
