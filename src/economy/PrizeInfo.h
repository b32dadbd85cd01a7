#pragma once

#include <cstdint>
#include <string>

#include "economy/PrizeType.h"
#include "engine/Archive.h"

namespace tovarra {

// One prize of the crate table, set in content.
struct PrizeInfo {
    PrizeType type = PrizeType::Cash;
    // For coins, how many.
    std::int32_t id = 0;
    std::string icon;

    bool PaysCoins() const { return type == PrizeType::Cash && id > 0; }
};

}  // namespace tovarra

// A prize in content reads as {"type": "Cash", "id": 500, "icon": "sprites/..."}.
template <>
struct eng::FieldCodec<tovarra::PrizeInfo> {
    static void Write(const tovarra::PrizeInfo& v, Json& out, Archive& a);
    static bool Read(const Json& j, tovarra::PrizeInfo& v, Archive& a);
};
