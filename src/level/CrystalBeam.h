#pragma once

#include <string>
#include <string_view>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "level/BeamPath.h"

namespace eng {
class Collider2D;
class Component;
class GameObject;
class LineRenderer;
}  // namespace eng

namespace tovarra {

// The beam a crystal or a frost laser shoots: its content fields, its warm-up and the trace
// drawn every physics step. The owning component decides what the beam's target does.
class CrystalBeam {
public:
    // Dark for this long after start, then the beam fades in over kFadeInSeconds.
    static constexpr float kDarkSeconds = 0.34f;
    static constexpr float kFadeInSeconds = 1.5f;
    // The traced beam's alpha pulses around kPulseMid by kPulseDepth, one step of kPulseStep
    // radians per physics step.
    static constexpr float kPulseMid = 0.8f;
    static constexpr float kPulseDepth = 0.05f;
    static constexpr float kPulseStep = eng::kPi / 50.0f;
    static constexpr int kDefaultBounceLimit = 3;

    void Reflect(eng::Archive& archive);
    // Fills the references a prefab leaves out with `owner` and readies the line.
    void Begin(eng::GameObject& owner);
    // Start-up work: dark, then the start sound, then tracing while the beam fades in.
    eng::Routine DoWarmUp(const eng::Component& owner);

    // One step of tracing; `showPulse` false leaves the line's colour to a running look.
    // Returns the collider tagged `targetTag` the beam ends on, or nullptr.
    eng::Collider2D* Step(std::string_view targetTag, bool showPulse);
    // The beam's colour on both ends of the line.
    void ApplyColor(eng::Color lineColor);
    float LineAlpha() const;

    bool isPower() const { return isPower_; }
    const BeamPath::Result& path() const { return path_; }

    eng::Handle<eng::GameObject> _transform;
    eng::Handle<eng::GameObject> mainTransform;
    eng::Handle<eng::LineRenderer> lr;
    std::string startSFX = "crystal_power";
    std::string destroySFX = "break";
    int bounceLimit = kDefaultBounceLimit;
    eng::Handle<eng::GameObject> sparkleTransform;
    eng::Handle<eng::GameObject> beamForward;
    eng::LayerMask mask{};
    eng::Color color = eng::Color::White();

private:
    BeamPath::Result path_;
    eng::Vec2 defaultPos_{};
    float a_ = 0.0f;
    bool isPower_ = false;
};

}  // namespace tovarra
