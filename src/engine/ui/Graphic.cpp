#include "engine/ui/Graphic.h"

#include "engine/Archive.h"

namespace eng {

void Graphic::Reflect(Archive& archive) {
    archive.Field("color", color);
    archive.Field("raycastTarget", raycastTarget);
}

Color Graphic::TintedColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
}

}  // namespace eng
