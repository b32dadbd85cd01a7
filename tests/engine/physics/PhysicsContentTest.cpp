/*
 * Reads JSON prefabs through SceneIO::ReadTree and checks that physics components come out usable,
 * not just parsed. Values are compared through getters first, then the world is stepped so that
 * wrong mass, gravity or joint setup would show in the motion. One test feeds invalid fields and
 * looks for the reports in the captured log. Another duplicates a jointed object and checks that
 * the copy is wired to itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PlatformEffector2D.h"

namespace eng::test {
namespace {

// Handle has a collider but no Rigidbody2D of its own, so it has to attach to the body on Crate.
// With drag at 0 and gravityScale at 0.5, the fall speed can be worked out exactly.
const char* kCratePrefab = R"({
  "name": "Crate", "position": [0, 4], "layer": "Water",
  "components": [
    {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "gravityScale": 0.5,
     "linearDrag": 0, "fixedRotation": true},
    {"type": "BoxCollider2D", "size": [1, 0.5], "friction": 0.2, "bounciness": 0.1,
     "offset": [0, 0.25]},
    {"type": "PhysicsContactLog"}
  ],
  "children": [
    {"name": "Handle", "position": [0.5, 0], "components": [
      {"type": "CapsuleCollider2D", "size": [0.2, 0.6], "direction": "Vertical", "isTrigger": true}
    ]}
  ]
})";

// Ids 1 and 2 exist so that the hinge can name its connected body inside the JSON. Seat starts at
// y -2 and its anchor is 2 above it, which puts the pivot on the kinematic root's origin.
const char* kSwingPrefab = R"({
  "name": "Swing", "id": 1,
  "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                 {"type": "CircleCollider2D", "radius": 0.2}],
  "children": [
    {"name": "Seat", "id": 2, "position": [0, -2], "components": [
      {"type": "Rigidbody2D"},
      {"type": "BoxCollider2D", "size": [0.6, 0.2]},
      {"type": "HingeJoint2D", "connectedBody": {"id": 1, "component": "Rigidbody2D"},
       "anchor": [0, 2], "useMotor": true, "motorSpeed": 30}
    ]}
  ]
})";

class PhysicsContentTest : public ::testing::Test {
protected:
    // The capture buffer is static and outlives a test, so messages from an earlier test could
    // otherwise satisfy or fail the checks here.
    void SetUp() override { Log::ClearCaptured(); }
    World world;
};

TEST_F(PhysicsContentTest, PrefabFieldsLoadIntoWorkingComponents) {
    GameObject* crate = SceneIO::ReadTree(world, Json::parse(kCratePrefab), nullptr, "crate.json");
    ASSERT_NE(crate, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
    auto* body = crate->GetComponent<Rigidbody2D>();
    auto* box = crate->GetComponent<BoxCollider2D>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
    EXPECT_TRUE(body->fixedRotation());
    EXPECT_EQ(box->size(), Vec2(1.0f, 0.5f));
    EXPECT_FLOAT_EQ(box->friction(), 0.2f);
    // The object stands at y 4 and the collider offset adds 0.25, giving 4.25.
    EXPECT_NEAR(box->bounds().Center().y, 4.25f, 1e-4f) << "offset applied";

    auto* handle = crate->Find("Handle")->GetComponent<CapsuleCollider2D>();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->isTrigger());
    EXPECT_EQ(handle->attachedRigidbody(), body) << "the child joins the crate's body";

    // Fifty steps make one second: 9.81 * 0.5 * 1 = 4.905 downwards.
    StepPhysics(world, 50);
    EXPECT_NEAR(body->velocity().y, -4.905f, 0.01f) << "half gravity for one second";
}

TEST_F(PhysicsContentTest, BrokenFieldsAreReportedAndSkipped) {
    // Each entry breaks a different rule: an unknown enum name, text where a number belongs, a
    // zero width, a negative radius, and an outline of only two points.
    const char* broken = R"({"name": "Bad", "components": [
        {"type": "Rigidbody2D", "bodyType": "Floating", "mass": "heavy"},
        {"type": "BoxCollider2D", "size": [0, 3]},
        {"type": "CircleCollider2D", "radius": -2},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]}]})";
    GameObject* bad = SceneIO::ReadTree(world, Json::parse(broken), nullptr, "bad.json");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(Log::Contains("bad.json: object 'Bad' Rigidbody2D field 'bodyType'"));
    EXPECT_TRUE(Log::Contains("BoxCollider2D on 'Bad' has a size that is not positive"));
    EXPECT_TRUE(Log::Contains("CircleCollider2D on 'Bad' has a radius"));
    EXPECT_TRUE(Log::Contains("PolygonCollider2D on 'Bad' outline needs at least three"));
    // The rejected bodyType leaves the body Dynamic.
    EXPECT_EQ(bad->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    // Stepping shows that a body is still created although the shapes beside it were refused.
    StepPhysics(world, 10);
    EXPECT_TRUE(bad->GetComponent<Rigidbody2D>()->hasBody());
}

TEST_F(PhysicsContentTest, InstantiateCopiesBodiesCollidersAndRemapsJoints) {
    GameObject* original = SceneIO::ReadTree(world, Json::parse(kSwingPrefab), nullptr, "swing");
    ASSERT_NE(original, nullptr);
    GameObject* copy = SceneIO::Instantiate(*original, nullptr);
    ASSERT_NE(copy, nullptr);
    // Moved before the first step, so the copy's pivot starts at x 10 and the two swings can be
    // compared by subtracting 10.
    copy->SetPosition({10.0f, 0.0f});

    auto* originalSeat = original->Find("Seat");
    auto* copySeat = copy->Find("Seat");
    auto* copyHinge = copySeat->GetComponent<HingeJoint2D>();
    // If the id were resolved to the original, the copied seat would hang from the wrong root, 10
    // units away.
    EXPECT_EQ(copyHinge->connectedBody(), copy->GetComponent<Rigidbody2D>())
        << "the reference inside the copy points at the copy";
    EXPECT_TRUE(copyHinge->useMotor());
    EXPECT_FLOAT_EQ(copyHinge->motorSpeed(), 30.0f);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(copySeat->GetComponent<BoxCollider2D>()->size(), Vec2(0.6f, 0.2f));

    StepPhysics(world, 50);
    // One hinge for the original and one for the copy.
    EXPECT_EQ(world.physics().jointCount(), 2);
    EXPECT_NEAR(copySeat->position().x - 10.0f, originalSeat->position().x, 1e-3f)
        << "both swing the same way, each about its own pivot";
    EXPECT_NEAR(copySeat->position().y, originalSeat->position().y, 1e-3f);
    // The motor turns the seat about its own centre while the pivot holds it, so its speed
    // wobbles on such a long arm; over a second it averages out.
    EXPECT_NEAR(copyHinge->jointAngle(), 30.0f, 3.0f);
    // A seat 2 below its pivot, turned by 30 degrees, moves 2 * sin(30) = 1 sideways, so 0.5
    // leaves room for the wobble and still fixes the direction.
    EXPECT_GT(originalSeat->position().x, 0.5f) << "the motor turned the original too";
}

}  // namespace
}  // namespace eng::test
