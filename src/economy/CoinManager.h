#pragma once

#include <string>

#include "engine/Event.h"

namespace tovarra {

// The wallet: coins and gems. The profile is its only copy, so every change is stored the moment
// it is made and a killed game loses nothing; there is no cached balance to fall out of step.
// Balances saturate at the limits of a 32-bit integer instead of wrapping round.
class CoinManager {
public:
    // Raises `onAdded` with the amount, stores the new balance, then raises `onUpdate`, so a
    // counter's plus text starts before its pop and both run. A negative amount spends.
    static void AddCoin(int amount);
    static void UpdateCoin(int coin);
    static int GetCoin();
    static void AddGem(int amount);
    static void UpdateGem(int gem);
    static int GetGem();
    // Raises `onUpdate` with both balances as plain decimal text (coins first).
    static void UpdateText();

    // The screens that hide counters around their own displays call these; the counters stay
    // as they are.
    static void Show(int) {}
    static void Hide(int) {}
    static void ShowGem(int) {}
    static void HideGem(int) {}

    // `a + b`, held at the limits of int instead of overflowing.
    static int SaturatingAdd(int a, int b);

    // Called with the coins and gems just added, before the new balance shows.
    static eng::Event<int, int>& onAdded();
    // Called with the coin and gem balances as text after every change.
    static eng::Event<const std::string&, const std::string&>& onUpdate();
};

}  // namespace tovarra
