#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace tovarra {

// A platform that cracks under a hero, falls away and grows back: whole, then cracking for
// 1.1 s (shaking, pebbles falling), then gone until it regrows in the last half second of its
// 3 s rest. A hero landing again while it cracks or lies broken changes nothing.
class BreakablePlatform : public eng::Component {
    TOVARRA_COMPONENT(BreakablePlatform)
public:
    enum class State { Whole, Cracking, Broken };

    static constexpr float kCrackSeconds = 1.1f;
    static constexpr float kBrokenSeconds = 3.0f;
    // The platform shows again and grows for this long at the end of its rest (seconds).
    static constexpr float kRegrowSeconds = 0.5f;
    // Share of the way to full size the platform grows each frame while it regrows.
    static constexpr float kRegrowShare = 0.3f;
    // It shows again this small, not at nothing: a shape without area cannot be built.
    static constexpr float kRegrowStartScale = 0.01f;
    // Shake phase advance per frame (radians): a full swing every ten frames.
    static constexpr float kShakePhaseStep = 0.62831855f;
    static constexpr float kRumbleVolume = 0.5f;
    static constexpr float kRockFallVolume = 0.4f;
    // Effect pool entries shown as the platform breaks and as it comes back.
    static constexpr int kBreakEffect = 6;
    static constexpr int kRegrowEffect = 7;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    State state() const;
    float Timer() const { return timer; }

    eng::Handle<eng::GameObject> main;
    std::string breakSFX = "break";
    std::string rumbleSFX = "rumble";
    std::string rockFallSFX = "rock_fall";
    eng::Handle<eng::ParticleSystem> rockPS;
    // Shake direction about the view axis: 1 tips anticlockwise first, -1 clockwise.
    float axis = 1.0f;
    // Level data: the platform's width and height (units); zero keeps the prefab's.
    eng::Vec2 size{0, 0};

private:
    void ApplySize();
    void StartCracking();
    void StepCracking(float deltaSeconds);
    void StepBroken(float deltaSeconds);
    void Break();
    void BeginRegrow();
    void BeWhole();
    void ShowEffect(int type) const;
    void Play(const std::string& clip, float volume) const;

    eng::Handle<eng::GameObject> mainTransform;
    eng::Vec2 defaultScale{1, 1};
    float a = 0.0f;
    bool isPreparing = false;
    bool isCounting = false;
    bool isRegrowing_ = false;
    float timer = 999.0f;
};

}  // namespace tovarra
