#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A post standing on the ground where a dead hero may come back. A hero that touches it
// records it as its own last checkpoint, and the post lights up: the screen fades in and
// pulses, a glow flares and fades, a caption pops up. The screen stays lit afterwards, so a
// passed post looks different from one nobody has reached. Whether the record counts is the
// level's safe-point manager's business.
class CheckPoint : public eng::Component {
    TOVARRA_COMPONENT(CheckPoint)
public:
    // Start: the manager moves in first, then the post finds its ground a little later.
    static constexpr float kSnapDelaySeconds = 0.4f;
    // The ground probe: from this far above the post (world units)...
    static constexpr float kSnapLiftUnits = 1.0f;
    // ...straight down this far.
    static constexpr float kSnapRayUnits = 2.0f;
    // Light-up: alpha gained or lost per second, and the caption's share of the way per frame.
    static constexpr float kFadeInPerSecond = 3.0f;
    static constexpr float kGlowFadeOutPerSecond = 2.0f;
    static constexpr float kCaptionGrowShare = 0.3f;
    static constexpr float kCaptionShrinkShare = 0.2f;
    // The pulse: phase gained per frame (radians) until the end phase, so it lasts 20 frames,
    // around a mid alpha with a depth, and the caption's scale depth.
    static constexpr float kPulsePhaseStep = eng::kPi / 4.0f;
    static constexpr float kPulseEndPhase = 5.0f * eng::kPi;
    static constexpr float kPulseMidAlpha = 0.8f;
    static constexpr float kPulseAlphaDepth = 0.2f;
    static constexpr float kCaptionPulseDepth = 0.1f;
    static constexpr float kSfxVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Where a hero revives from (it appears a little above).
    eng::Vec2 GetPos() const { return position(); }
    // Places the post on the ground below it; false (and left in place) when there is none.
    bool SnapToGround();
    bool isLightingUp() const { return IsRunning(lightUpC_); }

    // Fields, in the order content files list them.
    eng::Handle<eng::ParticleSystem> ps;
    std::string sfx = "checkpoint";
    eng::LayerMask mask{};  // the ground the post stands on; empty: the layer "Ground"
    eng::Handle<eng::SpriteRenderer> screenOnSR;
    eng::Handle<eng::SpriteRenderer> lightSR;
    eng::Handle<eng::GameObject> checkPointTextTransform;
    // Phase of the screen's pulse; an interrupted light-up leaves it where it stopped, so the
    // next one pulses for fewer frames.
    float a = 0.0f;

private:
    void MoveUnderSafePointManager();
    void PlayLightUpEffects();
    eng::Routine DoStart();
    eng::Routine DoLightUp();

    eng::RoutineHandle lightUpC_;
};

}  // namespace tovarra
