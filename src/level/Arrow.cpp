/*
 * Takes an arrow round the states Loaded, Flying and Reloading. Start records the loaded pose, and
 * later shots and reloads are placed from that record. Shoot frees the body and pushes it; a
 * collision or the flight limit calls SetDefault, which puts it at the reload point and starts
 * DoReady to slide it back. Shoot refuses only a flying arrow, one without a body or one not yet
 * started, so a reloading arrow can be fired and its slide is cut short.
 */
#include "level/Arrow.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "hero/PlayerController.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Arrow);

void Arrow::Reflect(eng::Archive& archive) {
    archive.Field("rb2d", rb2d);
    archive.Field("trail", trail);
}

void Arrow::Start() {
    if (!rb2d) {
        rb2d = GetComponent<eng::Rigidbody2D>();
    }
    eng::Rigidbody2D* body = rb2d.Get();
    // From the transform: a kinematic body follows it, and may not have caught up yet.
    readyPos_ = gameObject().position();
    readyRotation_ = gameObject().rotation();
    heading_ = gameObject().up();
    // An arrow loaded at (2, 3) and pointing up gets its reload point at (2, 2.5).
    defaultPos_ = readyPos_ - heading_ * kReloadBackUnits;
    if (body != nullptr) {
        body->SetBodyType(eng::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
    }
    if (eng::TrailRenderer* streak = trail.Get()) {
        streak->emitting = false;
    }
    SetSolid(false);
    started_ = true;
}

void Arrow::SetSolid(bool solid) const {
    // A loaded arrow is part of its launcher: heroes pass it and it blocks nothing.
    if (eng::Rigidbody2D* body = rb2d.Get()) {
        for (eng::Collider2D* shaft : body->attachedColliders()) {
            // Trigger and solid are opposites, so equal values mean this collider still has to
            // change; the others are left untouched.
            if (shaft->isTrigger() == solid) {
                shaft->SetIsTrigger(!solid);
            }
        }
    }
}

void Arrow::Shoot(float power) {
    eng::Rigidbody2D* body = rb2d.Get();
    // Before Start the recorded pose is still zero, and a shot would begin from the world's
    // origin.
    if (body == nullptr || state_ == State::Flying || !started_) {
        return;
    }
    // A slide left running would keep pulling the flying arrow toward the launcher and finally
    // mark it Loaded.
    StopRoutine(ready_);
    body->SetPosition(readyPos_);
    body->SetBodyType(eng::RigidbodyType2D::Dynamic);
    SetSolid(true);
    body->AddImpulse(heading_ * power);
    if (eng::TrailRenderer* streak = trail.Get()) {
        streak->emitting = true;
    }
    state_ = State::Flying;
    flightSeconds_ = 0.0f;
}

void Arrow::Update() {
    if (state_ != State::Flying) {
        return;
    }
    flightSeconds_ += time().frameDeltaTime;
    if (flightSeconds_ >= kMaxFlightSeconds) {
        SetDefault();
    }
}

void Arrow::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // A loaded or reloading arrow is part of the launcher; only a flying one strikes, once.
    if (state_ != State::Flying || collision.collider == nullptr) {
        return;
    }
    eng::GameObject& other = collision.collider->gameObject();
    if (other.CompareTag(tags::kHero)) {
        HitHero(other);
    }
    // Worked out before SetDefault moves the body away from the place of the hit.
    eng::Vec2 where =
        collision.contactCount() > 0 ? collision.GetContact(0).point : gameObject().position();
    ShowImpact(where);
    SetDefault();
}

void Arrow::HitHero(eng::GameObject& heroObject) const {
    // The collider may sit on a child of the hero, so the controller is looked up through the
    // parents too.
    PlayerController* hero = heroObject.GetComponentInParent<PlayerController>();
    if (hero == nullptr) {
        return;
    }
    // The death is named after the launcher, the arrow's parent.
    const eng::GameObject* trap = gameObject().parent();
    hero->Die("die", trap != nullptr ? trap->name : gameObject().name);
}

void Arrow::ShowImpact(eng::Vec2 where) const {
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) {
        return;
    }
    if (EffectAbstract* impact = effects->Get(kImpactEffect)) {
        impact->Active(where);
    }
}

void Arrow::SetDefault() {
    // The streak is cleared and switched off before the body jumps, so it draws no line from the
    // hit back to the launcher.
    if (eng::TrailRenderer* streak = trail.Get()) {
        streak->Clear();
        streak->emitting = false;
    }
    SetSolid(false);
    if (eng::Rigidbody2D* body = rb2d.Get()) {
        body->SetBodyType(eng::RigidbodyType2D::Kinematic);
        body->SetPosition(defaultPos_);
        body->SetRotation(readyRotation_);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    gameObject().SetActive(true);
    state_ = State::Reloading;
    // Only one slide may move the body, so one from an earlier call is stopped before the next
    // begins.
    StopRoutine(ready_);
    ready_ = StartRoutine(DoReady());
}

eng::Routine Arrow::DoReady() {
    while (true) {
        // Fetched again on each pass, because the body may have gone while the routine waited for
        // the next frame.
        eng::Rigidbody2D* body = rb2d.Get();
        if (body == nullptr) {
            break;
        }
        const eng::Vec2 here = body->position();
        const float distance = eng::Vec2::Distance(here, readyPos_);
        if (distance <= kReadyUnits) {
            break;
        }
        // Capping the step at the distance prevents overshoot: 0.5 units back takes about five
        // steps of 0.1. The check above also keeps the division below away from zero.
        const float step = std::min(kReloadStepUnits, distance);
        body->SetPosition(here + (readyPos_ - here) * (step / distance));
        co_await eng::NextFrame{};
    }
    if (eng::Rigidbody2D* body = rb2d.Get()) {
        // Closes the last gap of up to kReadyUnits, so repeated reloads do not add up to a drift.
        body->SetPosition(readyPos_);
    }
    state_ = State::Loaded;
}

}  // namespace tovarra
