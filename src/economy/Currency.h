#pragma once

#include <cstdint>

namespace tovarra {

// What a reward entry pays in.
enum class Currency : std::int32_t {
    Gold = 0,
    Heart = 1,
    Skin = 2,
};

}  // namespace tovarra
