#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "level/TriggerableObject.h"

namespace eng {
class AudioSource;
class Collider2D;
class EdgeCollider2D;
class LineRenderer;
class ParticleSystem;
}  // namespace eng

namespace tovarra {

// A deadly beam between two posts that switches of its channel turn off and on. It stops
// killing the moment it is switched off; only its light takes a second to fade. While on it
// hums, unless sound effects are off.
class LaserTrap : public TriggerableObject {
    TOVARRA_COMPONENT(LaserTrap)
public:
    // The beam's alpha changes by the frame time: a full fade takes a second.
    static constexpr float kFadeSeconds = 1.0f;
    // Posts closer than this make no beam (units).
    static constexpr float kMinSpanUnits = 0.01f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void OnActivated(eng::GameObject& obj) override;
    void OnReleased(eng::GameObject& obj) override;
    bool IsFan() const override { return false; }
    bool IsActive() const override { return isActive; }

    // Whether the beam kills right now (it may still be fading out or in).
    bool IsDeadly() const { return isOn_; }

    eng::Handle<eng::GameObject> left;
    eng::Handle<eng::GameObject> right;
    std::string zap = "laser_zap";
    eng::Handle<eng::LineRenderer> lr;
    std::vector<eng::Handle<eng::ParticleSystem>> ps;
    eng::Handle<eng::EdgeCollider2D> edgeCollider2D;
    // The looping hum while the beam is on.
    eng::Handle<eng::AudioSource> hum;
    bool isActive = true;
    // Level data: where the far post stands from the near one (units); zero keeps the prefab's.
    eng::Vec2 span{0, 0};

private:
    void PlaceFarPost();
    void SwitchOn();
    void SwitchOff();
    void RefreshHum();
    void KillHero(eng::Collider2D& other);
    void PlaySFX(const std::string& clip) const;
    eng::Routine DoFade(float target);

    bool isOn_ = false;
};

}  // namespace tovarra
