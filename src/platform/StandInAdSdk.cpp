/*
 * Plays the part of an ad mediation SDK from a script, with no real ads. Loads and shows put timed
 * notices into pending_, sorted by due time; ReleaseDueLocked passes the due ones to Post, which
 * updates the ready flags and appends them to arrived_, and DrainNotices hands those over. Time is
 * either the sum of the seconds given to Step or the steady clock, and notices are released by a
 * worker thread if there is one, otherwise by Step. One mutex guards the instance's state: the
 * methods ending in Locked, and Post, expect the caller to hold it.
 */
#include "platform/StandInAdSdk.h"

#include <algorithm>
#include <atomic>

namespace tovarra {
namespace {

// The worker thread reads the script too.
std::atomic<RewardedScript> gRewarded{RewardedScript::Pay};
// Both scripts live outside the class, so one setting governs every instance in the process. They
// are atomic because SetScript changes them without taking an instance's mutex.
std::atomic<InterstitialScript> gInterstitial{InterstitialScript::Show};

RewardedScript CurrentRewarded() {
    return gRewarded.load();
}

InterstitialScript CurrentInterstitial() {
    return gInterstitial.load();
}

#ifdef __EMSCRIPTEN__
// A page runs on the browser's one thread; there, wall-clock notices are released each frame.
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

}  // namespace

StandInAdSdk::StandInAdSdk(bool frameDriven) : frameDriven_(frameDriven) {
    // Without a worker, whether frame-driven or in a browser, notices are released in Step, so the
    // owner has to keep calling it.
    if (!frameDriven_ && kWorkerThreads) {
        worker_ = std::thread([this] { Work(); });
    }
}

StandInAdSdk::~StandInAdSdk() {
    if (worker_.joinable()) {
        {
            // Setting the flag under the mutex keeps the worker from missing it between testing
            // its condition and falling asleep. The lock ends before join, as the worker needs it
            // to leave its wait. Notices not yet due are dropped.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
}

void StandInAdSdk::SetScript(RewardedScript rewarded, InterstitialScript interstitial) {
    gRewarded.store(rewarded);
    gInterstitial.store(interstitial);
}

RewardedScript StandInAdSdk::rewardedScript() {
    return CurrentRewarded();
}

InterstitialScript StandInAdSdk::interstitialScript() {
    return CurrentInterstitial();
}

void StandInAdSdk::Init(const std::string& appKey) {
    std::lock_guard lock(mutex_);
    initialised_ = !appKey.empty();
}

bool StandInAdSdk::isInitialised() const {
    std::lock_guard lock(mutex_);
    return initialised_;
}

void StandInAdSdk::SetConsent(bool consent) {
    std::lock_guard lock(mutex_);
    consent_ = consent;
}

bool StandInAdSdk::consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

void StandInAdSdk::SetMetaData(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    metaData_[key] = value;
}

std::string StandInAdSdk::metaData(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = metaData_.find(key);
    // A key that was never set reads the same as one set to an empty text.
    return found == metaData_.end() ? std::string{} : found->second;
}

void StandInAdSdk::LoadBanner() {
    std::lock_guard lock(mutex_);
    ScheduleLocked(kFillSeconds, {AdFormat::Banner, AdEvent::Loaded, true, 0});
}

void StandInAdSdk::ShowBanner() {
    std::lock_guard lock(mutex_);
    // Before the Loaded notice has been released this shows nothing, and a later load does not
    // bring the banner up by itself; ShowBanner has to be called again.
    bannerShown_ = bannerLoaded_;
}

void StandInAdSdk::HideBanner() {
    std::lock_guard lock(mutex_);
    bannerShown_ = false;
}

bool StandInAdSdk::isBannerShown() const {
    std::lock_guard lock(mutex_);
    return bannerShown_;
}

void StandInAdSdk::LoadInterstitial() {
    std::lock_guard lock(mutex_);
    // One fill at a time: a call while an ad is ready or on its way is dropped, so repeated calls
    // do not pile up notices.
    if (interstitialReady_ || interstitialLoading_) {
        return;
    }
    interstitialLoading_ = true;
    // The outcome is fixed now, not when the notice falls due. If the script turns to None in
    // between, the ad still fills and is withdrawn by a following Step or ShowInterstitial.
    const bool fills = CurrentInterstitial() == InterstitialScript::Show;
    ScheduleLocked(kFillSeconds, {AdFormat::Interstitial,
                                  fills ? AdEvent::Loaded : AdEvent::LoadFailed, fills, 0});
}

bool StandInAdSdk::IsInterstitialReady() const {
    std::lock_guard lock(mutex_);
    return interstitialReady_;
}

int StandInAdSdk::ShowInterstitial() {
    std::lock_guard lock(mutex_);
    // Comes before the readiness test so that a script set since the last Step already counts: an
    // ad filled earlier then fails to show instead of opening.
    WithdrawScriptedAwayLocked();
    if (!interstitialReady_) {
        ScheduleLocked(kOpenSeconds, {AdFormat::Interstitial, AdEvent::ShowFailed, false, 0});
        return 0;
    }
    interstitialReady_ = false;
    // Both formats draw from the same counter, so after interstitial 1 a rewarded video gets 2,
    // and a show number is never shared between them.
    const int show = ++shows_;
    ScheduleLocked(kOpenSeconds, {AdFormat::Interstitial, AdEvent::Opened, false, show});
    ScheduleLocked(kCloseSeconds, {AdFormat::Interstitial, AdEvent::Closed, false, show});
    return show;
}

void StandInAdSdk::LoadRewardedVideo() {
    std::lock_guard lock(mutex_);
    if (rewardedAvailable_ || rewardedLoading_) {
        return;
    }
    switch (CurrentRewarded()) {
        // The loading flag stays false here, so a call made after the script changes starts a load
        // instead of being turned away.
        case RewardedScript::None:
            return;  // no fill, and no notice either
        case RewardedScript::Unavailable:
            rewardedLoading_ = true;
            ScheduleLocked(kFillSeconds, {AdFormat::Rewarded, AdEvent::Availability, false, 0});
            return;
        case RewardedScript::Late:
            rewardedLoading_ = true;
            ScheduleLocked(kLateFillSeconds, {AdFormat::Rewarded, AdEvent::Availability, true, 0});
            return;
        default:
            rewardedLoading_ = true;
            ScheduleLocked(kFillSeconds, {AdFormat::Rewarded, AdEvent::Availability, true, 0});
            return;
    }
}

bool StandInAdSdk::IsRewardedVideoAvailable() const {
    std::lock_guard lock(mutex_);
    return rewardedAvailable_;
}

int StandInAdSdk::ShowRewardedVideo() {
    std::lock_guard lock(mutex_);
    WithdrawScriptedAwayLocked();
    if (!rewardedAvailable_) {
        ScheduleLocked(kOpenSeconds, {AdFormat::Rewarded, AdEvent::ShowFailed, false, 0});
        return 0;
    }
    rewardedAvailable_ = false;
    const int show = ++shows_;
    auto notice = [show](AdEvent event) {
        return AdNotice{AdFormat::Rewarded, event, false, show};
    };
    // The script is read again at the show, so changing it after the fill still decides how this
    // video ends.
    switch (CurrentRewarded()) {
        // This failure follows a granted show and carries its number, unlike the ShowFailed above,
        // which carries 0.
        case RewardedScript::Fail:
            ScheduleLocked(kOpenSeconds, notice(AdEvent::ShowFailed));
            break;
        // The video closes at the moment the reward would have come, and no Rewarded notice is
        // sent.
        case RewardedScript::Abandon:
            ScheduleLocked(kOpenSeconds, notice(AdEvent::Opened));
            ScheduleLocked(kRewardSeconds, notice(AdEvent::Closed));
            break;
        // Three Rewarded and two Closed notices carry the same show number, which is how a
        // listener can tell a repeat from a new show.
        case RewardedScript::Repeat:
            ScheduleLocked(kOpenSeconds, notice(AdEvent::Opened));
            ScheduleLocked(kRewardSeconds, notice(AdEvent::Rewarded));
            ScheduleLocked(kRewardSeconds + kRepeatGapSeconds, notice(AdEvent::Rewarded));
            ScheduleLocked(kCloseSeconds, notice(AdEvent::Closed));
            ScheduleLocked(kCloseSeconds + kRepeatGapSeconds, notice(AdEvent::Closed));
            // A reward notice long after the close, as a slow SDK sends one.
            ScheduleLocked(kLateFillSeconds, notice(AdEvent::Rewarded));
            break;
        default:
            ScheduleLocked(kOpenSeconds, notice(AdEvent::Opened));
            ScheduleLocked(kRewardSeconds, notice(AdEvent::Rewarded));
            ScheduleLocked(kCloseSeconds, notice(AdEvent::Closed));
            break;
    }
    return show;
}

void StandInAdSdk::OnApplicationPause(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool StandInAdSdk::isPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

// A backgrounded app gets no frames on a phone, so its fills wait until it comes back.
void StandInAdSdk::Step(double seconds) {
    std::lock_guard lock(mutex_);
    // Runs ahead of the early return, so a new script takes ads away even while the app is paused
    // or a worker does the releasing.
    WithdrawScriptedAwayLocked();
    // During a pause the frame clock stands still, so remaining delays are kept. The steady clock
    // runs on, so without a worker everything overdue comes out in the first Step after the pause.
    if (worker_.joinable() || paused_) {
        return;
    }
    if (frameDriven_) {
        // A negative step must not turn the clock back.
        frameSeconds_ += std::max(0.0, seconds);
    }
    ReleaseDueLocked();
}

// A script that says there is no ad takes back one already filled, as an expired fill would,
// so the driver's script holds from the moment it is set.
void StandInAdSdk::WithdrawScriptedAwayLocked() {
    const RewardedScript rewarded = CurrentRewarded();
    // An ad filled under Late itself may stay. Without the comparison with filledUnder_, each late
    // fill would be withdrawn on the next Step and scheduled again without end.
    const bool lateNotYet = rewarded == RewardedScript::Late && filledUnder_ != rewarded;
    const bool noVideo =
        rewarded == RewardedScript::None || rewarded == RewardedScript::Unavailable || lateNotYet;
    if (rewardedAvailable_ && noVideo) {
        rewardedAvailable_ = false;
        // Goes straight to arrived_ because the flag is already changed here; Post would also
        // clear rewardedLoading_ and overwrite filledUnder_.
        arrived_.push_back({AdFormat::Rewarded, AdEvent::Availability, false, 0});
        if (rewarded == RewardedScript::Late) {
            // Marks the replacement as on its way, so LoadRewardedVideo does not schedule a second
            // one.
            rewardedLoading_ = true;
            ScheduleLocked(kLateFillSeconds, {AdFormat::Rewarded, AdEvent::Availability, true, 0});
        }
    }
    if (interstitialReady_ && CurrentInterstitial() == InterstitialScript::None) {
        interstitialReady_ = false;
        arrived_.push_back({AdFormat::Interstitial, AdEvent::LoadFailed, false, 0});
    }
}

std::vector<AdNotice> StandInAdSdk::DrainNotices() {
    std::lock_guard lock(mutex_);
    std::vector<AdNotice> out;
    // The swap leaves arrived_ empty, so each notice is handed over once.
    out.swap(arrived_);
    return out;
}

double StandInAdSdk::NowLocked() const {
    if (frameDriven_) {
        return frameSeconds_;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void StandInAdSdk::ScheduleLocked(double delay, AdNotice notice) {
    Pending entry{NowLocked() + delay, notice};
    // Stable by due time, so notices due together keep the order they were scheduled in.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), entry.due,
                               [](double due, const Pending& p) { return due < p.due; });
    pending_.insert(at, entry);
    ++scheduled_;
    wake_.notify_all();
}

void StandInAdSdk::ReleaseDueLocked() {
    const double now = NowLocked();
    auto due = pending_.begin();
    // The list is sorted by due time, so the walk can stop at the first entry still to come. Post
    // does not touch pending_, which keeps the iterator valid until the erase.
    while (due != pending_.end() && due->due <= now) {
        Post(due->notice);
        ++due;
    }
    pending_.erase(pending_.begin(), due);
}

// The SDK's own state follows its notices as they are sent, as a real one's does.
void StandInAdSdk::Post(const AdNotice& notice) {
    // The flags change before the notice is queued and under the same lock, so whoever drains a
    // notice does not find a flag that still lags behind it.
    if (notice.format == AdFormat::Banner && notice.event == AdEvent::Loaded) {
        bannerLoaded_ = true;
    } else if (notice.format == AdFormat::Interstitial && notice.show == 0) {
        // Opened and Closed carry a show number and do not get here, so an ad loaded while another
        // is on screen stays ready when that one closes.
        interstitialLoading_ = false;
        interstitialReady_ = notice.event == AdEvent::Loaded;
    } else if (notice.format == AdFormat::Rewarded && notice.event == AdEvent::Availability) {
        rewardedLoading_ = false;
        rewardedAvailable_ = notice.available;
        filledUnder_ = CurrentRewarded();
    }
    arrived_.push_back(notice);
}

void StandInAdSdk::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        ReleaseDueLocked();
        if (pending_.empty()) {
            // With nothing pending there is no time to wait for, so the worker sleeps until
            // something is scheduled or the destructor stops it. The wait gives up the mutex,
            // which lets other calls in.
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            continue;
        }
        const auto wakeAt =
            start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(pending_.front().due));
        // A notice scheduled meanwhile may be due sooner, so any new one wakes the worker.
        const std::uint64_t seen = scheduled_;
        // Say the front entry is due at 5 s and one due at 1 s is added: the count differs, the
        // wait ends, and the loop works out wakeAt again from the new front. On a timeout the loop
        // releases what has fallen due.
        wake_.wait_until(lock, wakeAt, [this, seen] { return stopping_ || scheduled_ != seen; });
    }
}

// Fixed figures, so a run's impressions read the same every time.
AdImpression StandInAdSdk::ImpressionOf(AdFormat format) const {
    constexpr double kInterstitialRevenue = 0.0125;
    constexpr double kRewardedRevenue = 0.02;
    // Any format other than Rewarded gets the interstitial figures. No lock is needed, as no
    // member is read.
    const bool rewarded = format == AdFormat::Rewarded;
    return AdImpression{"StandInNetwork", rewarded ? "Rewarded Video" : "Interstitial",
                        rewarded ? "rewarded-default" : "interstitial-default",
                        rewarded ? kRewardedRevenue : kInterstitialRevenue};
}

}  // namespace tovarra
