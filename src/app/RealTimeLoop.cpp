#include "app/RealTimeLoop.h"

#include <SDL.h>

#include <algorithm>

#include "app/Application.h"

namespace tovarra {
namespace {

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

RealTimeLoop::RealTimeLoop(Application& app, const EngineSystems& systems)
    : app_(app), systems_(systems) {}

bool RealTimeLoop::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            open = false;
        }
        for (const EngineSystems::EventListener& listener : systems_.eventListeners) {
            listener(event);
        }
    }
    return open;
}

void RealTimeLoop::WaitForNextFrame(double frameStartSeconds) const {
    // With vsync the present already waited; this only keeps a run without it from spinning.
    double left = kTargetFrameSeconds - (NowSeconds() - frameStartSeconds);
    if (left > 0.001) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

void RealTimeLoop::Run() {
    double previous = NowSeconds();
    while (!app_.quitRequested() && PumpEvents()) {
        double frameStart = NowSeconds();
        float elapsed = static_cast<float>(frameStart - previous);
        previous = frameStart;
        app_.world().Step(std::clamp(elapsed, 0.0f, kMaxFrameSeconds));
        WaitForNextFrame(frameStart);
    }
}

}  // namespace tovarra
