#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace eng {
class LineRenderer;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A spiked rock hanging from the ceiling. It watches the line below it; when a hero is the
// first thing on that line it shakes, its lamp goes out and it drops. Its spikes kill through
// their tag while it hangs and falls; once it lies still it is only a stone to stand on.
class SpikeRock : public eng::Component {
    TOVARRA_COMPONENT(SpikeRock)
public:
    enum class State { Watching, Collapsing, Falling, Fallen };

    // The sight ray starts this far below the rock's anchor (units) and reaches this far.
    static constexpr float kEyeDropUnits = 0.5f;
    static constexpr float kSightUnits = 10.0f;
    // Gentle sway while hanging: the phase step per frame and the turn per frame at its peak.
    static constexpr float kSwayPhasePerFrame = 0.31415927f;  // radians
    static constexpr float kSwayDegrees = 0.4f;
    // The hard shake before the drop: its turn per frame at its peak and its full phase.
    static constexpr float kShakeDegrees = 2.0f;
    static constexpr float kShakeCycleRadians = 6.2831855f;
    // A fallen rock slower than this (units per second) for this long is at rest.
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kRestSeconds = 0.2f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;

    State state() const { return state_; }

    eng::LayerMask mask = eng::LayerMask::All();
    float offset = 0.2f;
    // Which way the rock looks, from its right (degrees): -90 looks straight down.
    float sightDegrees = -90.0f;
    eng::AudioClipPtr clip;
    eng::Handle<eng::ParticleSystem> ps1;
    eng::Handle<eng::ParticleSystem> ps2;
    eng::Handle<eng::ParticleSystem> ps3;
    float delaySpeed = 1.0f;
    eng::Handle<eng::SpriteRenderer> lightSR;
    eng::AssetPath lightOutSprite;
    // The tag the rock's spikes take once it lies still.
    std::string restTag = "Ground";
    // A faint line down the rock's sight to the first thing below it, drawn at start so the
    // player sees where it will drop; hidden once it falls.
    eng::Handle<eng::LineRenderer> sightLine;

private:
    eng::Rigidbody2D* RockBody() const;
    bool HeroInSight() const;
    void DrawSight() const;
    void Turn(float degrees) const;
    void Release();
    void WatchRest();
    eng::Routine DoSway();
    eng::Routine DoCollapse();

    // The rock itself: the object's first child.
    eng::Handle<eng::GameObject> rock_;
    eng::Vec2 position_{};
    eng::Vec2 vec_{};
    State state_ = State::Watching;
    eng::RoutineHandle sway_;
    float restFor_ = 0.0f;
};

}  // namespace tovarra
