#pragma once

#include "engine/Math.h"

namespace eng {

enum class PointerPhase { Down, Move, Up, Cancel };

// One touch (or the mouse as touch 0) changing, in screen pixels from the top-left corner.
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{};
};

}  // namespace eng
