#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace eng {

enum class PointerPhase { Down, Move, Up, Cancel };

// One touch (or the mouse) changing, in screen points: pixels of the game area from its
// bottom-left corner, y up.
struct PointerEvent {
    int64_t id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{};
};

}  // namespace eng
