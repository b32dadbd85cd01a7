#pragma once

namespace eng {
class GameObject;
}

namespace tovarra {

// Level objects that stand on the ground look for it straight below them at start: a ray from
// this far above the object...
inline constexpr float kGroundProbeLiftUnits = 1.0f;
// ...this long, against the layer "Ground".
inline constexpr float kGroundProbeLengthUnits = 2.0f;

// Moves `object` onto the ground found below it; true when it found ground. A miss leaves the
// object where the level put it.
bool SnapToGround(eng::GameObject& object);

}  // namespace tovarra
