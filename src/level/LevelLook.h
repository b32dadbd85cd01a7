#pragma once

#include <cstddef>

namespace tovarra {

// Which look of a set a level wears. Looks change in bands of levels: ground and background
// every eight levels, walls and doors every ten, and the set repeats once it runs out.
class LevelLook {
public:
    static constexpr int kGroundBandLevels = 8;
    static constexpr int kWallBandLevels = 10;

    // The entry of a set of `count` looks for `level`; 0 for an empty set or a level before 1.
    static std::size_t Index(int level, int bandLevels, std::size_t count);
    // The same for the level in play.
    static std::size_t ForCurrentLevel(int bandLevels, std::size_t count);
};

}  // namespace tovarra
