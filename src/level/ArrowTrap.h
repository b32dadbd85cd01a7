#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include "engine/Layers.h"

namespace eng {
class AudioSource;
class LineRenderer;
}  // namespace eng

namespace tovarra {

class Arrow;

// A launcher that fires its arrows in a volley, one after another, and counts its pause only
// once every arrow of the volley has landed.
class ArrowTrap : public eng::Component {
    TOVARRA_COMPONENT(ArrowTrap)
public:
    enum class State { CountingDown, Firing };

    // Between the arrows of one volley, and between checks for arrows still flying (seconds).
    static constexpr float kShotSpacingSeconds = 0.1f;
    static constexpr float kLandedCheckSeconds = 0.3f;
    // Blocks further volleys while one is under way (seconds).
    static constexpr float kFiringHoldSeconds = 100000.0f;
    // The drawn lane of a launcher that meets nothing on `laneMask` (units).
    static constexpr float kLongestLaneUnits = 20.0f;
    // The lane starts at the launcher's mouth, this far out from its centre (units).
    static constexpr float kLaneStartUnits = 0.5f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    State state() const { return state_; }

    std::vector<eng::Handle<Arrow>> arrows;
    float power = 5.0f;
    eng::Handle<eng::AudioSource> audioSource;
    float delay = 2.0f;
    float idleTimer = 1.0f;
    // A faint line along the arrows' path up to the first wall on `laneMask`, drawn at start
    // so the player sees where the volley will fly.
    eng::Handle<eng::LineRenderer> lane;
    eng::LayerMask laneMask = eng::LayerMask::All();

private:
    eng::Routine DoVolley();
    bool AnyFlying() const;
    void DrawLane();

    State state_ = State::CountingDown;
};

}  // namespace tovarra
