/*
 * Turns app pauses into a fresh set of scheduled reminders. Update reads the app events, and a
 * pause goes to SetNotification, which cancels what is pending and calls Set once per delay; Set
 * moves early hours and sends the reminder to the service. While gShowingAd is true the pause is
 * noted in deferred_ instead, and SetShowingAd(false) schedules later if the app is still paused.
 * Update also polls the service with the current time. Awake makes the service, so it has to run
 * before Start and Update use it.
 */
#include "services/LocalNotificationManager.h"

#include <algorithm>

#include "core/common/PrefInfo.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputState.h"
#include "platform/StandInNotificationService.h"
#include "services/MasterControl.h"
#include "services/ServiceSettings.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LocalNotificationManager);

namespace {
int gInitCount = 0;
// Kept outside the component, so the flag can be set and read while there is no instance.
bool gShowingAd = false;
// Both conversions here are by 60, so the same constant also turns minutes into seconds for
// AddSeconds.
constexpr int kMinutesPerHour = 60;
}  // namespace

void LocalNotificationManager::Init() {
    ++gInitCount;
    eng::Log::Info("LocalNotificationManager.Init");
}

int LocalNotificationManager::initCount() {
    return gInitCount;
}

void LocalNotificationManager::SetShowingAd(bool showing) {
    gShowingAd = showing;
    LocalNotificationManager* manager = Instance();
    if (!showing && manager != nullptr && manager->deferred_ && manager->paused_) {
        manager->deferred_ = false;
        manager->SetNotification();
    }
}

bool LocalNotificationManager::isShowingAd() {
    return gShowingAd;
}

void LocalNotificationManager::Awake() {
    isPrimary_ = ClaimInstance(*this);
    if (!isPrimary_) {
        return;
    }
    const ServiceSettings settings = ServiceSettings::Load();
    channelId_ = settings.channelId;
    channelName_ = settings.channelName;
    service_ = std::make_unique<StandInNotificationService>(!MasterControl::sdkRunsOnFrames());
}

void LocalNotificationManager::UseService(std::unique_ptr<INotificationService> service) {
    service_ = std::move(service);
}

void LocalNotificationManager::OnDestroy() {
    ReleaseInstance(*this);
}

void LocalNotificationManager::Start() {
    if (!isPrimary_ || channelId_.empty()) {
        return;
    }
    service_->RegisterChannel(channelId_, channelName_, kChannelDescription);
    isInitChannel = true;
}

void LocalNotificationManager::Reflect(eng::Archive& archive) {
    archive.Field("notiTitleTexts", notiTitleTexts);
    archive.Field("notiTexts", notiTexts);
}

void LocalNotificationManager::Update() {
    if (!isPrimary_) {
        return;
    }
    HandleAppEvents();
    sincePoll_ += time().unscaledDeltaTime;
    if (sincePoll_ >= kPollSeconds) {
        // Set to zero rather than reduced by kPollSeconds, so one long frame leads to one poll. At
        // 0.4 s a frame, the third frame reaches 1.2 and polls.
        sincePoll_ = 0.0f;
        service_->Poll(PrefInfo::Now());
    }
}

void LocalNotificationManager::HandleAppEvents() {
    const auto* input = world().GetSystem<eng::InputState>();
    if (input == nullptr) {
        return;
    }
    for (eng::AppEvent event : input->appEvents()) {
        if (event == eng::AppEvent::Paused || event == eng::AppEvent::Resumed) {
            OnApplicationPause(event == eng::AppEvent::Paused);
        }
    }
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (!paused) {
        // The player is back, so a schedule that was waiting for the ad to end is dropped.
        deferred_ = false;
        return;
    }
    if (gShowingAd) {
        eng::Log::Info("LocalNotificationManager: paused under an ad; reminders wait for it");
        deferred_ = true;
        return;
    }
    SetNotification();
}

void LocalNotificationManager::SetNotification() {
    eng::Log::Info("SET NOTIFICATION ");
    // Cancelled before the count is checked, so old reminders go even when there are no texts to
    // replace them.
    CancelAll();
    const std::size_t count =
        std::min({notiTexts.size(), notiTitleTexts.size(), kDelayMinutes.size()});
    if (count == 0) {
        return;
    }
    const eng::Localization& texts = eng::Localization::Shared();
    std::vector<std::string> titles;
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < count; ++i) {
        titles.push_back(texts.Get(notiTitleTexts[i], notiTitleTexts[i]));
        messages.push_back(Decorated(texts.Get(notiTexts[i], notiTexts[i])));
    }
    for (std::size_t i = 0; i < count; ++i) {
        // One index picks both title and message, so they stay a pair; two reminders may draw the
        // same pair.
        const auto r = static_cast<std::size_t>(random_.Range(0, static_cast<int>(count)));
        Set(static_cast<int>(i), kDelayMinutes[i], titles[r], messages[r]);
    }
}

std::string LocalNotificationManager::Decorated(const std::string& text) {
    const auto pick = [this] {
        return kEmoji[static_cast<std::size_t>(random_.Range(0, static_cast<int>(kEmoji.size())))];
    };
    // Two statements fix the order of the draws. Inside one expression C++ leaves that order open,
    // and the seeded sequence could give different texts.
    std::string before = pick();
    std::string after = pick();
    return before + text + after;
}

void LocalNotificationManager::Cancel(int) {
    CancelAll();
}

void LocalNotificationManager::CancelAll() {
    if (service_) {
        service_->CancelAll();
    }
}

// Adds whole hours, so the minutes past the hour are kept. A pause at 23:30 with a delay of 120
// gives 01:30; 9 more hours make the delay 660 and the reminder fires at 10:30. Times from
// kEarliestHour on are left as they are, however late.
int LocalNotificationManager::DelayAfterMorningRule(const eng::LocalDateTime& now,
                                                    int delayMinutes) {
    const eng::LocalDateTime fire = now.AddSeconds(int64_t{delayMinutes} * kMinutesPerHour);
    if (fire.hour < kEarliestHour) {
        return delayMinutes + (kEarliestHour - fire.hour) * kMinutesPerHour;
    }
    return delayMinutes;
}

void LocalNotificationManager::Set(int id, int delayMinutes, const std::string& title,
                                   const std::string& message, int) {
    if (!service_) {
        return;
    }
    const eng::LocalDateTime now = PrefInfo::Now();
    const int delay = DelayAfterMorningRule(now, delayMinutes);
    const eng::LocalDateTime fire = now.AddSeconds(int64_t{delay} * kMinutesPerHour);
    eng::Log::Info("SET NOTIFIACTION :{} {} min {} {} {}", id, delay, title, message, fire.ToIso());
    service_->Send({id, channelId_, title, message, fire});
}

}  // namespace tovarra
