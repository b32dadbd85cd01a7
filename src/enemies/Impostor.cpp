/*
 * Drives a walking enemy through a loop of pause, turn and walk. Update picks the step, and the
 * wanted horizontal speed is kept in velocity_, which FixedUpdate hands to the body. Subclasses
 * supply the IsPushing and IsGrounded probes, whose SetIdle calls end a walk and begin the next
 * pause. Touching a living, unshielded hero starts the DoAttack routine, while Die cancels that
 * routine, shuts Update off and schedules the vanishing.
 */
#include "enemies/Impostor.h"

#include "core/common/GameTags.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Impostor);

void Impostor::Reflect(eng::Archive& archive) {
    archive.Field("anim", anim);
    archive.Field("pushPosTransform", pushPosTransform);
    archive.Field("groundCheckTransform", groundCheckTransform);
    archive.Field("attackSFX", attackSFX);
    archive.Field("stabSFXs", stabSFXs);
    archive.Field("groundCheckDirection", groundCheckDirection);
    archive.Field("canMove", canMove);
}

void Impostor::Awake() {
    rb2d_ = GetComponent<eng::Rigidbody2D>();
    audio_ = GetComponent<eng::AudioSource>();
}

void Impostor::OnEnable() {
    // Tied to this component as well, so a destroyed impostor is never called.
    soundToken_ = SettingPanel::onSoundChanged().Add(
        *this, [this](bool enabled) { OnSoundChanged(enabled); });
    // The setting may have changed while this object was disabled and unsubscribed, so it is
    // applied again on every enable.
    OnSoundChanged(SettingPanel::isSFXEnabled);
}

void Impostor::OnDisable() {
    eng::Log::Info("YOYOYO");
    SettingPanel::onSoundChanged().Remove(soundToken_);
    soundToken_ = 0;
}

void Impostor::OnSoundChanged(bool enabled) {
    eng::AudioSource* source = audio_.Get();
    if (source == nullptr) {
        return;
    }
    source->SetVolume(enabled ? 1.0f : 0.0f);
    if (enabled) {
        source->UnPause();
    } else {
        source->Pause();
    }
}

void Impostor::FixedUpdate() {
    eng::Rigidbody2D* rb = rb2d_.Get();
    if (rb == nullptr) {
        return;
    }
    // Vertical speed is read back from the body so that falling keeps its momentum; only the
    // horizontal speed is commanded here.
    velocity_.y = rb->velocity().y;
    rb->SetVelocity(velocity_);
}

void Impostor::Update() {
    if (!active_) {
        return;
    }
    // A guard with canMove off skips the timer and the turn, so it probes on every active frame; a
    // walker probes only while isMoving_ is set.
    if (canMove) {
        if (idleTimer_ > 0.0f) {
            idleTimer_ -= time().deltaTime();
            return;
        }
        // The pause has run out: turn once, and leave the probing to the next frame.
        if (!isMoving_) {
            TurnAround();
            isMoving_ = true;
            return;
        }
    }
    IsPushing();
    IsGrounded();
}

void Impostor::TurnAround() {
    PlayLoop(0, "walk");
    // Walks opposite to the way it faces: a scale of -1 gives +1 unit per second, and SetFacing
    // then turns the scale to 1.
    velocity_.x = gameObject().localScale().x < 0.0f ? kWalkSpeed : -kWalkSpeed;
    SetFacing();
}

void Impostor::SetFacing() {
    facing_.x = velocity_.x < 0.0f ? -1.0f : 1.0f;
    gameObject().SetLocalScale(facing_);
}

void Impostor::SetIdle() {
    PlayLoop(0, "idle");
    velocity_.x = 0.0f;
    idleTimer_ = kIdleSeconds;
    isMoving_ = false;
}

// Unlike SetIdle this leaves the animation alone, so an attack just started on track 0 is not
// replaced by the idle.
void Impostor::Halt() {
    velocity_.x = 0.0f;
    idleTimer_ = kIdleSeconds;
    isMoving_ = false;
}

void Impostor::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.collider == nullptr ||
        !collision.collider->gameObject().CompareTag(tags::kHero)) {
        return;
    }
    // After a touch at 10.0 seconds, one at 11.0 is ignored and one at 11.2 counts. The start
    // value of last_ lies far in the past, so the first touch passes.
    if (isDead_ || Now() - last_ < kMeleeCooldownSeconds) {
        return;
    }
    last_ = Now();
    PlayerController* hero = HeroKill::HeroOf(*collision.collider);
    if (hero == nullptr || hero->isDead || hero->isShield) {
        return;
    }
    PlayLoop(0, "attack");
    QueueLoop(0, "idle");
    StartAttack(*hero);
    Halt();
}

void Impostor::StartAttack(PlayerController& hero) {
    StopRoutine(attack_);
    attack_ = StartRoutine(DoAttack(eng::Handle<PlayerController>(&hero)));
}

// The hero is held by handle and looked up again after the wait, because it may be destroyed
// during the strike delay.
eng::Routine Impostor::DoAttack(eng::Handle<PlayerController> hero) {
    if (PlayerController* target = hero.Get()) {
        // Equal positions count as left: with both at x = 3 the scale becomes -1.
        const bool heroOnRight = target->GetPos().x > GetPos().x;
        gameObject().SetLocalScale({heroOnRight ? 1.0f : -1.0f, 1.0f});
    }
    co_await eng::WaitSeconds{kStrikeDelaySeconds};
    if (PlayerController* target = hero.Get()) {
        HeroKill::Kill(*target, "die", gameObject());
    }
    if (!SettingPanel::isSFXEnabled) {
        co_return;
    }
    HeroKill::PlaySFX(attackSFX);
    co_await eng::WaitSeconds{kStabDelaySeconds};
    HeroKill::PlayRandomSFX(stabSFXs, random());
}

void Impostor::Die(const std::string& animationName) {
    if (isDead_) {
        return;
    }
    isDead_ = true;
    active_ = false;
    // Stopped within the strike delay, the routine never reaches the kill; stopped later, it loses
    // only the stab sound.
    StopRoutine(attack_);
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        // The gunner plays its shots on track 1, and clearing it keeps a shot from showing through
        // the death animation.
        skeleton->state().ClearTrack(1);
        skeleton->SetAnimation(animationName, false);
    }
    Invoke([this] { Deactive(); }, kVanishDelaySeconds);
}

void Impostor::Deactive() {
    // The puff is optional: without a manager or a pooled effect the object still vanishes.
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* effect = effects->Get(kVanishEffect)) {
            effect->Active(GetPos());
        }
    }
    gameObject().SetActive(false);
}

eng::Vec2 Impostor::GetPos() const {
    const eng::Rigidbody2D* rb = rb2d_.Get();
    return rb != nullptr ? rb->position() : gameObject().position();
}

double Impostor::Now() const {
    return time().time;
}

void Impostor::PlayLoop(int track, const char* name) {
    eng::SkeletonAnimation* skeleton = anim.Get();
    // A guard that keeps seeing the hero asks for its idle every frame; restarting it each
    // time would freeze the figure on its first pose.
    if (skeleton != nullptr && skeleton->CurrentAnimationName(track) != name) {
        skeleton->state().SetAnimation(track, name, true);
    }
}

void Impostor::PlayOnce(int track, const char* name) {
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->state().SetAnimation(track, name, false);
    }
}

void Impostor::QueueLoop(int track, const char* name) {
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->state().AddAnimation(track, name, true, 0.0f);
    }
}

// A missing probe object counts as no ground. Each miss goes through the virtual SetIdle, which
// sets the pause back to its full length.
bool Impostor::ProbeGround(eng::LayerMask groundLayer) {
    const eng::GameObject* probe = groundCheckTransform.Get();
    const bool hit =
        probe != nullptr && eng::Physics2D::Raycast(probe->position(), groundCheckDirection,
                                                    kGroundProbeLength, groundLayer);
    if (!hit) {
        SetIdle();
    }
    isGrounded_ = hit;
    return hit;
}

}  // namespace tovarra
