#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/AnalyticsEvent.h"
#include "platform/IMediationSdk.h"
#include "platform/StandInRemoteConfig.h"

namespace tovarra {

class RemoteConfigFile;

// The game's one gateway to the analytics service and to remote configuration.
//
// Events are kept on the device the moment they are logged and sent, in the order logged, once
// they have waited a second of game time and the service has started; none is sent to a
// service that cannot take it, and none is lost when the game closes before then. Remote values
// are fetched once the service has started, activated, and applied only after the activation
// has finished, each key on its own: a value that is missing or malformed leaves that key alone.
class AnalyticsManager : public eng::Component, public Singleton<AnalyticsManager> {
    TOVARRA_COMPONENT(AnalyticsManager)
public:
    // How long an event waits before it is sent, in seconds of game time.
    static constexpr float kSendDelaySeconds = 1.0f;
    // Events waiting for the service beyond this many are dropped oldest first (still kept in
    // the event file).
    static constexpr std::size_t kMaxWaiting = 4096;
    static constexpr std::string_view kMediationPlatform = "StandInMediation";

    int ExecutionOrder() const override { return -900; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the analytics service; MasterControl's start-up calls it once.
    void Init();
    bool isReady() const { return isReady_; }
    bool isApplied() const { return isApplied_; }
    StandInRemoteConfig& remoteService() { return remote_; }

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    // "LEVEL_" + mode number + "_" + the padded level.
    static void LogLevel(int level, GameMode mode);
    // Three digits up to 999: 7 gives "007", 42 "042", 120 "120".
    static std::string GetLevel(int level);
    // "ad_impression" with its six parameters, and the revenue to the attribution service.
    static void LogAdImpression(const AdImpression& impression);

    // The remote values the stand-in service publishes to every later fetch.
    static void PublishRemote(const RemoteConfigFile& remote);
    // Applies the remote keys in the service's order, reading each as the service's text.
    static void ApplyRemoteValues(const std::function<std::string(std::string_view)>& read);
    // Applies a file's values at once, as if fetched and activated.
    static void ApplyRemoteConfig(const RemoteConfigFile& remote);
    // True once after the remote configuration named a game to promote; the promotion panel
    // takes it as soon as it exists.
    static bool TakeNewGameOffer();

    // Where events are kept on the device; empty keeps none.
    static void SetEventFile(std::filesystem::path file);

    // Every event logged so far in this process, in order, whether or not it has been sent.
    static const std::vector<std::string>& SentEvents();
    static bool WasSent(std::string_view name);
    // Whether the service has taken the logged event at `index` of SentEvents.
    static bool IsDelivered(std::size_t index);
    static const std::vector<AnalyticsParameter>& ParametersOf(std::size_t index);
    static void ClearSentEvents();

private:
    eng::Routine DoStartFetch();
    eng::Routine DoApply();
    void PollService();
    static void SendDue(float deltaSeconds, bool isReady);

    StandInRemoteConfig remote_;
    bool isReady_ = false;
    bool check_ = false;
    bool isApplied_ = false;
    bool isPrimary_ = false;
    bool reportedUnavailable_ = false;
};

}  // namespace tovarra
