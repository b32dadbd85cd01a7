#pragma once

namespace eng {

// A component that hears a finger (or the mouse) go down on a collider of its own object, and
// come up again. The release goes to what was pressed, wherever the finger lifts, so a button
// never stays held because the finger slid off it.
class IPointerTarget {
public:
    virtual ~IPointerTarget() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
};

}  // namespace eng
