/*
 * Launches a hero that enters its trigger, then sets off the pad's animation, sound and vibration.
 * A hero collider without a rigidbody gets none of these.
 */
#include "level/SpringPad.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpringPad);

void SpringPad::Reflect(eng::Archive& archive) {
    archive.Field("force", force);
    archive.Field("sfx", sfx);
}

void SpringPad::Start() {
    anim = gameObject().GetComponentInChildren<eng::Animator>();
}

void SpringPad::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    eng::Rigidbody2D* body = other.attachedRigidbody();
    if (body == nullptr) {
        return;
    }
    // Must come before the impulse: a hero of mass 1 falling at 10 onto an upright pad of force
    // 200 leaves at 200, not 190. Sideways speed is dropped as well.
    body->SetVelocity({0, 0});
    body->AddImpulse(gameObject().up().Normalized() * force);
    if (eng::Animator* animator = anim.Get()) {
        animator->SetTrigger(kActiveTrigger);
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sfx.empty()) {
        sound->PlaySFX(sfx);
    }
    Vibration::Vibrate(kBuzzMilliseconds);
}

}  // namespace tovarra
