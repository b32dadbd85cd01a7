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

}  // namespace tovarra
