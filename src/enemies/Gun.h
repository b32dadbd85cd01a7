#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "level/TriggerableObject.h"

namespace eng {
class AudioSource;
class LineRenderer;
class ParticleSystem;
}  // namespace eng

namespace tovarra {

class Bullet;
class PlayerController;

// A wall turret that sweeps a visible beam between two angles and fires a volley as soon as the
// beam touches a living hero. Every accepted switch activation turns it over (on to off, off to
// on); a release only confirms the state the activation left.
class Gun : public TriggerableObject {
    TOVARRA_COMPONENT(Gun)
public:
    // Beam length when it meets nothing (units), seconds between the shots of a volley.
    static constexpr float kBeamLength = 99.0f;
    static constexpr float kShotSpacingSeconds = 0.15f;
    // The beam's flicker: a quarter turn of the sine per frame, two cycles for a flash and
    // three when switching.
    static constexpr float kFlickerStepRadians = 0.7853982f;
    static constexpr float kFlashEndRadians = 12.566371f;
    static constexpr float kSwitchEndRadians = 18.849556f;

    void Reflect(eng::Archive& archive) override;
    void Update() override;
    void OnDisable() override;

    void OnActivated(eng::GameObject& obj) override;
    void OnReleased(eng::GameObject& obj) override;
    bool IsFan() const override { return false; }
    bool IsActive() const override { return isActive; }

    // Starts a volley and the beam's flash, unless a volley is still running.
    void Shoot();
    bool canShoot() const { return canShoot_; }
    bool isFiring() const;
    // The barrel's angle, signed, in (-180, 180] degrees.
    float Angle() const;
    float beamAlpha() const;
    const eng::Handle<PlayerController>& target() const { return target_; }

    eng::Handle<eng::GameObject> gun;
    eng::Handle<eng::LineRenderer> lr;
    eng::Handle<eng::GameObject> gunPoint;
    eng::Handle<eng::GameObject> endPoint;
    // Sweep limits of the barrel's local angle, degrees; a negative minimum is reached since
    // the angle is read signed.
    float min = -30.0f;
    float max = 30.0f;
    std::vector<eng::Handle<Bullet>> bullets;
    float power = 5.0f;  // impulse per bullet, N*s
    eng::Handle<eng::AudioSource> audioSource;
    eng::Handle<eng::ParticleSystem> sparkPS;
    eng::Handle<eng::ParticleSystem> flashPS;
    // Starts on unless the level says otherwise.
    bool isActive = true;
    eng::LayerMask mask{};
    // Degrees per second; the sign is the direction of the sweep.
    float speed = 4.0f;

private:
    void Start() override;
    void Aim();
    void Sweep();
    void SetBeamAlpha(float alpha);
    void Toggle();
    void Confirm();
    eng::Routine DoVolley();
    eng::Routine DoFlash();
    eng::Routine DoSwitchOn();
    eng::Routine DoSwitchOff();
    eng::Routine DoFlicker(float endRadians);

    eng::Handle<PlayerController> target_;
    bool canShoot_ = true;
    eng::RoutineHandle volley_;
};

}  // namespace tovarra
