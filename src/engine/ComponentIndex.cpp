/*
 * Keeps per-kind lists of components and refills them lazily: changes only set stale_, and the
 * next Enabled call walks the tree once for all kinds.
 */
#include "engine/ComponentIndex.h"

#include "engine/Component.h"
#include "engine/World.h"

namespace eng {

void ComponentIndex::Changed(const Component& component) {
    if (component.IndexKinds() != 0) {
        stale_ = true;
    }
}

const std::vector<Handle<Component>>& ComponentIndex::Enabled(ComponentKind kind,
                                                              const World& world) {
    if (stale_) {
        Rebuild(world);
    }
    // The reference is to the live list, which a later rebuild clears and refills.
    return lists_[static_cast<std::size_t>(kind)];
}

void ComponentIndex::Rebuild(const World& world) {
    for (auto& list : lists_) {
        list.clear();
    }
    for (const auto& root : world.roots()) {
        Collect(*root);
    }
    stale_ = false;
}

void ComponentIndex::Collect(const GameObject& object) {
    // Nothing below an inactive object can be active, so the whole subtree is skipped.
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        uint32_t kinds = component->IndexKinds();
        if (kinds == 0 || !component->enabled() || component->isDestroying()) {
            continue;
        }
        for (std::size_t kind = 0; kind < kComponentKindCount; ++kind) {
            // A mask of 5 has bits 0 and 2, so the component joins the Camera and Animated lists.
            if ((kinds & (1u << kind)) != 0) {
                lists_[kind].emplace_back(component.get());
            }
        }
    }
    for (const auto& childObject : object.children()) {
        Collect(*childObject);
    }
}

}  // namespace eng
