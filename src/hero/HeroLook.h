#pragma once

#include <string_view>

#include "engine/Math.h"

namespace tovarra {

// How a hero's things are told apart: the colour of its skin and a shape of its own, shown on
// its key, its door and the key it carries, so that a player who cannot tell blue from red
// still sees which door is whose. The shapes differ from every switch channel's.
struct HeroLook {
    eng::Color color;
    std::string_view symbolSprite;
    std::string_view name;
};

inline constexpr int kHeroLookCount = 2;

// The look of hero `id`; an id outside 0 and 1 gets the look of hero 0.
const HeroLook& LookOfHero(int id);

}  // namespace tovarra
