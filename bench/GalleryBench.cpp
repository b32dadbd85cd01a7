/*
 * Times frames of the scene named "gallery", drawn by the SDL device in headless mode at 1280x720.
 * The device is created first and handed to a render system, which joins silent audio, UI and
 * animation in one world; the scene is loaded once all four are in place. Only stepping the world
 * is timed, and a missing device or a failed load ends the run with an error before the loop
 * starts.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ProjectSettings.h"
#include "engine/SceneIO.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr int kOutputWidth = 1280;
constexpr int kOutputHeight = 720;
constexpr int kWarmUpFrames = 60;

// One whole frame of the gallery (update, animation, UI and software drawing into a 1280x720
// offscreen surface), the heaviest scene for the renderer.
void BM_GalleryFrameSoftware1280x720(benchmark::State& state) {
    tovarra::ProjectSettings::Load();
    eng::SdlDeviceSettings settings;
    settings.headless = true;
    settings.headlessWidth = kOutputWidth;
    settings.headlessHeight = kOutputHeight;
    auto device = eng::SdlRenderDevice::Create(settings);
    if (device == nullptr) {
        state.SkipWithError("no SDL video for an offscreen surface");
        return;
    }
    {
        eng::World world;
        world.AddSystem(eng::AudioSystem::Create(eng::AudioSystem::Output::Silent));
        world.AddSystem(std::make_unique<eng::UISystem>());
        world.AddSystem(std::make_unique<eng::AnimationSystem>());
        auto render = std::make_unique<eng::RenderSystem>(std::move(device));
        render->SetDrawing(true);
        world.AddSystem(std::move(render));
        if (!eng::SceneIO::LoadScene(world, "gallery")) {
            state.SkipWithError("the gallery scene did not load");
            return;
        }
        // Stepped before the timed loop, so whatever the scene's first 60 frames cost stays out of
        // the figure.
        world.StepFrames(kWarmUpFrames);
        for (auto _ : state) {
            world.Step(eng::Time::kHeadlessFrameSeconds);
        }
        // Scene objects go first, then the text engine, and the world with its device last, at the
        // end of this block.
        world.ClearScene();
        // Glyph textures belong to the device, which goes with the world.
        eng::UIResources::SetTextEngine(nullptr);
    }
}
BENCHMARK(BM_GalleryFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
