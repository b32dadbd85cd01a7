/*
 * Turns the ad SDK's queued notices into calls on the owning controller. Update steps the SDK,
 * drains the notices and routes them by format. A full-screen show is known by the nonzero number
 * the SDK returned for it, and notices carrying another show's number are dropped. While such an
 * ad is open the game's time scale and pitch are held at zero; its end puts them back before the
 * controller hears the result. Init must come first, since it sets the owner that results are
 * reported to.
 */
#include "services/MediationAdapter.h"

#include "engine/Log.h"
#include "services/AnalyticsManager.h"
#include "services/MasterAdsController.h"
#include "services/MasterControl.h"

namespace tovarra {

MediationAdapter::MediationAdapter(std::unique_ptr<IMediationSdk> sdk, std::string key)
    : appKey(std::move(key)), sdk_(std::move(sdk)) {}

void MediationAdapter::Init(MasterAdsController& owner, std::function<void()> onReady) {
    owner_ = &owner;
    // The app key and the device's advertiser id stay out of the log.
    eng::Log::Info("MediationAdapter: starting the ad SDK ({})",
                   appKey.empty() ? "no app key set" : "app key from the settings file");
    // Starting the SDK passes on only the consent the player gave, never a blanket yes.
    PassConsent();
    sdk_->Init(appKey);
    // The ready callback runs inside this call, and only if the SDK reports itself started as soon
    // as its Init returns.
    if (!sdk_->isInitialised()) {
        eng::Log::Warn("MediationAdapter: the ad SDK did not start; no ads this run");
        return;
    }
    if (onReady) {
        onReady();
    }
}

void MediationAdapter::SetConsent(bool consent) {
    consent_ = consent;
    PassConsent();
}

// Both values come from the one flag, so they cannot disagree: without consent the SDK gets "true"
// for do-not-sell and false for consent.
void MediationAdapter::PassConsent() {
    sdk_->SetMetaData(kDoNotSellKey, consent_ ? "false" : "true");
    sdk_->SetConsent(consent_);
}

void MediationAdapter::LoadBanner() {
    if (MasterControl::HasInternet()) {
        sdk_->LoadBanner();
    }
}

bool MediationAdapter::ShowBanner() {
    if (!MasterControl::HasInternet()) {
        return false;
    }
    sdk_->ShowBanner();
    return true;
}

void MediationAdapter::HideBanner() {
    sdk_->HideBanner();
}

void MediationAdapter::LoadInterstitial() {
    if (MasterControl::HasInternet()) {
        sdk_->LoadInterstitial();
    }
}

bool MediationAdapter::IsInterstitialReady() {
    return sdk_->IsInterstitialReady();
}

bool MediationAdapter::ShowInterstitial() {
    // Zero stands for no show, whether nothing was ready or the SDK returned 0. Either way the
    // controller hears false and a new load is requested at once.
    const int number = sdk_->IsInterstitialReady() ? sdk_->ShowInterstitial() : 0;
    if (number == 0) {
        owner_->InterstitialCallback(false);
        LoadInterstitial();
        return false;
    }
    interstitial_ = Show{number};
    return true;
}

void MediationAdapter::LoadRewardedVideo() {
    if (MasterControl::HasInternet()) {
        sdk_->LoadRewardedVideo();
    }
}

bool MediationAdapter::ShowRewardedVideo() {
    // Unlike ShowInterstitial, a refusal here is told only by the return value; the controller
    // gets no callback and no load is requested.
    if (!MasterControl::HasInternet() || !sdk_->IsRewardedVideoAvailable()) {
        return false;
    }
    const int number = sdk_->ShowRewardedVideo();
    if (number == 0) {
        return false;
    }
    rewarded_ = Show{number};
    return true;
}

void MediationAdapter::OnRewarded() {
    if (owner_ != nullptr) {
        owner_->OnRewarded();
    }
}

void MediationAdapter::Update(float unscaledSeconds) {
    sdk_->Step(unscaledSeconds);
    for (const AdNotice& notice : sdk_->DrainNotices()) {
        Handle(notice);
    }
    // A negative value means no reload is pending. With 0.4-second frames, a close sets 1.0 and
    // the same Update leaves 0.6; the next leaves 0.2, and the one after reaches -0.2 and loads.
    // The value then stays negative, so the load is asked for once.
    if (reloadIn_ >= 0.0f) {
        reloadIn_ -= unscaledSeconds;
        if (reloadIn_ < 0.0f) {
            LoadRewardedVideo();
        }
    }
}

void MediationAdapter::Handle(const AdNotice& notice) {
    // Notices drained before Init has set the owner are dropped, not kept for later.
    if (owner_ == nullptr) {
        return;
    }
    switch (notice.format) {
        case AdFormat::Banner:
            if (notice.event == AdEvent::Loaded) {
                owner_->ReportBannerLoaded(this);
            } else {
                eng::Log::Info("MediationAdapter: the banner did not load");
            }
            return;
        case AdFormat::Interstitial:
            HandleInterstitial(notice);
            return;
        case AdFormat::Rewarded:
            HandleRewarded(notice);
            return;
    }
}

void MediationAdapter::HandleInterstitial(const AdNotice& notice) {
    // Number 0 marks news about loading. Handling it first also keeps it from matching an idle
    // interstitial_, whose number is 0 too.
    if (notice.show == 0) {
        if (notice.event == AdEvent::Loaded) {
            owner_->ReportInterstitialLoaded(this, true);
        } else if (notice.event == AdEvent::LoadFailed) {
            owner_->ReportInterstitialLoaded(this, false);
            owner_->InterstitialCallback(false);
        }
        return;
    }
    if (notice.show != interstitial_.number) {
        return;  // a show that has already ended
    }
    switch (notice.event) {
        case AdEvent::Opened:
            // Tested before Open sets the flag, so a repeated Opened notice does not log a second
            // impression.
            if (!interstitial_.opened) {
                AnalyticsManager::LogAdImpression(sdk_->ImpressionOf(AdFormat::Interstitial));
            }
            Open(interstitial_);
            return;
        case AdEvent::Closed:
            // Time and pitch are restored and the record cleared before the controller is told, so
            // a show started from that callback is not wiped out here.
            Close(interstitial_);
            interstitial_ = Show{};
            owner_->InterstitialCallback(true);
            return;
        case AdEvent::ShowFailed:
            eng::Log::Info("MediationAdapter: the interstitial failed to show");
            Close(interstitial_);
            interstitial_ = Show{};
            owner_->InterstitialCallback(false);
            return;
        default:
            return;
    }
}

void MediationAdapter::HandleRewarded(const AdNotice& notice) {
    // Availability concerns the next video rather than a show, so it is passed on before the
    // number check.
    if (notice.event == AdEvent::Availability) {
        owner_->ReportRewardedAvailability(this, notice.available);
        return;
    }
    if (notice.show == 0 || notice.show != rewarded_.number) {
        return;  // late or repeated: that show has been answered already
    }
    switch (notice.event) {
        case AdEvent::Opened:
            if (!rewarded_.opened) {
                AnalyticsManager::LogAdImpression(sdk_->ImpressionOf(AdFormat::Rewarded));
            }
            Open(rewarded_);
            return;
        case AdEvent::Rewarded:
            // The flag is set before the reward is passed on, so a repeated notice cannot pay
            // twice, and the later close knows not to report an unpaid end.
            if (!rewarded_.paid) {
                rewarded_.paid = true;
                OnRewarded();
            }
            return;
        case AdEvent::Closed:
        case AdEvent::ShowFailed: {
            // Copied out because the record is reset before the controller is told. A video that
            // paid and then closed reports nothing more here.
            const bool paid = rewarded_.paid;
            Close(rewarded_);
            rewarded_ = Show{};
            reloadIn_ = kReloadSeconds;
            if (!paid) {
                owner_->OnRewardedUnpaid();
            }
            return;
        }
        default:
            return;
    }
}

void MediationAdapter::Open(Show& show) {
    // A second pass would save the time scale of 0 set by the first, and Close would then leave
    // the game frozen.
    if (show.opened) {
        return;
    }
    show.opened = true;
    const MasterAdsController::Host& host = owner_->host();
    show.timeScaleBefore = host.timeScale ? host.timeScale() : 1.0f;
    if (host.setTimeScale) {
        host.setTimeScale(0.0f);
    }
    if (host.setPitch) {
        host.setPitch(0.0f);
    }
    owner_->ReportFullScreenOpened();
}

// Every end of a show, opened or not, clears the ad-showing mark.
void MediationAdapter::Close(Show& show) {
    // A show that failed before opening never touched time or pitch, so neither is written back.
    // One opened at a time scale of 0.5 returns to 0.5, while pitch goes to 1 whatever it was
    // before.
    if (show.opened) {
        const MasterAdsController::Host& host = owner_->host();
        if (host.setTimeScale) {
            host.setTimeScale(show.timeScaleBefore);
        }
        if (host.setPitch) {
            host.setPitch(1.0f);
        }
    }
    owner_->ReportFullScreenGone();
}

}  // namespace tovarra
