/*
 * Does the page arithmetic for level grids, without keeping any state.
 */
#include "ui/LevelPage.h"

#include <algorithm>

namespace tovarra {
namespace {

int LastPage(int total, int levelsPerPage) {
    return LevelPage::PageCount(total, levelsPerPage) - 1;
}

}  // namespace

// Rounds up: at 12 per page, 24 levels give 23 / 12 + 1 = 2 pages and 25 give 3.
int LevelPage::PageCount(int total, int levelsPerPage) {
    if (levelsPerPage <= 0 || total <= 0) {
        return 1;
    }
    return (total - 1) / levelsPerPage + 1;
}

// Level 13 at 12 per page is on page 1; a level past the total lands on the last page, and level 0
// on page 0.
int LevelPage::PageOf(int level, int total, int levelsPerPage) {
    if (levelsPerPage <= 0) {
        return 0;
    }
    const int held = std::min(level, total) - 1;
    return std::clamp(held / levelsPerPage, 0, LastPage(total, levelsPerPage));
}

int LevelPage::Next(int current, int total, int levelsPerPage) {
    const int next = current + 1;
    return next > LastPage(total, levelsPerPage) ? 0 : next;
}

int LevelPage::Previous(int current, int total, int levelsPerPage) {
    const int previous = current - 1;
    return previous < 0 ? LastPage(total, levelsPerPage) : previous;
}

}  // namespace tovarra
