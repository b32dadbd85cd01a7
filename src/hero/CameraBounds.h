#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace tovarra {

// Tells the camera how far the level reaches, so the view stays inside it. The extent is the
// rectangle of `size` centred on this object (a rectangle drawn in the level map fills it);
// without a size it is the box around the level's solid colliders on `groundLayer`.
class CameraBounds : public eng::Component {
    TOVARRA_COMPONENT(CameraBounds)
public:
    void Reflect(eng::Archive& archive) override;
    // Before the hero manager's first step jumps the camera to the selected hero.
    int ExecutionOrder() const override { return -150; }
    void Start() override;

    // The extent this level reports, if it has one.
    std::optional<eng::Rect> Measure() const;
    // Reports the extent to the camera rig; false when there is none or no rig.
    bool Register() const;

    eng::Vec2 size{};
    eng::LayerMask groundLayer{};  // empty: the layer "Ground"

private:
    std::optional<eng::Rect> GroundExtent() const;
};

}  // namespace tovarra
