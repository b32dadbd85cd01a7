#pragma once

#include <functional>
#include <optional>

#include "core/common/GameMode.h"

namespace tovarra {

// The way a player picks a level, for screens below the game flow. The menu controller fills
// these in when it wakes; each hook looks it up on every call, so none outlives it.
class LevelMenu {
public:
    // Starts a level as the level button does; false when no menu is live to take it.
    static bool PlayChallenge(int level, GameMode mode);
    // How many levels the mode has; none when no menu is live.
    static std::optional<int> TotalLevel(GameMode mode);

    struct Hooks {
        std::function<bool(int, GameMode)> playChallenge;
        std::function<std::optional<int>(GameMode)> totalLevel;
    };
    static Hooks& hooks();
};

}  // namespace tovarra
