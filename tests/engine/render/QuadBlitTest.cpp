/*
 * Checks when a quad made of two triangles can be drawn as a plain rectangle copy. The tests build
 * vertices and indices in SDL's pixels and pass them to FindQuadBlit, which gives a destination,
 * source, flip and colour, or nothing when a copy could not show the same picture. Upright makes
 * the regular quad, and the cases that must be refused are made by spoiling one.
 */
#include "engine/render/QuadBlit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

// Width and height differ, so mixed-up axes would show: half of u is 32 texels, half of v only 16.
constexpr int kTextureWidth = 64;
constexpr int kTextureHeight = 32;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Corners in SDL's pixels (y down), in DrawList::AddQuad's order: bottom-left, bottom-right,
// top-right, top-left, with its triangles (0 1 2) and (0 2 3).
struct BlitQuad {
    std::vector<SDL_Vertex> vertices;
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
};

// Positions and texture coordinates have their own corner pairs, so swapping values between the
// two texture corners mirrors the picture while the quad stays in place. All four vertices get the
// same colour.
BlitQuad Upright(SDL_FPoint topLeft, SDL_FPoint bottomRight, SDL_FPoint uvTopLeft,
                 SDL_FPoint uvBottomRight, SDL_Color color = kWhite) {
    float left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    float u0 = uvTopLeft.x, v0 = uvTopLeft.y, u1 = uvBottomRight.x, v1 = uvBottomRight.y;
    return {{{{left, bottom}, color, {u0, v1}},
             {{right, bottom}, color, {u1, v1}},
             {{right, top}, color, {u1, v0}},
             {{left, top}, color, {u0, v0}}}};
}

SDL_Rect RectOf(int x, int y, int w, int h) {
    return {x, y, w, h};
}

struct Found {
    std::string name;
    BlitQuad quad;
    SDL_Rect destination;
    SDL_Rect source;
    // An int because joining two SDL_RendererFlip values with | gives an int in C++.
    int flip;
};

void ExpectRect(const SDL_Rect& actual, const SDL_Rect& expected, const char* what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.w, expected.w) << what;
    EXPECT_EQ(actual.h, expected.h) << what;
}

// Corners are cut to whole pixels before the size is taken: 10.7 and 42.9 become 10 and 42, so 32
// wide. The source starts at the lower texture coordinate whichever way it runs, and the flip
// carries the direction. For the atlas cell, u from 0.25 to 0.75 starts at texel 16 and spans 32,
// giving a source 31 wide. A span of one texel is not shortened, as that would leave nothing to
// copy.
TEST(QuadBlitTest, UprightQuadsBecomeCopiesOfTheTexelsTheFillWouldShow) {
    // Texture coordinates 0..0.5 span texels 0..32 across; the fill draws 0..30 over the quad
    // and never reaches texel 31, so the copy's source ends before it too.
    const std::vector<Found> cases = {
        {"plain", Upright({10, 20}, {42, 36}, {0, 0}, {0.5f, 0.5f}), RectOf(10, 20, 32, 16),
         RectOf(0, 0, 31, 15), SDL_FLIP_NONE},
        {"fractional corners are truncated like the rasteriser does",
         Upright({10.7f, 20.2f}, {42.9f, 36.99f}, {0, 0}, {0.5f, 0.5f}), RectOf(10, 20, 32, 16),
         RectOf(0, 0, 31, 15), SDL_FLIP_NONE},
        {"u running backwards mirrors across", Upright({10, 20}, {42, 36}, {0.5f, 0}, {0, 0.5f}),
         RectOf(10, 20, 32, 16), RectOf(0, 0, 31, 15), SDL_FLIP_HORIZONTAL},
        {"v running backwards mirrors up and down",
         Upright({10, 20}, {42, 36}, {0, 0.5f}, {0.5f, 0}), RectOf(10, 20, 32, 16),
         RectOf(0, 0, 31, 15), SDL_FLIP_VERTICAL},
        {"both backwards is a half turn", Upright({10, 20}, {42, 36}, {0.5f, 0.5f}, {0, 0}),
         RectOf(10, 20, 32, 16), RectOf(0, 0, 31, 15), SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        {"an atlas cell is the source", Upright({0, 0}, {8, 8}, {0.25f, 0.5f}, {0.75f, 1.0f}),
         RectOf(0, 0, 8, 8), RectOf(16, 16, 31, 15), SDL_FLIP_NONE},
        {"a one-texel span stays one texel",
         Upright({0, 0}, {8, 8}, {0.5f, 0.5f}, {0.5f + 1.0f / kTextureWidth, 0.75f}),
         RectOf(0, 0, 8, 8), RectOf(32, 16, 1, 7), SDL_FLIP_NONE},
    };
    for (const Found& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QuadBlit> blit =
            FindQuadBlit(c.quad.vertices, c.quad.indices, kTextureWidth, kTextureHeight);
        // Leaves the test at the first case without a result, because the lines below read through
        // the optional.
        ASSERT_TRUE(blit.has_value());
        ExpectRect(blit->destination, c.destination, "destination");
        ExpectRect(blit->source, c.source, "source");
        EXPECT_EQ(static_cast<int>(blit->flip), c.flip);
    }
}

TEST(QuadBlitTest, UntexturedQuadKeepsItsColourAndHasNoSource) {
    SDL_Color tint{10, 20, 30, 128};
    BlitQuad quad = Upright({4, 6}, {24, 16}, {0, 0}, {1, 1}, tint);
    // A texture size of 0 by 0 means there is no texture, so the texture coordinates play no part
    // and the source stays all zero.
    std::optional<QuadBlit> blit = FindQuadBlit(quad.vertices, quad.indices, 0, 0);
    ASSERT_TRUE(blit.has_value());
    ExpectRect(blit->destination, RectOf(4, 6, 20, 10), "destination");
    ExpectRect(blit->source, RectOf(0, 0, 0, 0), "source");
    EXPECT_EQ(blit->color.r, tint.r);
    EXPECT_EQ(blit->color.g, tint.g);
    EXPECT_EQ(blit->color.b, tint.b);
    EXPECT_EQ(blit->color.a, tint.a);
}

// Turns a 20x20 square about its centre at (20, 20). The corners keep their texture coordinates,
// so only the positions rule out a copy.
BlitQuad Rotated(float degrees) {
    BlitQuad quad = Upright({10, 10}, {30, 30}, {0, 0}, {1, 1});
    float radians = degrees * 3.14159265f / 180.0f;
    for (SDL_Vertex& v : quad.vertices) {
        float x = v.position.x - 20, y = v.position.y - 20;
        v.position = {20 + x * std::cos(radians) - y * std::sin(radians),
                      20 + x * std::sin(radians) + y * std::cos(radians)};
    }
    return quad;
}

TEST(QuadBlitTest, AnythingACopyCannotDrawStaysTriangles) {
    BlitQuad quarterTurn = Upright({10, 20}, {42, 36}, {0, 0}, {1, 1});
    // Texture coordinates turned a quarter: u now runs down the quad's side.
    for (SDL_Vertex& v : quarterTurn.vertices) {
        // The top-left corner goes from (0, 0) to (0, 1) and the bottom-left from (0, 1) to (1,
        // 1), so u changes with height, which mirroring cannot produce.
        v.tex_coord = {v.tex_coord.y, 1.0f - v.tex_coord.x};
    }
    BlitQuad uneven = Upright({10, 20}, {42, 36}, {0, 0}, {1, 1});
    // A red top-right corner needs colour blended across the quad, while a copy has one colour for
    // all of it.
    uneven.vertices[2].color = {255, 0, 0, 255};
    BlitQuad sharedTopLeftToBottomRight = Upright({10, 20}, {42, 36}, {0, 0}, {1, 1});
    sharedTopLeftToBottomRight.indices = {3, 0, 1, 3, 1, 2};
    BlitQuad folded = Upright({10, 20}, {42, 36}, {0, 0}, {1, 1});
    // Both triangles stand on the bottom side 0-1, so they overlap and leave a wedge at the top
    // uncovered.
    folded.indices = {0, 1, 2, 0, 1, 3};
    BlitQuad oneTriangle = Upright({10, 20}, {42, 36}, {0, 0}, {1, 1});
    oneTriangle.indices = {0, 1, 2};
    BlitQuad indexOutside = Upright({10, 20}, {42, 36}, {0, 0}, {1, 1});
    // Four vertices allow indices 0 to 3, so 4 has to be refused before it is used to read a
    // vertex.
    indexOutside.indices = {0, 1, 2, 0, 2, 4};
    // Both x values are cut to 10, which leaves a width of zero.
    BlitQuad thinnerThanAPixel = Upright({10.2f, 20}, {10.9f, 36}, {0, 0}, {1, 1});
    // Here u is the same on both sides, a span of zero, unlike the one-texel span that does become
    // a copy.
    BlitQuad noTexelSpan = Upright({10, 20}, {42, 36}, {0.5f, 0}, {0.5f, 1});

    const std::vector<std::pair<std::string, BlitQuad>> cases = {
        {"rotated 30 degrees", Rotated(30)},
        {"texture turned a quarter", quarterTurn},
        {"uneven colour", uneven},
        {"shared edge from top-left to bottom-right, which SDL copies itself",
         sharedTopLeftToBottomRight},
        {"triangles folded over a side", folded},
        {"a single triangle", oneTriangle},
        {"an index past the vertices", indexOutside},
        {"thinner than a pixel", thinnerThanAPixel},
        {"no texels across", noTexelSpan},
    };
    for (const auto& [name, quad] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FindQuadBlit(quad.vertices, quad.indices, kTextureWidth, kTextureHeight));
    }
}

}  // namespace
}  // namespace eng
