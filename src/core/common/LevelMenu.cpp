/*
 * Forwards each call to a function held in one shared Hooks object, so callers need not know the
 * menu behind it. A hook is tested before it is called, since calling an empty std::function
 * throws, and an empty one gives a fixed answer instead: false, zero, no value, a default
 * UnlockStep or kUnreleasedPack. The two setters that return nothing then do nothing.
 */
#include "core/common/LevelMenu.h"

namespace tovarra {

LevelMenu::Hooks& LevelMenu::hooks() {
    static Hooks installed;
    return installed;
}

bool LevelMenu::PlayChallenge(int level, GameMode mode) {
    return hooks().playChallenge && hooks().playChallenge(level, mode);
}

std::optional<int> LevelMenu::TotalLevel(GameMode mode) {
    return hooks().totalLevel ? hooks().totalLevel(mode) : std::nullopt;
}

LevelMenu::UnlockStep LevelMenu::IsAtUnlockLevel(int level) {
    return hooks().isAtUnlockLevel ? hooks().isAtUnlockLevel(level) : UnlockStep{};
}

int LevelMenu::GetMaxLevel(GameMode mode) {
    return hooks().maxLevel ? hooks().maxLevel(mode) : 0;
}

int LevelMenu::GetMaxNormalLevel() {
    return hooks().maxNormalLevel ? hooks().maxNormalLevel() : 0;
}

std::string LevelMenu::ModeName(GameMode mode) {
    // The tovarra:: qualifier is needed: a plain ModeName here would name this method and call
    // itself without end.
    return hooks().modeName ? hooks().modeName(mode) : std::string(tovarra::ModeName(mode));
}

int LevelMenu::IqUnlockLevel(int pack) {
    return hooks().iqUnlockLevel ? hooks().iqUnlockLevel(pack) : kUnreleasedPack;
}

int LevelMenu::FirstUnlockLevel(GameMode mode) {
    return hooks().firstUnlockLevel ? hooks().firstUnlockLevel(mode) : kUnreleasedPack;
}

void LevelMenu::SetIqPack(int pack) {
    if (hooks().setIqPack) {
        hooks().setIqPack(pack);
    }
}

bool LevelMenu::IsTest() {
    return hooks().isTest && hooks().isTest();
}

bool LevelMenu::SetUpLevel(int level, GameMode mode) {
    return hooks().setUpLevel && hooks().setUpLevel(level, mode);
}

bool LevelMenu::IsStarting() {
    return hooks().isStarting && hooks().isStarting();
}

void LevelMenu::MarkRandomPlay() {
    if (hooks().markRandomPlay) {
        hooks().markRandomPlay();
    }
}

}  // namespace tovarra
