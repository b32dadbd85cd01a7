#pragma once

#include <array>
#include <string>
#include <string_view>

#include "economy/AchievementKind.h"

namespace tovarra {

// One achievement as the data file describes it: ten tiers, each a target of progress and the
// reward paid once the target is reached.
struct AchievementData {
    static constexpr int kTiers = 10;
    static constexpr int kLastTier = kTiers - 1;
    // A tier reward up to this pays gems, above it coins.
    static constexpr int kMostGems = 10;
    static constexpr std::string_view kTargetPlaceholder = "{0}";

    int id = 0;
    // Shown when the language has no title of its own; "{0}" stands for the target.
    std::string title;
    std::array<int, kTiers> rewards{};
    std::array<int, kTiers> targets{};
    std::string icon;
    AchievementKind raisedBy = AchievementKind::LevelsWon;

    static bool PaysCoins(int reward) { return reward > kMostGems; }
    // `format` with its placeholder replaced by `target`.
    static std::string Format(std::string format, std::string_view target);
};

}  // namespace tovarra
