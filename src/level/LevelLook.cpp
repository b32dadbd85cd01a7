/*
 * Turns a level number into an index into a set of looks.
 */
#include "level/LevelLook.h"

#include "core/common/CurrentRun.h"

namespace tovarra {

std::size_t LevelLook::Index(int level, int bandLevels, std::size_t count) {
    if (count == 0 || bandLevels <= 0 || level < 1) {
        return 0;
    }
    // With bands of 8 and 3 looks, levels 1 to 8 give 0, level 9 gives 1, and level 25 is band 3,
    // back at 0.
    const auto band = static_cast<std::size_t>((level - 1) / bandLevels);
    return band % count;
}

std::size_t LevelLook::ForCurrentLevel(int bandLevels, std::size_t count) {
    return Index(CurrentRun::Level(), bandLevels, count);
}

}  // namespace tovarra
