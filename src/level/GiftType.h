#pragma once

#include <cstdint>

#include "engine/Archive.h"

namespace tovarra {

// What a special gift holds.
enum class GiftType : std::int32_t {
    Coin = 0,
    Heart = 1,
    SkinPurchase = 2,
    SkinVip = 3,
};

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::GiftType, "Coin", "Heart", "SkinPurchase", "SkinVip");
