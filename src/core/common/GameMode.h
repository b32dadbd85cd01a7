#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Archive.h"

namespace tovarra {

// Stored as a 32-bit integer. The enumerator name is the folder of the mode's level templates
// and the mode part of profile keys, so renaming one breaks saved progress.
enum class GameMode : std::int32_t {
    Block = 0,  // the normal campaign
    Dungeon = 1,
    Dig = 2,
    Tower = 3,
    Goblin = 4,
    Sword = 5,
    IQ = 6,
};

inline constexpr int kGameModeCount = 7;

std::string_view ModeName(GameMode mode);
int ModeNumber(GameMode mode);
std::optional<GameMode> ParseMode(std::string_view name);
bool IsChallengeMode(GameMode mode);

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::GameMode, "Block", "Dungeon", "Dig", "Tower", "Goblin", "Sword", "IQ");
