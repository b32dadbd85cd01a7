/*
 * Adds sight and shooting to the impostor's patrol. The base Update calls IsPushing, which looks
 * along both sight lines, and a hero seen there makes FaceAndShoot turn, stop and start DoBurst.
 * The flag canShoot_ is the lock on the clip: it drops when a burst begins and returns once the
 * bullets have landed or the object is disabled. SetFacing keeps shootDirection_ in step with the
 * scale, so turning must come before shooting.
 */
#include "enemies/Impostor_Gunner.h"

#include <algorithm>

#include "core/common/GameTags.h"
#include "enemies/Bullet.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Impostor_Gunner);

void Impostor_Gunner::Reflect(eng::Archive& archive) {
    Impostor::Reflect(archive);
    archive.Field("shootSFXs", shootSFXs);
    archive.Field("arrows", arrows);
    archive.Field("range", range);
    archive.Field("fireRate", fireRate);
    archive.Field("groundLayer", groundLayer);
    archive.Field("pushLayer", pushLayer);
    archive.Field("killLayer", killLayer);
    archive.Field("power", power);
    archive.Field("shootPos", shootPos);
    archive.Field("centerPos", centerPos);
    archive.Field("left", left);
    archive.Field("right", right);
}

void Impostor_Gunner::Start() {
    SetIdleTimer(kIdleSeconds);
    SetVelocityX(0.0f);
    SetMoving(false);
    // A level may place the gunner mirrored, so the aim is taken from its scale rather than from
    // the default.
    AimFromScale();
}

void Impostor_Gunner::OnDisable() {
    Impostor::OnDisable();
    // Routines end with the object; a clip left marked as firing would never reload.
    canShoot_ = true;
}

void Impostor_Gunner::AimFromScale() {
    shootDirection_ = {gameObject().localScale().x < 0.0f ? -1.0f : 1.0f, 0.0f};
}

void Impostor_Gunner::SetFacing() {
    Impostor::SetFacing();
    AimFromScale();
}

void Impostor_Gunner::SetIdle() {
    Impostor::SetIdle();
}

eng::Vec2 Impostor_Gunner::SightOrigin() const {
    const eng::GameObject* center = centerPos.Get();
    return center != nullptr ? center->position() : GetPos();
}

// Only the collider the ray reports counts: if it lacks the hero tag, there is no sight on that
// side.
bool Impostor_Gunner::SeesHeroAlong(eng::Vec2 direction) const {
    const eng::RaycastHit2D hit =
        eng::Physics2D::Raycast(SightOrigin(), direction, range, killLayer);
    return hit && hit.collider->gameObject().CompareTag(tags::kHero);
}

void Impostor_Gunner::FaceAndShoot(float direction) {
    // The speed is set only so that SetFacing can read its sign, and Halt clears it again. A
    // direction of -1 gives a scale of -1 and an aim of (-1, 0), with no step taken.
    SetVelocityX(direction);
    SetFacing();
    Halt();
    SetIdle();
    Shoot();
}

bool Impostor_Gunner::IsPushing() {
    const eng::GameObject* probe = pushPosTransform.Get();
    // The wall is probed before a sighting can turn the body, so the answer belongs to the side it
    // was facing on entry.
    const eng::Collider2D* wall =
        probe != nullptr
            ? eng::Physics2D::OverlapCircle(probe->position(), kWallProbeRadius, pushLayer)
            : nullptr;
    if (SeesHeroAlong(left)) {
        FaceAndShoot(-1.0f);
    }
    if (SeesHeroAlong(right)) {
        FaceAndShoot(1.0f);
    }
    if (wall != nullptr) {
        SetIdle();
    }
    isPushing_ = wall != nullptr;
    return isPushing_;
}

bool Impostor_Gunner::IsGrounded() {
    return ProbeGround(groundLayer);
}

void Impostor_Gunner::Shoot() {
    if (!canShoot_) {
        return;
    }
    burst_ = StartRoutine(DoBurst());
}

bool Impostor_Gunner::AllLanded() const {
    // Empty handles and inactive bullets both count as landed, so a destroyed bullet cannot hold
    // up the reload.
    return std::none_of(arrows.begin(), arrows.end(), [](const eng::Handle<Bullet>& bullet) {
        return bullet && bullet->IsActive();
    });
}

eng::Routine Impostor_Gunner::DoBurst() {
    canShoot_ = false;
    // The loop keeps its place in arrows across the waits, so the list must not be resized during
    // a burst. Muzzle and aim are read anew for each bullet.
    for (const eng::Handle<Bullet>& arrow : arrows) {
        PlayOnce(1, "attack");
        if (Bullet* bullet = arrow.Get()) {
            const eng::GameObject* muzzle = shootPos.Get();
            bullet->Shoot(power, muzzle != nullptr ? muzzle->position() : GetPos(),
                          shootDirection_);
        }
        HeroKill::PlayRandomSFX(shootSFXs, random());
        co_await eng::WaitSeconds{fireRate};
    }
    // With three bullets at 0.15 seconds each, the first check comes about 0.75 seconds after the
    // burst began.
    while (true) {
        co_await eng::WaitSeconds{kReloadCheckSeconds};
        if (AllLanded()) {
            break;
        }
    }
    canShoot_ = true;
}

}  // namespace tovarra
