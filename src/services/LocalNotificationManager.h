#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "platform/INotificationService.h"

namespace tovarra {

// Schedules the reminder notifications each time the app goes to the background. Lives on the
// persistent master object. The titles and messages are keys of the localized tables, paired
// by index; there is one reminder per delay at most.
class LocalNotificationManager : public eng::Component, public Singleton<LocalNotificationManager> {
    TOVARRA_COMPONENT(LocalNotificationManager)
public:
    // Minutes after the pause, by reminder id: 2 hours, then 1, 3, 5, 7, 14, 21 and 28 days.
    static constexpr std::array<int, 8> kDelayMinutes{120,   1440,  4320,  7200,
                                                      10080, 20160, 30240, 40320};
    // No reminder fires before this hour of the morning.
    static constexpr int kEarliestHour = 10;
    static constexpr std::array<const char*, 6> kEmoji{"🎁", "🤩", "⏰", "🎉", "🥳", "💪"};
    static constexpr const char* kChannelDescription = "Generic notifications";
    // Reminders fire to the second at best; the clock is read this often (unscaled seconds).
    static constexpr float kPollSeconds = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(eng::Archive& archive) override;

    // The application controller's start-up call; the schedule needs nothing from it.
    static void Init();
    static int initCount();
    // Set while a full-screen ad is on screen: the pause it causes schedules nothing. A pause
    // that came while the ad showed schedules once the ad is gone, if the app is still away.
    static void SetShowingAd(bool showing);
    static bool isShowingAd();

    void OnApplicationPause(bool paused);
    void SetNotification();
    // The id is not used: every reminder of the app is cancelled.
    void Cancel(int id);
    void CancelAll();
    // `delayMinutes` moves to 10:00 when it would fire earlier in the morning; `type` is unused.
    void Set(int id, int delayMinutes, const std::string& title, const std::string& message,
             int type = 0);
    // The delay `delayMinutes` after `now` takes, once moved out of the early morning.
    static int DelayAfterMorningRule(const eng::LocalDateTime& now, int delayMinutes);

    INotificationService* service() { return service_.get(); }
    void UseService(std::unique_ptr<INotificationService> service);
    bool isPaused() const { return paused_; }
    bool isDeferred() const { return deferred_; }

    std::vector<std::string> notiTitleTexts;
    std::vector<std::string> notiTexts;
    bool isInitChannel = false;

private:
    void HandleAppEvents();
    std::string Decorated(const std::string& text);

    // A stream of its own, so a pause never moves the game's random numbers.
    static constexpr uint64_t kRandomSeed = 7;
    eng::Random random_{kRandomSeed};
    std::unique_ptr<INotificationService> service_;
    std::string channelId_;
    std::string channelName_;
    bool isPrimary_ = false;
    bool paused_ = false;
    bool deferred_ = false;
    float sincePoll_ = 0.0f;
};

}  // namespace tovarra
