#include "app/RealTimeLoop.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Application.h"
#include "core/common/DeveloperTools.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace tovarra {
namespace {

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

RealTimeLoop::RealTimeLoop(Application& app, const EngineSystems& systems)
    : app_(app), systems_(systems) {}

void RealTimeLoop::TakeDeveloperScreenshot() {
    auto* render = app_.world().GetSystem<eng::RenderSystem>();
    if (render == nullptr) {
        return;
    }
    const std::string path = fmt::format("tovarra-screenshot-{:03d}.png", ++screenshotCount_);
    if (render->Screenshot(app_.world(), path)) {
        eng::Log::Info("Screenshot written to {}", path);
    }
}

bool RealTimeLoop::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            open = false;
        }
        // Developer builds only: a shipped game writes no files of the player's screen. F12 sits
        // away from every key the game reads.
        if (kDeveloperTools && event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            event.key.keysym.scancode == SDL_SCANCODE_F12) {
            TakeDeveloperScreenshot();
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

bool RealTimeLoop::Frame() {
    if (app_.quitRequested() || !PumpEvents()) {
        return false;
    }
    const double frameStart = NowSeconds();
    const auto elapsed = static_cast<float>(frameStart - previousSeconds_);
    previousSeconds_ = frameStart;
    app_.world().Step(std::clamp(elapsed, 0.0f, kMaxFrameSeconds));
    return true;
}

void RealTimeLoop::Run() {
    previousSeconds_ = NowSeconds();
#ifdef __EMSCRIPTEN__
    // A page must give the browser back its thread every frame; the loop's objects stay alive
    // because this call never returns to the frames that own them.
    emscripten_set_main_loop_arg(
        [](void* loop) {
            if (!static_cast<RealTimeLoop*>(loop)->Frame()) {
                emscripten_cancel_main_loop();
            }
        },
        this, 0, true);
#else
    for (;;) {
        const double frameStart = NowSeconds();
        if (!Frame()) {
            return;
        }
        WaitForNextFrame(frameStart);
    }
#endif
}

}  // namespace tovarra
