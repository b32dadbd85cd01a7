/*
 * Builds the set of frame systems for a world and returns raw pointers to the few the run loop
 * talks to. The headless flag picks the variants: where input events come from, whether sound
 * reaches a device, and whether frames are drawn. Ownership moves into the world at once, so the
 * returned pointers and the event listener are good only while that world keeps its systems.
 */
#include "app/EngineSystems.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/WorldPointer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UISystem.h"

namespace tovarra {
namespace {

eng::InputState& InstallInput(eng::World& world, const EngineSystemsSettings& settings) {
    // The windowed loop polls SDL itself and forwards, so quitting and input share one poll.
    auto input = std::make_unique<eng::InputState>(settings.headless
                                                       ? eng::InputState::EventSource::None
                                                       : eng::InputState::EventSource::Forwarded);
    // The reference is taken before the move; moving the unique_ptr hands over ownership but
    // leaves the object at the same address.
    eng::InputState& installed = *input;
    world.AddSystem(std::move(input));
    return installed;
}

void InstallAudio(eng::World& world, const EngineSystemsSettings& settings) {
    // A headless run records what it would play, so it never depends on a sound device.
    world.AddSystem(eng::AudioSystem::Create(settings.headless ? eng::AudioSystem::Output::Silent
                                                               : eng::AudioSystem::Output::Device));
}

// Create gives null on failure. That ends a windowed run, whereas a headless one can still play
// without pictures and gets the null device.
std::unique_ptr<eng::RenderDevice> MakeRenderDevice(const EngineSystemsSettings& settings) {
    eng::SdlDeviceSettings deviceSettings;
    deviceSettings.headless = settings.headless;
    deviceSettings.window = settings.window;
    if (auto device = eng::SdlRenderDevice::Create(deviceSettings)) {
        return device;
    }
    if (!settings.headless) {
        throw std::runtime_error("no window could be opened (see the log above)");
    }
    eng::Log::Warn("headless rendering unavailable; screenshots will fail");
    return std::make_unique<eng::NullRenderDevice>();
}

eng::RenderSystem& InstallRendering(eng::World& world, const EngineSystemsSettings& settings) {
    auto render = std::make_unique<eng::RenderSystem>(MakeRenderDevice(settings));
    // Headless frames are drawn only when a screenshot asks, which keeps long runs cheap.
    render->SetDrawing(!settings.headless);
    eng::RenderSystem& installed = *render;
    world.AddSystem(std::move(render));
    return installed;
}

}  // namespace

EngineSystems InstallEngineSystems(eng::World& world, const EngineSystemsSettings& settings) {
    EngineSystems systems;
    systems.input = &InstallInput(world, settings);
    InstallAudio(world, settings);
    world.AddSystem(std::make_unique<eng::UISystem>());
    world.AddSystem(std::make_unique<eng::WorldPointer>());
    world.AddSystem(std::make_unique<eng::AnimationSystem>());
    systems.render = &InstallRendering(world, settings);
    // The null device is no SdlRenderDevice, so the cast gives null and window keeps its null
    // default.
    if (auto* device = dynamic_cast<eng::SdlRenderDevice*>(&systems.render->device())) {
        systems.window = device->window();
    }
    if (!settings.headless) {
        // Copied to a local so that the lambda holds the InputState pointer itself; capturing
        // systems by reference would dangle after the return.
        eng::InputState* input = systems.input;
        systems.eventListeners.push_back(
            [input](const SDL_Event& event) { input->HandleEvent(event); });
    }
    return systems;
}

}  // namespace tovarra
