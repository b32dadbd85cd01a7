/*
 * Runs a falling hazard as a one-way sequence of states: Watching, Collapsing, Falling, Fallen.
 * Start fixes the sight ray in world space and begins the sway; Update then casts that ray every
 * frame until it meets a hero, and starts the collapse routine. That routine shakes the rock and
 * ends in Release, which hands the rock to physics. From then on Update times how long the rock
 * stays slow, and at last retags its colliders' objects.
 */
#include "level/SpikeRock.h"

#include <cmath>

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpikeRock);

void SpikeRock::Reflect(eng::Archive& archive) {
    archive.Field("mask", mask);
    archive.Field("offset", offset);
    archive.Field("sightDegrees", sightDegrees);
    archive.Field("clip", clip);
    archive.Field("ps1", ps1);
    archive.Field("ps2", ps2);
    archive.Field("ps3", ps3);
    archive.Field("delaySpeed", delaySpeed);
    archive.Field("lightSR", lightSR);
    archive.Field("lightOutSprite", lightOutSprite);
    archive.Field("restTag", restTag);
    archive.Field("sightLine", sightLine);
}

void SpikeRock::Start() {
    rock_ = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    // Eye and direction are taken once and must be set before DrawSight uses them. With an
    // unrotated object and -90 degrees, right (1, 0) becomes (0, -1), so an offset of 0.2 starts
    // the ray 0.7 units below the anchor.
    position_ = gameObject().position() - eng::Vec2{0.0f, kEyeDropUnits};
    vec_ = gameObject().right().Rotated(sightDegrees).Normalized();
    DrawSight();
    sway_ = StartRoutine(DoSway());
    if (eng::ParticleSystem* dust = ps1.Get()) {
        dust->Play();
    }
}

eng::Rigidbody2D* SpikeRock::RockBody() const {
    eng::GameObject* rock = rock_.Get();
    return rock != nullptr ? rock->GetComponent<eng::Rigidbody2D>() : nullptr;
}

void SpikeRock::Update() {
    if (state_ == State::Watching && HeroInSight()) {
        // Set before the routine starts, so the next frame cannot begin a second collapse.
        state_ = State::Collapsing;
        StartRoutine(DoCollapse());
    } else if (state_ == State::Falling) {
        WatchRest();
    }
}

bool SpikeRock::HeroInSight() const {
    eng::RaycastHit2D hit =
        eng::Physics2D::Raycast(position_ + vec_ * offset, vec_, kSightUnits, mask);
    return hit.collider != nullptr && hit.collider->gameObject().CompareTag(tags::kHero);
}

void SpikeRock::DrawSight() const {
    eng::LineRenderer* line = sightLine.Get();
    if (line == nullptr) {
        return;
    }
    const eng::Vec2 from = position_ + vec_ * offset;
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, vec_, kSightUnits, mask);
    line->useWorldSpace = true;
    line->SetPositions(
        {from, from + vec_ * (hit.collider != nullptr ? hit.distance : kSightUnits)});
}

void SpikeRock::Turn(float degrees) const {
    if (eng::GameObject* rock = rock_.Get()) {
        rock->SetLocalRotation(rock->localRotation() + degrees);
    }
}

eng::Routine SpikeRock::DoSway() {
    float a = 0.0f;
    while (true) {
        a += kSwayPhasePerFrame;
        // The turns are relative and add up, but a cosine sums to zero over a full cycle, about 20
        // frames at this phase step, so the rock does not drift from its starting angle.
        Turn(std::cos(a) * kSwayDegrees);
        co_await eng::NextFrame{};
    }
}

eng::Routine SpikeRock::DoCollapse() {
    if (eng::ParticleSystem* dust = ps1.Get()) {
        dust->Stop();
    }
    if (eng::ParticleSystem* falling = ps2.Get()) {
        falling->Play();
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && clip) {
        sound->PlaySFX(clip);
    }
    // A zero or negative speed would shake forever and never drop.
    const float phaseStep = std::max(delaySpeed, 0.05f) * kSwayPhasePerFrame;
    // One full cosine cycle, counted in frames: a delaySpeed of 1 shakes for about 20 frames and
    // 0.5 for about 40. The sway keeps running underneath until Release stops it.
    for (float a = 0.0f; a < kShakeCycleRadians; a += phaseStep) {
        Turn(std::cos(a) * kShakeDegrees);
        co_await eng::NextFrame{};
    }
    Release();
}

void SpikeRock::Release() {
    if (eng::ParticleSystem* burst = ps3.Get()) {
        burst->Play();
    }
    if (eng::SpriteRenderer* lamp = lightSR.Get(); lamp != nullptr && !lightOutSprite.empty()) {
        lamp->SetSprite(lightOutSprite);
    }
    if (eng::LineRenderer* line = sightLine.Get()) {
        line->SetEnabled(false);
    }
    // From here physics owns the rock's pose.
    StopRoutine(sway_);
    // With no body the state still becomes Falling, and WatchRest then moves it straight on to
    // Fallen.
    if (eng::Rigidbody2D* body = RockBody()) {
        body->SetBodyType(eng::RigidbodyType2D::Dynamic);
        body->WakeUp();
    }
    state_ = State::Falling;
    restFor_ = 0.0f;
}

void SpikeRock::WatchRest() {
    eng::Rigidbody2D* body = RockBody();
    if (body == nullptr) {
        state_ = State::Fallen;
        return;
    }
    // One frame at or above kRestSpeed resets the clock, so the slow moments just after release or
    // at the top of a bounce do not pass for rest.
    restFor_ = body->velocity().Length() < kRestSpeed ? restFor_ + time().frameDeltaTime : 0.0f;
    if (restFor_ < kRestSeconds) {
        return;
    }
    state_ = State::Fallen;
    // Runs once, because Update does nothing in the Fallen state.
    for (eng::Collider2D* spikes : body->attachedColliders()) {
        spikes->gameObject().tag = restTag;
    }
}

}  // namespace tovarra
