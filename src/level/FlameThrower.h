#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
class BoxCollider2D;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A nozzle that alternates quiet breaks and bursts of flame. The flame's particles kill
// through their object's tag, and only while the flame burns do they report what they touch.
// A lamp on the nozzle lights a moment before each burst, so the player sees it coming.
class FlameThrower : public eng::Component {
    TOVARRA_COMPONENT(FlameThrower)
public:
    enum class State { Waiting, Burning };

    // The waiting time reads this while burning.
    static constexpr float kBurning = -1.0f;
    // The burning loop starts this long after ignition (seconds).
    static constexpr float kLoopDelaySeconds = 0.3f;
    // The warning lamp lights this long before a burst (seconds).
    static constexpr float kWarnSeconds = 0.6f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    State state() const { return waitTimer == kBurning ? State::Burning : State::Waiting; }

    eng::Handle<eng::SkeletonAnimation> anim;
    eng::Handle<eng::ParticleSystem> flamePS;
    float breakTime = 2.0f;
    float duration = 2.0f;
    eng::AudioClipPtr startSFX;
    eng::AudioClipPtr loopSFX;
    eng::AudioClipPtr endSFX;
    eng::Handle<eng::AudioSource> audioSource1;
    eng::Handle<eng::AudioSource> audioSource2;
    eng::Handle<eng::AudioSource> audioSource3;
    eng::Handle<eng::BoxCollider2D> bc;
    eng::Handle<eng::SpriteRenderer> warnLamp;
    float timer = 0.0f;
    float waitTimer = 0.0f;

private:
    void Wait(float deltaSeconds);
    void Burn(float deltaSeconds);
    void Ignite();
    void Close();
    void Animate(const char* once, const char* then) const;
    void ShowLamp(bool lit) const;
    void OnSoundChanged(bool soundOn);

    bool isFlaming_ = false;
    eng::RoutineHandle loopStart_;
};

}  // namespace tovarra
