/*
 * Renders frames to an offscreen surface and compares single pixels in the bars and in the game
 * area. Frame runs the device through BeginFrame, one Submit per camera and Present, saves a
 * screenshot and loads it back as a surface that ExpectColour can read. The device lives through a
 * whole test, so what one frame leaves behind can affect the next, and the tests depend on that.
 * Screen state is static and is put back after each test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "support/ScratchFolder.h"
#include "support/SdlSurface.h"

namespace eng {
namespace {

// Wider than the game area, so bars stand left and right of it.
constexpr int kOutputWidth = 400;
// In the 1080x1920 reference shape a height of 200 gives a game area about 112 wide, leaving bars
// of about 144 on each side. The probes at x 2 and 397 therefore lie well inside the bars.
constexpr int kOutputHeight = 200;
constexpr Color kBar{0, 1, 0, 1};
// Bar, sky and the wide view's red use only channel values 0 and 1, so they convert exactly to 0
// and 255 and cannot be confused.
constexpr Color kSky{0, 0, 1, 1};

using tovarra::test::SurfaceFree;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Bars are cleared only when they may have changed; these frames check they still show the bar
// colour, and the game area never shows the frame before, whatever the frames in between did.
class BarClearingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = kOutputWidth;
        settings.headlessHeight = kOutputHeight;
        settings.barColor = kBar;
        device = SdlRenderDevice::Create(settings);
        // Skipping in SetUp keeps the test body from running with a null device.
        if (device == nullptr) {
            GTEST_SKIP() << "no SDL video for an offscreen surface";
        }
    }
    void TearDown() override { Screen::ResetToReference(); }

    // One frame: a camera per view, in order; no views draws nothing over the cleared frame.
    SurfacePtr Frame(std::initializer_list<CameraView> views, const std::string& name) {
        device->BeginFrame();
        // An empty draw list leaves only the view's background to paint.
        DrawList nothing;
        for (const CameraView& view : views) {
            device->Submit(nothing, view);
        }
        device->Present();
        std::string path = (scratch / (name + ".png")).string();
        // Failure gives a null surface, so callers must check the result before reading pixels.
        if (!device->Screenshot(path)) {
            return nullptr;
        }
        SurfacePtr loaded(IMG_Load(path.c_str()));
        // The conversion fixes the byte order as red, green, blue, alpha, which ExpectColour
        // relies on whatever format the loaded image has.
        return loaded == nullptr
                   ? nullptr
                   : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    static void ExpectColour(SDL_Surface& shot, int x, int y, Color expected, const char* where) {
        // Rows are pitch bytes apart, which can be more than width * 4. Alpha is not compared.
        const auto* texel = static_cast<const Uint8*>(shot.pixels) + y * shot.pitch + x * 4;
        EXPECT_EQ(texel[0], static_cast<Uint8>(expected.r * 255)) << where;
        EXPECT_EQ(texel[1], static_cast<Uint8>(expected.g * 255)) << where;
        EXPECT_EQ(texel[2], static_cast<Uint8>(expected.b * 255)) << where;
    }

    static CameraView Sky() {
        CameraView view;
        view.background = kSky;
        return view;
    }

    test_support::ScratchFolder scratch{"bars"};
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(BarClearingTest, BarsStayClearFrameAfterFrame) {
    // Several frames in a row, because a bar that is cleared only once could still go wrong in a
    // later frame.
    for (int frame = 0; frame < 3; ++frame) {
        SurfacePtr shot = Frame({Sky()}, "sky" + std::to_string(frame));
        ASSERT_NE(shot, nullptr);
        ExpectColour(*shot, 2, kOutputHeight / 2, kBar, "left bar");
        ExpectColour(*shot, kOutputWidth - 3, kOutputHeight / 2, kBar, "right bar");
        ExpectColour(*shot, kOutputWidth / 2, kOutputHeight / 2, kSky, "game area");
    }
}

TEST_F(BarClearingTest, AViewportPastTheGameAreaIsClearedFromTheBarsNextFrame) {
    CameraView wide = Sky();
    wide.background = {1, 0, 0, 1};
    // In fractions of the game area this runs from -2 to 3 widths: about 144 - 225 = -81 to 144 +
    // 338 = 482 pixels, which covers the whole output.
    wide.viewport = {-2, 0, 5, 1};
    SurfacePtr spilled = Frame({Sky(), wide}, "spilled");
    ASSERT_NE(spilled, nullptr);
    // Confirms that the red really reached the bar; otherwise the check on the next frame would
    // prove nothing.
    ExpectColour(*spilled, 2, kOutputHeight / 2, wide.background, "bar painted by the wide view");
    SurfacePtr after = Frame({Sky()}, "after");
    ASSERT_NE(after, nullptr);
    ExpectColour(*after, 2, kOutputHeight / 2, kBar, "left bar");
    ExpectColour(*after, kOutputWidth - 3, kOutputHeight / 2, kBar, "right bar");
}

TEST_F(BarClearingTest, AFrameWithoutCamerasShowsTheBarColourInTheGameArea) {
    // Fills the game area with sky first, so a leftover from this frame would show up as blue in
    // the empty one.
    ASSERT_NE(Frame({Sky()}, "sky"), nullptr);
    SurfacePtr empty = Frame({}, "empty");
    ASSERT_NE(empty, nullptr);
    ExpectColour(*empty, kOutputWidth / 2, kOutputHeight / 2, kBar, "game area");
}

}  // namespace
}  // namespace eng
