/*
 * Checks the text engine that measures and rasterises real TrueType fonts and caches the resulting
 * textures. A factory that keeps copies of the pixels takes the place of a graphics device, so the
 * tests can inspect the ink and count released textures. The engine reaches its factory through a
 * callback, which lets a test swap the device while the engine lives. Cached textures age by calls
 * to EndFrame, and rasterising the same text again keeps them alive. The tests need an installed
 * font and skip themselves without one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/TtfTextEngine.h"
#include "engine/ui/UIResources.h"
#include "support/SdlSurface.h"

namespace eng::test {
namespace {

using tovarra::test::SurfaceFree;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Keeps a copy of every texture's pixels so tests can look at what text became.
class KeepingFactory : public TextureFactory {
public:
    TextureId CreateTexture(SDL_Surface& surface) override {
        TextureId id{next_++};
        // Converting makes a new surface that this map owns, so the caller's surface may go away.
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, which
        // InkBounds relies on.
        surfaces_[id.value].reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        return id;
    }
    bool UpdateTexture(TextureId, SDL_Surface&) override { return false; }
    void DestroyTexture(TextureId id) override {
        surfaces_.erase(id.value);
        ++destroyed;
    }
    // The pointer belongs to the factory and is valid until that texture is destroyed; asking for
    // a destroyed one throws.
    SDL_Surface* Get(TextureId id) { return surfaces_.at(id.value).get(); }
    int destroyed = 0;

private:
    uint32_t next_ = 1;
    std::map<uint32_t, SurfacePtr> surfaces_;
};

// The box around a surface's visible ink.
Rect InkBounds(SDL_Surface* surface) {
    // Faint pixels at smoothed edges stay below this, so they do not widen the box.
    constexpr Uint8 kVisibleAlpha = 96;
    int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
    for (int row = 0; row < surface->h; ++row) {
        // Rows are pitch bytes apart, which can be more than four times the width.
        const auto* line = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
        for (int column = 0; column < surface->w; ++column) {
            if (line[column * 4 + 3] >= kVisibleAlpha) {
                minX = std::min(minX, column);
                maxX = std::max(maxX, column);
                minY = std::min(minY, row);
                maxY = std::max(maxY, row);
            }
        }
    }
    // Width and height are the distance between the outermost pixels, one less than their count:
    // ink in columns 3 to 10 gives 7. That cancels out when two boxes are compared. A surface
    // without ink yields negative sizes.
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
            static_cast<float>(maxY - minY)};
}

class TtfTextEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so machines without the fonts report
        // a skip and not a failure.
        if (TtfTextEngine::ResolveFontFile(UIResources::DefaultFont().path).empty()) {
            GTEST_SKIP() << "the font packages are not installed";
        }
    }
    // Declared before the engine so that it is destroyed after it, because the engine may still
    // release textures through it while being torn down.
    KeepingFactory factory;
    TtfTextEngine engine{[this] { return &factory; }};
    TextFont font{};  // the language's font
};

TEST_F(TtfTextEngineTest, MeasuresScaleWithTheSizeAndLinesHoldTheirGlyphs) {
    float small = engine.Measure(font, "Play 100", 20);
    EXPECT_GT(small, 0.0f);
    // Doubling the size has to double the width almost to the last bit, so measures may not be
    // rounded to whole pixels at each size.
    EXPECT_FLOAT_EQ(engine.Measure(font, "Play 100", 40), small * 2);
    EXPECT_LT(engine.Measure(font, "ii", 40), engine.Measure(font, "WW", 40))
        << "a proportional font";
    FontLineMetrics metrics = engine.Metrics(font, 40);
    EXPECT_GT(metrics.ascent, metrics.descent);
    // The half unit allows for rounding in the font's own numbers.
    EXPECT_GE(metrics.lineHeight + 0.5f, metrics.ascent + metrics.descent);
}

TEST_F(TtfTextEngineTest, RasterisedRunsMatchTheirMeasuredWidth) {
    auto raster = engine.Rasterize(font, "Level 007", 48, 0);
    ASSERT_TRUE(raster.has_value());
    // Pixels come in whole numbers and glyphs may reach past their advance, so the raster matches
    // the measure just to within a few pixels.
    EXPECT_NEAR(raster->pixels.x, engine.Measure(font, "Level 007", 48), 3.0f);
    EXPECT_NEAR(raster->ascentPixels, engine.Metrics(font, 48).ascent, 1.5f);
}

TEST_F(TtfTextEngineTest, OutlinesLineUpWithTheirFill) {
    auto fill = engine.Rasterize(font, "Play", 48, 0);
    auto outline = engine.Rasterize(font, "Play", 48, 4);
    ASSERT_TRUE(fill && outline);
    // Placed by their pen start and baseline, the ring must surround the fill evenly.
    Rect ink = InkBounds(factory.Get(fill->texture));
    Rect ring = InkBounds(factory.Get(outline->texture));
    // The two textures differ in size, so their centres are compared relative to the pen start and
    // baseline, the point at which both would be placed.
    Vec2 inkCentre = ink.Center() - Vec2{fill->leftPixels, fill->ascentPixels};
    Vec2 ringCentre = ring.Center() - Vec2{outline->leftPixels, outline->ascentPixels};
    EXPECT_NEAR(inkCentre.x, ringCentre.x, 1.0f);
    EXPECT_NEAR(inkCentre.y, ringCentre.y, 1.0f);
    // An outline of 4 adds 4 pixels on the left and 4 on the right.
    EXPECT_NEAR(ring.width - ink.width, 8.0f, 2.0f);
}

TEST_F(TtfTextEngineTest, TexturesAreSharedWhileUsedAndReleasedAfterAWhile) {
    auto first = engine.Rasterize(font, "Coins", 32, 0);
    auto again = engine.Rasterize(font, "Coins", 32, 0);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->texture, again->texture);
    // The size is part of what identifies a cached texture, so 33 creates a second one. It is not
    // asked for again and ages from here.
    EXPECT_NE(engine.Rasterize(font, "Coins", 33, 0)->texture, first->texture);
    // This runs kFramesKeptUnused + 1 frames. Size 32 is used in each of them and stays, while
    // size 33 goes unused for long enough to be released.
    for (uint64_t frame = 0; frame <= TtfTextEngine::kFramesKeptUnused; ++frame) {
        engine.Rasterize(font, "Coins", 32, 0);
        engine.EndFrame();
    }
    EXPECT_EQ(factory.destroyed, 1) << "only the unused size was released";
    // Now nothing is drawn, so the remaining texture ages as well and the cache ends up empty.
    for (uint64_t frame = 0; frame <= TtfTextEngine::kFramesKeptUnused + 1; ++frame) {
        engine.EndFrame();
    }
    EXPECT_EQ(factory.destroyed, 2);
    EXPECT_EQ(engine.cachedTextureCount(), 0u);
}

TEST_F(TtfTextEngineTest, AMissingFontFallsBackAndSaysSo) {
    // Messages captured earlier could otherwise satisfy the check at the end.
    Log::ClearCaptured();
    TextFont missing{"/no/such/font.ttf"};
    EXPECT_GT(engine.Measure(missing, "Play", 40), 0.0f);
    EXPECT_TRUE(engine.Rasterize(missing, "Play", 40, 0).has_value());
    EXPECT_TRUE(Log::Contains("/no/such/font.ttf"));
}

TEST(TtfTextEngineLifetimeTest, TexturesOfADeviceThatIsGoneAreNotReleasedThroughIt) {
    if (TtfTextEngine::ResolveFontFile(UIResources::DefaultFont().path).empty()) {
        GTEST_SKIP() << "the font packages are not installed";
    }
    // The factories live outside the inner scopes, so they can still be asked for their counts
    // after the engine is destroyed.
    KeepingFactory departed;
    KeepingFactory measuring;
    TextureFactory* current = &departed;
    {
        // The callback captures the variable by reference, so assigning to current below changes
        // what the engine sees from then on.
        TtfTextEngine engine{[&current] { return current; }};
        ASSERT_TRUE(engine.Rasterize(TextFont{}, "Bye", 32, 0).has_value());
        // When the engine is destroyed at the end of this scope, its texture belongs to a factory
        // that is no longer the current one, so it must be dropped without a release.
        current = &measuring;  // the device closed before the text engine
    }
    EXPECT_EQ(departed.destroyed, 0) << "released through a device that no longer exists";

    KeepingFactory live;
    current = &live;
    {
        TtfTextEngine engine{[&current] { return current; }};
        ASSERT_TRUE(engine.Rasterize(TextFont{}, "Hi", 32, 0).has_value());
    }
    // The counterpart: with the factory unchanged, the destructor has to release what it created,
    // or the texture would leak.
    EXPECT_EQ(live.destroyed, 1) << "a live device gets its textures back";
}

}  // namespace
}  // namespace eng::test
