#pragma once

#include <cstdint>

#include "engine/Archive.h"

namespace tovarra {

// What a reward entry pays in.
enum class Currency : std::int32_t {
    Gold = 0,
    Heart = 1,
    Skin = 2,
};

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::Currency, "Gold", "Heart", "Skin");
