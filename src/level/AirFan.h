#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "level/TriggerableObject.h"

namespace eng {
class AreaEffector2D;
class AudioSource;
class BoxCollider2D;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A fan whose wind pushes bodies through its zone. It rests running or stopped (`isActive`);
// a switch of its channel turns it the other way while it holds, and the wind, the blade, the
// hum's pitch and the visible stream ramp up or die away over a couple of seconds.
class AirFan : public TriggerableObject {
    TOVARRA_COMPONENT(AirFan)
public:
    // The visible stream's alpha at full wind (40/255) and where the ramp up stops.
    static constexpr float kStreamAlpha = 0.15686275f;
    static constexpr float kStreamAlphaReached = 0.15586275f;
    // Below this alpha the ramp down has ended.
    static constexpr float kStreamAlphaGone = 0.001f;
    // Share of the remaining way covered each frame.
    static constexpr float kSpinUpRate = 0.08f;
    static constexpr float kSpinDownRate = 0.05f;
    // The blade: resistance 1 is full speed; at this resistance or more it stands still.
    static constexpr float kStoppedResistance = 10.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void OnActivated(eng::GameObject& obj) override;
    void OnReleased(eng::GameObject& obj) override;
    bool IsFan() const override { return true; }
    bool IsActive() const override { return isActive; }

    // The wind's force now (N), between 0 and `force`.
    float CurrentForce() const;
    // The force at full wind (N), taken from the area force at start.
    float FullForce() const { return force; }
    bool IsBlowing() const;
    float Resistance() const { return resistance; }
    bool IsRamping() const { return IsReacting(); }

    eng::Handle<eng::AudioSource> audioSource;
    // One renderer per blade frame; the fan shows one at a time.
    std::vector<eng::Handle<eng::SpriteRenderer>> fanSprites;
    std::string blowSFX;
    eng::Handle<eng::ParticleSystem> ps;
    eng::Handle<eng::LineRenderer> lr;
    eng::Handle<eng::BoxCollider2D> bc;
    eng::Handle<eng::AreaEffector2D> pointEffector2D;
    bool isActive = true;
    float delta = 0.05f;
    // Level data: the wind zone's reach from the fan (units); zero keeps the prefab's.
    float reach = 0.0f;

private:
    void ApplyReach();
    void RestOff();
    void StepBlade(float deltaSeconds);
    void ShowBladeFrame();
    void OnSoundChanged(bool soundOn);
    void PlayHum();
    void StopHum();
    float StreamAlpha() const;
    void SetStreamAlpha(float alpha);
    void SetForce(float magnitude);
    void SetPitch(float pitch);
    float Pitch() const;
    // Run the fan the way away from its resting state, or back to it.
    void Switch(bool awayFromRest);
    eng::Routine DoSpinUp();
    eng::Routine DoSpinDown();

    float force = 0.0f;
    float timer = 0.0f;
    int index = 0;
    float resistance = 1.0f;
    int shownFrame_ = -1;
};

}  // namespace tovarra
