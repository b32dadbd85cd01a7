/*
 * Restarts the particles at a point and holds the effect busy through a timed flag.
 */
#include "level/ExplodeEffect.h"

#include "engine/ComponentRegistry.h"
#include "level/EffectParticles.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ExplodeEffect);

void ExplodeEffect::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
    archive.Field("debris", debris);
    archive.Field("anim", anim);
}

void ExplodeEffect::Active(eng::Vec2 pos) {
    ShowAt(pos);
    isUsing = true;
    EffectParticles::Restart(ps, debris);
    if (eng::Animator* animator = anim.Get()) {
        animator->SetTrigger(kExplodeTrigger);
    }
    // Drops the timer of an earlier burst, which would free this one too soon: replayed after 1.5
    // seconds, at 2.0 instead of 3.5.
    StopAllRoutines();
    Invoke([this] { isUsing = false; }, kBusySeconds);
}

}  // namespace tovarra
