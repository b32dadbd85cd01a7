#pragma once

#include <string_view>

namespace eng {
class GameObject;
}

namespace tovarra {

// How much a pickup placed in a level may give. Content that asks for none, for less, or for
// more than any level should hand out is refused rather than trusted with the wallet.
class PickupAmount {
public:
    static constexpr int kLeast = 1;
    // A heart pickup fills the lives at most; a coin counts at most this many into a run.
    static constexpr int kMostHearts = 100;
    static constexpr int kMostCoins = 100;

    static bool IsAllowed(int amount, int most) { return amount >= kLeast && amount <= most; }
    // True when `amount` may be given; otherwise one log line naming the object and field.
    static bool Check(const eng::GameObject& object, std::string_view component, int amount,
                      int most);
};

}  // namespace tovarra
