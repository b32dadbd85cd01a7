/*
 * Owns the open SDL controllers, keyed by instance id, which stays with a pad while it is
 * connected, unlike the device index passed to Open.
 */
#include "engine/input/GamepadSet.h"

#include "engine/Log.h"

namespace eng {

GamepadSet::~GamepadSet() {
    CloseAll();
}

SDL_JoystickID GamepadSet::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warn("Gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return -1;
    }
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The pad is already held, so only the extra reference from this open is given back; the
    // stored pointer stays valid.
    if (controllers_.contains(instance)) {
        SDL_GameControllerClose(controller);  // SDL hands out a reference per open
        return instance;
    }
    controllers_.emplace(instance, controller);
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Gamepad connected: {}", name != nullptr ? name : "unnamed");
    return instance;
}

void GamepadSet::Close(SDL_JoystickID instance) {
    auto it = controllers_.find(instance);
    // An id that was never opened, or is already closed, is ignored.
    if (it == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    Log::Info("Gamepad disconnected");
}

void GamepadSet::CloseAll() {
    for (auto& [instance, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    // Emptying the map lets the destructor call this again without closing a controller twice.
    controllers_.clear();
}

}  // namespace eng
