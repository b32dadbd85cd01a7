#pragma once

#include <cstdint>

#include "engine/Archive.h"

namespace tovarra {

// What a crate holds. Only coins are paid out; the other kinds are shown and pay nothing.
enum class PrizeType : std::int32_t {
    Cash = 0,
    Hat = 1,
    Skin = 2,
    Armor = 3,
    Medkit = 4,
};

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::PrizeType, "Cash", "Hat", "Skin", "Armor", "Medkit");
