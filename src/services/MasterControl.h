#pragma once

#include <functional>
#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "services/MasterAdsController.h"

namespace tovarra {

class IUrlOpener;
class MediationAdapter;

// The persistent master object's ad facade: everything the game asks of ads goes through here.
// It survives scene loads; a second one arriving with a later scene removes itself.
class MasterControl : public eng::Component, public Singleton<MasterControl> {
    TOVARRA_COMPONENT(MasterControl)
public:
    // Where the SDK's app key and service ids are kept, beside the content but not in it.
    static constexpr std::string_view kSettingsFile = "settings/ads.json";

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Reflect(eng::Archive& archive) override;

    // Whether the stand-in SDK counts its delays on game frames (repeatable runs) rather than
    // on wall time with its own thread. Set before the first scene loads.
    static void SetSdkRunsOnFrames(bool onFrames);
    // The same switch read by the other device-service stand-ins: on frames means headless,
    // where nothing reaches the desktop.
    static bool sdkRunsOnFrames();

    // Passes the player's consent to the ad SDK and starts the ads (once; later calls change
    // only the consent). The consent handler calls it when its flow is done.
    void InitLoadAds(bool isConsent);
    // What the ad SDK was last told; false before the consent handler spoke.
    bool adConsent() const;

    // True when an interstitial will be shown; false when none may be or none is loaded.
    bool ShowInterstitialAd();
    // `onDone` hears true once when the video paid, or false once when the request ended
    // without paying (no ad, failed, abandoned, cancelled, refused). A later request replaces
    // an earlier one's callback, which then hears nothing.
    void ShowRewardedAd(std::function<void(bool)> onDone);
    // The waiting panel's retry: asks again for the same callback.
    void RetryRewardedAd();
    void CancelRewardedAd();
    void ShowBanner();
    void HideBanner();
    static bool HasInternet();
    // Raised when a rewarded video was asked for without a connection; the notice opens on it.
    static eng::Event<>& onNoInternet();
    // Every address the game opens goes to the system through the opener (the desktop
    // stand-in unless one is set).
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(IUrlOpener* opener);
    // The application controller's debug switch: rewards are granted without an ad.
    static void SetTestAd(bool on);
    static bool testAd();

    // Seconds between the app regaining focus and the interstitial offered for it.
    static constexpr float kFocusAdDelaySeconds = 0.3f;
    static constexpr const char* kFocusAdEvent = "Mone_Ads_Inter_OnResume";

    MasterAdsController adsController;
    bool hasInternet = true;

private:
    void EndRewarded(bool paid);
    void HandleAppEvents();
    void ShowInter();

    std::function<void(bool)> rewardCallBack_;
    MediationAdapter* adapter_ = nullptr;
    bool isPrimary_ = false;
};

}  // namespace tovarra
