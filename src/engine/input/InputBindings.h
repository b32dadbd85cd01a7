#pragma once

#include <SDL.h>

#include <optional>
#include <span>

#include "engine/input/GameAction.h"

namespace eng {

struct KeyBinding {
    SDL_Scancode key;
    GameAction action;
};

struct PadButtonBinding {
    SDL_GameControllerButton button;
    GameAction action;
};

// Physical key positions (scancodes), so A/D sit under the left hand on any layout.
std::span<const KeyBinding> KeyBindings();
std::span<const PadButtonBinding> PadButtonBindings();

std::optional<GameAction> ActionForKey(SDL_Scancode key);
std::optional<GameAction> ActionForPadButton(SDL_GameControllerButton button);

// Fraction of the left stick's travel ignored around the centre, so a worn stick that rests a
// little off-centre does not walk the hero.
inline constexpr float kStickDeadZone = 0.35f;

}  // namespace eng
