/*
 * Times the frames of one synthetic level with two render devices: one that draws nothing and one
 * that draws in software to a 540x960 output. Both benchmarks fill their world with the same
 * camera, sprites and particle systems, run it for a while untimed, then time one world step per
 * iteration. The render system is the only system they add, so there is no UI, audio or animation
 * system in these figures.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// About what a busy level shows: scenery, pickups, hazards and a few effects.
constexpr int kSpritesPerLevel = 600;
constexpr int kParticleSystems = 6;
constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;

void BuildLevel(eng::World& world) {
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<eng::Camera>()->orthographicSize = 6.0f;
    // Lays out 20 rows of 30 at a spacing of one unit: sprite 0 is at (-15, -10) and sprite 599 at
    // (14, 9).
    for (int i = 0; i < kSpritesPerLevel; ++i) {
        eng::GameObject& object = world.CreateObject("Tile");
        // A grid twice as wide as the view, so about half the sprites are culled.
        object.SetPosition(
            {static_cast<float>(i % 30) - 15.0f, static_cast<float>(i / 30) - 10.0f});
        auto* sprite = object.AddComponent<eng::SpriteRenderer>();
        sprite->SetSprite(
            {i % 2 == 0 ? "sprites/engine/ground_tile.svg" : "sprites/engine/test_badge.svg"});
        // Seven orders against two alternating images: sprites 0 and 7 share order 0 but differ in
        // image, so each order holds both images.
        sprite->orderInLayer = i % 7;
    }
    for (int i = 0; i < kParticleSystems; ++i) {
        auto* sparks = world.CreateObject("Sparks").AddComponent<eng::ParticleSystem>();
        sparks->gameObject().SetPosition({static_cast<float>(i) - 3.0f, 2.0f});
        sparks->rateOverTime = 50.0f;
        sparks->startLifetime = {0.5f, 1.5f};
        sparks->startSpeed = {0.5f, 2.0f};
    }
}

// Collecting, culling and filling the draw list, without pixels.
void BM_RenderFrameCullAndSubmit(benchmark::State& state) {
    eng::World world;
    world.AddSystem(std::make_unique<eng::RenderSystem>(std::make_unique<eng::NullRenderDevice>()));
    BuildLevel(world);
    // Gets the particle systems going before timing starts, so the loop does not measure a level
    // that has only just been built.
    world.StepFrames(60);
    for (auto _ : state) {
        world.Step(eng::Time::kHeadlessFrameSeconds);
    }
    // Screen is reached through static calls and outlives this world, so it is put back to its
    // reference state for the next benchmark in the process.
    eng::Screen::ResetToReference();
}
BENCHMARK(BM_RenderFrameCullAndSubmit)->Unit(benchmark::kMicrosecond);

// The whole frame through the software renderer, as headless screenshots run it.
void BM_RenderFrameSoftware(benchmark::State& state) {
    eng::SdlDeviceSettings settings;
    settings.headless = true;
    settings.headlessWidth = kHeadlessWidth;
    settings.headlessHeight = kHeadlessHeight;
    auto device = eng::SdlRenderDevice::Create(settings);
    // Checked before the device is moved into the render system, which owns it from then on.
    if (device == nullptr) {
        state.SkipWithError("software renderer unavailable");
        return;
    }
    eng::World world;
    world.AddSystem(std::make_unique<eng::RenderSystem>(std::move(device)));
    BuildLevel(world);
    world.StepFrames(60);
    for (auto _ : state) {
        world.Step(eng::Time::kHeadlessFrameSeconds);
    }
    eng::Screen::ResetToReference();
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
