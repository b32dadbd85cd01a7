/*
 * Passes questions and messages about the run to functions in one shared Hooks table. Each method
 * tests its hook before calling it, because calling an empty std::function throws, and falls back
 * to a neutral answer or does nothing.
 */
#include "core/common/CurrentRun.h"

#include <optional>

namespace tovarra {

// The table is built on the first call, so hooks can be installed even during static
// initialisation. The returned reference is the table itself, and assigning to a member takes
// effect for the next call.
CurrentRun::Hooks& CurrentRun::hooks() {
    static Hooks installed;
    return installed;
}

// whenNone covers both an unset hook and a hook that answers nullopt. With whenNone 1, a hook
// answering 12 gives 12 and one answering nullopt gives 1.
int CurrentRun::Level(int whenNone) {
    if (!hooks().level) {
        return whenNone;
    }
    const std::optional<int> level = hooks().level();
    return level.value_or(whenNone);
}

bool CurrentRun::IsLevelDone() {
    return hooks().isLevelDone && hooks().isLevelDone();
}

void CurrentRun::SetRescue(int skinId) {
    if (hooks().setRescue) {
        hooks().setRescue(skinId);
    }
}

bool CurrentRun::FinishMap() {
    return hooks().finishMap && hooks().finishMap();
}

// Relies on the level hook, so that hook must answer nullopt whenever no run is set up.
bool CurrentRun::IsLive() {
    return hooks().level && hooks().level().has_value();
}

GameMode CurrentRun::Mode(GameMode whenNone) {
    if (!hooks().mode) {
        return whenNone;
    }
    return hooks().mode().value_or(whenNone);
}

void CurrentRun::LoseMap() {
    if (hooks().loseMap) {
        hooks().loseMap();
    }
}

bool CurrentRun::CheckMap() {
    return hooks().checkMap && hooks().checkMap();
}

// False can come from an unset hook or from the hook itself; the caller cannot tell which.
bool CurrentRun::NextLevel() {
    return hooks().nextLevel && hooks().nextLevel();
}

bool CurrentRun::Retry() {
    return hooks().retry && hooks().retry();
}

bool CurrentRun::SkipWin() {
    return hooks().skipWin && hooks().skipWin();
}

bool CurrentRun::Close() {
    return hooks().close && hooks().close();
}

bool CurrentRun::Start(int level, GameMode mode) {
    return hooks().start && hooks().start(level, mode);
}

bool CurrentRun::IsPlayRandom() {
    return hooks().isPlayRandom && hooks().isPlayRandom();
}

void CurrentRun::SetPlayRandom(bool isRandom) {
    if (hooks().setPlayRandom) {
        hooks().setPlayRandom(isRandom);
    }
}

// Null also when the hook itself finds no content, so test the result before use.
eng::GameObject* CurrentRun::MapContent() {
    return hooks().mapContent ? hooks().mapContent() : nullptr;
}

bool CurrentRun::EarnCoin(int count) {
    return hooks().earnCoin && hooks().earnCoin(count);
}

bool CurrentRun::IsReplayLevel() {
    return hooks().isReplayLevel && hooks().isReplayLevel();
}

bool CurrentRun::QuickSkip2() {
    return hooks().quickSkip2 && hooks().quickSkip2();
}

int CurrentRun::TotalLevels(GameMode mode) {
    return hooks().totalLevels ? hooks().totalLevels(mode) : 0;
}

}  // namespace tovarra
