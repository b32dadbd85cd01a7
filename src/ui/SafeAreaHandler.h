#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace tovarra {

// Insets its rectangle by the left margin of the device's safe area on both sides (a notch on
// either side of a phone held sideways moves the content in symmetrically); its vertical
// offsets become 0. The margin is read from the engine's safe area once, at start.
class SafeAreaHandler : public eng::Component {
    TOVARRA_COMPONENT(SafeAreaHandler)
public:
    void Start() override;

    // The safe area as read, in screen pixels.
    eng::Rect rect{};
    // The offsets of the rectangle's corners before the inset, in canvas units.
    eng::Vec2 min{};
    eng::Vec2 max{};
};

}  // namespace tovarra
