/*
 * Tests the way from an SVG file to a drawn sprite: reading its size, rasterising it at a scale,
 * caching the raster, cutting sprites from it and turning them into vertices. The cache tests go
 * through a headless device, which holds the texture cache. The renderer tests need no device;
 * they submit into a draw list by hand and inspect its vertices and items. Sizes appear both in
 * authored pixels and in world units, tied together by the density in pixels per unit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgSize.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr const char* kOrangeSquare = "sprites/engine/solid_orange.svg";  // 100 x 100 authored

// Each test gets a new device and with it a new cache, so entry counts and settings such as
// deferral start afresh.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = 64;
        settings.headlessHeight = 64;
        device = SdlRenderDevice::Create(settings);
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(TextureCacheTest, RasterisesAtTheRequestedScaleAndCachesPerSize) {
    TextureCache& cache = device->textures();
    EXPECT_EQ(&TextureCache::Current(), &cache);
    const Texture& normal = cache.Load("sprites/engine/solid_orange.svg", 1.0f);
    EXPECT_EQ(normal.width, 100);
    EXPECT_EQ(normal.height, 100);
    EXPECT_FALSE(normal.placeholder);
    // The first reference is still read after this load, so adding an entry must not move or
    // replace the ones already handed out.
    const Texture& doubled = cache.Load("sprites/engine/solid_orange.svg", 2.0f);
    EXPECT_EQ(doubled.width, 200);
    EXPECT_NE(doubled.id, normal.id);
    EXPECT_EQ(cache.Load("sprites/engine/solid_orange.svg", 1.01f).id, normal.id)
        << "nearby scales share a raster";
    // Three loads, two rasters: scale 1.01 falls back on the one made for 1.0.
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, APutOffImageHasItsIdAndSizeAtOnceAndItsPixelsWhenRealised) {
    TextureCache& cache = device->textures();
    cache.SetDeferred(true);
    // The size is known before any pixels exist: 100 authored pixels at scale 0.5 make 50.
    const Texture& texture = cache.Load(kOrangeSquare, 0.5f);
    EXPECT_TRUE(texture.id);
    EXPECT_EQ(texture.width, 50);
    EXPECT_EQ(texture.height, 50);
    EXPECT_EQ(cache.pendingCount(), 1u);
    EXPECT_EQ(cache.Load(kOrangeSquare, 0.5f).id, texture.id) << "asked again, still one raster";
    EXPECT_EQ(cache.pendingCount(), 1u);

    // Copied by value, because comparing through the old reference could not reveal an id that
    // changed in place.
    const TextureId id = texture.id;
    cache.RealisePending();
    EXPECT_EQ(cache.pendingCount(), 0u);
    const Texture& realised = cache.Load(kOrangeSquare, 0.5f);
    EXPECT_EQ(realised.id, id) << "draw lists made before keep pointing at the right texture";
    EXPECT_EQ(realised.width, 50);

    cache.SetDeferred(false);
    // A scale not asked for before is needed here; 0.5 would be answered from the cache and show
    // nothing about deferral.
    cache.Load(kOrangeSquare, 0.25f);
    EXPECT_EQ(cache.pendingCount(), 0u) << "drawing again rasterises at once";
}

TEST_F(TextureCacheTest, NoRasterIsLargerThanTheOutput) {
    TextureCache& cache = device->textures();
    cache.SetOutputSide(64);
    // Scale 4 asks for 400 pixels a side, which the output side of 64 cuts down; scale 0.5 asks
    // for 50 and stays below the limit.
    const Texture& capped = cache.Load(kOrangeSquare, 4.0f);
    EXPECT_EQ(capped.width, 64);
    EXPECT_EQ(capped.height, 64);
    EXPECT_EQ(cache.Load(kOrangeSquare, 0.5f).width, 50) << "smaller rasters are left as asked";
}

TEST_F(TextureCacheTest, MissingFileGivesThePlaceholderAndLogsOnce) {
    // Drops lines captured earlier, so that the count below covers only these two loads.
    Log::ClearCaptured();
    TextureCache& cache = device->textures();
    const Texture& first = cache.Load("sprites/engine/absent.svg");
    const Texture& second = cache.Load("sprites/engine/absent.svg", 3.0f);
    EXPECT_TRUE(first.placeholder);
    // One placeholder serves both scales, as there is no image to rasterise at either.
    EXPECT_EQ(first.id, second.id);
    int errors = 0;
    for (const LogLine& line : Log::TakeCaptured()) {
        errors += line.text.find("absent.svg") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(TextureCacheTest, SmallDensityChangesKeepTheRasters) {
    TextureCache& cache = device->textures();
    cache.SetDensity(1.0f, 100.0f);
    // Read after the first SetDensity, since that call may itself raise the generation.
    uint32_t start = cache.generation();
    struct Step {
        float worldPixelsPerUnit;
        float expectedDensity;
        uint32_t expectedBumps;
    };
    // The bumps are totals since the start, not per step. 110 and 90 are near enough to 100 to
    // keep it, 130 takes over, 125 leaves 130 in force, and 60 is far enough off to change it a
    // second time.
    const Step steps[] = {{110, 100, 0}, {90, 100, 0}, {130, 130, 1}, {125, 130, 1}, {60, 60, 2}};
    for (const Step& step : steps) {
        cache.SetDensity(1.0f, step.worldPixelsPerUnit);
        EXPECT_FLOAT_EQ(cache.worldPixelsPerUnit(), step.expectedDensity)
            << step.worldPixelsPerUnit;
        EXPECT_EQ(cache.generation() - start, step.expectedBumps) << step.worldPixelsPerUnit;
    }
}

TEST_F(TextureCacheTest, SidecarSetsPivotAndSlices) {
    // At 100 pixels per unit the 200-pixel badge is 2 units wide. The corner slice takes 0.2 of
    // that, 40 pixels or 0.4 units.
    device->textures().SetDensity(1.0f, 100.0f);
    Sprite whole = SpriteAtlas::Get("sprites/engine/test_badge.svg");
    EXPECT_EQ(whole.pixelSize, (Vec2{200, 200}));
    EXPECT_EQ(whole.size, (Vec2{2, 2}));
    Sprite corner = SpriteAtlas::Get("sprites/engine/test_badge.svg#corner");
    // A name after # selects a slice of the same image, so the slice shares the whole sprite's
    // texture and differs in its uv and size.
    EXPECT_EQ(corner.texture, whole.texture);
    EXPECT_FLOAT_EQ(corner.uv.width, 0.2f);
    EXPECT_FLOAT_EQ(corner.size.x, 0.4f);
    EXPECT_FALSE(corner.placeholder);
}

TEST_F(TextureCacheTest, DeviceGoneFallsBackToMeasuring) {
    // The cache goes with the device, yet asking for a sprite must still give a valid one with its
    // authored size.
    device.reset();
    Sprite sprite = SpriteAtlas::Get("sprites/engine/solid_orange.svg");
    EXPECT_TRUE(static_cast<bool>(sprite));
    EXPECT_EQ(sprite.pixelSize, (Vec2{100, 100}));
}

TEST(SpriteSharpenTest, EnlargedSpritesAskForARasterAStepAboveTheirSize) {
    struct Case {
        Vec2 drawn;
        Vec2 own;
        float expected;
    };
    // The larger of the two ratios drawn / own is rounded up to a step of the square root of 2,
    // from 1 to at most 4. For the hills 12 / 5.12 is about 2.34, which goes up to 2.83; 12 / 0.64
    // is 18.75 and stops at 4. A ratio just above a step, such as 1.05, stays on it, and a zero
    // own size gives 1.
    const Case cases[] = {
        {{1.0f, 1.0f}, {1.0f, 1.0f}, 1.0f},           // own size
        {{0.5f, 0.5f}, {1.0f, 1.0f}, 1.0f},           // shrunk: the raster is big enough
        {{1.05f, 1.0f}, {1.0f, 1.0f}, 1.0f},          // a hair larger is not worth a raster
        {{1.3f, 1.0f}, {1.0f, 1.0f}, 1.41421356f},    // the wider axis decides
        {{1.0f, 2.0f}, {1.0f, 1.0f}, 2.0f},           // exactly a step
        {{12.0f, 3.75f}, {5.12f, 1.6f}, 2.8284271f},  // hills stretched over a level
        {{12.0f, 16.0f}, {0.64f, 2.56f}, 4.0f},       // capped
        {{1.0f, 1.0f}, {0.0f, 1.0f}, 1.0f},           // nothing to measure
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SpriteRenderer::SharpenScale(c.drawn, c.own), c.expected, 1e-4f)
            << c.drawn.x << "x" << c.drawn.y << " of " << c.own.x << "x" << c.own.y;
    }
}

TEST_F(TextureCacheTest, AnEnlargedSpriteDrawsFromTheLargerRaster) {
    World world;
    auto* sprite = world.CreateObject("Heart").AddComponent<SpriteRenderer>();
    sprite->SetSprite({"sprites/engine/solid_orange.svg"});
    // A copy, because the loaded sprite changes as soon as the size does.
    const Sprite own = sprite->loadedSprite();
    sprite->size = own.size * 2.0f;
    // The scale at which the sprite's own raster is loaded. With 100 pixels per unit, a sprite 1
    // unit wide and 100 authored pixels wide gives 1. Doubling the size lands exactly on a step,
    // so the larger raster is the one for twice this scale.
    const float density = device->textures().worldPixelsPerUnit() * own.size.x / own.pixelSize.x;
    EXPECT_EQ(sprite->loadedSprite().texture,
              device->textures().Load("sprites/engine/solid_orange.svg", density * 2.0f).id);
    EXPECT_EQ(sprite->loadedSprite().size, own.size) << "the sprite keeps its own size";
    sprite->size = own.size;
    EXPECT_EQ(sprite->loadedSprite().texture, own.texture)
        << "back to its size, back to its raster";
}

TEST(SvgSizeTest, ReadsDeclaredSizeOrViewBox) {
    struct Case {
        const char* text;
        std::optional<Vec2> size;
    };
    // Usable width and height win over the viewBox, of which only the last two numbers count. A
    // percentage is no size, so that case falls back to the viewBox. Numbers may carry a sign, an
    // exponent or px, and viewBox values may be split by spaces, commas, tabs or line breaks. The
    // stroke-width cases make sure that its ending is not taken for a width.
    const Case cases[] = {
        {R"(<svg xmlns="x" width="64" height="32">)", Vec2{64, 32}},
        {R"(<svg width='10px' height='20px' stroke-width="3">)", Vec2{10, 20}},
        {R"(<svg viewBox="0 0 300, 150">)", Vec2{300, 150}},
        {R"(<svg width="50%" height="50%" viewBox="0 0 8 9">)", Vec2{8, 9}},
        {"<svg viewBox=\"-1.5\n0\t12.5 7.25\">", Vec2{12.5f, 7.25f}},
        {R"(<svg width="+2.5e1" height="1e1px">)", Vec2{25, 10}},
        {R"(<?xml version="1.0"?><svg stroke-width="4">)", std::nullopt},
        {"not an image", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadSvgSize(c.text), c.size) << c.text;
    }
}

class SpriteRendererTest : public ::testing::Test {
protected:
    // Gives a renderer whose sprite is 1 x 1 world units with its pivot in the centre; the
    // expected numbers in the tests rest on that. The world owns the renderer.
    SpriteRenderer* Make() {
        SpriteRenderer* renderer = world.CreateObject("Box").AddComponent<SpriteRenderer>();
        renderer->SetSprite({"sprites/engine/solid_orange.svg"});
        return renderer;
    }
    World world;
    DrawList list;
};

TEST_F(SpriteRendererTest, BoundsFollowScaleRotationAndSizeOverride) {
    SpriteRenderer* renderer = Make();
    renderer->gameObject().SetPosition({2, 3});
    renderer->gameObject().SetLocalScale({2, 1});
    std::optional<Rect> bounds = renderer->WorldBounds();
    ASSERT_TRUE(bounds.has_value());
    // The box is 2 units wide around x = 2, so its left edge is at 1.
    EXPECT_NEAR(bounds->x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds->width, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds->height, 1.0f, 1e-5f);

    // A quarter turn swaps the width and height of the axis-aligned box.
    renderer->gameObject().SetRotation(90);
    bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds->width, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds->height, 2.0f, 1e-4f);

    renderer->gameObject().SetRotation(0);
    renderer->gameObject().SetLocalScale({1, 1});
    // Replaces the sprite's own size; rotation and scale were reset above so that nothing else
    // affects the box.
    renderer->size = {4, 0.5f};
    bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds->width, 4.0f, 1e-5f);
    EXPECT_NEAR(bounds->height, 0.5f, 1e-5f);
}

TEST_F(SpriteRendererTest, FlipMirrorsTextureAcrossThePivot) {
    SpriteRenderer* renderer = Make();
    renderer->flipX = true;
    renderer->Submit(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // The vertex that holds the texture's left edge (u = 0) now sits on the right.
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.x, 0.0f);
    // Without the flip this vertex would sit at -0.5, half a unit left of the pivot.
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 0.5f);
}

TEST_F(SpriteRendererTest, TiledModeRepeatsTheSpriteAndCutsTheLastTile) {
    SpriteRenderer* renderer = Make();
    renderer->drawMode = SpriteDrawMode::Tiled;
    // Tiles of 1 unit fill 2.5 units as two whole ones and a half one, each with four vertices of
    // its own in a single draw item.
    renderer->size = {2.5f, 1.0f};
    renderer->Submit(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.vertices().size(), 12u);  // three tiles
    float maxU = 0;
    for (const DrawVertex& vertex : list.vertices()) {
        maxU = std::max(maxU, vertex.uv.x);
        // Repeating is done with more quads, not by letting u run past the edge of the texture.
        EXPECT_LE(vertex.uv.x, 1.0f);
    }
    // Vertices 8 and 9 are the bottom corners of the third tile, which is cut at half its width.
    EXPECT_FLOAT_EQ(list.vertices()[8].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(list.vertices()[9].uv.x, 0.5f) << "the cut tile shows half the sprite";
}

TEST_F(SpriteRendererTest, SortingLayerAndOrderGoIntoTheDrawItem) {
    SpriteRenderer* renderer = Make();
    renderer->sortingLayerName = "Foreground";
    renderer->orderInLayer = -8;
    renderer->Submit(list);
    ASSERT_EQ(list.items().size(), 1u);
    // The layer name is turned into its sorting number, while the order is passed on as it is,
    // negative values included.
    EXPECT_EQ(list.items()[0].sortingLayer, 2);
    EXPECT_EQ(list.items()[0].orderInLayer, -8);
}

TEST_F(SpriteRendererTest, EmptySpriteDrawsNothingAndHasNoBounds) {
    // No sprite is ever set on this one.
    SpriteRenderer* renderer = world.CreateObject("Empty").AddComponent<SpriteRenderer>();
    renderer->Submit(list);
    EXPECT_TRUE(list.items().empty());
    EXPECT_FALSE(renderer->WorldBounds().has_value());
}

}  // namespace
}  // namespace eng
