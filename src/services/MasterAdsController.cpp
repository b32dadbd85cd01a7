/*
 * Decides when an ad may run and hands the request to a network. The Show calls set flags that
 * Update acts on, using the network that last reported a loaded ad. Loading starts at the first
 * network, and AddNetwork links each one to the next. Two measures hold interstitials back, the
 * games played and the time in kTimeToShowAds; a shown interstitial or a paid video restarts both.
 * Networks must be added before Init, which starts the ones it finds and lets ShowInterstitial
 * through.
 */
#include "services/MasterAdsController.h"

#include <algorithm>

#include "core/common/GameMode.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "services/AdPanel.h"
#include "services/AdProgressPanel.h"
#include "services/AnalyticsManager.h"
#include "services/LocalNotificationManager.h"

namespace tovarra {
namespace {

// Used when no time is stored or it cannot be read: the elapsed time then comes out as decades and
// the time rule passes.
constexpr eng::LocalDateTime kNoAdYet{1990, 1, 1, 0, 0, 0};

}  // namespace

// The defaults are in place from creation, so the rule lists can be read before Init loads the
// stored ones.
MasterAdsController::MasterAdsController() {
    AdConfig::ParseList(AdConfig::kDefaultLevel, adSetting_level_list_);
    AdConfig::ParseList(AdConfig::kDefaultPlay, adSetting_play_list_);
    AdConfig::ParseList(AdConfig::kDefaultTimeNormal, adSetting_time_normal_list_);
}

MasterAdsController::~MasterAdsController() = default;

void MasterAdsController::AddNetwork(std::unique_ptr<IAdsController> network) {
    if (!adsControllers_.empty()) {
        adsControllers_.back()->SetNext(network.get());
    }
    adsControllers_.push_back(std::move(network));
}

IAdsController* MasterAdsController::First() const {
    return adsControllers_.empty() ? nullptr : adsControllers_.front().get();
}

void MasterAdsController::Init() {
    if (checkInit_) {
        return;
    }
    checkInit_ = true;
    LoadRule();
    PrefInfo::DeleteKey(pref_keys::kTimeToShowAds);
    // The time rule counts from start-up, so a new session waits the tier's full time unless
    // enough games are played first.
    StoreTimeToShowAds(0);
    for (const auto& network : adsControllers_) {
        network->Init(*this, [this] { OnInitComnpleted(); });
    }
}

void MasterAdsController::LoadRule() {
    adSetting_level_list_ = AdConfig::ReadList(pref_keys::kAdSettingLevel, AdConfig::kDefaultLevel);
    adSetting_play_list_ = AdConfig::ReadList(pref_keys::kAdSettingPlay, AdConfig::kDefaultPlay);
    adSetting_time_normal_list_ =
        AdConfig::ReadList(pref_keys::kAdSettingTimeNormal, AdConfig::kDefaultTimeNormal);
    adSetting_time_reward_ = AdConfig::ReadTimeReward();
}

void MasterAdsController::OnApplicationPause(bool paused) {
    for (const auto& network : adsControllers_) {
        network->OnApplicationPause(paused);
    }
}

void MasterAdsController::Update(float scaledSeconds, float unscaledSeconds) {
    // Networks go first, so what they report now can be acted on in the same frame.
    for (const auto& network : adsControllers_) {
        network->Update(unscaledSeconds);
    }
    if (isInit_) {
        isInit_ = false;
        eng::Log::Info("MasterAdsController: the ad network is ready; loading the first ads");
        if (IAdsController* first = First()) {
            first->LoadInterstitial();
            first->LoadRewardedVideo();
        }
    }
    if (showInterstitial_) {
        showInterstitial_ = false;
        // Taken out before showing, so one loaded ad is shown once. It is null if the network
        // withdrew the ad after ShowInterstitial had returned true.
        IAdsController* network = std::exchange(currentLoadedInterstitialCtr_, nullptr);
        if (network != nullptr) {
            network->ShowInterstitial();
        }
    }
    if (showReward_) {
        StepReward(scaledSeconds);
    }
    if (showBanner_) {
        // Waits about a tenth of a second of unscaled time: with steps of 0.03 the sum passes 0.1
        // on the fourth step, and the fifth shows the banner.
        if (bannerAdWaitTime_ < 0.1f) {
            bannerAdWaitTime_ += unscaledSeconds;
        } else {
            showBanner_ = false;
            bannerAdWaitTime_ = 0.0f;
            AdPanel* placeholder = AdPanel::Instance();
            if (!adsControllers_.empty() && adsControllers_.back()->ShowBanner() &&
                placeholder != nullptr) {
                placeholder->SetActive(true);
            }
        }
    }
}

void MasterAdsController::FixedUpdate() {
    if (chk_) {
        chk_ = false;
        StoreTimeToShowAds(0);
        AnalyticsManager::LogEvent("ADS_INTERSTITIAL");
        ResetCountGame();
    }
    chk2_ = false;
}

bool MasterAdsController::isAllowShowInter(bool overwrite) {
    if (overwrite) {
        return true;
    }
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    const int level = std::min(unlocked, normalLevelCount) - 1;
    const std::string stored = PrefInfo::GetString(pref_keys::kTimeToShowAds, "");
    const eng::LocalDateTime last = eng::LocalDateTime::ParseIso(stored).value_or(kNoAdYet);
    const double elapsed = static_cast<double>(PrefInfo::Now().ToSeconds() - last.ToSeconds());
    eng::Log::Info("<><><><>LEVEL :{} || TIME AD :{}", level, elapsed);
    const AdConfig::List& levels = adSetting_level_list_;
    if (level < levels[0]) {
        return false;
    }
    // Picks the tier by level. With limits 3, 10, 20 and 30, level 12 is past the first two and
    // below 20, so it gets tier 1; a level below 3 has already been refused.
    const int tier = level < levels[1] ? 0 : level < levels[2] ? 1 : level < levels[3] ? 2 : 3;
    // After a rewarded video the wait is longer: a tier time of 60 and a reward time of 30 ask for
    // 90 seconds.
    const int time = adSetting_time_normal_list_[tier] + (isReward_ ? adSetting_time_reward_ : 0);
    eng::Log::Info("CHECK TIME : count: {} \ttime: {}", countGame_, time);
    return countGame_ >= adSetting_play_list_[tier] || elapsed >= time;
}

bool MasterAdsController::ShowInterstitial() {
    if (!checkInit_) {
        eng::Log::Warn(
            "MasterAdsController: an interstitial was asked before the ads started; "
            "refused");
        return false;
    }
    eng::Log::Info("-------------------------SHOW INTERSTITIAL AD: !!!!--------------------");
    if (!isAllowShowInter(false)) {
        eng::Log::Info("-<<<<<<<<<<<<<<<<<<<<NOT ALLOW SHOW INTERSTITIAL AD: !!!!");
        InterstitialCallback(false);
        return false;
    }
    const bool loaded = currentLoadedInterstitialCtr_ != nullptr;
    eng::Log::Info("->>>>>>>>>>>>>>>>>>>>>>>>>>>> CHECK IS LOADED INTER: {}",
                   loaded ? "True" : "False");
    if (!loaded) {
        // Nothing shows now, so the caller must not count on an ad having run.
        if (IAdsController* first = First()) {
            first->LoadInterstitial();
        }
        // Once the start check is passed, each way out clears isReward_, so the longer wait counts
        // for one request.
        isReward_ = false;
        return false;
    }
    // Until a new time is stored, the missing key reads as kNoAdYet and the time rule passes.
    PrefInfo::DeleteKey(pref_keys::kTimeToShowAds);
    eng::Log::Info("->>>>>>>>>>>>>>>>>>>>>>>>>>>>ALLOW SHOW INTERSTITIAL AD: !!!!");
    showInterstitial_ = true;
    isReward_ = false;
    return true;
}

void MasterAdsController::InterstitialCallback(bool showResult) {
    eng::Log::Info("CALL BACK {}", showResult ? "True" : "False");
    isReward_ = false;
    (showResult ? chk_ : chk2_) = true;
}

void MasterAdsController::ShowRewardedVideo() {
    eng::Log::Info("SHOW REWARD MAC");
    showReward_ = true;
    // Zero also tells StepReward that this request has not waited yet.
    rewardedAdWaitTime_ = 0.0f;
    if (currentLoadedRewardCtr_ != nullptr) {
        return;  // the next frame hands it to its network
    }
    if (AdProgressPanel* panel = AdProgressPanel::Instance()) {
        panel->SetUp();
    }
    if (IAdsController* first = First()) {
        first->LoadRewardedVideo();
    }
}

void MasterAdsController::StepReward(float scaledSeconds) {
    if (currentLoadedRewardCtr_ != nullptr) {
        eng::Log::Info("CTR: AD IS LOADED");
        // Pointer and flag are cleared before the calls below. A CancelRewarded made during
        // Dismiss then returns at once and does not report an end for a video that is about to
        // play.
        IAdsController* network = std::exchange(currentLoadedRewardCtr_, nullptr);
        showReward_ = false;
        if (AdProgressPanel* panel = AdProgressPanel::Instance()) {
            panel->Dismiss();
        }
        SetRewardUser();
        if (!network->ShowRewardedVideo()) {
            OnRewardedUnpaid();
        }
        return;
    }
    AdProgressPanel* waiting = AdProgressPanel::Instance();
    if (waiting != nullptr && !waiting->isOpen() && rewardedAdWaitTime_ == 0.0f) {
        // The video thought loaded was taken back before it could show: the player waits
        // with a way out, as for any request without a video.
        waiting->SetUp();
        if (IAdsController* first = First()) {
            first->LoadRewardedVideo();
        }
    }
    // The panel is told of the failure, but showReward_ stays set, so a video that loads later
    // still plays unless the request is cancelled.
    if (rewardedAdWaitTime_ > kRewardedWaitSeconds) {
        eng::Log::Info("CTR: AD IS FAILED TO LOAD2");
        rewardedAdWaitTime_ = 0.0f;
        AdProgressPanel* panel = AdProgressPanel::Instance();
        if (panel != nullptr && panel->isOpen()) {
            panel->OnFail();
        }
        return;
    }
    // Counted in scaled time, so the wait stands still while the time scale is 0.
    rewardedAdWaitTime_ += scaledSeconds;
}

void MasterAdsController::SetRewardUser() {
    isReward_ = true;
    // A moment in the future makes the elapsed time negative, which holds off the time rule while
    // the video runs.
    StoreTimeToShowAds(kRewardedShowingSeconds);
}

void MasterAdsController::CancelRewarded() {
    // Once the video is handed to its network showReward_ is false, and a late cancel does
    // nothing.
    if (!showReward_) {
        return;
    }
    eng::Log::Info("MasterAdsController: the rewarded request was cancelled");
    showReward_ = false;
    rewardedAdWaitTime_ = 0.0f;
    LocalNotificationManager::SetShowingAd(false);
    if (host_.rewardedEnded) {
        host_.rewardedEnded(false);
    }
}

void MasterAdsController::OnRewarded() {
    eng::Log::Info("ON REWARD MAC");
    if (host_.rewardedEnded) {
        host_.rewardedEnded(true);
    }
    if (AdProgressPanel* panel = AdProgressPanel::Instance()) {
        panel->Dismiss();
    }
    if (IAdsController* first = First()) {
        first->LoadRewardedVideo();
    }
    // Replaces the moment set by SetRewardUser. With a reward time of 30 seconds, the elapsed time
    // 10 seconds later is -20.
    StoreTimeToShowAds(adSetting_time_reward_);
    ResetCountGame();
    AnalyticsManager::LogEvent("ADS_REWARD");
}

void MasterAdsController::OnRewardedUnpaid() {
    eng::Log::Info("MasterAdsController: the rewarded video ended without a reward");
    if (host_.rewardedEnded) {
        host_.rewardedEnded(false);
    }
}

void MasterAdsController::ShowBanner() {
    // Without a loaded banner this call just starts loading; showing it takes another ShowBanner
    // call.
    if (currentLoadedBannerCtr_ != nullptr) {
        showBanner_ = true;
    } else if (IAdsController* first = First()) {
        first->LoadBanner();
    }
}

void MasterAdsController::HideBanner() {
    if (AdPanel* placeholder = AdPanel::Instance()) {
        placeholder->SetActive(false);
    }
    for (const auto& network : adsControllers_) {
        network->HideBanner();
    }
}

// A network can withdraw its own ad but not one that another network has loaded since. If a first
// network loads and then a second, a failure of the first leaves the second in place.
void MasterAdsController::ReportInterstitialLoaded(IAdsController* network, bool loaded) {
    if (loaded) {
        currentLoadedInterstitialCtr_ = network;
    } else if (currentLoadedInterstitialCtr_ == network) {
        currentLoadedInterstitialCtr_ = nullptr;
    }
}

void MasterAdsController::ReportRewardedAvailability(IAdsController* network, bool available) {
    if (available) {
        currentLoadedRewardCtr_ = network;
    } else if (currentLoadedRewardCtr_ == network) {
        currentLoadedRewardCtr_ = nullptr;
    }
}

void MasterAdsController::ReportBannerLoaded(IAdsController* network) {
    currentLoadedBannerCtr_ = network;
}

void MasterAdsController::ReportFullScreenOpened() {
    LocalNotificationManager::SetShowingAd(true);
}

void MasterAdsController::ReportFullScreenGone() {
    LocalNotificationManager::SetShowingAd(false);
}

void MasterAdsController::CountGame() {
    ++countGame_;
    eng::Log::Info("MasterAdsController.countGame={}", countGame_);
}

void MasterAdsController::ResetCountGame() {
    countGame_ = 0;
    PrefInfo::SetInt(pref_keys::kCountGameToShowAds, 0);
}

// Zero stores the present moment; a positive value starts the time rule that much later.
void MasterAdsController::StoreTimeToShowAds(int secondsFromNow) {
    PrefInfo::SetString(pref_keys::kTimeToShowAds,
                        PrefInfo::Now().AddSeconds(secondsFromNow).ToIso());
}

}  // namespace tovarra
