#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace tovarra {

// What a moving mechanism, portal or lift needs from its level data to work at all: a path to
// travel, blade frames to turn, a partner to send heroes to, the parts it drives. Each missing
// piece is one error naming the file, the object and the field, so a level never ships a cart
// that stands still or a portal that swallows a hero.
class MechanismDataCheck {
public:
    // Checks the mechanisms on `object` itself (not its children).
    static void Check(const eng::GameObject& object, const std::string& file,
                      std::vector<std::string>& errors);
};

}  // namespace tovarra
