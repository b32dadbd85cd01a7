/*
 * Tears down physics content while it is in full use and checks the counts that PhysicsWorld
 * reports afterwards. BuildBusyLevel puts everything under one root, so a single call can copy or
 * destroy the lot. One test clears the scene around an object marked to survive. The other copies
 * the level, destroys the source, then deletes the World with the copy still running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace eng::test {
namespace {

// A bit of everything, busy touching: stacked bodies on the ground, a pendulum on a hinge, a
// weight on a spring, a one-way platform with a body on it, a wind zone and a kinematic trigger
// sweeping across a static switch.
GameObject& BuildBusyLevel(World& world) {
    GameObject& level = world.CreateObject("Level");
    // MakeGround takes no parent, so the floor is attached afterwards; left outside the level, it
    // would be neither copied nor destroyed with it.
    MakeGround(world).SetParent(&level);
    for (int i = 0; i < 6; ++i) {
        // Centres are 1 apart and the boxes 0.9 high, so each starts 0.1 above the one below and
        // drops onto it.
        Rigidbody2D& box = MakeBody(world, "Box", {-4.0f, 0.5f + static_cast<float>(i)},
                                    {0.9f, 0.9f}, RigidbodyType2D::Dynamic, &level);
        box.gameObject().AddComponent<PhysicsContactLog>();
    }
    Rigidbody2D& bob =
        MakeBody(world, "Bob", {2.0f, 6.0f}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic, &level);
    // Bob is at (2, 6) and its anchor 2 to the left, so it starts level with a pivot at (0, 6) and
    // swings down.
    bob.gameObject().AddComponent<HingeJoint2D>()->SetAnchor({-2.0f, 0.0f});
    Rigidbody2D& weight =
        MakeBody(world, "Weight", {6.0f, 5.0f}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic, &level);
    // Both ends of this spring are dynamic bodies of the level, so teardown removes the joint
    // together with both bodies it links.
    weight.gameObject().AddComponent<SpringJoint2D>()->SetConnectedBody(&bob);

    GameObject& platform = MakeBox(world, "Platform", {0.0f, 2.0f}, {3.0f, 0.3f}, &level);
    platform.GetComponent<Collider2D>()->SetUsedByEffector(true);
    platform.AddComponent<PlatformEffector2D>();
    MakeBody(world, "Rider", {0.0f, 3.0f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, &level);

    // The zone covers x -5.5 to -2.5 and y 0 to 6, which takes in the box stack at x -4.
    GameObject& wind = MakeBox(world, "Wind", {-4.0f, 3.0f}, {3.0f, 6.0f}, &level);
    wind.GetComponent<Collider2D>()->SetIsTrigger(true);
    wind.GetComponent<Collider2D>()->SetUsedByEffector(true);
    wind.AddComponent<AreaEffector2D>()->forceMagnitude = 3.0f;
    wind.AddComponent<PhysicsContactLog>();

    GameObject& slope = world.CreateObject("Slope", &level);
    slope.AddComponent<EdgeCollider2D>()->SetPoints({{8, 0}, {12, 2}, {16, 2}});
    // The point at (10, 3.5) dents the top edge, so the outline is concave and does not fit a
    // single convex Box2D polygon.
    slope.AddComponent<PolygonCollider2D>()->SetPoints(
        {{9, 3}, {11, 3}, {11, 4}, {10, 3.5f}, {9, 4}});
    MakeBox(world, "Switch", {3.0f, 0.5f}, {0.5f, 0.5f}, &level);
    Rigidbody2D& sweeper =
        MakeBody(world, "Sweeper", {-2.0f, 0.5f}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic, &level);
    sweeper.gameObject().GetComponent<Collider2D>()->SetIsTrigger(true);
    sweeper.gameObject().AddComponent<PhysicsContactLog>();
    sweeper.SetVelocity({3.0f, 0.0f});
    return level;
}

TEST(PhysicsTeardownTest, ClearingABusySceneLeavesNothingBehind) {
    World world;
    Log::ClearCaptured();
    // The floor ends at x 20, so at x 30 the survivor touches nothing and adds no contact pair to
    // the counts below.
    GameObject& survivor = MakeBox(world, "Survivor", {30.0f, 0.0f}, {1.0f, 1.0f});
    survivor.dontDestroyOnLoad = true;
    BuildBusyLevel(world);
    StepPhysics(world, 60);
    // Makes sure there is something to tear down; a stack of six on the floor can give six pairs
    // by itself.
    ASSERT_GT(world.physics().contactPairCount(), 5u);
    // Bob's hinge and the weight's spring.
    ASSERT_EQ(world.physics().jointCount(), 2);

    world.ClearScene();
    EXPECT_EQ(world.physics().contactPairCount(), 0u);
    EXPECT_EQ(world.physics().jointCount(), 0);
    EXPECT_EQ(world.physics().bodyCount(), 2) << "the world's anchor and the survivor's body";
    // Steps and queries after the clear would trip over anything still pointing at a destroyed
    // object.
    StepPhysics(world, 10);
    EXPECT_EQ(world.physics().OverlapPoint({30.0f, 0.0f}), survivor.GetComponent<Collider2D>());
}

TEST(PhysicsTeardownTest, CopiesOfABusySceneRunSideBySideAndTheWorldEndsCleanly) {
    // Held by pointer so that the test can choose when the world is destroyed.
    auto world = std::make_unique<World>();
    GameObject& level = BuildBusyLevel(*world);
    StepPhysics(*world, 10);
    GameObject* copy = SceneIO::Instantiate(level, nullptr);
    ASSERT_NE(copy, nullptr);
    // Lifts the copy well above the original, so the two levels do not collide.
    copy->SetPosition({0.0f, 40.0f});
    StepPhysics(*world, 60);
    EXPECT_EQ(world->physics().jointCount(), 4);
    // The level reference must not be used after this.
    world->Destroy(level);
    StepPhysics(*world, 30);
    // Two joints belonged to the destroyed level; the copy keeps its own two.
    EXPECT_EQ(world->physics().jointCount(), 2);
    world.reset();  // with bodies, joints, effectors and live contacts still in place
}

}  // namespace
}  // namespace eng::test
