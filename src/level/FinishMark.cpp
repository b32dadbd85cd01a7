/*
 * Keeps a marker hidden until SetUp shows it and schedules its closing trigger; Deactive hides the
 * whole object at once.
 */
#include "level/FinishMark.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FinishMark);

void FinishMark::Reflect(eng::Archive& archive) {
    archive.Field("anim", anim);
}

void FinishMark::Start() {
    ClearInstance();
    ClaimInstance(*this);
    anim = GetComponent<eng::Animator>();
    gameObject().SetLocalPosition({0.0f, 0.0f});
    gameObject().SetActive(false);
}

void FinishMark::SetUp() {
    gameObject().SetActive(true);
    // The delayed call holds a handle and looks the animator up only when it fires, so one that is
    // gone by then is skipped.
    eng::Handle<eng::Animator> animator = anim;
    Invoke(
        [animator] {
            if (eng::Animator* live = animator.Get()) {
                live->SetTrigger(kCloseTrigger);
            }
        },
        kCloseDelaySeconds);
}

void FinishMark::Deactive() {
    gameObject().SetActive(false);
}

}  // namespace tovarra
