#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/IMediationSdk.h"

namespace tovarra {

// How the stand-in answers a rewarded video: it pays; the show fails; no video ever fills; the
// player abandons it before the reward; the video fills only after a long wait; the SDK repeats
// its reward and close notices; or it keeps reporting that no video is available.
enum class RewardedScript { Pay, Fail, None, Abandon, Late, Repeat, Unavailable };
enum class InterstitialScript { Show, None };

// Our own stand-in for an ad-mediation SDK. Notices are produced on a worker thread after
// realistic delays; when frame-driven (headless runs, replays) the delays count game frames given
// to Step instead of wall time and no thread runs, so a run stays repeatable.
class StandInAdSdk final : public IMediationSdk {
public:
    // Seconds, as a phone would take them.
    static constexpr double kFillSeconds = 0.5;
    static constexpr double kLateFillSeconds = 5.0;
    static constexpr double kOpenSeconds = 0.1;
    static constexpr double kRewardSeconds = 1.5;
    static constexpr double kCloseSeconds = 1.6;
    static constexpr double kRepeatGapSeconds = 0.05;

    explicit StandInAdSdk(bool frameDriven);
    ~StandInAdSdk() override;
    StandInAdSdk(const StandInAdSdk&) = delete;
    StandInAdSdk& operator=(const StandInAdSdk&) = delete;

    // The script every later request follows; set by the automation driver.
    static void SetScript(RewardedScript rewarded, InterstitialScript interstitial);
    static RewardedScript rewardedScript();
    static InterstitialScript interstitialScript();

    void Init(const std::string& appKey) override;
    bool isInitialised() const override;
    void SetConsent(bool consent) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    int ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override;
    int ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;
    AdImpression ImpressionOf(AdFormat format) const override;
    void Step(double seconds) override;
    std::vector<AdNotice> DrainNotices() override;

    bool isBannerShown() const;
    // What was last passed on; no consent until some was given.
    bool consent() const;
    // The value set for `key`, empty when none was.
    std::string metaData(const std::string& key) const;
    bool isPaused() const;

private:
    struct Pending {
        double due;
        AdNotice notice;
    };

    double NowLocked() const;
    void ScheduleLocked(double delay, AdNotice notice);
    void ReleaseDueLocked();
    void WithdrawScriptedAwayLocked();
    void Post(const AdNotice& notice);
    void Work();

    const bool frameDriven_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    double frameSeconds_ = 0.0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<Pending> pending_;
    std::vector<AdNotice> arrived_;
    bool initialised_ = false;
    bool consent_ = false;
    std::map<std::string, std::string> metaData_;
    bool paused_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool rewardedAvailable_ = false;
    bool rewardedLoading_ = false;
    // The script in force when the video on offer filled.
    RewardedScript filledUnder_ = RewardedScript::Pay;
    int shows_ = 0;
    std::uint64_t scheduled_ = 0;
    std::thread worker_;
};

}  // namespace tovarra
