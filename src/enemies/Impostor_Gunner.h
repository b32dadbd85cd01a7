#pragma once

#include <string>
#include <vector>

#include "enemies/Impostor.h"
#include "engine/Layers.h"

namespace tovarra {

class Bullet;

// An impostor that watches a short line of sight on each side and fires a burst from its own
// clip of bullets at a hero standing in it. It reloads only once every bullet has landed.
class Impostor_Gunner : public Impostor {
    TOVARRA_COMPONENT(Impostor_Gunner)
public:
    static constexpr float kWallProbeRadius = 0.1f;
    // How often a spent clip checks whether its bullets have landed (seconds).
    static constexpr float kReloadCheckSeconds = 0.3f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDisable() override;

    void SetIdle() override;
    bool IsPushing() override;
    bool IsGrounded() override;
    void SetFacing() override;
    void Shoot();

    // Where both sight lines start: the body's centre.
    virtual eng::Vec2 SightOrigin() const;
    bool canShootNow() const { return canShoot_; }
    eng::Vec2 shootDirection() const { return shootDirection_; }

    std::vector<std::string> shootSFXs{"impostor_shot"};
    std::vector<eng::Handle<Bullet>> arrows;
    float range = 2.0f;      // units, each side
    float fireRate = 0.15f;  // seconds between the bullets of a burst
    eng::LayerMask groundLayer{};
    eng::LayerMask pushLayer{};
    eng::LayerMask killLayer{};
    float power = 3.0f;  // impulse per bullet, N*s
    eng::Handle<eng::GameObject> shootPos;
    eng::Handle<eng::GameObject> centerPos;
    eng::Vec2 left{-1.0f, 0.0f};
    eng::Vec2 right{1.0f, 0.0f};

private:
    bool SeesHeroAlong(eng::Vec2 direction) const;
    void FaceAndShoot(float direction);
    void AimFromScale();
    bool AllLanded() const;
    eng::Routine DoBurst();

    bool canShoot_ = true;
    eng::Vec2 shootDirection_{1.0f, 0.0f};
    eng::RoutineHandle burst_;
};

}  // namespace tovarra
