#include "hero/HeroLook.h"

#include <array>

namespace tovarra {
namespace {

constexpr eng::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// The colours of the heroes' first skins (0_1 and 0_2), so a door matches its hero at a glance.
constexpr std::array<HeroLook, kHeroLookCount> kLooks{{
    {Rgb(79, 141, 247), "sprites/level/hero_moon.svg", "moon"},
    {Rgb(242, 87, 87), "sprites/level/hero_sun.svg", "sun"},
}};

}  // namespace

const HeroLook& LookOfHero(int id) {
    const bool known = id >= 0 && id < kHeroLookCount;
    return kLooks[known ? static_cast<std::size_t>(id) : 0];
}

}  // namespace tovarra
