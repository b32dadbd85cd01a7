/*
 * Flies one shot at a time from launch to burst and back to rest, with the body type marking the
 * state: dynamic in flight, kinematic at rest. Shoot starts a flight; a collision or the timer in
 * Update ends it, and both ends go through SetDefault. Subclasses change the effect, the death
 * animation or the impact through virtual calls.
 */
#include "enemies/Bullet.h"

#include <cmath>

#include "core/common/GameTags.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "hero/PlayerController.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Bullet);

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void Bullet::Reflect(eng::Archive& archive) {
    archive.Field("rb2d", rb2d);
    archive.Field("explodeSFX", explodeSFX);
    archive.Field("trail", trail);
    archive.Field("killTimer", killTimer);
}

void Bullet::Init() {
    if (rb2d) {
        return;
    }
    rb2d = GetComponent<eng::Rigidbody2D>();
    Still();
}

void Bullet::Still() {
    if (eng::Rigidbody2D* body = rb2d.Get()) {
        body->SetBodyType(eng::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
}

void Bullet::Shoot(float power, eng::Vec2 position, eng::Vec2 direction) {
    Init();
    // A bullet re-shot in flight keeps its old motion otherwise, and the new impulse would add
    // to it: every re-shot faster, until it passes through walls.
    Still();
    // Turns the bullet's up axis to the direction: (0, 1) gives 0 degrees and (1, 0) gives -90.
    const float degrees = std::atan2(-direction.x, direction.y) * kDegreesPerRadian;
    gameObject().SetPosition(position);
    gameObject().SetRotation(degrees);
    gameObject().SetActive(true);
    if (eng::Rigidbody2D* body = rb2d.Get()) {
        body->SetPosition(position);
        body->SetRotation(degrees);
        body->SetBodyType(eng::RigidbodyType2D::Dynamic);
        // The impulse scales with the length of direction, so power holds as given only for a unit
        // vector.
        body->AddImpulse(direction * power);
    }
    if (eng::TrailRenderer* tail = trail.Get()) {
        // Cleared after the move, so no streak runs from the old spot to the muzzle.
        tail->Clear();
        tail->emitting = true;
    }
    timer_ = 0.0f;
}

bool Bullet::IsActive() const {
    const eng::Rigidbody2D* body = rb2d.Get();
    return body != nullptr && gameObject().activeInHierarchy() &&
           body->bodyType() == eng::RigidbodyType2D::Dynamic;
}

void Bullet::SetDefault() {
    gameObject().SetActive(false);
    if (eng::TrailRenderer* tail = trail.Get()) {
        tail->Clear();
        tail->emitting = false;
    }
    Still();
    gameObject().SetLocalRotation(0.0f);
}

void Bullet::Update() {
    // With killTimer at 0.3 and frames of 0.125 s the timer reads 0.125, 0.25 and 0.375, and the
    // fourth Update bursts the bullet.
    if (timer_ < killTimer) {
        timer_ += time().deltaTime();
        return;
    }
    BurstInAir();
}

void Bullet::BurstInAir() {
    if (const eng::Rigidbody2D* body = rb2d.Get()) {
        ShowEffect(ImpactEffect(), body->position());
    }
    HeroKill::PlaySFX(explodeSFX, kAirBurstVolume);
    SetDefault();
}

void Bullet::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // SetDefault makes the body kinematic, so a second contact of the same shot stops here and
    // bursts nothing.
    if (!IsActive() || collision.collider == nullptr) {
        return;
    }
    const eng::GameObject& other = collision.collider->gameObject();
    if (other.CompareTag(tags::kHero)) {
        PlayerController* hero = HeroKill::HeroOf(*collision.collider);
        // A dead or shielded hero isn't killed, but the bullet bursts on them all the same.
        if (hero != nullptr && !hero->isDead && !hero->isShield) {
            const eng::GameObject* owner = gameObject().parent();
            HeroKill::Kill(*hero, KillAnimation(), owner != nullptr ? *owner : gameObject());
        }
    }
    OnImpact(collision);
    SetDefault();
}

void Bullet::OnImpact(const eng::Collision2D& collision) {
    // Without a contact point the effect goes to the bullet's own position.
    const eng::Vec2 where =
        collision.contactCount() > 0 ? collision.GetContact(0).point : gameObject().position();
    ShowEffect(ImpactEffect(), where);
    HeroKill::PlaySFX(explodeSFX, kImpactVolume);
}

void Bullet::ShowEffect(int type, eng::Vec2 position) const {
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* effect = effects->Get(type)) {
            effect->Active(position);
        }
    }
}

}  // namespace tovarra
