#include "level/ColorType.h"

#include <array>

namespace tovarra {
namespace {

constexpr eng::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// Channels that colour-blind players confuse most (red and green, red and orange, blue and
// purple, blue and cyan) get shapes that differ the most.
constexpr std::array<ChannelLook, kColorTypeCount> kLooks{{
    {Rgb(229, 57, 53), ChannelShape::Circle, "sprites/level/channel_circle.svg"},
    {Rgb(30, 99, 214), ChannelShape::Square, "sprites/level/channel_square.svg"},
    {Rgb(142, 68, 173), ChannelShape::Star, "sprites/level/channel_star.svg"},
    {Rgb(46, 173, 75), ChannelShape::Triangle, "sprites/level/channel_triangle.svg"},
    {Rgb(245, 197, 24), ChannelShape::Diamond, "sprites/level/channel_diamond.svg"},
    {Rgb(34, 195, 214), ChannelShape::Hexagon, "sprites/level/channel_hexagon.svg"},
    {Rgb(245, 124, 31), ChannelShape::Cross, "sprites/level/channel_cross.svg"},
}};

std::size_t IndexOf(ColorType type) {
    auto index = static_cast<std::size_t>(type);
    return index < kLooks.size() ? index : 0;
}

}  // namespace

const ChannelLook& LookOf(ColorType type) {
    return kLooks[IndexOf(type)];
}

std::string_view NameOf(ColorType type) {
    return eng::EnumNames<ColorType>::kNames[IndexOf(type)];
}

}  // namespace tovarra
