#pragma once

#include <optional>

#include "engine/Archive.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/Affine2.h"

namespace eng {
class Label;
}

namespace tovarra {

// Draws the Label on its own object in the world instead of on a canvas, with the same rich
// text (<sprite=N>, <size>, <color>). The label lays out in a box of `size` world units; its
// sizes are in text units, `textUnitsPerWorldUnit` of them to a world unit. The label's alpha
// fades everything, coloured runs and icons included.
class WorldLabel : public eng::RendererComponent {
    TOVARRA_COMPONENT(WorldLabel)
public:
    // Text is drawn sharp up to this many times its own size before it is laid out again.
    static constexpr float kRasterScaleStep = 0.5f;
    static constexpr float kSmallestDrawnScale = 1e-3f;

    eng::Vec2 size{4.0f, 1.0f};
    float textUnitsPerWorldUnit = 10.0f;

    void Reflect(eng::Archive& archive) override;
    void Submit(eng::DrawList& list) override;
    std::optional<eng::Rect> WorldBounds() const override;

    // The label's box in text units, centred on the object.
    eng::Rect TextBox() const;

private:
    eng::Label* DrawnLabel() const;
    eng::Affine2 TextToWorld() const;
    float TextPixelsPerUnit() const;
};

}  // namespace tovarra
