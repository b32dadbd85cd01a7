#include "app/EngineSystems.h"

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace tovarra {
namespace {

void InstallAudio(eng::World& world, const EngineSystemsSettings& settings) {
    // A headless run records what it would play, so a run never depends on a sound device.
    world.AddSystem(eng::AudioSystem::Create(settings.headless ? eng::AudioSystem::Output::Silent
                                                               : eng::AudioSystem::Output::Device));
}

}  // namespace

EngineSystems InstallEngineSystems(eng::World& world, const EngineSystemsSettings& settings) {
    EngineSystems systems;
    InstallAudio(world, settings);
    return systems;
}

}  // namespace tovarra
