#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"

namespace tovarra {

// Turns a level map drawn in the Tiled editor into the object tree a level template is built
// from. The map root carries the level-map component and the map's own properties; group and
// object layers become objects; an object's class (or type) names a prefab, its properties
// written "Component.field" override that prefab's fields, and object-typed properties become
// references. 32 map pixels make one world unit; map y grows down, world y up.
class TiledLevelLoader {
public:
    static constexpr float kPixelsPerUnit = 32.0f;
    static constexpr const char* kRootComponent = "TapLevelMap";
    static constexpr const char* kDynamicGroupName = "Dynamic";

    struct Result {
        std::optional<eng::Json> tree;  // empty when the map cannot be used at all
        std::vector<std::string> errors;
    };

    // "Block/Level 12" reads assets/levels/Block/Level 12.tmj.
    static std::string MapFile(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);
    static Result Convert(const eng::Json& map, std::string_view fileName);
    // Loads and converts; logs every error (file, object, field) and returns the tree if usable.
    static std::optional<eng::Json> LoadTemplate(std::string_view resourcePath);
};

}  // namespace tovarra
