/*
 * Runs a platform through a repeating cycle of whole, cracking and broken, driven by one countdown
 * that the two timed phases share. A hero entering the trigger starts the cracking; Update then
 * steps whichever phase is active, and each phase hands over when its time is up. The flags
 * isCounting and isPreparing hold the phase, with both off meaning whole. This object senses and
 * shakes, while the solid object in `main` is hidden and grown back.
 */
#include "level/BreakablePlatform.h"

#include <cmath>

#include "core/common/GameTags.h"
#include "core/common/IEffectPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BreakablePlatform);

void BreakablePlatform::Reflect(eng::Archive& archive) {
    archive.Field("main", main);
    archive.Field("breakSFX", breakSFX);
    archive.Field("rumbleSFX", rumbleSFX);
    archive.Field("rockFallSFX", rockFallSFX);
    archive.Field("rockPS", rockPS);
    archive.Field("axis", axis);
    archive.Field("size", size);
}

void BreakablePlatform::Awake() {
    ApplySize();
}

void BreakablePlatform::Start() {
    mainTransform = main;
    // The scale is read here, before any regrowing alters it, because both the regrow steps and
    // the final restore aim for it.
    if (eng::GameObject* solid = mainTransform.Get()) {
        defaultScale = solid->localScale();
    }
}

void BreakablePlatform::ApplySize() {
    // One missing dimension is enough to leave all the sizes alone.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // The sensing band on the platform's own object spans its top, a little above the plank.
    for (auto* band : gameObject().GetComponents<eng::BoxCollider2D>()) {
        band->SetSize({size.x, band->size().y});
    }
    eng::GameObject* solid = main.Get();
    if (solid == nullptr) {
        return;
    }
    for (auto* box : solid->GetComponents<eng::BoxCollider2D>()) {
        box->SetSize(size);
    }
    for (auto* sprite : solid->GetComponents<eng::SpriteRenderer>()) {
        sprite->size = size;
    }
}

BreakablePlatform::State BreakablePlatform::state() const {
    // The two flags are not on together: Break clears isCounting as it sets isPreparing.
    if (isCounting) {
        return State::Cracking;
    }
    return isPreparing ? State::Broken : State::Whole;
}

void BreakablePlatform::OnTriggerEnter2D(eng::Collider2D& other) {
    // Restarting from here while a phase runs would reset the countdown and hold the platform in
    // it.
    if (isCounting || isPreparing || !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    StartCracking();
}

void BreakablePlatform::StartCracking() {
    Play(rumbleSFX, kRumbleVolume);
    Play(rockFallSFX, kRockFallVolume);
    if (eng::ParticleSystem* pebbles = rockPS.Get()) {
        pebbles->Play();
    }
    isCounting = true;
    timer = kCrackSeconds;
}

void BreakablePlatform::Update() {
    const float deltaSeconds = time().deltaTime();
    // One phase is stepped per frame, so the frame that breaks the platform does not also shorten
    // its rest.
    if (isCounting) {
        StepCracking(deltaSeconds);
    } else if (isPreparing) {
        StepBroken(deltaSeconds);
    }
}

void BreakablePlatform::StepCracking(float deltaSeconds) {
    // The swing adds up from frame to frame. The sines of ten steps cancel out, so a full cycle
    // returns to where it began; a cycle cut short leaves a tilt that BeginRegrow removes.
    gameObject().SetLocalRotation(gameObject().localRotation() + std::sin(a) * axis);
    a += kShakePhaseStep;
    timer -= deltaSeconds;
    if (timer <= 0.0f) {
        Break();
    }
}

void BreakablePlatform::Break() {
    if (eng::GameObject* solid = mainTransform.Get()) {
        solid->SetActive(false);
    }
    Play(breakSFX, 1.0f);
    ShowEffect(kBreakEffect);
    isCounting = false;
    isPreparing = true;
    isRegrowing_ = false;
    timer = kBrokenSeconds;
}

void BreakablePlatform::StepBroken(float deltaSeconds) {
    timer -= deltaSeconds;
    // The rest counts from 3 s to 0, so the solid stays hidden for about 2.5 s before this opens.
    // A long frame that jumps past both limits still runs BeginRegrow and then BeWhole.
    if (timer < kRegrowSeconds) {
        if (!isRegrowing_) {
            BeginRegrow();
        }
        if (eng::GameObject* solid = mainTransform.Get()) {
            // Closes 30% of the remaining gap each frame: with a full scale of 1 it goes from 0.01
            // to 0.307, then to about 0.515.
            solid->SetLocalScale(solid->localScale() +
                                 (defaultScale - solid->localScale()) * kRegrowShare);
        }
    }
    if (timer <= 0.0f) {
        BeWhole();
    }
}

void BreakablePlatform::BeginRegrow() {
    isRegrowing_ = true;
    if (eng::GameObject* solid = mainTransform.Get()) {
        solid->SetLocalScale(defaultScale * kRegrowStartScale);
        solid->SetActive(true);
    }
    gameObject().SetLocalRotation(0.0f);
    ShowEffect(kRegrowEffect);
}

void BreakablePlatform::BeWhole() {
    isPreparing = false;
    isRegrowing_ = false;
    // The next cracking starts its swing from sin(0), without a jump.
    a = 0.0f;
    if (eng::GameObject* solid = mainTransform.Get()) {
        // Shown at full size: the last regrow frames only come close to it.
        solid->SetLocalScale(defaultScale);
        solid->SetActive(true);
    }
}

void BreakablePlatform::ShowEffect(int type) const {
    if (IEffectPool* effects = IEffectPool::Live()) {
        effects->Show(type, gameObject().position());
    }
}

void BreakablePlatform::Play(const std::string& clip, float volume) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip, volume);
    }
}

}  // namespace tovarra
