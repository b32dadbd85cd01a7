#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class AudioSource;
}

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

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;

    State state() const { return state_; }

    std::vector<eng::Handle<Arrow>> arrows;
    float power = 5.0f;
    eng::Handle<eng::AudioSource> audioSource;
    float delay = 2.0f;
    float idleTimer = 1.0f;

private:
    eng::Routine DoVolley();
    bool AnyFlying() const;

    State state_ = State::CountingDown;
};

}  // namespace tovarra
