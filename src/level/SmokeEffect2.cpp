/*
 * Plays particles at a point and keeps isUsing set until DonePlay clears it and deactivates the
 * effect. DonePlay is reached through the animation event or through a routine that watches the
 * particles.
 */
#include "level/SmokeEffect2.h"

#include "engine/ComponentRegistry.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/Animator.h"
#include "level/EffectParticles.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SmokeEffect2);

void SmokeEffect2::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
    archive.Field("debris", debris);
}

void SmokeEffect2::Awake() {
    eng::RegisterAnimationEvent(*this, kDoneEvent, [this] { DonePlay(); });
}

void SmokeEffect2::Active(eng::Vec2 pos) {
    ShowAt(pos);
    EffectParticles::Restart(ps, debris);
    isUsing = true;
    // Ends a wait left over from an earlier Active, which would otherwise call DonePlay a second
    // time.
    StopAllRoutines();
    if (GetComponent<eng::Animator>() == nullptr) {
        StartRoutine(DoFinishWithParticles());
    }
}

void SmokeEffect2::DonePlay() {
    isUsing = false;
    Deactive();
}

eng::Routine SmokeEffect2::DoFinishWithParticles() {
    co_await eng::WaitWhile{[this] { return EffectParticles::AnyPlaying(ps, debris); }};
    DonePlay();
}

}  // namespace tovarra
