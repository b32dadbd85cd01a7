/*
 * Turns actions into names by array index and back by a case-sensitive linear search.
 */
#include "engine/input/GameAction.h"

namespace eng {
namespace {

// Indexed by enum value, so the order must follow GameAction: Jump is 2 and gives "jump".
constexpr std::array<std::string_view, kGameActionCount> kNames = {"left",   "right", "jump",
                                                                   "switch", "zoom",  "back"};

}  // namespace

std::string_view GameActionName(GameAction action) {
    return kNames[static_cast<std::size_t>(action)];
}

std::optional<GameAction> ParseGameAction(std::string_view name) {
    for (GameAction action : kAllGameActions) {
        if (GameActionName(action) == name) {
            return action;
        }
    }
    return std::nullopt;
}

}  // namespace eng
