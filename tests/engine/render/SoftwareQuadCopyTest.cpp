/*
 * Compares two ways the software renderer can draw the same textured quads: copying upright ones
 * and filling triangles. Each scene is turned into a draw list, submitted to a device, saved as a
 * screenshot and loaded back as RGBA bytes, which are then compared channel by channel. Filled
 * triangles serve as the reference picture. The copying device also draws scenes twice and draws
 * again after a texture update, because it may reuse copies from earlier frames.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "support/ScratchFolder.h"
#include "support/SdlSurface.h"

namespace eng {
namespace {

// A quarter of the canvas reference size, so reference pixels land on whole output pixels.
constexpr int kOutputWidth = 270;
constexpr int kOutputHeight = 480;
constexpr int kCopyTextureSide = 16;
// SDL's fast 1:1 blend divides by 256 where the triangle fill divides by 255.
constexpr int kBlendRoundingTolerance = 8;

using tovarra::test::PatternTexture;
using tovarra::test::SurfaceFree;
using tovarra::test::SurfacePtr;

// Scenes fill this by position, so the order of the fields matters; those left out keep the
// defaults, an untinted, alpha-blended, textured quad with no clip.
struct Draw {
    std::vector<Vec2> corners;  // bottom-left, bottom-right, top-right, top-left
    // A negative width or height mirrors the texture: {1, 0, -1, 1} runs u from 1 back to 0.
    Rect uv{0, 0, 1, 1};
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;
    bool textured = true;
    Rect clip{};  // reference pixels; none when empty
};

// Coordinates are canvas reference pixels with y pointing up, and the corners come out in the
// order Draw expects.
std::vector<Vec2> Square(Vec2 bottomLeft, Vec2 topRight) {
    return {bottomLeft, {topRight.x, bottomLeft.y}, topRight, {bottomLeft.x, topRight.y}};
}

// Rotates counter-clockwise about the midpoint of two opposite corners. The centre is worked out
// before the loop because the loop overwrites the corners. Turning the square from (300, 300) to
// (700, 700) by 30 degrees moves its first corner to about (426.8, 226.8).
std::vector<Vec2> Turned(std::vector<Vec2> corners, float degrees) {
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    float radians = degrees * kDegToRad;
    for (Vec2& corner : corners) {
        Vec2 offset = corner - centre;
        corner = centre + Vec2{offset.x * std::cos(radians) - offset.y * std::sin(radians),
                               offset.x * std::sin(radians) + offset.y * std::cos(radians)};
    }
    return corners;
}

// One headless device that copies upright quads and one that fills every triangle, drawing the
// same canvas items over the same uneven background.
class SoftwareQuadCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        copying = MakeDevice(true);
        filling = MakeDevice(false);
        // A skip in SetUp also keeps the test body from running, so the tests need no null checks
        // on the devices.
        if (copying == nullptr || filling == nullptr) {
            GTEST_SKIP() << "no SDL video for an offscreen surface";
        }
        // Both textures come from the same surface, so a difference between the pictures comes
        // from the drawing and not from the source. Each id is used only with the device that
        // returned it.
        SurfacePtr pattern = PatternTexture(kCopyTextureSide, 40);
        copyingTexture = copying->CreateTexture(*pattern);
        fillingTexture = filling->CreateTexture(*pattern);
        ASSERT_TRUE(copyingTexture);
        ASSERT_TRUE(fillingTexture);
    }
    void TearDown() override { Screen::ResetToReference(); }

    // The two devices differ only in blitUprightQuads; size and headless mode must stay equal for
    // their screenshots to be comparable.
    static std::unique_ptr<SdlRenderDevice> MakeDevice(bool blitUprightQuads) {
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = kOutputWidth;
        settings.headlessHeight = kOutputHeight;
        settings.blitUprightQuads = blitUprightQuads;
        return SdlRenderDevice::Create(settings);
    }

    // Draws the background and then the given items in one frame, and returns the picture read
    // back from disk. The texture must belong to the device, each draw needs at least four
    // corners, and the name becomes the file name. Returns null when the screenshot or the loading
    // fails, so callers assert on the result before using it.
    SurfacePtr Frame(SdlRenderDevice& device, TextureId texture, const std::vector<Draw>& draws,
                     const std::string& name) {
        DrawList list;
        DrawItem key;
        key.space = DrawSpace::Screen;
        // Corners in four colours give a background no copy can match by luck.
        Vec2 everywhere[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
        const DrawVertex background[4] = {{everywhere[0], {0, 0}, {0.1f, 0.2f, 0.6f, 1}},
                                          {everywhere[1], {0, 0}, {0.8f, 0.2f, 0.1f, 1}},
                                          {everywhere[2], {0, 0}, {0.2f, 0.7f, 0.3f, 1}},
                                          {everywhere[3], {0, 0}, {0.9f, 0.9f, 0.2f, 1}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const uint32_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(key, background, quadIndices);
        for (const Draw& draw : draws) {
            DrawItem item = key;
            item.texture = draw.textured ? texture : TextureId{};
            item.blend = draw.blend;
            item.clip = draw.clip;
            Vec2 corners[4] = {draw.corners[0], draw.corners[1], draw.corners[2], draw.corners[3]};
            list.AddQuad(item, corners, draw.color, draw.uv);
        }
        CameraView canvas;
        // The gradient covers the whole 1080 x 1920 canvas, so no clear is asked for.
        canvas.clearBackground = false;
        device.BeginFrame();
        device.Submit(list, canvas);
        device.Present();
        std::string path = (scratch / (name + ".png")).string();
        if (!device.Screenshot(path)) {
            return nullptr;
        }
        SurfacePtr loaded(IMG_Load(path.c_str()));
        if (loaded == nullptr) {
            return nullptr;
        }
        // The comparisons below step through four bytes per pixel in R, G, B, A order, whatever
        // format the file was loaded in.
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    // The largest difference of any channel at any pixel.
    static int LargestDifference(SDL_Surface& a, SDL_Surface& b) {
        // Both surfaces must be RGBA32 and of equal size, since the loops follow the first one's
        // width and height. Rows are reached through the pitch because they can be padded beyond w
        // * 4 bytes.
        int largest = 0;
        for (int y = 0; y < a.h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
            const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
            for (int i = 0; i < a.w * 4; ++i) {
                largest = std::max(largest, std::abs(rowA[i] - rowB[i]));
            }
        }
        return largest;
    }

    // Counts y from the top row down, unlike the canvas coordinates; x and y must lie inside the
    // surface.
    static SDL_Color PixelAt(SDL_Surface& surface, int x, int y) {
        const auto* texel = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
        return {texel[0], texel[1], texel[2], texel[3]};
    }

    test_support::ScratchFolder scratch{"quad-copy"};
    std::unique_ptr<SdlRenderDevice> copying;
    std::unique_ptr<SdlRenderDevice> filling;
    TextureId copyingTexture;
    TextureId fillingTexture;
};

struct Scene {
    std::string name;
    std::vector<Draw> draws;
};

TEST_F(SoftwareQuadCopyTest, CopiedQuadsLookLikeFilledTriangles) {
    // Divide by four to get output pixels: "shrunk" squeezes the 16 x 16 texture into 10 x 6, and
    // "fractional_corners" starts at (25.7, 24.4), between pixels.
    const std::vector<Scene> scenes = {
        {"plain_scaled_up", {{Square({100, 100}, {500, 500})}}},
        {"shrunk", {{Square({100, 100}, {140, 124})}}},
        {"tinted_half_transparent",
         {{Square({100, 300}, {740, 940}), {0, 0, 1, 1}, {1.0f, 0.5f, 0.25f, 0.5f}}}},
        {"texture_mirrored_across", {{Square({100, 100}, {500, 500}), {1, 0, -1, 1}}}},
        {"texture_mirrored_up_and_down",
         {{Square({100, 100}, {500, 500}), {0, 1, 1, -1}, {0.6f, 1.0f, 0.8f, 0.75f}}}},
        {"opaque_atlas_cell", {{Square({200, 200}, {520, 840}), {0, 0, 0.5f, 1}}}},
        {"fading_atlas_cell", {{Square({200, 200}, {520, 840}), {0.5f, 0.25f, 0.5f, 0.5f}}}},
        {"fractional_corners", {{Square({102.8f, 97.6f}, {334.4f, 401.2f})}}},
        {"corners_mirrored_like_a_flipped_sprite",
         {{{{500, 100}, {100, 100}, {100, 500}, {500, 500}}}}},
        {"turned_30_degrees", {{Turned(Square({300, 300}, {700, 700}), 30)}}},
        {"additive",
         {{Square({100, 100}, {500, 500}), {0, 0, 1, 1}, {1, 1, 1, 0.7f}, BlendMode::Additive}}},
        {"clipped_by_a_mask",
         {{Square({100, 100}, {500, 500}),
           {0, 0, 1, 1},
           {1, 0.8f, 0.6f, 0.9f},
           BlendMode::Alpha,
           true,
           {150, 230, 210, 190}}}},
        {"untextured_translucent",
         {{Square({100, 100}, {500, 500}),
           {0, 0, 1, 1},
           {0.2f, 0.8f, 0.4f, 0.6f},
           BlendMode::Alpha,
           false}}},
        // One texture copied plainly, then blended and tinted, then filled turned: each draw
        // must set its own state rather than inherit the last one's.
        {"one_texture_three_ways",
         {{Square({100, 100}, {400, 400}), {0, 0, 0.5f, 1}},
          {Square({300, 300}, {700, 700}), {0.25f, 0, 0.75f, 1}, {0.3f, 1.0f, 0.5f, 0.8f}},
          {Turned(Square({500, 900}, {900, 1300}), 15)}}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        SurfacePtr expected = Frame(*filling, fillingTexture, scene.draws, scene.name + "_filled");
        SurfacePtr first = Frame(*copying, copyingTexture, scene.draws, scene.name + "_copied");
        // The second frame draws from copies kept since the first.
        SurfacePtr again = Frame(*copying, copyingTexture, scene.draws, scene.name + "_again");
        ASSERT_TRUE(expected && first && again);
        EXPECT_LE(LargestDifference(*expected, *first), kBlendRoundingTolerance);
        EXPECT_LE(LargestDifference(*expected, *again), kBlendRoundingTolerance);
        // The copying device has presented two frames for this scene and the filling one a single
        // frame, so the counts agree only if they cover the last frame and count a copied quad as
        // its two triangles.
        EXPECT_EQ(copying->trianglesDrawn(), filling->trianglesDrawn());
    }
}

TEST_F(SoftwareQuadCopyTest, TurnedSpriteStillTurns) {
    std::vector<Draw> upright = {{Square({300, 300}, {700, 700})}};
    std::vector<Draw> turned = {{Turned(Square({300, 300}, {700, 700}), 30)}};
    SurfacePtr uprightShot = Frame(*copying, copyingTexture, upright, "upright");
    SurfacePtr turnedShot = Frame(*copying, copyingTexture, turned, "turned");
    SurfacePtr backgroundShot = Frame(*copying, copyingTexture, {}, "background");
    ASSERT_TRUE(uprightShot && turnedShot && backgroundShot);
    // Just inside the upright square's bottom-left corner (opaque texels), which the turned one
    // leaves uncovered.
    int x = 300 / 4 + 2;
    // Screenshot rows run downwards, so the square's bottom edge at reference y 300 lies at 480 -
    // 75 = 405. This gives row 402 and column 77, about reference (310, 310); at that x the turned
    // square begins only near y 429.
    int y = kOutputHeight - 300 / 4 - 3;
    SDL_Color corner = PixelAt(*uprightShot, x, y);
    SDL_Color background = PixelAt(*backgroundShot, x, y);
    SDL_Color turnedCorner = PixelAt(*turnedShot, x, y);
    // Shows that the upright square really covers this pixel; otherwise the equality below would
    // prove nothing about turning.
    EXPECT_GT(std::abs(corner.r - background.r) + std::abs(corner.g - background.g) +
                  std::abs(corner.b - background.b),
              40);
    // Exact equality is fair here, as both shots come from the same device and nothing is blended
    // over this pixel.
    EXPECT_EQ(turnedCorner.r, background.r);
    EXPECT_EQ(turnedCorner.g, background.g);
    EXPECT_EQ(turnedCorner.b, background.b);
}

TEST_F(SoftwareQuadCopyTest, ChangedTextureIsNotDrawnFromAnOldCopy) {
    std::vector<Draw> tinted = {
        {Square({100, 100}, {500, 500}), {0, 0, 0.5f, 1}, {0.5f, 1.0f, 1.0f, 1.0f}}};
    // This frame has to come before the update, so that a copy made from the old pixels has a
    // chance to exist.
    SurfacePtr before = Frame(*copying, copyingTexture, tinted, "before");
    SurfacePtr changed = PatternTexture(kCopyTextureSide, 220);
    ASSERT_TRUE(copying->UpdateTexture(copyingTexture, *changed));
    // The reference device needs the same new pixels, or the expected picture would show the old
    // pattern.
    ASSERT_TRUE(filling->UpdateTexture(fillingTexture, *changed));
    SurfacePtr after = Frame(*copying, copyingTexture, tinted, "after");
    SurfacePtr expected = Frame(*filling, fillingTexture, tinted, "expected");
    ASSERT_TRUE(before && after && expected);
    // The two patterns must differ plainly, or a stale copy could pass the comparison that
    // follows.
    EXPECT_GT(LargestDifference(*before, *after), 100);
    EXPECT_LE(LargestDifference(*expected, *after), kBlendRoundingTolerance);
}

}  // namespace
}  // namespace eng
