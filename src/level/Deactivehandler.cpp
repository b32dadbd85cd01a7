/*
 * Binds the animation event to Deactive in Awake, so the clip decides when the whole object is
 * switched off.
 */
#include "level/Deactivehandler.h"

#include "engine/ComponentRegistry.h"
#include "engine/anim/AnimationEventRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Deactivehandler);

void Deactivehandler::Awake() {
    eng::RegisterAnimationEvent(*this, kDeactiveEvent, [this] { Deactive(); });
}

void Deactivehandler::Deactive() {
    gameObject().SetActive(false);
}

}  // namespace tovarra
