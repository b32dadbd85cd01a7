/*
 * Checks that redrawing just the changed regions of a frame leaves the same pixels as drawing the
 * whole frame. FrameDamage::Between compares the draw lists of two frames and yields rectangles;
 * one headless device draws the old frame in full and then the new one inside those rectangles,
 * while a second device draws the new frame in full. Both results are saved, loaded again and
 * compared byte by byte. Order matters: the partial device must already hold the old frame, since
 * what lies outside the regions is kept from it. A separate test covers how rectangles merge.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "support/ScratchFolder.h"
#include "support/SdlSurface.h"

namespace eng {
namespace {

constexpr int kDamageOutputWidth = 270;
constexpr int kDamageOutputHeight = 480;
constexpr int kTextureSide = 16;

using tovarra::test::PatternTexture;
using tovarra::test::SurfaceFree;
using tovarra::test::SurfacePtr;

struct Quad {
    Vec2 low;
    Vec2 high;
    Color color = Color::White();
    bool textured = true;
    float turn = 0.0f;  // degrees
    DrawSpace space = DrawSpace::Screen;
};

// Corners run round the quad from low, and a turn rotates each about the centre. In the "turns"
// case, 120x160 turned 12 degrees about (360, 680), low goes from (300, 600) to about (317.9,
// 589.3), so the quad leaves its unturned box and the changed region has to follow.
void AddQuad(DrawList& list, TextureId texture, const Quad& quad) {
    DrawItem item;
    item.space = quad.space;
    item.texture = quad.textured ? texture : TextureId{};
    Vec2 corners[4] = {quad.low, {quad.high.x, quad.low.y}, quad.high, {quad.low.x, quad.high.y}};
    if (quad.turn != 0.0f) {
        Vec2 centre = (quad.low + quad.high) * 0.5f;
        float radians = quad.turn * kDegToRad;
        for (Vec2& corner : corners) {
            Vec2 offset = corner - centre;
            corner = centre + Vec2{offset.x * std::cos(radians) - offset.y * std::sin(radians),
                                   offset.x * std::sin(radians) + offset.y * std::cos(radians)};
        }
    }
    list.AddQuad(item, corners, quad.color);
}

struct Frame {
    DrawList world;
    DrawList screen;
};

// Scaled, turned, fading and flat quads over a background, with one that moves or recolours.
Frame Build(TextureId texture, const Quad& changing) {
    Frame frame;
    // Opaque and as large as the reference canvas, so a redrawn region starts from a solid colour
    // instead of blending with pixels of the old frame.
    AddQuad(frame.screen, texture, {{0, 0}, {1080, 1920}, {0.3f, 0.4f, 0.6f, 1}, false});
    AddQuad(frame.world, texture,
            {{-2.5f, -3.0f}, {2.0f, 1.5f}, Color::White(), true, 0.0f, DrawSpace::World});
    AddQuad(frame.world, texture,
            {{-1.0f, 0.5f}, {1.5f, 3.5f}, {1, 0.6f, 0.4f, 0.7f}, true, 25.0f, DrawSpace::World});
    AddQuad(frame.screen, texture, {{120, 300}, {860, 1040}, {0.8f, 1, 0.7f, 0.6f}});
    // The sprite cases lie over the translucent quad added just before, so redrawing their region
    // also means redrawing part of an unchanged neighbour.
    AddQuad(frame.screen, texture, changing);
    AddQuad(frame.screen, texture, {{500, 900}, {700, 1700}, {0.2f, 0.9f, 0.3f, 0.5f}, false});
    return frame;
}

class ChangedRegionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = kDamageOutputWidth;
        settings.headlessHeight = kDamageOutputHeight;
        partial = SdlRenderDevice::Create(settings);
        whole = SdlRenderDevice::Create(settings);
        // A skip here keeps the test body from running, so tests use both devices without checking
        // them; TearDown still runs.
        if (partial == nullptr || whole == nullptr) {
            GTEST_SKIP() << "no SDL video for an offscreen surface";
        }
        SurfacePtr pattern = PatternTexture(kTextureSide, 40);
        // Each device gets its own copy of the pattern, and a frame must be built with the id from
        // the device that draws it.
        partialTexture = partial->CreateTexture(*pattern);
        wholeTexture = whole->CreateTexture(*pattern);
        view.orthographicSize = 5.0f;
        view.position = {0.3f, -0.2f};
    }
    void TearDown() override { Screen::ResetToReference(); }

    void Draw(SdlRenderDevice& device, const Frame& frame) {
        device.Submit(frame.world, view);
        CameraView canvas;
        canvas.clearBackground = false;
        device.Submit(frame.screen, canvas);
        device.Present();
    }

    SurfacePtr Shot(SdlRenderDevice& device, const std::string& name) {
        std::string path = (scratch / (name + ".png")).string();
        if (!device.Screenshot(path)) {
            return nullptr;
        }
        SurfacePtr loaded(IMG_Load(path.c_str()));
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    // Counts pixels where any of the four bytes differ. Both surfaces must be RGBA32, as Shot
    // returns them, and b at least as large as a, whose size sets the loops. Rows are stepped by
    // pitch because a surface may pad them.
    static int DifferentPixels(SDL_Surface& a, SDL_Surface& b) {
        int count = 0;
        for (int y = 0; y < a.h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
            const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
            for (int x = 0; x < a.w; ++x) {
                count += std::equal(rowA + x * 4, rowA + x * 4 + 4, rowB + x * 4) ? 0 : 1;
            }
        }
        return count;
    }

    Letterbox box() const { return Letterbox::Fit(kDamageOutputWidth, kDamageOutputHeight); }

    test_support::ScratchFolder scratch{"changed-regions"};
    std::unique_ptr<SdlRenderDevice> partial;
    std::unique_ptr<SdlRenderDevice> whole;
    TextureId partialTexture;
    TextureId wholeTexture;
    CameraView view;
};

TEST_F(ChangedRegionsTest, RedrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    struct Case {
        std::string name;
        Quad before;
        Quad after;
    };
    const Quad sprite{{300, 600}, {420, 760}};
    // The canvas is scaled by 270 / 1080 = 0.25, so the moved sprite's left edge falls at 82.825
    // pixels and the regions have to take in partly covered pixels.
    const Case cases[] = {
        {"moves_across_edges", sprite, {{331.3f, 612.7f}, {451.3f, 772.7f}}},
        {"recoloured", sprite, {{300, 600}, {420, 760}, {1, 0.5f, 0.5f, 0.8f}}},
        {"turns", sprite, {{300, 600}, {420, 760}, Color::White(), true, 12.0f}},
        {"grows_past_the_canvas", sprite, {{-40, 1800}, {180, 2010}}},
        {"flat_and_fading",
         {{100, 100}, {300, 200}, {1, 1, 0, 0.4f}, false},
         {{110, 104}, {310, 204}, {1, 1, 0, 0.4f}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame before = Build(partialTexture, c.before);
        const Frame after = Build(partialTexture, c.after);
        std::optional<std::vector<Rect>> regions = FrameDamage::Between(
            before.world, after.world, before.screen, after.screen, {view}, box());
        ASSERT_TRUE(regions.has_value());
        ASSERT_FALSE(regions->empty());
        float area = 0.0f;
        for (const Rect& region : *regions) {
            area += region.width * region.height;
        }
        // The limit is half of 270 * 480, or 64800 pixels. Without it, regions that covered the
        // whole frame would pass, as their pixels match too.
        EXPECT_LT(area, 0.5f * kDamageOutputWidth * kDamageOutputHeight)
            << "a real part of the frame";

        partial->BeginFrame();
        Draw(*partial, before);
        partial->BeginFrameIn(*regions);
        Draw(*partial, after);
        whole->BeginFrame();
        Draw(*whole, Build(wholeTexture, c.after));
        SurfacePtr redrawn = Shot(*partial, c.name + "_partial");
        SurfacePtr drawn = Shot(*whole, c.name + "_whole");
        ASSERT_NE(redrawn, nullptr);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(DifferentPixels(*redrawn, *drawn), 0);
    }
}

TEST_F(ChangedRegionsTest, ListsOfAnotherShapeAreDrawnWhole) {
    const Frame before = Build(partialTexture, {{300, 600}, {420, 760}});
    Frame after = Build(partialTexture, {{300, 600}, {420, 760}});
    // Equal lists give an empty vector, meaning nothing to redraw. The extra quad below gives no
    // value at all, so a caller must not treat the two results alike.
    EXPECT_EQ(
        FrameDamage::Between(before.world, after.world, before.screen, after.screen, {view}, box()),
        std::vector<Rect>{});
    AddQuad(after.screen, partialTexture, {{0, 0}, {10, 10}});
    EXPECT_FALSE(
        FrameDamage::Between(before.world, after.world, before.screen, after.screen, {view}, box())
            .has_value());
}

TEST(FrameDamageMerge, OverlappingRectanglesJoinAndTooManyBecomeOne) {
    // The first and third overlap between 8 and 10 and join into 0 to 18 on both axes, although a
    // separate rectangle stands between them in the list.
    std::vector<Rect> overlapping{{0, 0, 10, 10}, {30, 30, 5, 5}, {8, 8, 10, 10}};
    FrameDamage::Merge(overlapping);
    EXPECT_EQ(overlapping, (std::vector<Rect>{{0, 0, 18, 18}, {30, 30, 5, 5}}));

    std::vector<Rect> scattered;
    // Five wide at steps of 20, no two touch; the count alone, one above the limit, forces the
    // join. The union ends at the last start, kMaxRegions * 20, plus 5.
    for (int i = 0; i < static_cast<int>(FrameDamage::kMaxRegions) + 1; ++i) {
        scattered.push_back({static_cast<float>(i * 20), 0, 5, 5});
    }
    FrameDamage::Merge(scattered);
    ASSERT_EQ(scattered.size(), 1u);
    EXPECT_EQ(scattered.front(), (Rect{0, 0, FrameDamage::kMaxRegions * 20.0f + 5, 5}));
}

}  // namespace
}  // namespace eng
