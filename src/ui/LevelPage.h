#pragma once

namespace tovarra {

// Which page of a level grid shows: zero-based, turning past either end wraps to the other.
class LevelPage {
public:
    static constexpr int kDefaultLevelsPerPage = 12;

    // Pages needed for `total` levels; at least one, so an empty mode still has a page.
    static int PageCount(int total, int levelsPerPage);
    // The page that holds level `level` (1-based), never below the first or past the last.
    static int PageOf(int level, int total, int levelsPerPage);
    // The next and previous page, wrapping around.
    static int Next(int current, int total, int levelsPerPage);
    static int Previous(int current, int total, int levelsPerPage);
};

}  // namespace tovarra
