#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace eng {

// The declared size of an SVG document (width and height attributes of the root element, or
// its view box), in user units, read without rasterising.
std::optional<Vec2> ReadSvgSize(std::string_view svgText);

}  // namespace eng
