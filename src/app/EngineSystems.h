#pragma once

#include <functional>
#include <vector>

union SDL_Event;

namespace eng {
class RenderDevice;
class World;
}  // namespace eng

namespace tovarra {

struct EngineSystemsSettings {
    bool headless = true;
};

// What the run loop needs to know of the systems installed in a world.
struct EngineSystems {
    using EventListener = std::function<void(const SDL_Event&)>;

    // Owned by the world's render system; null when the run draws nothing.
    eng::RenderDevice* renderDevice = nullptr;
    // Handed every SDL event of the windowed loop before the frame runs.
    std::vector<EventListener> eventListeners;
};

// Adds the engine's frame systems (rendering, audio, input...) to the world: real devices for a
// windowed run, an offscreen renderer and silent audio headless.
EngineSystems InstallEngineSystems(eng::World& world, const EngineSystemsSettings& settings);

}  // namespace tovarra
