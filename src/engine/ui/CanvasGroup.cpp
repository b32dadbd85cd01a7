/*
 * Folds fade and gating settings down a branch of the object tree: Of recurses to the topmost
 * ancestor first, then applies each object's groups with Combine on the way back, so a child can
 * tighten what it inherits but not undo it.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(Archive& archive) {
    archive.Field("alpha", alpha);
    archive.Field("interactable", interactable);
    archive.Field("blocksRaycasts", blocksRaycasts);
}

CanvasGroup::Effect CanvasGroup::Combine(Effect parent, const CanvasGroup& group) {
    if (!group.enabled()) {
        return parent;
    }
    // A NaN or infinite alpha counts as opaque. An own alpha of 0.5 under a parent at 0.5 gives
    // 0.25.
    float own = std::isfinite(group.alpha) ? Clamp01(group.alpha) : 1.0f;
    return {parent.alpha * own, parent.interactable && group.interactable,
            parent.blocksRaycasts && group.blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    Effect effect = object.parent() != nullptr ? Of(*object.parent()) : Effect{};
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        effect = Combine(effect, *group);
    }
    return effect;
}

}  // namespace eng
