/*
 * Checks the geometry behind lines, trails and filled shapes without drawing anything. Line tests
 * build a LineRenderer in a world and inspect the vertices and indices it produces, or call the
 * render_geometry functions directly for strips, triangulation and tiled fills. Strip vertices
 * come in pairs, one on each side of the centre line, and most expectations rest on that layout.
 * The trail tests move an object, step the world and count the points left behind, so their
 * results depend on both distance and frame time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/TrailRenderer.h"

namespace eng {
namespace {

// A row is the pair of vertices at one point of the strip, at indices 2 * row and 2 * row + 1. The
// row must exist, as there is no range check.
float PairWidth(const std::vector<DrawVertex>& vertices, std::size_t row) {
    return Vec2::Distance(vertices[row * 2].position, vertices[row * 2 + 1].position);
}

class LineGeometryTest : public ::testing::Test {
protected:
    LineRenderer* MakeLine(std::vector<Vec2> points) {
        LineRenderer* line = world.CreateObject("Line").AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        return line;
    }
    World world;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
};

TEST_F(LineGeometryTest, VertexAndIndexCountsFollowThePoints) {
    struct Case {
        std::vector<Vec2> points;
        bool loop;
        std::size_t vertexCount;
        std::size_t indexCount;
    };
    // An open line of n points gives 2n vertices and 6(n - 1) indices. A loop repeats its first
    // point at the end: four points make five rows and four quads, so 10 vertices and 24 indices.
    // Fewer than two points give nothing.
    const std::vector<Case> cases = {
        {{{0, 0}, {1, 0}}, false, 4, 6},
        {{{0, 0}, {1, 0}, {2, 1}}, false, 6, 12},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 10, 24},
        {{{0, 0}}, false, 0, 0},
        {{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        LineRenderer* line = MakeLine(c.points);
        line->loop = c.loop;
        // Both buffers belong to the fixture and are shared by all cases, so they are emptied to
        // keep earlier geometry out of the counts.
        vertices.clear();
        indices.clear();
        line->BuildGeometry(vertices, indices);
        EXPECT_EQ(vertices.size(), c.vertexCount) << c.points.size() << " points";
        EXPECT_EQ(indices.size(), c.indexCount) << c.points.size() << " points";
        for (uint32_t index : indices) {
            EXPECT_LT(index, vertices.size());
        }
    }
}

TEST_F(LineGeometryTest, WidthRunsFromStartToEndAlongTheLength) {
    // The spacing is uneven on purpose of the check: the middle point is 1 of 3 units along, so
    // its width is about 0.333. Blending by point index would give 0.4.
    LineRenderer* line = MakeLine({{0, 0}, {1, 0}, {3, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->BuildGeometry(vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_NEAR(PairWidth(vertices, 0), 0.2f, 1e-5f);
    EXPECT_NEAR(PairWidth(vertices, 1), 0.2f + 0.4f / 3.0f, 1e-5f);  // a third of the length
    EXPECT_NEAR(PairWidth(vertices, 2), 0.6f, 1e-5f);
    // Edges sit on either side of the centre line.
    EXPECT_NEAR(vertices[0].position.y, 0.1f, 1e-5f);
    EXPECT_NEAR(vertices[1].position.y, -0.1f, 1e-5f);
}

TEST_F(LineGeometryTest, ColoursBlendFromStartToEnd) {
    LineRenderer* line = MakeLine({{0, 0}, {1, 0}, {2, 0}});
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0};
    line->BuildGeometry(vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(vertices[0].color, (Color{1, 0, 0, 1}));
    // Vertices 2 and 3 belong to the middle point, halfway along, where red and blue are both 0.5.
    // Vertex 5 is in the last pair and has the end colour's alpha.
    EXPECT_NEAR(vertices[2].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(vertices[2].color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(vertices[5].color.a, 0.0f, 1e-5f);
}

TEST_F(LineGeometryTest, CornersKeepTheWidthAcrossBothSegments) {
    LineRenderer* line = MakeLine({{0, 0}, {1, 0}, {1, 1}});
    line->startWidth = line->endWidth = 0.2f;
    line->BuildGeometry(vertices, indices);
    // A right angle: the corner vertices lie 0.1 * sqrt(2) from the point.
    EXPECT_NEAR(Vec2::Distance(vertices[2].position, {1, 0}), 0.1f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(Vec2::Distance(vertices[3].position, {1, 0}), 0.1f * std::sqrt(2.0f), 1e-5f);
}

TEST_F(LineGeometryTest, LocalPointsFollowTheObject) {
    LineRenderer* line = MakeLine({{0, 0}, {1, 0}});
    line->useWorldSpace = false;
    line->gameObject().SetPosition({10, 5});
    line->gameObject().SetRotation(90);
    std::vector<Vec2> points = line->WorldPoints();
    ASSERT_EQ(points.size(), 2u);
    // Rotation comes before translation: (1, 0) turned by 90 degrees is (0, 1), and adding (10, 5)
    // gives (10, 6).
    EXPECT_NEAR(points[1].x, 10.0f, 1e-5f);
    EXPECT_NEAR(points[1].y, 6.0f, 1e-5f);
    std::optional<Rect> bounds = line->WorldBounds();
    ASSERT_TRUE(bounds.has_value());
    EXPECT_TRUE(bounds->Contains({10.0f, 5.5f}));
}

TEST_F(LineGeometryTest, RepeatingTextureIsCutAtEverySeam) {
    render_geometry::StripStyle style;
    style.widthAt = [](float) { return 0.1f; };
    style.textureMode = render_geometry::StripTexture::Tile;
    style.tileLength = 1.0f;
    style.uvOffset = 0.25f;
    const std::vector<Vec2> points = {{0, 0}, {2.5f, 0}};
    ASSERT_TRUE(render_geometry::BuildStrip(points, style, vertices, indices));
    // u runs 0.25 .. 2.75: seams at 1 and 2 give three quads.
    EXPECT_EQ(vertices.size(), 12u);
    EXPECT_EQ(indices.size(), 18u);
    for (const DrawVertex& vertex : vertices) {
        EXPECT_GE(vertex.uv.x, 0.0f);
        EXPECT_LE(vertex.uv.x, 1.0f);
    }
    // The second quad starts at vertex 4, where u reaches 1: x = 1 - 0.25 = 0.75.
    EXPECT_NEAR(vertices[4].position.x, 0.75f, 1e-5f);  // the first seam
}

TEST_F(LineGeometryTest, TriangulationCoversConcavePolygons) {
    // An L shape of area 3.
    const std::vector<Vec2> shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> polygon = shape;
        if (reversed) {
            std::reverse(polygon.begin(), polygon.end());
        }
        std::vector<uint32_t> triangles = render_geometry::Triangulate(polygon);
        // Six corners give 6 - 2 = 4 triangles, or 12 indices. The areas below are summed without
        // sign, so the same total is expected for either winding.
        ASSERT_EQ(triangles.size(), 12u);
        float area = 0;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            area += std::fabs(Vec2::Cross(polygon[triangles[t + 1]] - polygon[triangles[t]],
                                          polygon[triangles[t + 2]] - polygon[triangles[t]])) *
                    0.5f;
        }
        EXPECT_NEAR(area, 3.0f, 1e-4f);
    }
}

TEST_F(LineGeometryTest, TiledFillKeepsTheAreaAndTextureRange) {
    const std::vector<Vec2> triangle = {{0.2f, 0.1f}, {2.7f, 0.4f}, {1.1f, 2.3f}};
    const std::vector<uint32_t> one = {0, 1, 2};
    render_geometry::AddTiledTriangles(triangle, one, {1, 1}, {0, 0, 1, 1}, Color::White(), 100,
                                       vertices, indices);
    float area = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        area += std::fabs(Vec2::Cross(
                    vertices[indices[t + 1]].position - vertices[indices[t]].position,
                    vertices[indices[t + 2]].position - vertices[indices[t]].position)) *
                0.5f;
    }
    float expected =
        std::fabs(Vec2::Cross(triangle[1] - triangle[0], triangle[2] - triangle[0])) * 0.5f;
    // Pieces overlap their later neighbours a little, so together they cover at least the
    // triangle and never much more.
    const float grown = (1.0f + render_geometry::kTileOverlapShare);
    EXPECT_GE(area, expected - 1e-4f);
    EXPECT_LE(area, expected * grown * grown);
    EXPECT_GT(indices.size(), 3u) << "the triangle spans several tiles";
    // Tests that p is on the left of each edge, which works only because the triangle is listed
    // counter-clockwise. The cross product is the distance from the edge times the edge's length,
    // and the small margin lets points on an edge pass despite rounding.
    auto inside = [&](Vec2 p) {
        constexpr float kOnEdge = 1e-4f;
        for (int i = 0; i < 3; ++i) {
            const Vec2 a = triangle[static_cast<std::size_t>(i)];
            const Vec2 b = triangle[static_cast<std::size_t>((i + 1) % 3)];
            if (Vec2::Cross(b - a, p - a) < -kOnEdge) {
                return false;
            }
        }
        return true;
    };
    for (const DrawVertex& vertex : vertices) {
        EXPECT_TRUE(inside(vertex.position)) << "a piece reaches out of the shape";
        EXPECT_GE(vertex.uv.x, 0.0f);
        EXPECT_LE(vertex.uv.x, 1.0f);
        EXPECT_GE(vertex.uv.y, 0.0f);
        EXPECT_LE(vertex.uv.y, 1.0f);
    }
}

class TrailTest : public ::testing::Test {
protected:
    // The object and the trail belong to the world; the pointers are kept for the tests to move
    // one and query the other.
    void SetUp() override {
        object = &world.CreateObject("Comet");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    World world;
    GameObject* object = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, MovingDropsPointsThatExpireAfterTheirTime) {
    for (int frame = 0; frame < 10; ++frame) {
        // Each step of 0.2 exceeds the minimum distance of 0.1, so every frame leaves a point. Ten
        // frames take about 0.17 s, too short for any to expire.
        object->SetPosition({frame * 0.2f, 0});
        world.StepFrames(1);
    }
    EXPECT_EQ(trail->pointCount(), 10u);
    std::vector<Vec2> points = trail->Points();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), object->position()) << "newest first, at the object";

    world.StepFrames(40);  // standing still for 0.67 s
    EXPECT_EQ(trail->pointCount(), 1u) << "only the point where it stopped remains";
    // A single point spans no strip, so there are no bounds to report.
    EXPECT_FALSE(trail->WorldBounds().has_value());
}

TEST_F(TrailTest, SmallMovesAddNoPoints) {
    for (int frame = 0; frame < 10; ++frame) {
        // The whole way is 9 * 0.01 = 0.09, still under 0.1. Distance counts from the last point
        // kept, so a longer run of the same small steps would add one.
        object->SetPosition({frame * 0.01f, 0});
        world.StepFrames(1);
    }
    EXPECT_EQ(trail->pointCount(), 1u);
}

TEST_F(TrailTest, ClearForgetsAndStoppingEmissionLetsItFade) {
    for (int frame = 0; frame < 5; ++frame) {
        object->SetPosition({frame * 0.5f, 0});
        world.StepFrames(1);
    }
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);

    for (int frame = 0; frame < 5; ++frame) {
        object->SetPosition({frame * 0.5f, 1});
        world.StepFrames(1);
    }
    trail->emitting = false;
    // Far enough to add a point if the trail were emitting, so the unchanged count of 5 shows that
    // emission has stopped.
    object->SetPosition({10, 10});
    world.StepFrames(1);
    EXPECT_EQ(trail->pointCount(), 5u) << "nothing added while not emitting";
    // With the frame above, 32 frames or about 0.53 s have passed since the newest point was
    // added, beyond the lifetime of 0.5 s. While emitting, one point would remain at the object;
    // here none does.
    world.StepFrames(31);
    EXPECT_EQ(trail->pointCount(), 0u);
}

}  // namespace
}  // namespace eng
