#pragma once

#include <string>

namespace eng {
class GameObject;
}

namespace tovarra {

// The pooled effect a breaking crystal shows.
inline constexpr int kCrystalBreakEffect = 17;

// Breaks a crystal or a frost laser: `clip` sounds, the crystal-break effect shows at the
// object, and the object hides.
void BreakCrystal(eng::GameObject& crystal, const std::string& clip);

}  // namespace tovarra
