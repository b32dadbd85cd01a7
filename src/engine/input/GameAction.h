#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace eng {

// What the player can ask for, whatever the device: keys, gamepad, on-screen keys and the
// automation driver all write these.
enum class GameAction { Left, Right, Jump, Switch, Zoom, Back };

inline constexpr std::size_t kGameActionCount = 6;
inline constexpr std::array<GameAction, kGameActionCount> kAllGameActions = {
    GameAction::Left,   GameAction::Right, GameAction::Jump,
    GameAction::Switch, GameAction::Zoom,  GameAction::Back};

// "left", "right", "jump", "switch", "zoom", "back".
std::string_view GameActionName(GameAction action);
std::optional<GameAction> ParseGameAction(std::string_view name);

}  // namespace eng
