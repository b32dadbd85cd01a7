#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/UISprite.h"

namespace eng {

// Reads what the UI needs from an SVG file's root element without rasterising it: the
// declared width and height (or the view box) and slice borders from a data-slice attribute
// ("left bottom right top" in the same units).
class SvgSpriteInfo {
public:
    static std::optional<UISprite> Parse(std::string_view svgText);
};

}  // namespace eng
