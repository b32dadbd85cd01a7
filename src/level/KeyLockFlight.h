#pragma once

#include <functional>

namespace eng {
class GameObject;
}

namespace tovarra {

// How a prison takes a key off the HUD: the HUD connects these once it exists. Without them a
// key simply lands in its lock after a short pause, so a level still plays headless and in
// tests without the play screen.
struct KeyLockFlight {
    static constexpr float kDefaultFlightSeconds = 0.5f;
    static constexpr int kKeyCount = 1;

    // Flies the picture of HUD key slot `index` to `lock`, then calls `onArrive`.
    using Fly = std::function<void(int index, eng::GameObject& lock, int count,
                                   std::function<void()> onArrive)>;
    // Shows or empties HUD key slot `index`.
    using SetSlot = std::function<void(int index, bool shown)>;

    static inline Fly fly;
    static inline SetSlot setSlot;
};

}  // namespace tovarra
