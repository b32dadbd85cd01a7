#pragma once

#include "engine/Event.h"

namespace tovarra {

// Stand-in for the wallet: amounts go straight to the profile and listeners hear about them.
class CoinManager {
public:
    static void AddCoin(int amount);
    static void AddGem(int amount);
    // Called with the coins and gems just added.
    static eng::Event<int, int>& onAdded();
};

}  // namespace tovarra
