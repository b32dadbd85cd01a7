#pragma once

#include <chrono>

#include "engine/Event.h"

namespace tovarra {

// The lives. Like the wallet, the profile is the only copy: every change is stored at once. The
// count stays between none and `MAX_HEART`.
class HeartManager {
public:
    static constexpr int MAX_HEART = 100;

    // Spends one heart; with none left nothing changes and nothing is raised.
    static void UseHeart();
    // Hearts left, within the bounds whatever the profile holds.
    static int currentHeart();
    static int GetHeart() { return currentHeart(); }
    // Adds within the bounds; the counters still hear the full requested amount.
    static void AddHeart(int amount);
    // No rule refills hearts with time, so there is never time left to show.
    static std::chrono::seconds GetTimeLeft() { return std::chrono::seconds{0}; }

    // The count after every change.
    static eng::Event<int>& onUpdate();
    // The change asked for: +amount, or -1 for a spent heart.
    static eng::Event<int>& onAdded();
    // For a refill countdown; nothing raises it today.
    static eng::Event<std::chrono::seconds>& onUpdateTime();
};

}  // namespace tovarra
