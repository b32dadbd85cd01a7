#pragma once

#include <nlohmann/json.hpp>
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
        // Why `tree` is empty: the first error that makes the map unusable, e.g. "levels/Block/
        // Level 3.tmj: map has no group layer; ...". Empty while the map can be played, even if
        // some of its objects are broken (those are left out).
        std::string unusable;
    };

    // "Block/Level 12" reads assets/levels/Block/Level 12.tmj.
    static std::string MapFile(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);
    static Result Convert(const eng::Json& map, std::string_view fileName);
    // Reads and converts the map; logs every error (file, object, field).
    static Result Load(std::string_view resourcePath);
    // The tree of Load, when the map is usable.
    static std::optional<eng::Json> LoadTemplate(std::string_view resourcePath);
};

}  // namespace tovarra
