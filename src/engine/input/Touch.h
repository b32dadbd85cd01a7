#pragma once

#include <cstdint>

#include "engine/Archive.h"
#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, as id kMouseTouchId) during one frame, in screen pixels with y down.
struct Touch {
    static constexpr int64_t kMouseTouchId = -1;

    int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;  // since the previous frame
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::TouchPhase, "Began", "Moved", "Stationary", "Ended", "Canceled");
