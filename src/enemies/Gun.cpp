/*
 * Casts the beam each frame while shooting is allowed, fires when it meets a living hero, then
 * turns the barrel a little further. Volleys, flashes and switching run as routines beside that,
 * with the volley's handle serving as the lock against a second one. isActive holds the switched
 * state and canShoot_ gates the frame work; Toggle changes both, and Confirm sets the gate from
 * the state again.
 */
#include "enemies/Gun.h"

#include <cmath>

#include "core/common/GameTags.h"
#include "enemies/Bullet.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "hero/PlayerController.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Gun);

void Gun::Reflect(eng::Archive& archive) {
    TriggerableObject::Reflect(archive);
    archive.Field("gun", gun);
    archive.Field("lr", lr);
    archive.Field("gunPoint", gunPoint);
    archive.Field("endPoint", endPoint);
    archive.Field("min", min);
    archive.Field("max", max);
    archive.Field("bullets", bullets);
    archive.Field("power", power);
    archive.Field("audioSource", audioSource);
    archive.Field("sparkPS", sparkPS);
    archive.Field("flashPS", flashPS);
    archive.Field("isActive", isActive);
    archive.Field("mask", mask);
    archive.Field("speed", speed);
}

void Gun::Start() {
    // A gun placed off shows no beam and does not sweep until a switch turns it on.
    canShoot_ = isActive;
    SetBeamAlpha(isActive ? 1.0f : 0.0f);
    if (eng::ParticleSystem* sparks = sparkPS.Get(); sparks != nullptr && isActive) {
        sparks->Play();
    }
}

void Gun::OnDisable() {
    // Routines end with the object; a volley cut short must not block the next one.
    volley_ = {};
}

void Gun::Update() {
    if (!canShoot_) {
        return;
    }
    Aim();
    Sweep();
}

void Gun::Aim() {
    const eng::GameObject* muzzle = gunPoint.Get();
    if (muzzle == nullptr) {
        return;
    }
    const eng::Vec2 from = muzzle->position();
    const eng::Vec2 along = muzzle->right();
    const eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, along, kBeamLength, mask);
    // A beam that meets nothing is drawn at its full length.
    const eng::Vec2 end = hit ? hit.point : from + along * kBeamLength;
    if (eng::LineRenderer* beam = lr.Get()) {
        beam->useWorldSpace = true;
        beam->SetPositions({from, end});
    }
    if (eng::GameObject* mark = endPoint.Get()) {
        mark->SetPosition(end);
    }
    if (!hit || !hit.collider->gameObject().CompareTag(tags::kHero)) {
        return;
    }
    PlayerController* hero = HeroKill::HeroOf(*hit.collider);
    target_ = hero;
    if (hero != nullptr && !hero->isDead) {
        Shoot();
    }
}

float Gun::Angle() const {
    const eng::GameObject* barrel = gun.Get();
    return barrel != nullptr ? eng::WrapAngle(barrel->localRotation()) : 0.0f;
}

void Gun::Sweep() {
    eng::GameObject* barrel = gun.Get();
    if (barrel == nullptr) {
        return;
    }
    barrel->SetLocalRotation(eng::WrapAngle(barrel->localRotation() + speed * time().deltaTime()));
    const float angle = Angle();
    // The sign of speed is part of the test so that a barrel still past its limit isn't turned
    // back every frame: at 30.1 with max 30, speed 4 becomes -4 and stays so until min is reached.
    if ((angle >= max && speed > 0.0f) || (angle <= min && speed < 0.0f)) {
        speed = -speed;
    }
}

bool Gun::isFiring() const {
    return IsRunning(volley_);
}

void Gun::Shoot() {
    // The beam touches the hero on many frames in a row; one volley answers them all.
    if (isFiring()) {
        return;
    }
    volley_ = StartRoutine(DoVolley());
    StartRoutine(DoFlash());
}

eng::Routine Gun::DoVolley() {
    // Three bullets leave at about 0, 0.15 and 0.3 s, and the wait after the last keeps the gun
    // firing until 0.45 s, so the next volley keeps its distance.
    for (const eng::Handle<Bullet>& handle : bullets) {
        if (eng::AudioSource* source = audioSource.Get();
            source != nullptr && SettingPanel::isSFXEnabled) {
            source->Play();
        }
        // Read again for each shot because the barrel keeps sweeping during the volley.
        const eng::GameObject* muzzle = gunPoint.Get();
        if (Bullet* bullet = handle.Get(); bullet != nullptr && muzzle != nullptr) {
            bullet->Shoot(power, muzzle->position(), muzzle->right());
        }
        if (eng::ParticleSystem* flash = flashPS.Get()) {
            flash->Play();
        }
        co_await eng::WaitSeconds{kShotSpacingSeconds};
    }
    target_.Reset();
}

float Gun::beamAlpha() const {
    const eng::LineRenderer* beam = lr.Get();
    return beam != nullptr ? beam->startColor.a : 0.0f;
}

void Gun::SetBeamAlpha(float alpha) {
    if (eng::LineRenderer* beam = lr.Get()) {
        beam->startColor.a = alpha;
        beam->endColor.a = alpha;
    }
}

eng::Routine Gun::DoFlicker(float endRadians) {
    // Alpha runs about 0.5, 0.85, 1, 0.85, 0.5, 0.15, 0, 0.15 and repeats, eight frames a cycle,
    // so the duration depends on the frame rate.
    for (float a = 0.0f; a < endRadians; a += kFlickerStepRadians) {
        SetBeamAlpha(std::sin(a) * 0.5f + 0.5f);
        co_await eng::NextFrame{};
    }
}

eng::Routine Gun::DoFlash() {
    co_await DoFlicker(kFlashEndRadians);
    // The flicker stops partway through the sine, so full alpha is set by hand.
    SetBeamAlpha(1.0f);
}

eng::Routine Gun::DoSwitchOn() {
    if (eng::ParticleSystem* sparks = sparkPS.Get()) {
        sparks->Play();
    }
    co_await DoFlicker(kSwitchEndRadians);
    // Starts from whatever alpha the flicker left and gains 1 per second, capped at 1; from 0.5
    // that takes half a second.
    while (beamAlpha() < 1.0f) {
        SetBeamAlpha(std::fmin(1.0f, beamAlpha() + time().deltaTime()));
        co_await eng::NextFrame{};
    }
}

eng::Routine Gun::DoSwitchOff() {
    if (eng::ParticleSystem* sparks = sparkPS.Get()) {
        sparks->Stop();
    }
    co_await DoFlicker(kSwitchEndRadians);
    // The same ramp downwards, held at 0 so alpha never goes negative.
    while (beamAlpha() > 0.0f) {
        SetBeamAlpha(std::fmax(0.0f, beamAlpha() - time().deltaTime()));
        co_await eng::NextFrame{};
    }
}

void Gun::Toggle() {
    // Ends a running volley and any beam fade, which would otherwise write alpha against the new
    // one; the handle is emptied so that Shoot isn't blocked.
    StopAllRoutines();
    volley_ = {};
    if (isActive) {
        // Shooting stops at once, while the beam is still fading.
        canShoot_ = false;
        StartRoutine(DoSwitchOff());
    } else {
        canShoot_ = true;
        StartRoutine(DoSwitchOn());
    }
    isActive = !isActive;
}

void Gun::Confirm() {
    StopAllRoutines();
    volley_ = {};
    // Replays the switch routine for the present state without flipping it.
    canShoot_ = isActive;
    StartRoutine(isActive ? DoSwitchOn() : DoSwitchOff());
}

void Gun::OnActivated(eng::GameObject& obj) {
    eng::Log::Info("ACTIVE GUN");
    if (!AddTrigger(obj)) {
        return;
    }
    // A lever is taken out again at once, so it doesn't count as holding the gun when another
    // trigger is released.
    if (IsLever(obj)) {
        RemoveTrigger(obj);
    }
    Toggle();
}

void Gun::OnReleased(eng::GameObject& obj) {
    eng::Log::Info("RELEASE GUN");
    // With two buttons held, the first release does nothing here and the second confirms the
    // state.
    if (!RemoveTrigger(obj) || IsTriggered()) {
        return;
    }
    Confirm();
}

}  // namespace tovarra
