#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Archive.h"
#include "engine/Math.h"

namespace tovarra {

// The channel that pairs switches with the mechanisms they drive. The number is what matters;
// the look below only helps the player see which things belong together.
enum class ColorType : int32_t {
    Red = 0,
    Blue = 1,
    Purple = 2,
    Green = 3,
    Yellow = 4,
    Cyan = 5,
    Orange = 6
};

inline constexpr int kColorTypeCount = 7;

// A shape per channel, so that a channel reads without telling its colour apart.
enum class ChannelShape { Circle, Square, Star, Triangle, Diamond, Hexagon, Cross };

struct ChannelLook {
    eng::Color color;
    ChannelShape shape;
    std::string_view symbolSprite;
};

// The look of a channel; a number outside the enumeration gets the look of Red.
const ChannelLook& LookOf(ColorType type);
std::string_view NameOf(ColorType type);

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::ColorType, "Red", "Blue", "Purple", "Green", "Yellow", "Cyan",
                   "Orange");
TOVARRA_ENUM_NAMES(tovarra::ChannelShape, "Circle", "Square", "Star", "Triangle", "Diamond",
                   "Hexagon", "Cross");
