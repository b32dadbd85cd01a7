#pragma once

#include <array>

#include "economy/Item.h"

namespace tovarra {

// What the player owns and wears: unlocking, equipping, trials, videos counted toward an item,
// and the coin price of the shop's random skin. Every change is stored at once and every change
// of the equipped skin or pet refreshes the heroes, so shop, wheel, trials and gifts share one
// path.
class Wardrobe {
public:
    // Coins for the 1st, 2nd, ... random coin-tab skin.
    static constexpr std::array<int, 18> kPrices{20000,  40000,  60000,  80000,  100000, 120000,
                                                 120000, 120000, 120000, 120000, 120000, 120000,
                                                 120000, 120000, 120000, 120000, 120000, 120000};
    // The key type of pets in "Lock_" and "AdCount" keys.
    static constexpr int kPetType = 10;

    // The price of the purchase after `buyCount` earlier ones: past the table's end the last
    // price holds, so a long-lived profile never reads beyond it.
    static int RandomPrice(int buyCount);
    static int BuyCount();
    static void CountPurchase();

    static int EquippedSkin();
    static bool IsUnlocked(int skin);
    // Equips `skin` (Skin0) and refreshes the heroes.
    static void Wear(int skin);
    // Owns `skin` from now on and wears it; a trial running ends, so no offer ever sells the
    // player a skin already owned.
    static void Unlock(int skin);
    // Wears a locked `skin` for a trial, keeping the skin worn before the first trial.
    static void StartTrial(int skin);
    static bool IsOnTrial(int skin);

    // Videos watched toward `item` ("AdCount" + id + "_" + the item's key type).
    static int AdsWatched(const Item& item, int keyType);
    static int CountAd(const Item& item, int keyType);

    static int EquippedPet();
    static bool IsPetUnlocked(int pet);
    static void UnlockPet(int pet);
    static void WearPet(int pet);

    // The wallet's balance and its one way to spend.
    static int Balance();
    static void Spend(int coins);
};

}  // namespace tovarra
