#pragma once

#include <functional>

namespace eng {
class GameObject;
}

namespace tovarra {

// How a prison takes a key off the HUD. The key lands in its lock after kFlightSeconds on the
// prison's own timing, so a level plays the same headless, in tests and on the play screen; the
// HUD connects these once it exists to empty the slot and draw the key flying to the lock.
struct KeyLockFlight {
    static constexpr float kFlightSeconds = 0.5f;

    // Draws the picture of HUD key slot `index` flying to `lock` over `seconds`.
    using Fly = std::function<void(int index, eng::GameObject& lock, float seconds)>;
    // Shows or empties HUD key slot `index`.
    using SetSlot = std::function<void(int index, bool shown)>;

    static inline Fly fly;
    static inline SetSlot setSlot;
};

}  // namespace tovarra
