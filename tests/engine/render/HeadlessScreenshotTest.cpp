#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

struct Pixel {
    int r, g, b;
};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

Pixel PixelAt(SDL_Surface* surface, int x, int y) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {bytes[0], bytes[1], bytes[2]};
}

void ExpectNear(Pixel actual, Pixel expected, const char* where) {
    constexpr int kTolerance = 3;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

class HeadlessScreenshotTest : public ::testing::Test {
protected:
    std::filesystem::path Shot(const char* name) {
        return std::filesystem::path(::testing::TempDir()) / name;
    }

    // A world with one camera (dark blue background) and an orange sprite of 1x1 unit at the
    // origin, rendered headless at the given output size.
    SdlRenderDevice* Build(int width, int height) {
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = width;
        settings.headlessHeight = height;
        auto device = SdlRenderDevice::Create(settings);
        if (device == nullptr) {
            return nullptr;
        }
        SdlRenderDevice* raw = device.get();
        world.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        Camera* camera = cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 2.0f;
        camera->backgroundColor = {0.0f, 0.0f, 0.4f, 1.0f};
        GameObject& spriteObject = world.CreateObject("Orange");
        sprite = spriteObject.AddComponent<SpriteRenderer>();
        sprite->SetSprite({"sprites/engine/solid_orange.svg"});
        return raw;
    }

    World world;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(HeadlessScreenshotTest, WritesPngOfOutputSizeWithSpriteAtCentre) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    world.StepFrames(1);
    std::filesystem::path path = Shot("render_centre.png");
    ASSERT_TRUE(device->Screenshot(path.string()));

    SurfacePtr image(IMG_Load(path.string().c_str()));
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 270);
    EXPECT_EQ(image->h, 480);
    ExpectNear(PixelAt(image.get(), 135, 240), {255, 128, 0}, "centre");
    // The view is 4 units tall, so the 1-unit sprite covers an eighth of the height either way.
    ExpectNear(PixelAt(image.get(), 135, 240 - 50), {255, 128, 0}, "inside above centre");
    ExpectNear(PixelAt(image.get(), 135, 240 - 70), {0, 0, 102}, "outside above");
    ExpectNear(PixelAt(image.get(), 5, 5), {0, 0, 102}, "corner");
}

TEST_F(HeadlessScreenshotTest, WideOutputShowsBarsBesideTheGameArea) {
    SdlRenderDevice* device = Build(480, 240);
    ASSERT_NE(device, nullptr);
    world.StepFrames(1);
    std::filesystem::path path = Shot("render_bars.png");
    ASSERT_TRUE(device->Screenshot(path.string()));

    SurfacePtr image(IMG_Load(path.string().c_str()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 480);
    EXPECT_EQ(image->h, 240);
    // 240 pixels high gives a game area 135 wide in the middle.
    ExpectNear(PixelAt(image.get(), 10, 120), {0, 0, 0}, "left bar");
    ExpectNear(PixelAt(image.get(), 470, 120), {0, 0, 0}, "right bar");
    ExpectNear(PixelAt(image.get(), 240 - 60, 120 + 100), {0, 0, 102}, "game area");
    ExpectNear(PixelAt(image.get(), 240, 120), {255, 128, 0}, "sprite");
}

TEST_F(HeadlessScreenshotTest, MissingSpriteDrawsMagentaAndNamesTheObject) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    Log::ClearCaptured();
    sprite->SetSprite({"sprites/engine/no_such_sprite.svg"});
    world.StepFrames(1);
    EXPECT_TRUE(Log::Contains("Orange"));
    EXPECT_TRUE(Log::Contains("no_such_sprite.svg"));
    std::filesystem::path path = Shot("render_missing.png");
    ASSERT_TRUE(device->Screenshot(path.string()));
    SurfacePtr image(IMG_Load(path.string().c_str()));
    ASSERT_NE(image, nullptr);
    ExpectNear(PixelAt(image.get(), 135, 240), {255, 0, 255}, "placeholder");
}

}  // namespace
}  // namespace eng
