/*
 * Renders two skeleton heroes for one frame on a headless SDL device, saves a screenshot and
 * checks the colour of a few pixels. The sample points are given in world units and projected
 * through the camera and the letterbox. Systems, camera and heroes must all be in place before the
 * frame is stepped, and the screenshot comes after it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>

#include "engine/World.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "support/SdlSurface.h"

namespace eng {
namespace {

using tovarra::test::SurfaceFree;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Pixel {
    int r, g, b;
};

// Converting to RGBA32 fixes the byte order as R, G, B, A on any platform. Rows may be padded,
// hence pitch instead of width * 4. The caller must keep x and y inside the surface.
Pixel PixelAt(SDL_Surface* surface, int x, int y) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {bytes[0], bytes[1], bytes[2]};
}

// Two heroes drawn by the real device: the parts must land upright, in their skin colours.
TEST(HeroRenderTest, HeroesDrawUprightInTheirSkinColours) {
    constexpr float kHeroX = 0.42f;
    SdlDeviceSettings settings;
    settings.headless = true;
    auto device = SdlRenderDevice::Create(settings);
    if (device == nullptr) {
        GTEST_SKIP() << "no SDL video";
    }
    // Taken before the move below, which leaves device null; the render system then keeps the
    // object alive.
    SdlRenderDevice& output = *device;
    World world;
    world.AddSystem(std::make_unique<AnimationSystem>());
    world.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.SetPosition({0.0f, 0.5f});
    Camera* camera = cameraObject.AddComponent<Camera>();
    camera->orthographicSize = 1.5f;
    camera->backgroundColor = Color::White();
    for (auto [name, skin, x] :
         {std::tuple{"Blue", "blue", -kHeroX}, std::tuple{"Red", "red", kHeroX}}) {
        GameObject& hero = world.CreateObject(name);
        hero.SetPosition({x, 0.0f});
        auto* anim = hero.AddComponent<SkeletonAnimation>();
        anim->skeletonData.path = "skeletons/hero/hero.json";
        anim->initialSkin = skin;
        anim->initialAnimation = "idle1";
    }
    world.StepFrames(1);
    std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "heroes.png";
    ASSERT_TRUE(output.Screenshot(shot.string()));
    SurfacePtr image(IMG_Load(shot.string().c_str()));
    ASSERT_NE(image, nullptr);
    auto at = [&](Vec2 world) {
        Vec2 output = Screen::letterbox().ScreenToOutput(camera->WorldToScreenPoint(world));
        int px = std::clamp(static_cast<int>(output.x), 0, image->w - 1);
        // Output y grows upwards but image rows run downwards: with a height of 600, y = 0 is row
        // 599. Clamping keeps PixelAt in bounds.
        int py = std::clamp(image->h - 1 - static_cast<int>(output.y), 0, image->h - 1);
        return PixelAt(image.get(), px, py);
    };
    // The head is the big round part, well above the feet; the cheek-free left side of it shows
    // the skin colour.
    Pixel blueHead = at({-kHeroX - 0.15f, 0.78f});
    Pixel redHead = at({kHeroX - 0.15f, 0.78f});
    EXPECT_GT(blueHead.b, blueHead.r + 60) << "blue hero's head";
    EXPECT_GT(redHead.r, redHead.b + 60) << "red hero's head";
    Pixel aboveHead = at({-kHeroX, 1.15f});
    // Pure white sums to 765, so 700 leaves a little slack.
    EXPECT_GT(aboveHead.r + aboveHead.g + aboveHead.b, 700) << "nothing above the head";
    Pixel belly = at({-kHeroX + 0.01f, 0.31f});
    // The blue head check allows red up to 194 at most, so a value above 200 can't be that skin
    // colour.
    EXPECT_GT(belly.r, 200) << "cream belly in front of the body";
    EXPECT_GT(belly.g, 180);
}

}  // namespace
}  // namespace eng
