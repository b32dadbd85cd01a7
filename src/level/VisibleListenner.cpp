/*
 * Forwards visibility notices to an IVisibleCheck, which Start looks up in advance and each notice
 * asks for again through Target.
 */
#include "level/VisibleListenner.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(VisibleListenner);

void VisibleListenner::Reflect(eng::Archive& archive) {
    archive.Field("target", target);
}

void VisibleListenner::Start() {
    Target();
}

IVisibleCheck* VisibleListenner::Target() {
    // A target already set wins; while there is none, each notice repeats the search, so a
    // receiver added after Start is still found.
    if (IVisibleCheck* known = target.Get()) {
        return known;
    }
    target = GetComponentInParent<IVisibleCheck>();
    return target.Get();
}

void VisibleListenner::OnBecameVisible() {
    if (IVisibleCheck* receiver = Target()) {
        receiver->OnVisible();
    }
}

void VisibleListenner::OnBecameInvisible() {
    if (IVisibleCheck* receiver = Target()) {
        receiver->OnInvisible();
    }
}

}  // namespace tovarra
