#pragma once

#include <string>
#include <string_view>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"

namespace eng {
struct Collision2D;
}  // namespace eng

namespace tovarra {

// A pooled projectile of a gun or a shooting impostor. At rest it is hidden and kinematic; a
// shot makes it dynamic with one impulse. It bursts on whatever it hits, or in the air after
// its short life, and goes back to rest for the next volley.
class Bullet : public eng::Component {
    TOVARRA_COMPONENT(Bullet)
public:
    // Effect pool entries and the quieter volume of a burst in the air.
    static constexpr int kImpactEffect = 9;
    static constexpr float kAirBurstVolume = 0.2f;
    static constexpr float kImpactVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    // Launches from `position` along `direction` with an impulse of `power` (N*s). A bullet
    // still in flight starts over from the muzzle at the same speed as a fresh one.
    void Shoot(float power, eng::Vec2 position, eng::Vec2 direction);
    // True while in flight.
    bool IsActive() const;
    // Back to rest: hidden, still and kinematic.
    void SetDefault();
    // Fetches the body once.
    void Init();

    eng::Handle<eng::Rigidbody2D> rb2d;
    std::string explodeSFX = "bullet_burst";
    eng::Handle<eng::TrailRenderer> trail;
    float killTimer = 0.3f;  // seconds of flight

protected:
    // What the bullet does to the spot it hit.
    virtual void OnImpact(const eng::Collision2D& collision);
    virtual std::string_view KillAnimation() const { return "die_electric"; }
    virtual int ImpactEffect() const { return kImpactEffect; }
    void ShowEffect(int type, eng::Vec2 position) const;

private:
    void BurstInAir();
    void Still();

    float timer_ = 0.0f;
};

}  // namespace tovarra
