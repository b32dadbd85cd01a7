#pragma once

#include <cstdint>
#include <string>

#include "economy/Currency.h"

namespace tovarra {

// One entry of a reward screen's list, set in content.
struct RewardData {
    // Coins or hearts, or the item id for a skin.
    std::int32_t amount = 0;
    Currency currency = Currency::Gold;
    std::string icon;
    // Kept with the entry for the spin wheel's restore; no rule reads it.
    std::int32_t change = 0;
};

}  // namespace tovarra
