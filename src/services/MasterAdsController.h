#pragma once

namespace tovarra {

// Stand-in for the ad pacing state: the count of started runs the interstitial rule reads.
class MasterAdsController {
public:
    void CountGame();
    int countGame = 0;
};

}  // namespace tovarra
