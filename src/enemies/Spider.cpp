/*
 * Moves a creature up and down between ceiling and floor on a drawn thread and strikes heroes that
 * collide with it. Update runs a cycle of rest, move and probe: idleTimer_ counts the rest down,
 * isMoving_ marks a move under way, and isGrounded chooses its direction until the probe at the
 * far end flips it. Update and the collision handler only set velocity_; FixedUpdate hands it to
 * the rigidbody and drags the thread's lower end along. A collision with a living hero interrupts
 * the cycle and starts a delayed kill as a routine.
 */
#include "enemies/Spider.h"

#include "core/common/GameTags.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "hero/PlayerController.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Spider);

// The keys are the names looked up in content; a key that content leaves out keeps the default
// from the header.
void Spider::Reflect(eng::Archive& archive) {
    archive.Field("anim", anim);
    archive.Field("groundCheckTransform", groundCheckTransform);
    archive.Field("webTransform", webTransform);
    archive.Field("line", line);
    archive.Field("groundRange", groundRange);
    archive.Field("audio", audio);
    archive.Field("attackSFX", attackSFX);
    archive.Field("groundLayer", groundLayer);
    archive.Field("isGrounded", isGrounded);
    archive.Field("groundCheckDirection", groundCheckDirection);
    archive.Field("ceilingCheckDirection", ceilingCheckDirection);
}

void Spider::Awake() {
    rb2d_ = GetComponent<eng::Rigidbody2D>();
}

void Spider::OnEnable() {
    soundToken_ = SettingPanel::onSoundChanged().Add(
        *this, [this](bool enabled) { OnSoundChanged(enabled); });
}

void Spider::OnDisable() {
    SettingPanel::onSoundChanged().Remove(soundToken_);
    soundToken_ = 0;
    StopMovingSound();
}

void Spider::OnSoundChanged(bool enabled) {
    // The scuttle would otherwise go on until the spider next stops.
    if (!enabled) {
        StopMovingSound();
    }
}

void Spider::Start() {
    idleTimer_ = kRestSeconds;
    isMoving_ = false;
    const eng::GameObject* probe = groundCheckTransform.Get();
    const eng::Vec2 from = probe != nullptr ? probe->position() : position();
    // When nothing is hit, the thread still gets an anchor at full search length: from (0, 2) with
    // direction (0, 1) it ends at (0, 10).
    const eng::RaycastHit2D hit =
        eng::Physics2D::Raycast(from, ceilingCheckDirection, kThreadSearchLength, groundLayer);
    const eng::Vec2 anchor = hit ? hit.point : from + ceilingCheckDirection * kThreadSearchLength;
    if (eng::GameObject* web = webTransform.Get()) {
        // Moved beside the spider so the anchor stays on the ceiling while the spider moves.
        web->SetParent(gameObject().parent());
        web->SetPosition(anchor);
    }
    // Point 0 is the fixed anchor and point 1 the spider, which FixedUpdate keeps moving. Both are
    // world positions, hence useWorldSpace.
    if (eng::LineRenderer* thread = line.Get()) {
        thread->useWorldSpace = true;
        thread->SetPositions({anchor, GetPos()});
    }
}

void Spider::FixedUpdate() {
    if (eng::LineRenderer* thread = line.Get(); thread != nullptr && thread->positionCount() > 1) {
        thread->SetPosition(1, GetPos());
    }
    // Set again on every physics step, so speed gained from gravity or a push does not build up.
    // velocity_.x is never changed here, so the movement stays vertical.
    if (eng::Rigidbody2D* rb = rb2d_.Get()) {
        rb->SetVelocity(velocity_);
    }
}

void Spider::Update() {
    if (!active_) {
        return;
    }
    // The frame that brings the timer to zero still returns; the move starts on the next Update.
    if (idleTimer_ > 0.0f) {
        idleTimer_ -= time().deltaTime();
        return;
    }
    // isGrounded keeps its old value during a move: true means climbing, so the ceiling is probed,
    // and false means dropping, so the floor is.
    if (isMoving_) {
        if (isGrounded) {
            IsTop();
        } else {
            IsGrounded();
        }
        return;
    }
    isMoving_ = true;
    // The setting is read once per move, so sound switched on midway is first heard on the next
    // move.
    if (eng::AudioSource* source = audio.Get(); source != nullptr && SettingPanel::isSFXEnabled) {
        source->Play();
    }
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation(isGrounded ? "up" : "down", true);
    }
    velocity_.y = isGrounded ? kClimbSpeed : -kDropSpeed;
}

// Without a probe object this never ends the drop, and the spider moves on until a collision stops
// it.
bool Spider::IsGrounded() {
    const eng::GameObject* probe = groundCheckTransform.Get();
    if (probe != nullptr && eng::Physics2D::Raycast(probe->position(), groundCheckDirection,
                                                    groundRange, groundLayer)) {
        isGrounded = true;
        SetIdle();
    }
    return isGrounded;
}

// Returns isGrounded, so the result is true while still climbing and false once the ceiling is
// reached.
bool Spider::IsTop() {
    const eng::GameObject* probe = groundCheckTransform.Get();
    if (probe != nullptr && eng::Physics2D::Raycast(probe->position(), ceilingCheckDirection,
                                                    kCeilingProbeLength, groundLayer)) {
        isGrounded = false;
        SetIdle();
    }
    return isGrounded;
}

// Leaves isGrounded alone: the probes flip it before calling, while a bump into something other
// than a hero keeps it, so the same direction is tried again after the rest.
void Spider::SetIdle() {
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation("idle", true);
    }
    isMoving_ = false;
    velocity_.y = 0.0f;
    idleTimer_ = kRestSeconds;
    StopMovingSound();
}

void Spider::StopMovingSound() {
    // Whatever the setting is now: a scuttle started while sound was on must not outlive the
    // spider's motion because sound was switched off meanwhile.
    if (eng::AudioSource* source = audio.Get()) {
        source->Stop();
    }
}

void Spider::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.collider == nullptr) {
        return;
    }
    if (!collision.collider->gameObject().CompareTag(tags::kHero)) {
        SetIdle();
        return;
    }
    PlayerController* hero = HeroKill::HeroOf(*collision.collider);
    if (hero == nullptr || hero->isDead) {
        return;
    }
    // A new touch drops the pending strike and restarts its delay, so one kill at most is waiting.
    StopRoutine(attack_);
    attack_ = StartRoutine(DoAttack(eng::Handle<PlayerController>(hero)));
    const float contactX =
        collision.contactCount() > 0 ? collision.GetContact(0).point.x : hero->GetPos().x;
    const char* strike = "attack";
    // With the spider at x = 3, a contact at 2.85 is below 2.9 and strikes to the left, 3.15
    // strikes to the right, and 2.95 plays the plain attack and keeps the current facing.
    if (contactX < GetPos().x - kSideStrikeOffset) {
        gameObject().SetLocalScale({-1.0f, 1.0f});
        strike = "attack_side";
    } else if (contactX > GetPos().x + kSideStrikeOffset) {
        gameObject().SetLocalScale({1.0f, 1.0f});
        strike = "attack_side";
    }
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation(strike, true);
        skeleton->state().AddAnimation(0, "idle", true, kStrikeToIdleSeconds);
    }
    // Set by hand rather than through SetIdle, which would replace the strike animation and give
    // the shorter rest. isGrounded = true makes the next move a climb, wherever the spider was
    // hit.
    isGrounded = true;
    isMoving_ = false;
    velocity_.y = 0.0f;
    idleTimer_ = kRestAfterStrikeSeconds;
    StopMovingSound();
}

// Takes a handle because the hero may be destroyed during the wait; the sound plays even then.
eng::Routine Spider::DoAttack(eng::Handle<PlayerController> hero) {
    co_await eng::WaitSeconds{kStrikeDelaySeconds};
    HeroKill::PlaySFX(attackSFX);
    if (PlayerController* target = hero.Get()) {
        HeroKill::Kill(*target, "die", gameObject());
    }
}

eng::Vec2 Spider::GetPos() const {
    const eng::Rigidbody2D* rb = rb2d_.Get();
    return rb != nullptr ? rb->position() : gameObject().position();
}

}  // namespace tovarra
