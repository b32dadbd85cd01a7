#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class AudioSource;
class LineRenderer;
class Rigidbody2D;
class SkeletonAnimation;
struct Collision2D;
}  // namespace eng

namespace tovarra {

class PlayerController;

// Hangs on a thread from the ceiling and shuttles between ceiling and floor, resting a moment at
// each end; kills any hero it touches, shield or not.
class Spider : public eng::Component {
    TOVARRA_COMPONENT(Spider)
public:
    // Speeds in units per second, rests in seconds, probe lengths in units.
    static constexpr float kDropSpeed = 4.5f;
    static constexpr float kClimbSpeed = 2.5f;
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kRestAfterStrikeSeconds = 2.0f;
    static constexpr float kThreadSearchLength = 8.0f;
    static constexpr float kCeilingProbeLength = 0.5f;
    static constexpr float kStrikeDelaySeconds = 0.2f;
    static constexpr float kSideStrikeOffset = 0.1f;
    static constexpr float kStrikeToIdleSeconds = 0.267f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    eng::Vec2 GetPos() const;
    // Floor probe: at the bottom the next move is a climb.
    bool IsGrounded();
    // Ceiling probe: at the top the next move is a drop.
    bool IsTop();
    void SetIdle();

    bool isMoving() const { return isMoving_; }
    float idleTimer() const { return idleTimer_; }
    eng::Vec2 velocity() const { return velocity_; }

    eng::Handle<eng::SkeletonAnimation> anim;
    eng::Handle<eng::GameObject> groundCheckTransform;
    eng::Handle<eng::GameObject> webTransform;
    eng::Handle<eng::LineRenderer> line;
    float groundRange = 0.5f;
    eng::Handle<eng::AudioSource> audio;
    std::string attackSFX = "spider_bite";
    eng::LayerMask groundLayer{};
    // At the bottom: the next move is up. Content may start a spider at the top.
    bool isGrounded = true;
    eng::Vec2 groundCheckDirection{0.0f, -1.0f};
    eng::Vec2 ceilingCheckDirection{0.0f, 1.0f};

private:
    void StopMovingSound();
    void OnSoundChanged(bool enabled);
    eng::Routine DoAttack(eng::Handle<PlayerController> hero);

    eng::Handle<eng::Rigidbody2D> rb2d_;
    eng::Vec2 velocity_{};
    float idleTimer_ = kRestSeconds;
    bool isMoving_ = false;
    bool active_ = true;
    int soundToken_ = 0;
    eng::RoutineHandle attack_;
};

}  // namespace tovarra
