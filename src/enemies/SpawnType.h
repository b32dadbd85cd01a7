#pragma once

#include <cstdint>

#include "engine/Archive.h"

namespace tovarra {

// The spawner's pools, by index into its templates.
enum class SpawnType : int32_t {
    Coin = 0,
    Monster1_VangKey = 1,
};

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::SpawnType, "Coin", "Monster1_VangKey");
