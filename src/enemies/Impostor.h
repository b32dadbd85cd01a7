#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/ITrapVictim.h"

namespace eng {
struct Collision2D;
}  // namespace eng

namespace tovarra {

class PlayerController;

// The walking enemy: patrols its ledge, stands a moment at every wall and edge and walks back,
// kills a hero it touches, and dies only when a trap destroys it. The kinds that shoot and the
// scorpion build on it; this base has no probes of its own, so it walks until told otherwise.
class Impostor : public eng::Component, public ITrapVictim {
    TOVARRA_COMPONENT(Impostor)
public:
    // Walking speed (units per second), the pause at a turn and the melee timings (seconds).
    static constexpr float kWalkSpeed = 1.0f;
    static constexpr float kIdleSeconds = 1.0f;
    static constexpr double kMeleeCooldownSeconds = 1.1;
    static constexpr float kStrikeDelaySeconds = 0.2f;
    static constexpr float kStabDelaySeconds = 0.1f;
    static constexpr float kVanishDelaySeconds = 1.0f;
    // Ground probe length (units) and the effect pool entry of the vanishing puff.
    static constexpr float kGroundProbeLength = 0.5f;
    static constexpr int kVanishEffect = 10;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    // The only way an impostor dies: plays `animationName` once, then vanishes.
    void Die(const std::string& animationName) override;
    void Deactive();
    eng::Vec2 GetPos() const;
    void TurnAround();
    virtual void SetIdle();
    virtual bool IsPushing() { return false; }
    virtual bool IsGrounded() { return false; }
    virtual void SetFacing();

    bool isDead() const { return isDead_; }
    bool isMoving() const { return isMoving_; }
    // The walking command, units per second.
    float walkVelocity() const { return velocity_.x; }
    float idleTimer() const { return idleTimer_; }

    eng::Handle<eng::SkeletonAnimation> anim;
    eng::Handle<eng::GameObject> pushPosTransform;
    eng::Handle<eng::GameObject> groundCheckTransform;
    std::string attackSFX = "impostor_attack";
    std::vector<std::string> stabSFXs{"stab"};
    eng::Vec2 groundCheckDirection{0.0f, -1.0f};
    // Cleared in a level: the impostor stands guard and only turns to face what it sees.
    bool canMove = true;

protected:
    // Casts the ground probe down into `groundLayer`; a walker that finds no ground stops.
    bool ProbeGround(eng::LayerMask groundLayer);
    void PlayLoop(int track, const char* name);
    void PlayOnce(int track, const char* name);
    void QueueLoop(int track, const char* name);
    // Stops for a strike: no walking, a fresh idle pause.
    void Halt();
    double Now() const;
    // Starts the strike on `hero`: face it, wait, kill, stab sounds.
    void StartAttack(PlayerController& hero);
    void SetVelocityX(float x) { velocity_.x = x; }
    void SetMoving(bool moving) { isMoving_ = moving; }
    void SetIdleTimer(float seconds) { idleTimer_ = seconds; }
    eng::Rigidbody2D* body() const { return rb2d_.Get(); }

    // Game time of the last melee strike.
    double last_ = -1000.0;
    bool isPushing_ = false;
    bool isGrounded_ = false;

private:
    void OnSoundChanged(bool enabled);
    eng::Routine DoAttack(eng::Handle<PlayerController> hero);

    eng::Handle<eng::Rigidbody2D> rb2d_;
    eng::Handle<eng::AudioSource> audio_;
    eng::Vec2 velocity_{};
    float idleTimer_ = kIdleSeconds;
    bool isMoving_ = false;
    bool isDead_ = false;
    bool active_ = true;
    eng::Vec2 facing_{1.0f, 1.0f};
    int soundToken_ = 0;
    eng::RoutineHandle attack_;
};

}  // namespace tovarra
