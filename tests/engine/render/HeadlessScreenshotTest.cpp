/*
 * Renders small worlds on a headless SDL device, saves the result as PNG, loads it again and
 * checks chosen pixels. Build puts a camera and an orange sprite into the fixture's world and
 * hands the device to a RenderSystem there; tests then change components, step the world and take
 * the screenshot. A change to a component shows up only once a frame has been drawn after it,
 * which is why Capture steps a frame first. Expected positions follow from the camera's height: 4
 * units over 480 pixels give 120 pixels per unit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "support/SdlSurface.h"

namespace eng {
namespace {

struct Pixel {
    int r, g, b;
};

using tovarra::test::SurfaceFree;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Converting to RGBA32 fixes the byte order as r, g, b, a whatever format the PNG was loaded in.
// Row 0 is the top of the image, so a point higher in the world has a smaller y. The caller must
// keep x and y inside the surface, as nothing is checked here, and alpha is dropped.
Pixel PixelAt(SDL_Surface* surface, int x, int y) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {bytes[0], bytes[1], bytes[2]};
}

// Colours are compared with a margin of 3 steps out of 255 per channel. A world colour of 0.4 is
// expected as 0.4 * 255 = 102.
void ExpectNear(Pixel actual, Pixel expected, const char* where) {
    constexpr int kTolerance = 3;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

class HeadlessScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::ResetToReference(); }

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
        // The device moves into the RenderSystem, which the world owns, so the raw pointer has to
        // be taken before the move and is valid only as long as the world keeps that system.
        SdlRenderDevice* raw = device.get();
        world.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        Camera* camera = cameraObject.AddComponent<Camera>();
        // Half the height of the view in units, so the view is 4 units tall at any output size.
        camera->orthographicSize = 2.0f;
        camera->backgroundColor = {0.0f, 0.0f, 0.4f, 1.0f};
        GameObject& spriteObject = world.CreateObject("Orange");
        sprite = spriteObject.AddComponent<SpriteRenderer>();
        sprite->SetSprite({"sprites/engine/solid_orange.svg"});
        return raw;
    }

    // Runs one more frame before saving, so time also advances for moving things. Returns null if
    // the screenshot fails. The image is fully loaded into memory, so a later capture may
    // overwrite a file of the same name.
    SurfacePtr Capture(SdlRenderDevice& device, const char* name) {
        world.StepFrames(1);
        std::filesystem::path path = Shot(name);
        if (!device.Screenshot(path.string())) {
            return nullptr;
        }
        return SurfacePtr(IMG_Load(path.string().c_str()));
    }
    // A white sprite takes on exactly the tint it is multiplied by. New objects start at the
    // origin, so two of these overlap, and the order of the calls decides ties in sorting.
    SpriteRenderer* AddTinted(const char* name, Color tint) {
        auto* renderer = world.CreateObject(name).AddComponent<SpriteRenderer>();
        renderer->SetSprite({"sprites/engine/solid_white.svg"});
        renderer->color = tint;
        return renderer;
    }

    World world;
    // Null until Build has run; owned by its object in the world.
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
    // At 120 pixels per unit the sprite covers rows 180 to 300. Row 190 below is therefore still
    // orange and row 170 already background.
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
    // With 240 rows for 4 units there are 60 pixels per unit, so the sprite covers x 210 to 270
    // and y 90 to 150. Pixel (180, 220) lies clear of it but inside the game area, which runs from
    // about 172 to 308.
    ExpectNear(PixelAt(image.get(), 240 - 60, 120 + 100), {0, 0, 102}, "game area");
    ExpectNear(PixelAt(image.get(), 240, 120), {255, 128, 0}, "sprite");
}

TEST_F(HeadlessScreenshotTest, MissingSpriteDrawsMagentaAndNamesTheObject) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    // Emptied first so that messages captured earlier cannot satisfy the two checks below.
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

TEST_F(HeadlessScreenshotTest, WithDrawingOffFramesCostNothingButScreenshotsStillDraw) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    auto* system = world.GetSystem<RenderSystem>();
    system->SetDrawing(false);
    world.StepFrames(3);
    // Holds because no frame has been drawn since the device was created; the three steps ran with
    // drawing off.
    EXPECT_EQ(device->trianglesDrawn(), 0u);
    EXPECT_TRUE(sprite->isVisible()) << "visibility goes on without drawing";

    std::filesystem::path path = Shot("render_on_demand.png");
    // Taken through the system and not the device, since the system can draw the frame on demand
    // while the device would only save what it already holds. The two triangles counted next are
    // the single quad of the sprite.
    ASSERT_TRUE(system->Screenshot(world, path.string()));
    EXPECT_EQ(device->trianglesDrawn(), 2u);
    SurfacePtr image(IMG_Load(path.string().c_str()));
    ASSERT_NE(image, nullptr);
    ExpectNear(PixelAt(image.get(), 135, 240), {255, 128, 0}, "centre");
}

TEST_F(HeadlessScreenshotTest, OverlappingSpritesShowTheOneSortedLast) {
    struct Case {
        const char* what;
        const char* greenLayer;
        int greenOrder;
        const char* redLayer;
        int redOrder;
        Pixel expected;
    };
    // Green is created before red, so equal keys show red.
    const Case cases[] = {
        {"equal keys", "Default", 0, "Default", 0, {255, 0, 0}},
        {"higher order", "Default", 1, "Default", 0, {0, 255, 0}},
        {"front layer", "Foreground", -50, "Default", 50, {0, 255, 0}},
        {"back layer", "Background", 50, "Default", -50, {255, 0, 0}},
    };
    SdlRenderDevice* device = Build(90, 160);
    ASSERT_NE(device, nullptr);
    // The orange sprite sits at the same place and would otherwise compete for the sampled pixel.
    sprite->SetEnabled(false);
    SpriteRenderer* green = AddTinted("Green", {0, 1, 0, 1});
    SpriteRenderer* red = AddTinted("Red", {1, 0, 0, 1});
    // The same two renderers are reused, so every case has to set all four keys. In "front layer"
    // green has order -50 against 50 and still wins, because the layer is compared before the
    // order.
    for (const Case& c : cases) {
        green->sortingLayerName = c.greenLayer;
        green->orderInLayer = c.greenOrder;
        red->sortingLayerName = c.redLayer;
        red->orderInLayer = c.redOrder;
        SurfacePtr image = Capture(*device, "render_order.png");
        ASSERT_NE(image, nullptr);
        ExpectNear(PixelAt(image.get(), 45, 80), c.expected, c.what);
    }
}

TEST_F(HeadlessScreenshotTest, CanvasItemsDrawOverTheWorldInReferencePixels) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    auto* system = world.GetSystem<RenderSystem>();
    // A white square over the bottom-left quarter of the canvas (1080x1920 reference pixels).
    system->AddScreenDrawer([](World&, DrawList& list) {
        DrawItem key;
        key.space = DrawSpace::Screen;
        const Vec2 corners[4] = {{0, 0}, {540, 0}, {540, 960}, {0, 960}};
        list.AddQuad(key, corners, Color::White());
    });
    SurfacePtr image = Capture(*device, "render_canvas.png");
    ASSERT_NE(image, nullptr);
    ExpectNear(PixelAt(image.get(), 60, 400), {255, 255, 255}, "canvas quad");
    ExpectNear(PixelAt(image.get(), 200, 100), {0, 0, 102}, "outside the quad");
    // The sprite covers x 75 to 195 and y 180 to 300, so this pixel lies in both shapes and tells
    // which one is on top.
    ExpectNear(PixelAt(image.get(), 134, 241), {255, 255, 255}, "covers the sprite's corner");
}

TEST_F(HeadlessScreenshotTest, MaskClipsToItsBox) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    // Two units wide, the sprite spans pixels 15 to 255. The mask is as tall as the view, so it
    // cuts only from the side, and pixel 100 would be orange without it.
    sprite->size = {2.0f, 2.0f};
    sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
    GameObject& maskObject = world.CreateObject("Window");
    maskObject.SetPosition({0.5f, 0.0f});
    maskObject.AddComponent<SpriteMask>()->size = {1.0f, 4.0f};
    SurfacePtr image = Capture(*device, "render_mask.png");
    ASSERT_NE(image, nullptr);
    // 120 pixels per unit: the mask spans x 0..1 unit, i.e. pixels 135..255.
    ExpectNear(PixelAt(image.get(), 150, 240), {255, 128, 0}, "inside the mask");
    ExpectNear(PixelAt(image.get(), 100, 240), {0, 0, 102}, "sprite cut off left of the mask");
}

TEST_F(HeadlessScreenshotTest, ShapesLinesAndParticlesLandWhereTheyShould) {
    SdlRenderDevice* device = Build(270, 480);
    ASSERT_NE(device, nullptr);
    sprite->SetSprite({"sprites/engine/test_badge.svg"});
    sprite->gameObject().SetPosition({0.0f, 1.0f});

    auto* ground = world.CreateObject("Ground").AddComponent<SpriteShapeRenderer>();
    ground->controlPoints = {{{-1.2f, -1.9f}, {}, {}},
                             {{1.2f, -1.9f}, {}, {}},
                             {{1.0f, -0.6f}, {0.0f, -0.4f}, {-0.4f, 0.3f}},
                             {{-1.0f, -0.9f}, {0.4f, 0.3f}, {}}};
    ground->fillTexture = {"sprites/engine/ground_tile.svg"};
    ground->fillTileSize = {0.5f, 0.5f};
    ground->edgeColor = {0.2f, 0.8f, 0.2f, 1.0f};
    ground->edgeWidth = 0.12f;

    auto* line = world.CreateObject("Laser").AddComponent<LineRenderer>();
    // Runs from pixel 3 to 267 across the middle and is 12 pixels thick, so the sample at (30,
    // 240) falls well inside it.
    line->SetPositions({{-1.1f, 0.0f}, {1.1f, 0.0f}});
    line->startWidth = line->endWidth = 0.1f;
    line->startColor = line->endColor = {1, 0, 0, 1};
    line->sortingLayerName = "Foreground";

    auto* sparks = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
    // This is pixel (231, 48), away from every sampled point, so the particles are drawn but no
    // check depends on where they fly.
    sparks->gameObject().SetPosition({0.8f, 1.6f});
    sparks->rateOverTime = 60.0f;
    sparks->startSpeed = {0.2f, 0.6f};
    sparks->startSize = {0.05f, 0.15f};
    sparks->startLifetime = {0.5f, 1.0f};
    sparks->colorOverLifetime = ColorGradient::Linear({1, 1, 0.5f, 1}, {1, 0.3f, 0, 0});
    sparks->texture = {"sprites/engine/soft_dot.svg"};
    sparks->blend = BlendMode::Additive;
    // Gives the emitter time to release particles; at 60 frames per second and a rate of 60, that
    // is about 20 of them.
    world.StepFrames(20);

    SurfacePtr image = Capture(*device, "render_showcase.png");
    ASSERT_NE(image, nullptr);
    // World (0, 0) is pixel (135, 240) at 120 pixels per unit.
    ExpectNear(PixelAt(image.get(), 30, 240), {255, 0, 0}, "laser line");
    // Row 410 is about 1.42 units below the centre, between the ground's bottom at -1.9 and its
    // upper edge. Only the relation of red to blue is checked, as the exact colour depends on the
    // texture.
    Pixel fill = PixelAt(image.get(), 135, 240 + 170);
    EXPECT_GT(fill.r, fill.b) << "brown ground fill below";
    Pixel badge = PixelAt(image.get(), 135, 240 - 120);  // the badge's centre, 1 unit up
    EXPECT_GT(badge.r, 200) << "yellow star of the badge";
    EXPECT_GT(badge.g, 150);
}

}  // namespace
}  // namespace eng
