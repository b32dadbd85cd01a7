/*
 * Checks which rectangles of a texture count as fully opaque, using small surfaces drawn in
 * memory, so no window or renderer is needed. Each test fills a surface, hands it to OpaqueRegions
 * and asks about rectangles in texels. The table of regions is asked twice on the same object, so
 * an answer must not change when it is repeated.
 */
#include "engine/render/OpaqueRegions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "support/SdlSurface.h"

namespace eng {
namespace {

using tovarra::test::SurfaceFree;

// 8x4 texels, all opaque but one half-transparent texel at (5, 2).
std::unique_ptr<SDL_Surface, SurfaceFree> TextureWithOneSeeThroughTexel() {
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    SDL_Rect seeThrough{5, 2, 1, 1};
    // SDL_FillRect writes pixels without blending, so this sets the texel's alpha to 128 instead
    // of mixing it into the opaque colour below.
    SDL_FillRect(surface.get(), &seeThrough, SDL_MapRGBA(surface->format, 10, 20, 30, 128));
    return surface;
}

TEST(OpaqueRegionsTest, ARegionIsOpaqueOnlyWhenEveryTexelInItIs) {
    auto surface = TextureWithOneSeeThroughTexel();
    OpaqueRegions regions(*surface);
    EXPECT_EQ(regions.width(), 8);
    EXPECT_EQ(regions.height(), 4);
    struct Case {
        std::string name;
        SDL_Rect region;
        bool opaque;
    };
    // A region that reaches past the edge is judged by the part inside: {6, 0, 10, 10} covers
    // columns 6 and 7, both opaque. One that covers no texel at all is not opaque.
    const std::vector<Case> cases = {
        {"left of the see-through texel", {0, 0, 5, 4}, true},
        {"right of it", {6, 0, 2, 4}, true},
        {"above it", {0, 0, 8, 2}, true},
        {"the whole texture", {0, 0, 8, 4}, false},
        {"just that texel", {5, 2, 1, 1}, false},
        {"a row through it", {0, 2, 8, 1}, false},
        {"hanging over the edge, opaque inside", {6, 0, 10, 10}, true},
        {"empty", {0, 0, 0, 4}, false},
        {"wholly outside", {9, 0, 3, 3}, false},
    };
    // Twice: the second pass answers from what the first one found.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (pass == 0 ? "" : " (remembered)"));
            EXPECT_EQ(regions.Opaque(c.region), c.opaque);
        }
    }
}

TEST(OpaqueRegionsTest, SurfacesOfAnyPixelFormatAreRead) {
    // RGB888 has no alpha channel, so there is nothing in it that could make a texel see-through.
    std::unique_ptr<SDL_Surface, SurfaceFree> noAlpha(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(noAlpha.get(), nullptr, SDL_MapRGB(noAlpha->format, 200, 0, 0));
    OpaqueRegions regions(*noAlpha);
    EXPECT_TRUE(regions.Opaque({0, 0, 4, 4}));
}

}  // namespace
}  // namespace eng
