/*
 * Forwards a renderer's visible and invisible notices to a component on an ancestor object. Both
 * notices go through Receiver(), which asks FindTarget() and drops a target that sits on this same
 * object. The search result is kept in target_ and looked up again once that handle no longer
 * resolves.
 */
#include "level/ComponentVisibilityRelay.h"

namespace tovarra {

void ComponentVisibilityRelay::Reflect(eng::Archive& archive) {
    archive.Field("target", target_);
}

eng::Component* ComponentVisibilityRelay::FindTarget() {
    if (eng::Component* known = target_.Get()) {
        return known;
    }
    for (eng::GameObject* node = &gameObject(); node != nullptr; node = node->parent()) {
        for (const auto& component : node->components()) {
            // A component already being destroyed is passed over, so the search goes on to a live
            // one further up.
            if (component.get() != this && component->TypeName() == targetType() &&
                !component->isDestroying()) {
                target_ = component.get();
                return component.get();
            }
        }
    }
    return nullptr;
}

eng::Component* ComponentVisibilityRelay::Receiver() {
    eng::Component* found = FindTarget();
    if (found == nullptr || &found->gameObject() == &gameObject()) {
        return nullptr;
    }
    return found;
}

void ComponentVisibilityRelay::OnBecameVisible() {
    if (eng::Component* receiver = Receiver()) {
        receiver->OnBecameVisible();
    }
}

void ComponentVisibilityRelay::OnBecameInvisible() {
    if (eng::Component* receiver = Receiver()) {
        receiver->OnBecameInvisible();
    }
}

}  // namespace tovarra
