/*
 * Numbers the named sounds and converts between those numbers and their text names. The name list
 * is kept apart from the enum, and both ParseSFX and SFXName take a position in it as the enum
 * value. The values must therefore run from 0 without gaps, in the same order as the names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Archive.h"

namespace tovarra {

// The named sounds of the registry. The values are stored in content, so they never move; new
// names go at the end.
enum class SFX : int32_t {
    clickSFX = 0,
    theme = 1,
    popUpOpen = 2,
    popUpClose = 3,
    backhome = 4,
    nextLevel = 5,
    openGame = 6,
    restart = 7,
    endgame = 8,
    endgamefail = 9,
    firework = 10,
    clap = 11,
    purchase = 12,
    win1 = 13,
    win2 = 14,
    lose1 = 15,
    lose2 = 16,
    pinBlock = 17,
    lavaAppear = 18,
    dragpin = 19,
    menutheme = 20,
    smoke = 21,
    slice = 22,
    drop = 23,
    bodydropchest = 24,
    switchpad = 25,
    ice = 26,
    trap = 27,
    poisonAppear = 28,
    buttonAppear = 29,
    correct = 30,
    wrong = 31,
    water = 32,
    thundercharge = 33,
    thunderstorm = 34,
    lightningzap = 35,
    buildTheme = 36,
    teleport1 = 37,
    teleport2 = 38,
    comboSlice = 39,
};

}  // namespace tovarra

// The name at index i belongs to the value i: "popUpOpen" is at index 2 and popUpOpen is 2. A new
// sound needs its name appended here too, or it can be neither parsed nor named.
TOVARRA_ENUM_NAMES(tovarra::SFX, "clickSFX", "theme", "popUpOpen", "popUpClose", "backhome",
                   "nextLevel", "openGame", "restart", "endgame", "endgamefail", "firework", "clap",
                   "purchase", "win1", "win2", "lose1", "lose2", "pinBlock", "lavaAppear",
                   "dragpin", "menutheme", "smoke", "slice", "drop", "bodydropchest", "switchpad",
                   "ice", "trap", "poisonAppear", "buttonAppear", "correct", "wrong", "water",
                   "thundercharge", "thunderstorm", "lightningzap", "buildTheme", "teleport1",
                   "teleport2", "comboSlice");

namespace tovarra {

inline constexpr std::size_t kSFXCount = eng::EnumNames<SFX>::kNames.size();

// The registry name a text names, if it is one ("popUpOpen" yes, "door_open" no).
inline std::optional<SFX> ParseSFX(std::string_view text) {
    const auto& names = eng::EnumNames<SFX>::kNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            // The index is the value only because the enum has no gaps.
            return static_cast<SFX>(i);
        }
    }
    return std::nullopt;
}

inline std::string_view SFXName(SFX name) {
    // A negative value becomes a huge unsigned index, so the one upper bound check below covers
    // both ends.
    const auto index = static_cast<std::size_t>(name);
    const auto& names = eng::EnumNames<SFX>::kNames;
    return index < names.size() ? names[index] : std::string_view("?");
}

}  // namespace tovarra
