#pragma once

#include <array>
#include <vector>

#include "engine/ComponentKind.h"
#include "engine/Handle.h"

namespace eng {

class Component;
class GameObject;
class World;

// The enabled components on active objects, per kind, in tree order (the order a depth-first
// walk of the roots meets them). The world tells it of every enable, disable, destroy and
// reordering; the lists are rebuilt at the next read after such a change, never per frame.
class ComponentIndex {
public:
    // Enable, disable or destroy of a component; only indexed kinds cost a rebuild.
    void Changed(const Component& component);
    // Objects moved in the tree: the order may be different.
    void OrderChanged() { stale_ = true; }

    const std::vector<Handle<Component>>& Enabled(ComponentKind kind, const World& world);

private:
    void Rebuild(const World& world);
    void Collect(const GameObject& object);

    std::array<std::vector<Handle<Component>>, kComponentKindCount> lists_;
    bool stale_ = true;
};

}  // namespace eng
