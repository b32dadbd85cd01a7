/*
 * Runs the SDL render device with a real window object under SDL's dummy driver. One test draws a
 * quad over the whole reference canvas, presents it, saves a screenshot and checks pixels in the
 * game area and in the bars beside it. The other checks that the window keeps track of its
 * fullscreen state. The driver hint has to be in place before a device is created, because SDL
 * reads it when video starts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"

namespace eng {
namespace {

// SDL's dummy video driver makes windows without a display, so the windowed path (window,
// renderer fallback, frame target, read-back) runs anywhere.
class WindowedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    void TearDown() override { Screen::ResetToReference(); }
};

TEST_F(WindowedDeviceTest, DrawsIntoTheWindowAndReadsTheFrameBack) {
    SdlDeviceSettings settings;
    settings.window.width = 200;
    settings.window.height = 300;
    settings.barColor = {0, 1, 0, 1};
    auto device = SdlRenderDevice::Create(settings);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->headless());
    EXPECT_EQ(device->outputWidth(), 200);
    EXPECT_EQ(device->outputHeight(), 300);

    DrawList list;
    DrawItem key;
    key.space = DrawSpace::Screen;
    // Screen-space corners are in reference units, 1080 x 1920, not in window pixels, so this quad
    // fills the game area at any window size.
    const Vec2 corners[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
    list.AddQuad(key, corners, {1, 0, 0, 1});
    device->BeginFrame();
    CameraView canvas;
    canvas.clearBackground = false;
    device->Submit(list, canvas);
    device->Present();

    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "render_window.png";
    ASSERT_TRUE(device->Screenshot(path.string()));
    // The deleter is part of the pointer type, so the surface is freed even when an assertion
    // leaves the test early.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(path.string().c_str()),
                                                                   &SDL_FreeSurface);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 200);
    EXPECT_EQ(image->h, 300);
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any byte order, which
    // lets the pixel lambda index them directly.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, which is in bytes and may exceed width times 4 because of
        // padding.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // 300 high gives a 169-pixel-wide game area; the bars on both sides keep the bar colour.
    EXPECT_EQ(pixel(100, 150), (std::array<int, 3>{255, 0, 0}));
    // The bars share 200 - 169 = 31 pixels, about 15 on each side, so x = 5 and x = 195 fall well
    // inside them.
    EXPECT_EQ(pixel(5, 150), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixel(195, 150), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(WindowedDeviceTest, FullscreenToggleIsRemembered) {
    SdlDeviceSettings settings;
    settings.window.width = 120;
    settings.window.height = 200;
    auto device = SdlRenderDevice::Create(settings);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->window(), nullptr);
    EXPECT_FALSE(device->window()->fullscreen());
    device->window()->ToggleFullscreen();
    EXPECT_TRUE(device->window()->fullscreen());
    device->window()->ToggleFullscreen();
    EXPECT_FALSE(device->window()->fullscreen());
}

}  // namespace
}  // namespace eng
