#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Touch.h"

namespace tovarra {

// Turns the first finger (or the mouse, which is a finger too) into page swipes: a touch that
// ends far enough left or right of where it began.
class SwipeReader {
public:
    enum class Swipe { Left, Right };

    // Shorter moves are taps, not swipes.
    static constexpr float kThresholdPixels = 30.0f;

    // A swipe that ended this frame, if any.
    std::optional<Swipe> Read(const std::vector<eng::Touch>& touches);
    // Forgets a touch in progress, so one begun before a grid opened turns no page.
    void Reset() {
        began_.reset();
        dragged_ = false;
    }
    // The last touch has moved far enough aside to be a swipe, not a tap; it stays so until
    // the next touch begins, so a tile the swipe ends on is not picked.
    bool dragged() const { return dragged_; }

private:
    std::optional<eng::Vec2> began_;
    bool dragged_ = false;
};

}  // namespace tovarra
