#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/Archive.h"

namespace eng {

void Graphic::Reflect(Archive& archive) {
    archive.Field("color", color);
    archive.Field("raycastTarget", raycastTarget);
}

Color Graphic::TintedColor() const {
    // Content may give any numbers; the device expects channels between 0 and 1.
    auto channel = [](float value, float tint) {
        float product = value * tint;
        return std::isfinite(product) ? Clamp01(product) : 0.0f;
    };
    return {channel(color.r, stateTint.r), channel(color.g, stateTint.g),
            channel(color.b, stateTint.b), channel(color.a, stateTint.a)};
}

}  // namespace eng
