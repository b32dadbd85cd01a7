#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Archive.h"

namespace tovarra {

// The Tiled project a level designer opens: every prefab a map can place becomes a class whose
// members are its root components' fields, written "Component.field" with the prefab's own
// values as defaults, so a property set in Tiled is exactly the override the level loader reads.
// Newer Tiled reads the classes from the project; Tiled 1.8 reads the same declarations as
// object types from the file beside it. A tileset of prefab pictures lets a designer place a
// prefab as a tile object that shows its look.
class TiledProject {
public:
    static constexpr const char* kProjectFile = "levels/Block/Block.tiled-project";
    static constexpr const char* kObjectTypesFile = "objecttypes.json";
    static constexpr const char* kTilesetFile = "Prefabs.tsj";
    // Beside the tileset: each picture is the prefab's sprite sized to its map pixels, since an
    // image collection tile takes the size of its image.
    static constexpr const char* kPictureFolder = "pictures";
    static constexpr const char* kVectorType = "Vec2";
    // On a picture tile: where the picture's centre sits from the prefab's origin, in world
    // units, so the loader can place the prefab under a tile object drawn by its picture.
    static constexpr const char* kPictureOffset = "pictureOffset";

    struct Files {
        std::string project;      // the .tiled-project text
        std::string objectTypes;  // the object types text, named by the project
        std::string tileset;      // an image collection of the prefabs' pictures
        std::vector<std::pair<std::string, std::string>> pictures;  // file name, SVG text
    };

    // Built from the component registry and the prefabs under the assets root.
    static Files Generate();
    // Writes the project to `projectFile` and the object types and tileset beside it; false with
    // `problem` when either cannot be written.
    static bool Write(const std::filesystem::path& projectFile, std::string& problem);
};

}  // namespace tovarra
