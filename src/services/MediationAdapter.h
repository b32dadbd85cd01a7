#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/IMediationSdk.h"
#include "services/IAdsController.h"

namespace tovarra {

// The one ad network: the mediation SDK behind IAdsController. Its notices reach the game only
// through Update, on the main thread, and each full-screen show is answered once: a repeated or
// late notice for a show that has already ended changes nothing.
class MediationAdapter final : public IAdsController {
public:
    // A closed video loads the next one after this many seconds.
    static constexpr float kReloadSeconds = 1.0f;

    explicit MediationAdapter(std::unique_ptr<IMediationSdk> sdk, std::string appKey = {});

    void Init(MasterAdsController& owner, std::function<void()> onReady) override;
    void LoadBanner() override;
    bool ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool ShowInterstitial() override;
    void LoadInterstitialEvents() override {}
    bool IsInterstitialReady() override;
    void LoadRewardedVideo() override;
    bool ShowRewardedVideo() override;
    void OnRewarded() override;
    void OnApplicationPause(bool paused) override { sdk_->OnApplicationPause(paused); }
    void SetNext(IAdsController* next) override { next_ = next; }
    void Update(float unscaledSeconds) override;

    IMediationSdk& sdk() { return *sdk_; }
    // The player's consent, passed on to the SDK as it stands (also before the SDK starts);
    // "do not sell" is its opposite.
    void SetConsent(bool consent);
    bool consent() const { return consent_; }
    static constexpr const char* kDoNotSellKey = "do_not_sell";
    // Set in the settings file, never in content and never logged.
    std::string appKey;

private:
    // A full-screen show on screen: its number, and what has been answered for it.
    struct Show {
        int number = 0;
        bool opened = false;
        bool paid = false;
        float timeScaleBefore = 1.0f;
    };

    void PassConsent();
    void Handle(const AdNotice& notice);
    void HandleInterstitial(const AdNotice& notice);
    void HandleRewarded(const AdNotice& notice);
    void Open(Show& show);
    void Close(Show& show);

    std::unique_ptr<IMediationSdk> sdk_;
    MasterAdsController* owner_ = nullptr;
    IAdsController* next_ = nullptr;
    bool consent_ = false;
    Show interstitial_;
    Show rewarded_;
    float reloadIn_ = -1.0f;
};

}  // namespace tovarra
