/*
 * Runs a mouth that is either open or shut, with isActive as the state and the collider and
 * animation following it. Start applies the placed state, and OnActivated flips it for each
 * activation that AddTrigger accepts. While open, OnTriggerEnter2D bites a living hero and calls
 * its Die directly.
 */
#include "enemies/OctopusTrap.h"

#include "core/common/GameTags.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(OctopusTrap);

void OctopusTrap::Reflect(eng::Archive& archive) {
    TriggerableObject::Reflect(archive);
    archive.Field("attackSFX", attackSFX);
    archive.Field("shutSFX", shutSFX);
    archive.Field("anim", anim);
    archive.Field("isActive", isActive);
}

void OctopusTrap::Start() {
    // The collider is not among the reflected fields, so unless something has already set it, it
    // is looked up on this object.
    if (!bc) {
        bc = GetComponent<eng::BoxCollider2D>();
    }
    // Both ways: a trap placed shut must not keep a live mouth.
    if (eng::BoxCollider2D* mouth = bc.Get()) {
        mouth->SetEnabled(isActive);
    }
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        // The second argument is the loop flag: the open idle repeats, while closing plays once.
        skeleton->SetAnimation(isActive ? "idle" : "close", isActive);
    }
}

void OctopusTrap::ShowOpen(bool open) {
    if (eng::BoxCollider2D* mouth = bc.Get()) {
        mouth->SetEnabled(open);
    }
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation(open ? "idle" : "close", open);
    }
}

void OctopusTrap::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!isActive || !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    PlayerController* hero = HeroKill::HeroOf(other);
    if (hero == nullptr || hero->isDead) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(attackSFX);
    }
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation("attack", false);
        // The bite plays once and the queued idle follows it, since the trap stays open after a
        // kill.
        skeleton->state().AddAnimation(0, "idle", true, 0.0f);
    }
    hero->Die("die");
}

void OctopusTrap::OnActivated(eng::GameObject& obj) {
    if (!AddTrigger(obj)) {
        return;
    }
    // A lever is let go at once so that its next pull can be accepted; other switches stay
    // registered until OnReleased.
    if (IsLever(obj)) {
        RemoveTrigger(obj);
    }
    StopReactions();
    // isActive still holds the old state here, so the sound is heard only when an open trap shuts.
    if (isActive) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySFX(shutSFX);
        }
    }
    ShowOpen(!isActive);
    isActive = !isActive;
}

}  // namespace tovarra
