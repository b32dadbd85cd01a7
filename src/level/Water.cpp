/*
 * Runs a freeze and thaw cycle on one timer. OnFreeze and OnNormal switch the state, Update moves
 * the timer up or down and shows it as the ice's alpha, and FreezeSolid ends the cycle by swapping
 * the liquid for a solid collider. The handles may be empty; each is tested before use, so a
 * missing part just drops its effect.
 */
#include "level/Water.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ParticleFluid.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Water);

void Water::Reflect(eng::Archive& archive) {
    // "type" names the component in content files, so the field goes by another name there.
    archive.Field("waterType", type);
    archive.Field("iceCollider", iceCollider);
    archive.Field("liquid", liquid);
    archive.Field("iceSR", iceSR);
    archive.Field("c", c);
    archive.Field("freezeSFX", freezeSFX);
    archive.Field("frostPS", frostPS);
}

void Water::Start() {
    ShowIce(0.0f);
    if (eng::BoxCollider2D* ice = iceCollider.Get()) {
        ice->SetEnabled(false);
    }
}

void Water::OnFreeze() {
    // A repeated call during a hold must not get through, or it would set the timer back to zero
    // and the water would never freeze.
    if (!active || state_ == FrostState::Freezing) {
        return;
    }
    if (eng::ParticleSystem* frost = frostPS.Get()) {
        frost->Play();
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !freezeSFX.empty()) {
        sound->PlaySFX(freezeSFX);
    }
    // Every new hold starts the freeze afresh, as the ice seen so far is melting anyway.
    state_ = FrostState::Freezing;
    timer_ = 0.0f;
    ShowIce(0.0f);
}

void Water::OnNormal() {
    if (!active || state_ != FrostState::Freezing) {
        return;
    }
    if (eng::ParticleSystem* frost = frostPS.Get()) {
        frost->Stop();
    }
    // The timer keeps its value, so ice grown for 0.6 s takes 0.6 s to melt.
    state_ = FrostState::Thawing;
}

void Water::Update() {
    if (!active) {
        return;
    }
    if (state_ == FrostState::Freezing) {
        timer_ += time().deltaTime();
        if (timer_ > kFreezeSeconds) {
            FreezeSolid();
            return;
        }
        // With kFreezeSeconds at 1 the elapsed seconds double as the alpha: 0.4 s in, the ice is
        // 40% opaque. Another duration would break that match.
        ShowIce(timer_);
    } else if (state_ == FrostState::Thawing) {
        timer_ -= time().deltaTime();
        if (timer_ < 0.0f) {
            timer_ = 0.0f;
            state_ = FrostState::Liquid;
        }
        ShowIce(timer_);
    }
}

void Water::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject* body = liquid.Get();
    // Colliders without a rigid body stir nothing, and neither does anything once the water is
    // frozen.
    if (!active || body == nullptr || other.attachedRigidbody() == nullptr) {
        return;
    }
    if (eng::ParticleFluid* drops = body->GetComponent<eng::ParticleFluid>()) {
        drops->Splash(other.gameObject().position(), kSplashReach, {0.0f, -kSplashImpulse});
    }
}

void Water::FreezeSolid() {
    // Clearing this makes OnFreeze, OnNormal, Update and OnTriggerEnter2D return at once, and no
    // code here sets it again, which is what makes the freeze final.
    active = false;
    state_ = FrostState::Frozen;
    timer_ = kFreezeSeconds;
    ShowIce(1.0f);
    if (eng::GameObject* body = liquid.Get()) {
        body->SetActive(false);
    }
    if (eng::BoxCollider2D* ice = iceCollider.Get()) {
        ice->SetEnabled(true);
    }
    // Solid ice drowns nobody: the liquid's own trigger goes with the liquid.
    for (eng::Collider2D* trigger : gameObject().GetComponents<eng::Collider2D>()) {
        if (trigger->isTrigger()) {
            trigger->SetEnabled(false);
        }
    }
    if (eng::ParticleSystem* frost = frostPS.Get()) {
        frost->Stop();
    }
}

void Water::ShowIce(float alpha) {
    if (eng::SpriteRenderer* ice = iceSR.Get()) {
        ice->color = c.WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
    }
}

}  // namespace tovarra
