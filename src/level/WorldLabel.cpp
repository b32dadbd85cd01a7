/*
 * Paints the object's Label in world space. Submit and WorldBounds both ask DrawnLabel first, so a
 * label that is not drawn has no bounds either, and both use TextBox and TextToWorld, so the
 * bounds match the box the text is laid out in. That first check must stay first: it rules out the
 * zero that TextToWorld and TextPixelsPerUnit would divide by.
 */
#include "level/WorldLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIPainter.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(WorldLabel);

void WorldLabel::Reflect(eng::Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("size", size);
    archive.Field("textUnitsPerWorldUnit", textUnitsPerWorldUnit);
}

eng::Label* WorldLabel::DrawnLabel() const {
    eng::Label* label = GetComponent<eng::Label>();
    if (label == nullptr || !label->enabled() || label->text.empty() || label->color.a <= 0.0f) {
        return nullptr;
    }
    eng::Vec2 scale = gameObject().lossyScale();
    if (std::fabs(scale.x) < kSmallestDrawnScale || std::fabs(scale.y) < kSmallestDrawnScale ||
        textUnitsPerWorldUnit <= 0.0f) {
        return nullptr;
    }
    return label;
}

eng::Rect WorldLabel::TextBox() const {
    // This method can be called without DrawnLabel's check, so a negative factor is cut to zero
    // and gives an empty box. A size of 4 by 1 at 10 units gives 40 by 10, starting at (-20, -5).
    float units = std::max(textUnitsPerWorldUnit, 0.0f);
    eng::Vec2 box = size * units;
    return {-box.x * 0.5f, -box.y * 0.5f, box.x, box.y};
}

eng::Affine2 WorldLabel::TextToWorld() const {
    const eng::GameObject& self = gameObject();
    return eng::Affine2::Translation(self.position()) *
           eng::Affine2::RotationScale(self.rotation(),
                                       self.lossyScale() * (1.0f / textUnitsPerWorldUnit));
}

// Glyphs are rasterised for the label's grown size in steps, not every frame of a pop-up.
float WorldLabel::TextPixelsPerUnit() const {
    eng::Vec2 scale = gameObject().lossyScale();
    float largest = std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Rounds up to the next half step and never goes below 1: a scale of 1.2 gives 1.5, and 0.3
    // stays at 1.
    float stepped = std::max(1.0f, std::ceil(largest / kRasterScaleStep) * kRasterScaleStep);
    return eng::TextureCache::Current().worldPixelsPerUnit() / textUnitsPerWorldUnit * stepped;
}

void WorldLabel::Submit(eng::DrawList& list) {
    eng::Label* label = DrawnLabel();
    if (label == nullptr) {
        return;
    }
    eng::Color shown = label->color;
    float fade = shown.a * color.a;
    // Laid out opaque, so a fade does not lay the text out again every frame.
    label->color.a = 1.0f;
    eng::UIPainter painter(list, MakeItem(), TextToWorld(), fade, TextPixelsPerUnit());
    label->Paint(painter, TextBox());
    // DrawnLabel and the fade read this alpha on the next call; left at 1, a faded label would
    // come back at full strength.
    label->color = shown;
}

std::optional<eng::Rect> WorldLabel::WorldBounds() const {
    if (DrawnLabel() == nullptr) {
        return std::nullopt;
    }
    eng::Rect box = TextBox();
    eng::Affine2 toWorld = TextToWorld();
    const eng::Vec2 corners[4] = {toWorld.Apply({box.x, box.y}), toWorld.Apply({box.xMax(), box.y}),
                                  toWorld.Apply({box.xMax(), box.yMax()}),
                                  toWorld.Apply({box.x, box.yMax()})};
    // A turned or mirrored label can have any corner outermost, so all four are compared to get
    // the upright box around it.
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const eng::Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return eng::Rect{left, bottom, right - left, top - bottom};
}

}  // namespace tovarra
