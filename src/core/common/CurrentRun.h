#pragma once

#include <functional>
#include <optional>

#include "core/common/GameMode.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// What the parts below the game flow may ask of, or tell, the run in progress. The game flow
// fills these in when its controllers wake; until then a question gets the answer of a run that
// has not begun (the given level, not done, no map) and a message goes nowhere. The hooks look the
// controllers up on every call, so none outlives what it reaches.
class CurrentRun {
public:
    static constexpr int kLevelBeforeAnyRun = 1;

    static int Level(int whenNone = kLevelBeforeAnyRun);
    static bool IsLevelDone();
    // A run is set up (the game controller is awake), whether or not its level is over.
    static bool IsLive();
    static GameMode Mode(GameMode whenNone = GameMode::Block);
    // The locked skin a freed prisoner offers once the level ends.
    static void SetRescue(int skinId);
    // Ends the live level map as won; false when no map is live.
    static bool FinishMap();
    // The live level map's content, for a look-up at once; null when no map is live.
    static eng::GameObject* MapContent();
    // Ends the run's level map as lost.
    static void LoseMap();
    // Counts one right answer toward the live level map's win; false when no map is live.
    static bool CheckMap();
    // What the screens ask of the run; false when no run is live to take it.
    static bool NextLevel();
    static bool Retry();
    static bool Close();
    // Ends the live level as won by a paid skip; false when no level is in play.
    static bool SkipWin();
    // A coin picked up counts into the run's earnings; false when no run is live to take it.
    static bool EarnCoin(int count);
    // The level being played was completed before.
    static bool IsReplayLevel();
    // Starts `level` of `mode` at once (no opening sound); false when no run is live to take it.
    static bool Start(int level, GameMode mode);
    // The campaign plays random levels now that every level is done.
    static bool IsPlayRandom();
    static void SetPlayRandom(bool isRandom);
    // Counts the lost or live level as done with the paid skip's reward and moves on.
    static bool QuickSkip2();
    // Levels there are in `mode`; 0 before the game flow is awake.
    static int TotalLevels(GameMode mode);

    struct Hooks {
        std::function<std::optional<int>()> level;
        std::function<bool()> isLevelDone;
        std::function<void(int)> setRescue;
        std::function<bool()> finishMap;
        std::function<eng::GameObject*()> mapContent;
        std::function<std::optional<GameMode>()> mode;
        std::function<void()> loseMap;
        // Each answers false when no run is live.
        std::function<bool()> nextLevel;
        std::function<bool()> retry;
        std::function<bool()> close;
        std::function<bool()> skipWin;
        std::function<bool(int)> earnCoin;
        std::function<bool()> isReplayLevel;
        std::function<bool(int, GameMode)> start;
        std::function<bool()> isPlayRandom;
        std::function<void(bool)> setPlayRandom;
        std::function<bool()> quickSkip2;
        std::function<int(GameMode)> totalLevels;
        std::function<bool()> checkMap;
    };
    static Hooks& hooks();
};

}  // namespace tovarra
