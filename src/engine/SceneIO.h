#pragma once

#include <string>
#include <string_view>

#include "engine/Archive.h"

namespace eng {

class GameObject;
class World;

// Reads and writes object trees as JSON (prefabs, scenes, copies).
//
// An object is {"name", "tag", "layer", "active", "position", "rotation", "scale", "id",
// "components": [{"type": T, "enabled": b, <fields>}], "children": [...]}; an object may
// instead name a prefab with {"prefab": path, "overrides": {"Component.field": value}} plus
// its own name and transform. References are {"id": n} or {"path": "A/B"} within the tree.
class SceneIO {
public:
    // Builds the tree under `parent` (a root when null). Every field is read before any Awake,
    // then Awake and OnEnable run for the whole tree. Errors are logged with file, object and
    // field; the broken piece is skipped.
    static GameObject* ReadTree(World& world, const Json& tree, GameObject* parent,
                                std::string_view fileName);
    static Json WriteTree(const GameObject& root);

    // Copies a subtree with every component and field; references inside the copy are remapped,
    // references outside stay as they are.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent);
    static GameObject* InstantiatePrefab(World& world, std::string_view prefabPath,
                                         GameObject* parent);

    // Replaces the scene: clears every root not kept across loads and reads
    // assets/scenes/<name>.json. Returns false (and keeps the world empty) when it fails.
    static bool LoadScene(World& world, std::string_view sceneName);
    static std::string PrefabFile(std::string_view prefabPath);
};

}  // namespace eng
