#pragma once

#include "engine/Component.h"

namespace tovarra {

// Flies its object along a figure eight around where it started, so a trail behind it shows
// curves, crossings and its fade in one small area.
class FigureEightMover final : public eng::Component {
    TOVARRA_COMPONENT(FigureEightMover)
public:
    static constexpr float kDefaultPeriodSeconds = 3.0f;

    // Half the width and half the height of the figure, in world units.
    eng::Vec2 extent{1.0f, 0.5f};
    float periodSeconds = kDefaultPeriodSeconds;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;

    // Where the object is `seconds` into the figure, relative to its start.
    eng::Vec2 OffsetAt(double seconds) const;

private:
    eng::Vec2 centre_;
    double elapsedSeconds_ = 0.0;
};

}  // namespace tovarra
