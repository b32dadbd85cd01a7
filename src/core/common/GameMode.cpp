/*
 * Converts modes to and from their names by using the enumerator's value as an index, so the name
 * table must keep the enumerators' order.
 */
#include "core/common/GameMode.h"

namespace tovarra {

std::string_view ModeName(GameMode mode) {
    const auto& names = eng::EnumNames<GameMode>::kNames;
    // A negative value becomes a huge index, so one comparison rejects both ends.
    auto index = static_cast<std::size_t>(mode);
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

int ModeNumber(GameMode mode) {
    return static_cast<int>(mode);
}

// Matching is exact: "Dig" gives value 2, "dig" gives nullopt.
std::optional<GameMode> ParseMode(std::string_view name) {
    const auto& names = eng::EnumNames<GameMode>::kNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<GameMode>(i);
        }
    }
    return std::nullopt;
}

bool IsChallengeMode(GameMode mode) {
    return mode != GameMode::Block;
}

}  // namespace tovarra
