#pragma once

#include <functional>

namespace tovarra {

// What the parts below the game flow may ask of, or tell, the run in progress. The game flow
// fills these in when its controllers wake; until then a question gets the answer of a run that
// has not begun (level 1, not done) and a message goes nowhere. The hooks look the controllers up
// on every call, so none outlives what it reaches.
class CurrentRun {
public:
    static constexpr int kLevelBeforeAnyRun = 1;

    static int Level();
    static bool IsLevelDone();
    // The locked skin a freed prisoner offers once the level ends.
    static void SetRescue(int skinId);
    // Ends the live level map as won; false when no map is live.
    static bool FinishMap();

    struct Hooks {
        std::function<int()> level;
        std::function<bool()> isLevelDone;
        std::function<void(int)> setRescue;
        std::function<bool()> finishMap;
    };
    static Hooks& hooks();
};

}  // namespace tovarra
