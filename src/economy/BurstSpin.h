#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// Turns the rays behind an offered prize slowly, on real time so a paused game turns them too.
class BurstSpin : public eng::Component {
    TOVARRA_COMPONENT(BurstSpin)
public:
    void Reflect(eng::Archive& archive) override;
    void Update() override;

    // Degrees per second, counter-clockwise.
    float degreesPerSecond = 30.0f;
};

}  // namespace tovarra
