/*
 * Checks ray casts, overlap tests and closest points against a fixed row of three colliders. The
 * fixture builds the row afresh for each test, and the expected numbers follow from its geometry
 * and layers. A table of RayCase values drives the single-ray checks, while separate tests cover
 * sorted lists, caller-supplied buffers, the static Physics2D calls and the colliders' own
 * methods. No test steps the world, so queries have to see colliders as soon as they are set up.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"
#include "engine/physics/Physics2D.h"

namespace eng::test {
namespace {

// Box shapes carry Box2D's polygon skin: it counts for bounds and closest points, while rays and
// point tests see the box at its given size.
constexpr float kQuerySkin = b2_polygonRadius;
constexpr int kTriggerLayer = 8;
// The default raycast mask leaves this layer out, so the far box is found only when a mask
// includes it explicitly.
constexpr int kIgnoreRaycastLayer = 2;

// Along the x axis: a 2x2 box at 0, a trigger circle (radius 1) at 5 on layer 8, and a 2x2 box
// at 10 on the Ignore Raycast layer.
class QueryTest : public ::testing::Test {
protected:
    // The shapes cover x -1 to 1, 4 to 6 and 9 to 11 on the axis; the expected distances are
    // measured to these edges.
    void SetUp() override {
        Log::ClearCaptured();
        box = MakeBox(world, "Box", {0.0f, 0.0f}, {2.0f, 2.0f}).GetComponent<Collider2D>();
        GameObject& circleObject = world.CreateObject("Circle");
        circleObject.SetPosition({5.0f, 0.0f});
        circleObject.layer = kTriggerLayer;
        auto* circleCollider = circleObject.AddComponent<CircleCollider2D>();
        circleCollider->SetRadius(1.0f);
        circleCollider->SetIsTrigger(true);
        circle = circleCollider;
        GameObject& farObject = MakeBox(world, "Far", {10.0f, 0.0f}, {2.0f, 2.0f});
        // The layer changes after the collider was added, so queries must go by the object's
        // present layer.
        farObject.layer = kIgnoreRaycastLayer;
        far = farObject.GetComponent<Collider2D>();
    }

    World world;
    Collider2D* box = nullptr;
    Collider2D* circle = nullptr;
    Collider2D* far = nullptr;
};

// The direction need not have unit length; distance is measured in world units along it, whatever
// its length.
struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float distance;
    uint32_t mask;
    const char* expected;  // object name, or "" for a miss
    float expectedDistance;
    Vec2 expectedNormal;
};

class RayTableTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTableTest, Raycast) {
    const RayCase& c = GetParam();
    RaycastHit2D hit =
        world.physics().Raycast(c.origin, c.direction, c.distance, LayerMask{c.mask});
    if (std::string(c.expected).empty()) {
        // The collider is read only if the check fails, which means there was a hit.
        EXPECT_FALSE(hit) << "hit " << hit.collider->gameObject().name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-3f);
    // Rebuilds the hit point from the distance: from x -5 along {7, 0}, normalised to {1, 0}, 4
    // units lead to -1, the box's near face.
    Vec2 along = c.origin + c.direction.Normalized() * hit.distance;
    EXPECT_NEAR(hit.point.x, along.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, along.y, 1e-3f);
    // The fraction is the share of the ray used, such as 4 / 20 = 0.2, and has no useful value for
    // an unlimited ray.
    if (std::isfinite(c.distance)) {
        EXPECT_NEAR(hit.fraction, hit.distance / c.distance, 1e-4f);
    }
}

constexpr uint32_t kDefault = kDefaultRaycastLayers.bits;
constexpr uint32_t kAll = 0xFFFFFFFFu;
constexpr uint32_t kOnlyTriggers = 1u << kTriggerLayer;
// Unlike kDefault this keeps the Ignore Raycast layer, which is why the ray from x 3 goes through
// the circle and hits Far at 9 - 3 = 6.
constexpr uint32_t kAllButTriggers = ~(1u << kTriggerLayer);

// A ray starting inside a shape reports distance 0 and a normal opposite to its direction, as {0,
// 1} gives {0, -1} in the trigger. If the mask excludes the shape it starts in, the ray carries
// on: from 0 to the circle's edge at 4. A zero direction or a NaN origin counts as a miss even
// with every layer enabled.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTableTest,
    ::testing::Values(
        RayCase{
            "HitsTheNearFace", {-5, 0}, {1, 0}, kUnlimitedDistance, kDefault, "Box", 4.0f, {-1, 0}},
        RayCase{"UnnormalisedDirection", {-5, 0}, {7, 0}, 20.0f, kDefault, "Box", 4.0f, {-1, 0}},
        RayCase{"FromAboveHitsTheTop", {0, 5}, {0, -1}, 10.0f, kDefault, "Box", 4.0f, {0, 1}},
        RayCase{"TooShort", {-5, 0}, {1, 0}, 3.0f, kDefault, "", 0, {}},
        RayCase{"MissesSideways", {-5, 3}, {1, 0}, 20.0f, kDefault, "", 0, {}},
        RayCase{"StartsInsideAtDistanceZero",
                {0.5f, 0.2f},
                {1, 0},
                20.0f,
                kDefault,
                "Box",
                0.0f,
                {-1, 0}},
        RayCase{"StartsInsideATrigger", {5, 0}, {0, 1}, 20.0f, kDefault, "Circle", 0.0f, {0, -1}},
        RayCase{"HitsATrigger", {3, 0}, {1, 0}, 20.0f, kDefault, "Circle", 1.0f, {-1, 0}},
        RayCase{
            "MaskSkipsTheTrigger", {3, 0}, {1, 0}, 20.0f, kAllButTriggers, "Far", 6.0f, {-1, 0}},
        RayCase{"DefaultMaskSkipsIgnoreRaycast", {7, 0}, {1, 0}, 20.0f, kDefault, "", 0, {}},
        RayCase{
            "OnlyTheTriggerLayer", {-5, 0}, {1, 0}, 20.0f, kOnlyTriggers, "Circle", 9.0f, {-1, 0}},
        RayCase{
            "InsideButMaskedOut", {0, 0}, {1, 0}, 20.0f, kOnlyTriggers, "Circle", 4.0f, {-1, 0}},
        RayCase{"ZeroDirection", {-5, 0}, {0, 0}, 20.0f, kAll, "", 0, {}},
        RayCase{"NotANumber", {std::nanf(""), 0}, {1, 0}, 20.0f, kAll, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastAllIsSortedAndNonAllocKeepsTheNearest) {
    auto hits = world.physics().RaycastAll({-5, 0}, {1, 0}, 30.0f, LayerMask::All());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_EQ(hits[1].collider, circle);
    EXPECT_EQ(hits[2].collider, far);
    // From -5 to the far box's left face at 9.
    EXPECT_NEAR(hits[2].distance, 14.0f, 1e-3f);

    std::array<RaycastHit2D, 2> buffer;
    // Three colliders lie on the ray but the buffer has two places, so the farthest is dropped and
    // the count is what was written.
    int count = world.physics().RaycastNonAlloc({-5, 0}, {1, 0}, buffer, 30.0f, LayerMask::All());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(buffer[0].collider, box);
    EXPECT_EQ(buffer[1].collider, circle);

    // Without a mask the default applies, so Far is missing; the box around the origin comes first
    // at distance 0.
    auto fromInside = world.physics().RaycastAll({0, 0}, {1, 0}, 30.0f);
    ASSERT_EQ(fromInside.size(), 2u);
    EXPECT_EQ(fromInside[0].collider, box);
    EXPECT_FLOAT_EQ(fromInside[0].distance, 0.0f);
    EXPECT_EQ(fromInside[1].collider, circle);
}

TEST_F(QueryTest, OverlapsFilterByLayerAndSeeTriggers) {
    PhysicsWorld& physics = world.physics();
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), box);
    EXPECT_EQ(physics.OverlapPoint({5.5f, 0.0f}), circle);
    EXPECT_EQ(physics.OverlapPoint({2.5f, 0.0f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({10.0f, 0.0f}), nullptr) << "Ignore Raycast by default";
    EXPECT_EQ(physics.OverlapPoint({10.0f, 0.0f}, LayerMask::All()), far);

    // Reaches from 2.1 to 2.9, inside the gap between 1 and 4.
    EXPECT_EQ(physics.OverlapCircle({2.5f, 0.0f}, 0.4f), nullptr);
    std::array<Collider2D*, 4> found{};
    // Reaches from 0.9 to 4.1, so it overlaps each neighbour by 0.1.
    EXPECT_EQ(physics.OverlapCircleNonAlloc({2.5f, 0.0f}, 1.6f, found), 2);
    // Overlap results come in no promised order, so both are accepted.
    EXPECT_TRUE((found[0] == box && found[1] == circle) || (found[0] == circle && found[1] == box));
    // The result is limited by the room in the span, not by the two colliders in reach.
    EXPECT_EQ(physics.OverlapCircleNonAlloc({2.5f, 0.0f}, 1.6f, std::span(found).first(1)), 1);
    EXPECT_EQ(physics.OverlapCircle({2.5f, 0.0f}, 1.6f, LayerMask::Of(kTriggerLayer)), circle);
    EXPECT_EQ(physics.OverlapCircleAll({5.0f, 0.0f}, 20.0f, LayerMask::All()).size(), 3u);

    EXPECT_EQ(physics.OverlapBox({2.5f, 0.0f}, {0.8f, 0.8f}, 0.0f), nullptr);
    // Turned by 45 degrees the box reaches 0.57 to each side, which still stays within the gap.
    EXPECT_EQ(physics.OverlapBox({2.5f, 0.0f}, {0.8f, 0.8f}, 45.0f), nullptr);
    EXPECT_EQ(physics.OverlapBox({1.6f, 0.0f}, {1.0f, 1.0f}, 0.0f), nullptr);
    // Unrotated, the left edge is at 1.6 - 0.5 = 1.1, short of the face at 1; rotated, the corner
    // is at 1.6 - 0.71 = 0.89.
    EXPECT_EQ(physics.OverlapBox({1.6f, 0.0f}, {1.0f, 1.0f}, 45.0f), box) << "a corner reaches in";
    EXPECT_EQ(physics.OverlapBox({2.5f, 0.0f}, {0.0f, 1.0f}, 0.0f), nullptr) << "empty box";
    // A negative radius finds nothing.
    EXPECT_EQ(physics.OverlapCircle({2.5f, 0.0f}, -1.0f), nullptr);
}

TEST_F(QueryTest, FacadeUsesTheCurrentWorld) {
    // The static calls take no world, so their results mean something only if the fixture's world
    // is the current one.
    ASSERT_EQ(World::Current(), &world);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f);
}

TEST_F(QueryTest, ColliderClosestPointOverlapPointAndBounds) {
    Vec2 outside = box->ClosestPoint({4.0f, 0.5f});
    EXPECT_NEAR(outside.x, 1.0f + kQuerySkin, 1e-3f);
    EXPECT_NEAR(outside.y, 0.5f, 1e-3f);
    // A point already inside comes back unchanged, not moved to the edge.
    Vec2 inside = box->ClosestPoint({0.3f, -0.2f});
    EXPECT_EQ(inside, Vec2(0.3f, -0.2f));
    // Straight down from y 4 to the top of the circle at y 1; circles have no skin to add.
    Vec2 onCircle = circle->ClosestPoint({5.0f, 4.0f});
    EXPECT_NEAR(onCircle.y, 1.0f, 1e-3f);

    EXPECT_TRUE(box->OverlapPoint({0.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({1.5f, 0.0f}));

    Rect bounds = circle->bounds();
    EXPECT_NEAR(bounds.x, 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.width, 2.0f, 1e-4f);
    // The skin counts once on each side, hence twice in the width.
    EXPECT_NEAR(box->bounds().width, 2.0f + 2 * kQuerySkin, 1e-4f);

    // Done last, since the checks above need the box to be enabled.
    box->SetEnabled(false);
    EXPECT_EQ(world.physics().OverlapPoint({0, 0}), nullptr) << "disabled colliders are gone";
    EXPECT_FLOAT_EQ(box->bounds().width, 0.0f);
}

}  // namespace
}  // namespace eng::test
