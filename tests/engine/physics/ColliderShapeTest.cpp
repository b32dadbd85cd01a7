/*
 * Checks how colliders turn their fields into Box2D shapes, including the splitting of outlines
 * into convex pieces. The first part gives colliders unusable content and expects a logged error
 * and either no shape or a repaired value. The second runs outlines through DecomposeIntoConvex,
 * measures the pieces with the local geometry helpers, then probes a PolygonCollider2D built from
 * the same outline. The rest covers capsules, scaling, edges and rebuilding after a change. Shapes
 * follow their collider's fields at once, while a later change of scale is checked after a step.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace eng::test {
namespace {

// Box2D rounds polygons by this radius, so the bounds of a box collider come out larger by 2 *
// kSkin on each axis.
constexpr float kSkin = b2_polygonRadius;
const float kNaN = std::nanf("");

// Sums the cross products of neighbouring corners, the last joined to the first, and halves the
// sum. For (0,0), (2,0), (0,2) the terms are 0, 4 and 0, so the area is 2. Clockwise outlines give
// a negative area.
float Area(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        twice += Vec2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return 0.5f * twice;
}

// Takes three corners in a row and asks for a strict left turn at each. A zero cross product also
// fails, so repeated points and corners on a straight line are not accepted.
bool IsConvexCounterClockwise(const std::vector<Vec2>& polygon) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i];
        Vec2 b = polygon[(i + 1) % polygon.size()];
        Vec2 c = polygon[(i + 2) % polygon.size()];
        if (Vec2::Cross(b - a, c - b) <= 0.0f) {
            return false;
        }
    }
    return true;
}

// Unusable content: the collider logs an error naming its object, makes no shape, and the world
// keeps running.
struct BadShapeCase {
    const char* name;
    std::function<Collider2D*(GameObject&)> make;
};

class BadShapeTest : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapeTest, IsSkippedWithAnError) {
    World world;
    Log::ClearCaptured();
    GameObject& object = world.CreateObject("Broken");
    object.AddComponent<Rigidbody2D>();
    // Several makers add a collider with a usable default size and only then set the bad value, so
    // a count of 0 also shows that the old shape was taken away.
    Collider2D* collider = GetParam().make(object);
    EXPECT_EQ(collider->shapeCount(), 0);
    EXPECT_TRUE(Log::Contains("on 'Broken'")) << "the error names the object";
    StepPhysics(world, 5);
    // The ray runs along x from -5 through the object's position, where a shape would be in its
    // way.
    EXPECT_EQ(world.physics().Raycast({-5, 0}, {1, 0}).collider, nullptr);
}

template <typename T>
T* Add(GameObject& object) {
    return object.AddComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Content, BadShapeTest,
    ::testing::Values(BadShapeCase{"BoxOfZeroWidth",
                                   [](GameObject& o) {
                                       auto* c = Add<BoxCollider2D>(o);
                                       c->SetSize({0.0f, 1.0f});
                                       return c;
                                   }},
                      BadShapeCase{"BoxOfNegativeSize",
                                   [](GameObject& o) {
                                       auto* c = Add<BoxCollider2D>(o);
                                       // Two negative sides multiply to a positive area, so a
                                       // check of the area alone would let this through.
                                       c->SetSize({-1.0f, -1.0f});
                                       return c;
                                   }},
                      BadShapeCase{"BoxNotANumber",
                                   [](GameObject& o) {
                                       auto* c = Add<BoxCollider2D>(o);
                                       // A NaN makes every ordered comparison false, so a test
                                       // such as width <= 0 does not catch it.
                                       c->SetSize({kNaN, 1.0f});
                                       return c;
                                   }},
                      BadShapeCase{"BoxWithInfiniteOffset",
                                   [](GameObject& o) {
                                       auto* c = Add<BoxCollider2D>(o);
                                       c->SetOffset({INFINITY, 0.0f});
                                       return c;
                                   }},
                      BadShapeCase{"BoxOnAZeroScaleObject",
                                   [](GameObject& o) {
                                       // The box keeps its default size; it is the object's scale
                                       // that flattens it, so the size has to be checked after
                                       // scaling.
                                       o.SetLocalScale({0.0f, 1.0f});
                                       return Add<BoxCollider2D>(o);
                                   }},
                      BadShapeCase{"CircleOfZeroRadius",
                                   [](GameObject& o) {
                                       auto* c = Add<CircleCollider2D>(o);
                                       c->SetRadius(0.0f);
                                       return c;
                                   }},
                      BadShapeCase{"CircleNotANumber",
                                   [](GameObject& o) {
                                       auto* c = Add<CircleCollider2D>(o);
                                       c->SetRadius(kNaN);
                                       return c;
                                   }},
                      BadShapeCase{"CapsuleOfNoSize",
                                   [](GameObject& o) {
                                       auto* c = Add<CapsuleCollider2D>(o);
                                       c->SetSize({0.0f, 0.0f});
                                       return c;
                                   }},
                      BadShapeCase{"PolygonWithoutPoints",
                                   [](GameObject& o) {
                                       auto* c = Add<PolygonCollider2D>(o);
                                       c->SetPoints({});
                                       return c;
                                   }},
                      BadShapeCase{"PolygonOfTwoPoints",
                                   [](GameObject& o) {
                                       auto* c = Add<PolygonCollider2D>(o);
                                       c->SetPoints({{0, 0}, {1, 0}});
                                       return c;
                                   }},
                      BadShapeCase{"PolygonInALine",
                                   [](GameObject& o) {
                                       auto* c = Add<PolygonCollider2D>(o);
                                       c->SetPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
                                       return c;
                                   }},
                      BadShapeCase{"PolygonCrossingItself",
                                   [](GameObject& o) {
                                       auto* c = Add<PolygonCollider2D>(o);
                                       // The edge from (0,0) to (2,2) crosses the one from (2,0)
                                       // to (0,2) at (1,1). The two halves turn opposite ways and
                                       // their areas cancel to 0.
                                       c->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
                                       return c;
                                   }},
                      BadShapeCase{"PolygonWithANaN",
                                   [](GameObject& o) {
                                       auto* c = Add<PolygonCollider2D>(o);
                                       c->SetPoints({{0, 0}, {1, kNaN}, {1, 1}});
                                       return c;
                                   }},
                      BadShapeCase{"EdgeOfOnePoint",
                                   [](GameObject& o) {
                                       auto* c = Add<EdgeCollider2D>(o);
                                       c->SetPoints({{1, 1}});
                                       return c;
                                   }},
                      BadShapeCase{"EdgeOfRepeatedPoints",
                                   [](GameObject& o) {
                                       auto* c = Add<EdgeCollider2D>(o);
                                       // The third point is only 0.0001 m away from the others, so
                                       // it counts as a repeat and fewer than two distinct points
                                       // remain.
                                       c->SetPoints({{1, 1}, {1, 1}, {1, 1.0001f}});
                                       return c;
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderContentTest, UnusablePoseAndMaterialAreRepairedWithAnError) {
    World world;
    Log::ClearCaptured();
    GameObject& object = world.CreateObject("Odd");
    object.SetPosition({kNaN, 0.0f});
    auto* body = object.AddComponent<Rigidbody2D>();
    auto* box = object.AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Log::Contains("'Odd' is placed at an unusable position"));
    box->SetFriction(-1.0f);
    EXPECT_TRUE(Log::Contains("BoxCollider2D on 'Odd' has a negative or unusable friction"));
    body->SetMass(-3.0f);
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    body->SetVelocity({kNaN, 0.0f});
    body->AddForce({INFINITY, 0.0f});
    StepPhysics(world, 3);
    // Once NaN enters a body's position, arithmetic keeps it there, so a finite value after three
    // steps shows that the velocity and force above were kept out.
    EXPECT_TRUE(std::isfinite(body->position().x));
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
    float area;
    // A lower bound, so that the way an outline is split may change. It is 2 for twelve corners,
    // as a piece holds at most 8.
    std::size_t minPieces;
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

class DecompositionTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(DecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
    const OutlineCase& c = GetParam();
    // Content may list corners either way round. Reversing flips the winding, and the pieces must
    // come out counter-clockwise in both cases.
    for (bool reversed : {false, true}) {
        std::vector<Vec2> outline = c.outline;
        if (reversed) {
            std::reverse(outline.begin(), outline.end());
        }
        ConvexPieces result = DecomposeIntoConvex(outline, 8);
        ASSERT_TRUE(result.problem.empty()) << result.problem;
        EXPECT_GE(result.pieces.size(), c.minPieces);
        float total = 0.0f;
        for (const auto& piece : result.pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(IsConvexCounterClockwise(piece));
            total += Area(piece);
        }
        // The pieces are convex with positive area, so a gap alone would make the sum too small
        // and an overlap alone too large.
        EXPECT_NEAR(total, c.area, 1e-3f);

        World world;
        GameObject& object = world.CreateObject("Shape");
        object.AddComponent<PolygonCollider2D>()->SetPoints(outline);
        for (Vec2 p : c.inside) {
            EXPECT_NE(world.physics().OverlapPoint(p), nullptr) << p.x << "," << p.y;
        }
        for (Vec2 p : c.outside) {
            EXPECT_EQ(world.physics().OverlapPoint(p), nullptr) << p.x << "," << p.y;
        }
    }
}

std::vector<Vec2> RegularPolygon(int corners, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        points.push_back(Vec2{radius, 0.0f}.Rotated(360.0f * static_cast<float>(i) /
                                                    static_cast<float>(corners)));
    }
    return points;
}

std::vector<Vec2> Star(int spikes) {
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * spikes; ++i) {
        // Even points are tips at radius 2, odd ones notches at 0.8. With five spikes the points
        // are 36 degrees apart and the first tip is at (2, 0).
        float radius = i % 2 == 0 ? 2.0f : 0.8f;
        points.push_back(Vec2{radius, 0.0f}.Rotated(180.0f * static_cast<float>(i) /
                                                    static_cast<float>(spikes)));
    }
    return points;
}

float StarArea(int spikes) {
    // The star is 2 * spikes triangles around its centre, with sides 2 and 0.8 and an angle of pi
    // / spikes between them. Five spikes give 10 * 0.8 * sin(36 degrees), about 4.70.
    return static_cast<float>(2 * spikes) * 0.5f * 2.0f * 0.8f *
           std::sin(kPi / static_cast<float>(spikes));
}

// The areas follow from simple cuts: the L is a 2 by 2 square less 1, the U a 3 by 3 square less a
// 1 by 2 slot, and the twelve-sided outline is 12 * 0.5 * sin(30 degrees) = 3. Points such as
// (1.5, 2) in the U's slot and (1, 0.7) in a notch of the star are outside, though a plain hull
// would cover them. In the last case seven points reduce to the four corners of a square.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecompositionTest,
    ::testing::Values(
        OutlineCase{"Triangle", {{0, 0}, {2, 0}, {0, 2}}, 2.0f, 1, {{0.5f, 0.5f}}, {{1.5f, 1.5f}}},
        OutlineCase{"LShape",
                    {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                    3.0f,
                    2,
                    {{1.5f, 0.5f}, {0.5f, 1.5f}, {0.5f, 0.5f}},
                    {{1.5f, 1.5f}}},
        OutlineCase{"UShape",
                    {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
                    7.0f,
                    2,
                    {{0.5f, 2.5f}, {2.5f, 2.5f}, {1.5f, 0.5f}},
                    {{1.5f, 2.0f}}},
        OutlineCase{
            "TwelveSidedConvex", RegularPolygon(12, 1.0f), 3.0f, 2, {{0.0f, 0.0f}}, {{1.1f, 0.0f}}},
        OutlineCase{
            "FivePointStar", Star(5), StarArea(5), 5, {{0.0f, 0.0f}, {1.8f, 0.0f}}, {{1.0f, 0.7f}}},
        OutlineCase{"RepeatedAndStraightPointsDropped",
                    {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                    4.0f,
                    1,
                    {{1.0f, 1.0f}},
                    {{3.0f, 1.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderShapeTest, CapsuleIsABoxAndTwoEndCirclesWithTheRightMass) {
    struct Case {
        CapsuleDirection2D direction;
        Vec2 size;
        Vec2 expectedBounds;
        int expectedShapes;
    };
    // The third case is wider than it is long in its own direction, so no straight part remains.
    // It becomes one circle of diameter 2, which also stretches the height bound to 2.
    const Case cases[] = {
        {CapsuleDirection2D::Vertical, {1.0f, 3.0f}, {1.0f, 3.0f}, 3},
        {CapsuleDirection2D::Horizontal, {3.0f, 1.0f}, {3.0f, 1.0f}, 3},
        {CapsuleDirection2D::Vertical, {2.0f, 1.0f}, {2.0f, 2.0f}, 1},  // short: a circle
    };
    for (const Case& c : cases) {
        World world;
        GameObject& object = world.CreateObject("Capsule");
        auto* body = object.AddComponent<Rigidbody2D>();
        body->SetUseAutoMass(true);
        auto* capsule = object.AddComponent<CapsuleCollider2D>();
        capsule->SetDirection(c.direction);
        capsule->SetSize(c.size);
        EXPECT_EQ(capsule->shapeCount(), c.expectedShapes);
        EXPECT_NEAR(capsule->bounds().width, c.expectedBounds.x, 1e-4f);
        EXPECT_NEAR(capsule->bounds().height, c.expectedBounds.y, 1e-4f);
        if (c.expectedShapes == 3) {
            float width = std::min(c.size.x, c.size.y);
            float length = std::max(c.size.x, c.size.y);
            // A box of width by (length - width) plus two half circles: for 1 by 3 that is 2 +
            // 0.785, about 2.785.
            float area = width * (length - width) + kPi * 0.25f * width * width;
            EXPECT_NEAR(body->mass(), area, 0.02f * area) << "density 1 over the capsule's area";
        }
    }
}

TEST(ColliderShapeTest, ShapesFollowTheObjectsScale) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.SetLocalScale({2.0f, 1.0f});
    GameObject& object = world.CreateObject("Scaled", &parent);
    object.SetLocalScale({1.0f, 3.0f});
    auto* box = object.AddComponent<BoxCollider2D>();
    box->SetOffset({0.5f, 0.0f});
    // Scales multiply down the tree: parent (2, 1) and object (1, 3) give (2, 3), which stretches
    // the default 1 by 1 box. The offset 0.5 becomes 1.
    EXPECT_NEAR(box->bounds().width, 2.0f + 2 * kSkin, 1e-4f);
    EXPECT_NEAR(box->bounds().height, 3.0f + 2 * kSkin, 1e-4f);
    EXPECT_NEAR(box->bounds().Center().x, 1.0f, 1e-4f) << "the offset scales too";

    GameObject& round = world.CreateObject("Round");
    // A negative scale is not an error: its magnitude counts, so the axes are 2 and 1, and the
    // larger one takes the default diameter of 1 to 2.
    round.SetLocalScale({2.0f, -1.0f});
    auto* circle = round.AddComponent<CircleCollider2D>();
    EXPECT_NEAR(circle->bounds().width, 2.0f, 1e-4f) << "radius grows with the larger axis";

    object.SetLocalScale({1.0f, 1.0f});
    StepPhysics(world, 1);
    EXPECT_NEAR(box->bounds().height, 1.0f + 2 * kSkin, 1e-4f) << "rebuilt when scale changes";
}

TEST(ColliderShapeTest, EdgeIsSolidFromBothSidesAndSmoothAlongItsJoints) {
    World world;
    GameObject& line = world.CreateObject("Line");
    line.AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {0, 0}, {5, 0}});
    Rigidbody2D& above = MakeBody(world, "Above", {-3.0f, 2.0f}, {0.5f, 0.5f});
    Rigidbody2D& below = MakeBody(world, "Below", {3.0f, -2.0f}, {0.5f, 0.5f});
    below.SetGravityScale(-1.0f);  // falls upwards into the line
    StepPhysics(world, 100);
    EXPECT_NEAR(above.position().y, 0.25f, 0.03f);
    EXPECT_NEAR(below.position().y, -0.25f, 0.03f);

    // 60 steps are 1.2 s, enough to slide about 4.8 m from x = -3 past the joint and still stay
    // short of the line's end at 5. Friction is removed so that it does not stop the box first.
    above.SetVelocity({4.0f, 0.0f});  // slides across the joint at x = 0
    above.gameObject().GetComponent<Collider2D>()->SetFriction(0.0f);
    StepPhysics(world, 60);
    EXPECT_GT(above.position().x, 1.0f);
    EXPECT_NEAR(above.position().y, 0.25f, 0.03f);
    EXPECT_NEAR(above.gameObject().rotation(), 0.0f, 1.0f) << "did not catch on the joint";
}

TEST(ColliderShapeTest, ChangingFieldsRebuildsInPlaceWithoutExitAndEnter) {
    World world;
    GameObject& zone = MakeBox(world, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    auto* zoneBox = zone.GetComponent<BoxCollider2D>();
    zoneBox->SetIsTrigger(true);
    Rigidbody2D& body = MakeBody(world, "Ball", {0.0f, 0.0f}, {0.5f, 0.5f});
    body.SetGravityScale(0.0f);
    auto& log = *body.gameObject().AddComponent<PhysicsContactLog>();
    StepPhysics(world, 2);
    zoneBox->SetSize({3.0f, 3.0f});
    StepPhysics(world, 2);
    // The ball lies inside the zone at both sizes, so TriggerStay goes on after the resize.
    // Treating the rebuilt shape as a new one would put a TriggerExit and a second TriggerEnter in
    // between.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerStay Zone",
                                                     "TriggerStay Zone", "TriggerStay Zone"}));
    zoneBox->SetIsTrigger(false);
    EXPECT_EQ(log.entries.back().what, "TriggerExit") << "a trigger turned solid ends at once";
    // Before another step runs, the zone is moved to x = 10, well clear of the ball, so no solid
    // contact begins and TriggerExit stays the last entry.
    zoneBox->SetOffset({10.0f, 0.0f});
    StepPhysics(world, 1);
    EXPECT_EQ(log.entries.back().what, "TriggerExit");
}

}  // namespace
}  // namespace eng::test
