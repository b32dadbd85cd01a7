#pragma once

#include <SDL.h>

#include <map>

namespace eng {

// The game controllers plugged in right now, opened as SDL reports them and closed when they
// are pulled out.
class GamepadSet {
public:
    GamepadSet() = default;
    ~GamepadSet();
    GamepadSet(const GamepadSet&) = delete;
    GamepadSet& operator=(const GamepadSet&) = delete;

    // `deviceIndex` as in SDL_CONTROLLERDEVICEADDED; returns the instance id, or -1.
    SDL_JoystickID Open(int deviceIndex);
    void Close(SDL_JoystickID instance);
    void CloseAll();
    std::size_t count() const { return controllers_.size(); }

private:
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace eng
