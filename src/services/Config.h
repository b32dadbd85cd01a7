#pragma once

#include <string_view>

namespace tovarra {

// The switches remote configuration sets at run time (the remote value "Config", a JSON object
// whose member names are these fields). Until a remote value is applied they hold the game's
// own defaults.
struct Config {
    // The result screen shows the spin-wheel tutorial once.
    static inline bool spinTut = false;
    // The result screen shows the daily-gift tutorial once.
    static inline bool dailyRewardTut = false;
    // Heart and magnet pickups ask before their advertisement.
    static inline bool adConfirmPanel = true;
    // Offer an interstitial when the app comes back to the foreground.
    static inline bool focusAd = false;
    // Offer an interstitial when the player comes back to the home screen.
    static inline bool homeAd = false;

    // Sets every switch from a remote "Config" text. Members left out take their defaults; a
    // member that is not true or false takes its default with a log line. A text that is not a
    // JSON object changes nothing and returns false, with a log line.
    static bool Apply(std::string_view jsonText);
    // Back to the game's own defaults.
    static void Reset();
};

}  // namespace tovarra
