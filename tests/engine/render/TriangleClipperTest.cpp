/*
 * Tests cutting triangles to the output rectangle before SDL fills them. One call decides whether
 * a triangle reaches far enough outside to need cutting, and the other appends the visible part to
 * shared vertex and index lists. The tests check the area, positions, texture coordinates and
 * colours of what remains.
 */
#include "engine/render/TriangleClipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr SDL_Rect kOutput{0, 0, 540, 960};

SDL_Vertex Corner(float x, float y, float u, float v, Uint8 alpha = 255) {
    SDL_Vertex vertex;
    vertex.position = {x, y};
    vertex.color = {255, 255, 255, alpha};
    vertex.tex_coord = {u, v};
    return vertex;
}

// Sums half the absolute cross product of each index triple, so winding does not matter, but
// overlapping triangles would count twice.
float Area(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_FPoint& a = vertices[indices[i]].position;
        const SDL_FPoint& b = vertices[indices[i + 1]].position;
        const SDL_FPoint& c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(TriangleClipperTest, TrianglesInsideOrJustPastTheEdgeAreLeftToSdl) {
    EXPECT_FALSE(TriangleClipper::Crosses(
        {Corner(0, 0, 0, 0), Corner(540, 0, 1, 0), Corner(540, 960, 1, 1)}, kOutput));
    // Reaching 500 pixels past the left edge is still tolerated, while 1261 in the next case is
    // not.
    EXPECT_FALSE(TriangleClipper::Crosses(
        {Corner(-500, 10, 0, 0), Corner(100, 10, 1, 0), Corner(100, 200, 1, 1)}, kOutput));
    EXPECT_TRUE(TriangleClipper::Crosses(
        {Corner(-1261, 438, 0, 1), Corner(20.8f, 438, 1, 1), Corner(20.8f, 37, 1, 0)}, kOutput));
}

// The hill that brought SDL's software fill down: a wide textured quad mostly left of the
// output. What is left of it must lie inside, keep the visible area and carry the texture
// coordinates the cut edge had.
TEST(TriangleClipperTest, AQuadFarLeftOfTheOutputIsCutToTheVisiblePart) {
    const float left = -1261.0f;
    const float right = 20.0f;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Vertex bl = Corner(left, 438, 0, 1);
    const SDL_Vertex br = Corner(right, 438, 1, 1);
    const SDL_Vertex tr = Corner(right, 38, 1, 0);
    const SDL_Vertex tl = Corner(left, 38, 0, 0);
    TriangleClipper::Clip({bl, br, tr}, kOutput, vertices, indices);
    // Appends to the same lists, so its indices must count on from the vertices of the first call.
    TriangleClipper::Clip({bl, tr, tl}, kOutput, vertices, indices);

    ASSERT_FALSE(indices.empty());
    // The visible part is 20 pixels wide and 400 high, 8000 in all.
    EXPECT_NEAR(Area(vertices, indices), right * 400.0f, 0.5f);
    // The edge x = 0 lies 1261 / 1281 of the way across the quad, so u there is about 0.984.
    const float uAtEdge = -left / (right - left);
    for (const SDL_Vertex& v : vertices) {
        EXPECT_GE(v.position.x, 0.0f);
        EXPECT_LE(v.position.x, right);
        if (v.position.x == 0.0f) {
            EXPECT_NEAR(v.tex_coord.x, uAtEdge, 1e-4f) << "at y " << v.position.y;
        }
    }
}

TEST(TriangleClipperTest, ColoursAreInterpolatedAlongTheCut) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    TriangleClipper::Clip(
        {Corner(-100, 100, 0, 0, 0), Corner(100, 100, 1, 0, 200), Corner(100, 300, 1, 1, 200)},
        kOutput, vertices, indices);
    // Makes the test fail if no vertex lies at the cut. Alpha runs from 0 at x = -100 to 200 at x
    // = 100, so halfway, at x = 0, it is 100.
    bool sawCut = false;
    for (const SDL_Vertex& v : vertices) {
        if (v.position.x == 0.0f && v.position.y == 100.0f) {
            sawCut = true;
            EXPECT_EQ(v.color.a, 100);
        }
    }
    EXPECT_TRUE(sawCut);
}

TEST(TriangleClipperTest, ATriangleWhollyOutsideAddsNothing) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The rightmost corner is at x = -10, so nothing of the triangle reaches the output.
    TriangleClipper::Clip({Corner(-300, 10, 0, 0), Corner(-10, 10, 1, 0), Corner(-10, 90, 1, 1)},
                          kOutput, vertices, indices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
}

}  // namespace
}  // namespace eng
