#pragma once

#include "core/Signal.h"

namespace tovarra {

// Stand-in for the wallet: amounts go straight to the profile and listeners hear about them.
class CoinManager {
public:
    static void AddCoin(int amount);
    static void AddGem(int amount);
    // Called with the coins and gems just added.
    static Signal<int, int>& onAdded();
};

}  // namespace tovarra
