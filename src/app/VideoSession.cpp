/*
 * Owns SDL's video and event subsystems for as long as a session object lives. Start gives up with
 * a reason when SDL fails, when only an unseen driver came up or when no display is attached;
 * otherwise the destructor does the shutdown.
 */
#include "app/VideoSession.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace tovarra {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL falls back to these when no real display answers; a window on them is never seen.
bool IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// A variable that is set but empty counts as no choice.
bool DriverChosenByUser() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && *chosen != '\0';
}

}  // namespace

std::unique_ptr<VideoSession> VideoSession::Start(std::string& error) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // An invisible driver is accepted only when the user asked for one by name.
    if (driver != nullptr && IsInvisibleDriver(driver) && !DriverChosenByUser()) {
        error = std::string("only SDL's ") + driver + " video driver started";
        // From here on each early return must undo the successful init itself, as no session
        // exists to do it.
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        error = "no video display is attached";
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<VideoSession>(new VideoSession());
}

std::vector<ScreenRect> VideoSession::UsableDisplays() const {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect area;
        // Falls back to the full bounds; a display that reports neither is left out, so positions
        // in the result need not match SDL's indices.
        if (SDL_GetDisplayUsableBounds(index, &area) != 0 &&
            SDL_GetDisplayBounds(index, &area) != 0) {
            continue;
        }
        displays.push_back({area.x, area.y, area.w, area.h});
    }
    return displays;
}

VideoSession::~VideoSession() {
    SDL_QuitSubSystem(kSubsystems);
}

}  // namespace tovarra
