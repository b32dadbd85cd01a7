#pragma once

#include <functional>

namespace tovarra {

class MasterAdsController;

// One ad network as the ads controller sees it.
class IAdsController {
public:
    virtual ~IAdsController() = default;

    virtual void Init(MasterAdsController& owner, std::function<void()> onReady) = 0;
    virtual void LoadBanner() = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool ShowInterstitial() = 0;
    virtual void LoadInterstitialEvents() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool ShowRewardedVideo() = 0;
    virtual void OnRewarded() = 0;
    // Native ads are not used by the game; networks may leave them empty.
    virtual void LoadNativeAd() {}
    virtual void ShowNativeAd() {}
    virtual void HideNativeAd() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void SetNext(IAdsController* next) = 0;
    // Called once per frame on the main thread: the network hands on what its SDK reported.
    virtual void Update(float unscaledSeconds) = 0;
};

}  // namespace tovarra
