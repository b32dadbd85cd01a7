#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Where a player short of coins gets more: a pack of coins for a rewarded video, or the way
// back. Opens from a counter's shop button and whenever a purchase finds too few coins.
class CoinShopPanel : public Panel, public Singleton<CoinShopPanel> {
    TOVARRA_COMPONENT(CoinShopPanel)
public:
    static constexpr int kVideoCoins = 500;
    static constexpr const char* kVideoEvent = "REWARDAD_COINSHOP";
    static constexpr const char* kWatchIcon = "sprites/ui/icon_video.svg";
    static constexpr const char* kCloseIcon = "sprites/ui/icon_close.svg";
    static constexpr const char* kPicture = "sprites/ui/icon_coin.svg";
    static constexpr const char* kCollectSFX = "coin";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override { ClaimInstance(*this); }

    // Opened during a level, the game stands still until the shop closes.
    void SetUp();
    void Close() override;
    // The offer's button: a video pays the coin pack; a failed one leaves the offer up.
    void WatchVideo();

private:
    void ShowOffer();

    float timeScaleBefore_ = 1.0f;
};

}  // namespace tovarra
