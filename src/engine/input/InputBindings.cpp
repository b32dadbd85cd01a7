/*
 * Holds the fixed tables that map keys and gamepad buttons to game actions, with lookups over
 * them. Several inputs may share an action, but a lookup returns one action per input. Inputs
 * missing from the tables give nullopt, so callers can skip them.
 */
#include "engine/input/InputBindings.h"

#include <array>

namespace eng {
namespace {

// Each scancode appears once; the lookup stops at the first match, so a second row for the same
// key would never be reached.
constexpr std::array kKeyBindings = {
    KeyBinding{SDL_SCANCODE_LEFT, GameAction::Left},
    KeyBinding{SDL_SCANCODE_A, GameAction::Left},
    KeyBinding{SDL_SCANCODE_RIGHT, GameAction::Right},
    KeyBinding{SDL_SCANCODE_D, GameAction::Right},
    KeyBinding{SDL_SCANCODE_SPACE, GameAction::Jump},
    KeyBinding{SDL_SCANCODE_W, GameAction::Jump},
    KeyBinding{SDL_SCANCODE_UP, GameAction::Jump},
    KeyBinding{SDL_SCANCODE_TAB, GameAction::Switch},
    KeyBinding{SDL_SCANCODE_Z, GameAction::Zoom},
    KeyBinding{SDL_SCANCODE_ESCAPE, GameAction::Back},
    KeyBinding{SDL_SCANCODE_AC_BACK, GameAction::Back},  // the phone's back key
};

constexpr std::array kPadButtonBindings = {
    PadButtonBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameAction::Left},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameAction::Right},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_A, GameAction::Jump},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_Y, GameAction::Switch},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GameAction::Switch},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GameAction::Switch},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_B, GameAction::Back},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_BACK, GameAction::Back},
    PadButtonBinding{SDL_CONTROLLER_BUTTON_X, GameAction::Zoom},
};

}  // namespace

// The span views a constexpr array with static lifetime, so callers may keep it.
std::span<const KeyBinding> KeyBindings() {
    return kKeyBindings;
}

std::span<const PadButtonBinding> PadButtonBindings() {
    return kPadButtonBindings;
}

std::optional<GameAction> ActionForKey(SDL_Scancode key) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.key == key) {
            return binding.action;
        }
    }
    return std::nullopt;
}

// Both shoulder buttons and Y give Switch; the caller must tell them apart by button when tracking
// what is held.
std::optional<GameAction> ActionForPadButton(SDL_GameControllerButton button) {
    for (const PadButtonBinding& binding : kPadButtonBindings) {
        if (binding.button == button) {
            return binding.action;
        }
    }
    return std::nullopt;
}

}  // namespace eng
