#pragma once

#include <optional>

#include "engine/Archive.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace eng {

// Draws a sprite (or a flat colour without one) in its object's rectangle: stretched, nine-
// sliced or partly filled for progress bars and timers.
class Image : public Graphic {
    TOVARRA_COMPONENT(Image)
public:
    AssetPath sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Replaces the sprite's own slice borders when not all zero.
    UIBorders sliceBorders{};
    // Larger values draw the slice borders thinner.
    float pixelsPerUnitMultiplier = 1.0f;

    void Reflect(Archive& archive) override;
    void Paint(UIPainter& painter, const Rect& rect) override;

    void SetSprite(std::string path) { sprite.path = std::move(path); }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's own size; does nothing without a known sprite.
    bool SetNativeSize();
    // The sprite as the current sprite source knows it.
    std::optional<UISprite> ResolvedSprite(float pixelsPerUnit = 1.0f) const;
    // The geometry Paint would draw, in layout space, for tests and tools.
    void BuildGeometry(UIGeometry& out, const Rect& rect,
                       const std::optional<UISprite>& resolved) const;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::ImageType, "Simple", "Sliced", "Filled");
TOVARRA_ENUM_NAMES(eng::FillMethod, "Horizontal", "Vertical", "Radial360");
