/*
 * Exercises a cache that turns a source surface into a texture made ready for one size, tint and
 * flip. Find makes such a copy or returns the one it has, NextFrame frees those not asked for in
 * the frame just ended, and Forget drops the copies of one source texture. The fixture draws with
 * SDL's software renderer into a surface in memory.
 */
#include "engine/render/PreparedCopies.h"

#include <gtest/gtest.h>

#include <memory>
#include "support/SdlSurface.h"

namespace eng {
namespace {

constexpr std::size_t kBudgetPixels = 1000;
constexpr uint32_t kTexture = 7;
constexpr uint32_t kOtherTexture = 8;

using tovarra::test::SurfaceFree;
struct RendererDestroy {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// The tint makes the copy worth preparing at whatever size, so width and height only set its cost
// in pixels: 20 by 10 costs 200.
PreparedCopyKey Tinted(uint32_t texture, int width, int height) {
    return {texture, {0, 0, 8, 8}, width, height, SDL_FLIP_NONE, {200, 100, 50, 255}};
}

class PreparedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        output.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(output && pixels);
        renderer.reset(SDL_CreateSoftwareRenderer(output.get()));
        ASSERT_NE(renderer, nullptr);
        copies = std::make_unique<PreparedCopies>(*renderer, kBudgetPixels);
    }
    // SDL frees a renderer's textures along with the renderer, so the cache has to let go of its
    // copies first.
    void TearDown() override { copies.reset(); }

    // Members are destroyed from the last to the first, so the renderer goes before the output
    // surface it draws into.
    std::unique_ptr<SDL_Surface, SurfaceFree> output;
    std::unique_ptr<SDL_Surface, SurfaceFree> pixels;
    std::unique_ptr<SDL_Renderer, RendererDestroy> renderer;
    std::unique_ptr<PreparedCopies> copies;
};

TEST_F(PreparedCopiesTest, OnlyCopiesThatScaleTintFadeOrMirrorAreWorthPreparing) {
    // An 8x8 source drawn at 8x8 with the key's default flip and colour. Each key below changes
    // one thing about it.
    PreparedCopyKey plain{kTexture, {0, 0, 8, 8}, 8, 8};
    EXPECT_FALSE(PreparedCopies::Worthwhile(plain));
    PreparedCopyKey scaled = plain;
    scaled.width = 16;
    PreparedCopyKey faded = plain;
    faded.color.a = 128;
    PreparedCopyKey tinted = plain;
    tinted.color.g = 0;
    PreparedCopyKey mirrored = plain;
    mirrored.flip = SDL_FLIP_VERTICAL;
    for (const PreparedCopyKey& key : {scaled, faded, tinted, mirrored}) {
        EXPECT_TRUE(PreparedCopies::Worthwhile(key));
    }
}

TEST_F(PreparedCopiesTest, ACopyAskedForEveryFrameIsMadeOnceAndKept) {
    SDL_Texture* first = copies->Find(Tinted(kTexture, 20, 10), *pixels);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(copies->Find(Tinted(kTexture, 20, 10), *pixels), first);
    copies->NextFrame();
    EXPECT_EQ(copies->Find(Tinted(kTexture, 20, 10), *pixels), first);
    EXPECT_EQ(copies->size(), 1u);
    EXPECT_EQ(copies->preparedPixels(), 200u);
}

TEST_F(PreparedCopiesTest, ACopyNobodyAskedForDuringAFrameIsFreed) {
    ASSERT_NE(copies->Find(Tinted(kTexture, 20, 10), *pixels), nullptr);
    ASSERT_NE(copies->Find(Tinted(kTexture, 10, 10), *pixels), nullptr);
    // Both copies were asked for in the frame that ends here, so both stay. In the next frame only
    // the 10x10 one is, so the following call frees the other's 200 pixels and leaves 100.
    copies->NextFrame();
    ASSERT_NE(copies->Find(Tinted(kTexture, 10, 10), *pixels), nullptr);
    copies->NextFrame();
    EXPECT_EQ(copies->size(), 1u);
    EXPECT_EQ(copies->preparedPixels(), 100u);
    copies->NextFrame();
    EXPECT_EQ(copies->size(), 0u);
    EXPECT_EQ(copies->preparedPixels(), 0u);
}

TEST_F(PreparedCopiesTest, CopiesPastTheBudgetAreNotMade) {
    // 30x30 takes 900 of the 1000 pixels. 10x20 needs 200 and is refused with null, while 10x10
    // needs exactly the 100 left and still fits, so a refusal does not close the cache to smaller
    // copies.
    ASSERT_NE(copies->Find(Tinted(kTexture, 30, 30), *pixels), nullptr);
    EXPECT_EQ(copies->Find(Tinted(kTexture, 10, 20), *pixels), nullptr);
    EXPECT_NE(copies->Find(Tinted(kTexture, 10, 10), *pixels), nullptr);
    EXPECT_LE(copies->preparedPixels(), kBudgetPixels);
}

TEST_F(PreparedCopiesTest, ForgettingATextureDropsOnlyItsCopies) {
    ASSERT_NE(copies->Find(Tinted(kTexture, 10, 10), *pixels), nullptr);
    ASSERT_NE(copies->Find(Tinted(kTexture, 12, 10), *pixels), nullptr);
    // Same size and tint as the first copy, so only the texture number tells the two apart.
    ASSERT_NE(copies->Find(Tinted(kOtherTexture, 10, 10), *pixels), nullptr);
    copies->Forget(kTexture);
    EXPECT_EQ(copies->size(), 1u);
    EXPECT_EQ(copies->preparedPixels(), 100u);
}

}  // namespace
}  // namespace eng
