#pragma once

namespace tovarra {

// Stand-in for the values remote configuration sets at run time.
struct Config {
    // Offer an interstitial when the player comes back to the home screen.
    static inline bool homeAd = false;
    // Offer an interstitial when the app comes back to the foreground.
    static inline bool focusAd = false;
};

}  // namespace tovarra
