#pragma once

#include <string>

namespace tovarra {

// One skin or pet of a catalogue, as the catalogue file writes it.
struct Item {
    int id = 0;
    // The shop tab: 0 unlocked by videos, 1 by progress, daily gifts or the wheel, 2 by coins.
    int type = 0;
    // Tab 0 and pets: videos to unlock; shown as a coin price when above `kCoinPriceAbove`.
    int price = 0;
    std::string icon;
    std::string disableIcon;
    std::string previewIcon;
    // A tab-1 progress skin: the level that opens it, as decimal text; a pet: its name.
    std::string name;
    // A pet's description.
    std::string stat;
    bool isActive = true;
    bool isSpin = false;
    bool isDailyGift = false;

    static constexpr int kCoinPriceAbove = 10;
};

}  // namespace tovarra
