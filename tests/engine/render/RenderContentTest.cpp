/*
 * Checks render components as content: that their fields survive being written to JSON and read
 * back, that extreme values in a file stay bounded over several frames, and that a PNG loads at
 * its own size and at double scale. The fixture's world has a RenderSystem on a NullRenderDevice,
 * so nothing is shown, while the PNG test makes its own headless SDL device. Log capture, Screen
 * and the Resources root are static state shared between tests, which is why they are cleared or
 * put back here.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {
namespace {

class RenderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>()));
    }
    void TearDown() override { Screen::ResetToReference(); }

    // Json::parse throws on malformed text, so a slip in a test's literal ends that test instead
    // of showing up as a null object.
    GameObject* Read(const char* text) {
        return SceneIO::ReadTree(world, Json::parse(text), nullptr, "test.json");
    }
    World world;
};

TEST_F(RenderContentTest, FieldsSurviveWritingAndReadingBack) {
    // Bursts and control points each appear in both forms the reader takes, the short array and
    // the object with named fields, so the round trip covers both.
    GameObject* original = Read(R"({
        "name": "Effects",
        "components": [
            {"type": "Camera", "orthographicSize": 7.5, "depth": 2, "viewportRect": [0, 0, 0.5, 1],
             "backgroundColor": "#102030FF"},
            {"type": "SpriteRenderer", "sprite": "sprites/engine/solid_white.svg",
             "sortingLayer": "Foreground", "orderInLayer": -8, "color": "#FF000080",
             "flipX": true, "drawMode": "Tiled", "size": [3, 1],
             "maskInteraction": "VisibleInsideMask"},
            {"type": "LineRenderer", "positions": [[0, 0], [1, 2], [3, 1]], "startWidth": 0.3,
             "endWidth": 0.1, "loop": true, "useWorldSpace": false, "textureMode": "Tile",
             "textureScrollSpeed": 2},
            {"type": "ParticleSystem", "duration": 2, "looping": false, "startLifetime": [0.5, 1],
             "startSpeed": 3, "bursts": [[0, 10], {"time": 0.5, "count": 4}],
             "shape": "Circle", "radius": 0.25, "simulationSpace": "Local",
             "sizeOverLifetime": [[0, 1], [1, 0]],
             "colorOverLifetime": [[0, "#FFFFFFFF"], [1, "#FF000000"]], "blend": "Additive",
             "maxParticles": 50},
            {"type": "SpriteShapeRenderer", "controlPoints": [[0, 0], [2, 0],
             {"position": [1, 2], "leftTangent": [0.5, 0], "rightTangent": [-0.5, 0]}],
             "fillTexture": "sprites/engine/ground_tile.svg", "edgeWidth": 0.3},
            {"type": "TrailRenderer", "time": 1.5, "emitting": false},
            {"type": "SpriteMask", "size": [2, 2]}
        ]})");
    ASSERT_NE(original, nullptr);
    Json written = SceneIO::WriteTree(*original);
    // Reads the written tree into the same world, next to the original. The checks look only at
    // the copy, so a value has to come through two reads and one write.
    GameObject* copy = SceneIO::ReadTree(world, written, nullptr, "copy.json");
    ASSERT_NE(copy, nullptr);

    auto* camera = copy->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);
    EXPECT_EQ(camera->viewportRect, (Rect{0, 0, 0.5f, 1}));
    auto* sprite = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sortingLayerName, "Foreground");
    EXPECT_EQ(sprite->orderInLayer, -8);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(sprite->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(sprite->maskInteraction, MaskInteraction::VisibleInsideMask);
    // The last two hex digits of #FF000080 are the alpha, 0x80 or 128 out of 255.
    EXPECT_NEAR(sprite->color.a, 128.0f / 255.0f, 1e-3f);
    auto* line = copy->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_TRUE(line->loop);
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->textureMode, LineTextureMode::Tile);
    auto* particles = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->startLifetime, (RandomRange{0.5f, 1.0f}));
    ASSERT_EQ(particles->bursts.size(), 2u);
    // This burst was given as an object with time and count; the one before it as a pair.
    EXPECT_EQ(particles->bursts[1], (ParticleBurst{0.5f, 4}));
    EXPECT_EQ(particles->shape, ParticleShape::Circle);
    EXPECT_EQ(particles->simulationSpace, SimulationSpace::Local);
    // The curve falls in a straight line from 1 at 0 to 0 at 1, so a quarter of the way along it
    // is 0.75.
    EXPECT_FLOAT_EQ(particles->sizeOverLifetime.Evaluate(0.25f), 0.75f);
    // Green runs from FF to 00 between the two keys, so it is about half at the midpoint.
    EXPECT_NEAR(particles->colorOverLifetime.Evaluate(0.5f).g, 0.5f, 1e-3f);
    EXPECT_EQ(particles->blend, BlendMode::Additive);
    auto* shape = copy->GetComponent<SpriteShapeRenderer>();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->controlPoints.size(), 3u);
    // The third point is the one written with tangents; the first two are bare positions.
    EXPECT_EQ(shape->controlPoints[2].leftTangent, (Vec2{0.5f, 0}));
    auto* trail = copy->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time, 1.5f);
    EXPECT_FALSE(trail->emitting);
}

TEST_F(RenderContentTest, HostileValuesNeitherCrashNorRunAway) {
    // Messages captured during earlier tests could otherwise satisfy the Contains checks below.
    Log::ClearCaptured();
    // The values aim at different dangers: sizes, times and widths that are zero or negative, line
    // points that coincide and so give no direction, a field of the wrong type, an unknown sorting
    // layer, and counts or tile sizes that would ask for a vast number of particles or vertices.
    GameObject* object = Read(R"({
        "name": "Broken",
        "components": [
            {"type": "Camera", "orthographicSize": -3, "viewportRect": [0, 0, 0, 0]},
            {"type": "Camera", "orthographicSize": 0},
            {"type": "SpriteRenderer", "sprite": "sprites/engine/solid_white.svg",
             "drawMode": "Tiled", "size": [100000, 0.5], "sortingLayer": "Nowhere"},
            {"type": "ParticleSystem", "duration": 0, "rateOverTime": 1e30,
             "maxParticles": 1000000000, "startLifetime": -1, "bursts": [[0, 2000000000]],
             "startSize": [5, -5], "sizeOverLifetime": "big"},
            {"type": "LineRenderer", "positions": [[0, 0], [0, 0], [0, 0]], "startWidth": -1},
            {"type": "SpriteShapeRenderer", "controlPoints": [[0, 0], [1, 0], [0.5, 1]],
             "segmentsPerCurve": 1000000000, "fillTexture": "sprites/engine/ground_tile.svg",
             "fillTileSize": [1e-20, 1e-20]},
            {"type": "TrailRenderer", "time": 1e30, "minVertexDistance": -5},
            {"type": "SpriteMask", "sprite": "sprites/engine/missing_mask.svg"}
        ]})");
    ASSERT_NE(object, nullptr);
    // Moving one unit each frame gives the trail a path to record; a still object would leave its
    // settings largely untried.
    for (int frame = 0; frame < 10; ++frame) {
        object->SetPosition({static_cast<float>(frame), 0});
        world.StepFrames(1);
    }
    auto* particles = object->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The file asks for 1000000000 particles, so the bound must come from the engine and not from
    // the maxParticles value as written.
    EXPECT_LE(particles->particleCount(), 10000u);
    EXPECT_TRUE(Log::Contains("Nowhere"));
    EXPECT_TRUE(Log::Contains("sizeOverLifetime")) << "the wrong type is reported by field";
    auto* system = world.GetSystem<RenderSystem>();
    // Bounds the geometry of the whole frame, to which the 100000 wide tiled sprite and the shape
    // with tiny fill tiles and a huge segment count could both add without end.
    EXPECT_LT(system->worldList().vertices().size(), 2000000u);
}

TEST(PngSpriteTest, PngFilesLoadAndScale) {
    // The test writes its own image, so its 8x4 size is known and no shipped asset is needed.
    // create_directories accepts folders left by an earlier run.
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "png_assets";
    std::filesystem::create_directories(root / "sprites");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (root / "sprites/bar.png").string().c_str()), 0);
    SDL_FreeSurface(surface);

    Resources::SetRoot(root);
    {
        // The inner scope destroys the device before the root is put back, and keeps the texture
        // references from being used after the device they came from is gone.
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = 16;
        settings.headlessHeight = 16;
        auto device = SdlRenderDevice::Create(settings);
        ASSERT_NE(device, nullptr);
        const Texture& natural = device->textures().Load("sprites/bar.png", 1.0f);
        // Load returns a reference and so cannot answer with null; this flag is what tells the
        // real image from a substitute, and the sizes mean something only after it.
        EXPECT_FALSE(natural.placeholder);
        EXPECT_EQ(natural.width, 8);
        EXPECT_EQ(natural.height, 4);
        // The same path at another scale has to give a texture of its own, 16x8, and not the 8x4
        // one already loaded.
        const Texture& doubled = device->textures().Load("sprites/bar.png", 2.0f);
        EXPECT_EQ(doubled.width, 16);
        EXPECT_EQ(doubled.height, 8);
    }
    Resources::SetRoot(TOVARRA_DEFAULT_ASSETS_DIR);
}

}  // namespace
}  // namespace eng
