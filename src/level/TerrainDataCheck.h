#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace tovarra {

// What the terrain, fluids and level looks of a level need: the lists a level's band picks an
// entry from must not be empty or shorter than the list they go with, and fluids need a size.
// One object's problems, each naming the file, the object and the field.
class TerrainDataCheck {
public:
    static void Check(const eng::GameObject& object, const std::string& file,
                      std::vector<std::string>& errors);
};

}  // namespace tovarra
