#pragma once

#include <functional>
#include <vector>

#include "engine/render/Window.h"

union SDL_Event;

namespace eng {
class InputState;
class RenderSystem;
class World;
}  // namespace eng

namespace tovarra {

struct EngineSystemsSettings {
    bool headless = true;
    // Size and place of a windowed run's window.
    eng::WindowSettings window{};
};

// What the run loop needs to know of the systems installed in a world; the world owns them.
struct EngineSystems {
    using EventListener = std::function<void(const SDL_Event&)>;

    eng::InputState* input = nullptr;
    eng::RenderSystem* render = nullptr;
    // The window of a windowed run; null headless.
    eng::Window* window = nullptr;
    // Handed every SDL event of the windowed loop before the frame runs.
    std::vector<EventListener> eventListeners;
};

// Adds the engine's frame systems to the world: input, audio, canvas UI, animation and
// rendering. A windowed run gets a window, the sound device and the window's events; a headless
// run gets an offscreen renderer that draws only when asked for a screenshot, silent audio and
// input written by code. Throws when a windowed run cannot open its window.
EngineSystems InstallEngineSystems(eng::World& world, const EngineSystemsSettings& settings);

}  // namespace tovarra
