#pragma once

#include <functional>
#include <optional>
#include <string>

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

    // A campaign level that opens challenge levels: the unlock table's row (the challenge mode
    // minus one) and column.
    struct UnlockStep {
        int row = -1;
        int index = -1;
        bool isFirst = false;
    };
    // The step `level` completes; row -1 when it opens nothing (or no menu is live).
    static UnlockStep IsAtUnlockLevel(int level);
    // Open levels of a mode (challenge modes by the unlock table); 0 when no menu is live.
    static int GetMaxLevel(GameMode mode);
    // Completed campaign levels; 0 when no menu is live.
    static int GetMaxNormalLevel();
    // The mode's display name in the current language.
    static std::string ModeName(GameMode mode);
    // Completed campaign levels IQ pack `pack` needs; the unreleased mark when it has none.
    static int IqUnlockLevel(int pack);
    // The campaign level whose completion first opens levels of a challenge mode.
    static int FirstUnlockLevel(GameMode mode);
    static void SetIqPack(int pack);
    static constexpr int kUnreleasedPack = 999;
    // The debug switch that shows every level as open.
    static bool IsTest();
    // Starts a level at once, skipping the opening sound; false when no run is live.
    static bool SetUpLevel(int level, GameMode mode);
    // A level start was asked for and has not begun yet.
    static bool IsStarting();
    // The next level start is logged as a random pick.
    static void MarkRandomPlay();

    struct Hooks {
        std::function<bool(int, GameMode)> playChallenge;
        std::function<std::optional<int>(GameMode)> totalLevel;
        std::function<UnlockStep(int)> isAtUnlockLevel;
        std::function<int(GameMode)> maxLevel;
        std::function<int()> maxNormalLevel;
        std::function<std::string(GameMode)> modeName;
        std::function<int(int)> iqUnlockLevel;
        std::function<int(GameMode)> firstUnlockLevel;
        std::function<void(int)> setIqPack;
        std::function<bool()> isTest;
        std::function<bool(int, GameMode)> setUpLevel;
        std::function<bool()> isStarting;
        std::function<void()> markRandomPlay;
    };
    static Hooks& hooks();
};

}  // namespace tovarra
