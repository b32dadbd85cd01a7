#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class Rigidbody2D;
class TrailRenderer;
}  // namespace eng

namespace tovarra {

// One arrow of a launcher. Loaded it sits kinematic in the launcher; shot it flies dynamic
// along its up direction until it hits anything, which kills a hero, bursts and reloads it.
class Arrow : public eng::Component {
    TOVARRA_COMPONENT(Arrow)
public:
    enum class State { Loaded, Flying, Reloading };

    // The reload point lies this far behind the loaded one, along the arrow (units).
    static constexpr float kReloadBackUnits = 0.5f;
    // Sliding back into the launcher: distance per frame, and close enough to stop (units).
    static constexpr float kReloadStepUnits = 0.1f;
    static constexpr float kReadyUnits = 0.02f;
    // An arrow that meets nothing (shot out of the level) reloads after this long (seconds).
    static constexpr float kMaxFlightSeconds = 6.0f;
    // Pooled effect shown where an arrow hits.
    static constexpr int kImpactEffect = 5;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    void Shoot(float power);
    bool IsActive() const { return state_ == State::Flying; }
    void SetDefault();
    State state() const { return state_; }

    eng::Handle<eng::Rigidbody2D> rb2d;
    eng::Handle<eng::TrailRenderer> trail;

private:
    void HitHero(eng::GameObject& hero) const;
    void ShowImpact(eng::Vec2 where) const;
    void SetSolid(bool solid) const;
    eng::Routine DoReady();

    eng::Vec2 defaultPos_{};
    eng::Vec2 readyPos_{};
    float readyRotation_ = 0.0f;
    // The arrow's up direction when loaded: the way it flies.
    eng::Vec2 heading_{0.0f, 1.0f};
    State state_ = State::Loaded;
    float flightSeconds_ = 0.0f;
    eng::RoutineHandle ready_;
    bool started_ = false;
};

}  // namespace tovarra
