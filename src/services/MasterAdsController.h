#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "services/AdConfig.h"
#include "services/IAdsController.h"

namespace tovarra {

// Decides when an interstitial may be shown (the pacing rule), keeps track of which network has
// an ad loaded and drives the show requests from its per-frame step. Every notice it gets comes
// on the main thread, from a network's Update.
class MasterAdsController {
public:
    // What the ads need of the running game, filled in by its owner.
    struct Host {
        std::function<float()> timeScale;
        std::function<void(float)> setTimeScale;
        std::function<void(float)> setPitch;
        // A rewarded request has ended: true once when it paid, false when it cannot pay.
        std::function<void(bool)> rewardedEnded;
    };

    // Seconds of scaled frame time a rewarded request waits before the no-ad state.
    static constexpr float kRewardedWaitSeconds = 3.0f;
    // "TimeToShowAds" is moved this far ahead while a rewarded video plays.
    static constexpr int kRewardedShowingSeconds = 60;
    // The normal campaign's level count the completed-level tiers are capped by.
    static constexpr int kDefaultNormalLevelCount = 275;

    MasterAdsController();
    ~MasterAdsController();
    MasterAdsController(const MasterAdsController&) = delete;
    MasterAdsController& operator=(const MasterAdsController&) = delete;

    void SetHost(Host host) { host_ = std::move(host); }
    const Host& host() const { return host_; }
    void AddNetwork(std::unique_ptr<IAdsController> network);

    // Starts every network; runs once.
    void Init();
    bool checkInit() const { return checkInit_; }
    void OnInitComnpleted() { isInit_ = true; }
    void LoadRule();

    void Update(float scaledSeconds, float unscaledSeconds);
    void OnApplicationPause(bool paused);
    void FixedUpdate();

    bool isAllowShowInter(bool overwrite);
    bool ShowInterstitial();
    void InterstitialCallback(bool showResult);
    void ShowRewardedVideo();
    // The player closed the waiting panel: the request ends unpaid and nothing shows later.
    void CancelRewarded();
    void OnRewarded();
    // A rewarded video ended, failed or was dropped without paying.
    void OnRewardedUnpaid();
    void ShowBanner();
    void HideBanner();

    // Reports from the networks.
    void ReportInterstitialLoaded(IAdsController* network, bool loaded);
    void ReportRewardedAvailability(IAdsController* network, bool available);
    void ReportBannerLoaded(IAdsController* network);
    // A full-screen ad opened or is gone: the ad-showing mark follows it.
    void ReportFullScreenOpened();
    void ReportFullScreenGone();

    void CountGame();
    void ResetCountGame();
    int countGame() const { return countGame_; }
    bool isReward() const { return isReward_; }
    bool showReward() const { return showReward_; }
    bool isRewardedLoaded() const { return currentLoadedRewardCtr_ != nullptr; }
    bool isInterstitialLoaded() const { return currentLoadedInterstitialCtr_ != nullptr; }
    const AdConfig::List& levelList() const { return adSetting_level_list_; }
    const AdConfig::List& playList() const { return adSetting_play_list_; }
    const AdConfig::List& timeNormalList() const { return adSetting_time_normal_list_; }
    std::int32_t timeReward() const { return adSetting_time_reward_; }

    int normalLevelCount = kDefaultNormalLevelCount;

private:
    void StepReward(float scaledSeconds);
    void SetRewardUser();
    void StoreTimeToShowAds(int secondsFromNow);
    IAdsController* First() const;

    Host host_;
    std::vector<std::unique_ptr<IAdsController>> adsControllers_;
    IAdsController* currentLoadedBannerCtr_ = nullptr;
    IAdsController* currentLoadedInterstitialCtr_ = nullptr;
    IAdsController* currentLoadedRewardCtr_ = nullptr;
    bool checkInit_ = false;
    bool isInit_ = false;
    float rewardedAdWaitTime_ = 0.0f;
    float bannerAdWaitTime_ = 0.0f;
    bool showBanner_ = false;
    bool showInterstitial_ = false;
    bool showReward_ = false;
    bool chk_ = false;
    bool chk2_ = false;
    AdConfig::List adSetting_time_normal_list_{};
    AdConfig::List adSetting_play_list_{};
    AdConfig::List adSetting_level_list_{};
    std::int32_t adSetting_time_reward_ = AdConfig::kDefaultTimeReward;
    bool isReward_ = false;
    int countGame_ = 0;
};

}  // namespace tovarra
