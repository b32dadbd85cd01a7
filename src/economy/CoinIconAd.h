#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// The home screen's coin offer: 3000 coins for one rewarded video.
class CoinIconAd : public eng::Component {
    TOVARRA_COMPONENT(CoinIconAd)
public:
    static constexpr int kVideoCoins = 3000;
    static constexpr int kSparkleEffect = 1;
    static constexpr const char* kRewardEvent = "REWARDAD_COINHOME";

    void Reflect(eng::Archive& archive) override;
    // The offer answers the button on its own object.
    void Start() override;
    // The offer's button.
    void Collect();
    void OnRewarded(bool paid);

    std::string collectSFX = "coin";
    std::vector<std::string> sfxs;
};

}  // namespace tovarra
