#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace tovarra {

// What the lasers, crystals, receivers and mirrors of a level need that each field allows on
// its own: the parts they cannot work without and the spans they divide by. One object's
// problems, each naming the file, the object and the field.
class LaserDataCheck {
public:
    static void Check(const eng::GameObject& object, const std::string& file,
                      std::vector<std::string>& errors);
};

}  // namespace tovarra
