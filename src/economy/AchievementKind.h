#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tovarra {

// The play that moves an achievement on; the data file names one per achievement.
enum class AchievementKind {
    LevelsWon = 0,
    CoinsCollected = 1,
    HeroesRescued = 2,
    DeathsAvoided = 3,
    Spins = 4,
};

inline constexpr std::array<std::string_view, 5> kAchievementKindNames{
    "levelsWon", "coinsCollected", "heroesRescued", "deathsAvoided", "spins"};

inline std::optional<AchievementKind> AchievementKindNamed(std::string_view name) {
    for (std::size_t i = 0; i < kAchievementKindNames.size(); ++i) {
        if (kAchievementKindNames[i] == name) {
            return static_cast<AchievementKind>(i);
        }
    }
    return std::nullopt;
}

}  // namespace tovarra
