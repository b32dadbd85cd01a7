#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Component;
}

namespace tovarra {

// The way every small card appears: it grows from a little smaller to its size with an easing
// that slows at the end, on real time so a paused game (time scale 0) still shows it.
class CardPop {
public:
    static constexpr float kSeconds = 0.2f;
    static constexpr float kStartScale = 0.8f;

    // A routine for `owner` to run; `popped` is set once the card stands at its full size.
    static eng::Routine Run(const eng::Component& owner, eng::Handle<eng::GameObject> card,
                            bool& popped);
};

}  // namespace tovarra
