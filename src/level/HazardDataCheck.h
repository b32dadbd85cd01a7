#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace tovarra {

// What a hazard needs from its level data to work at all: waypoints, poles, arrows, bodies and
// the parts it drives. Each missing piece is one error naming the file, the object and the
// field, so a broken hazard is caught before a player meets a saw that never moves.
class HazardDataCheck {
public:
    // Checks the hazards on `object` itself (not its children).
    static void Check(const eng::GameObject& object, const std::string& file,
                      std::vector<std::string>& errors);
};

}  // namespace tovarra
