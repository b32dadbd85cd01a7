#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

class RemoteConfigFile;

// Stand-in for the analytics service. Like the service it is process-wide: events are kept in
// the order sent, for the automation driver and tests.
class AnalyticsManager : public eng::Component, public Singleton<AnalyticsManager> {
    TOVARRA_COMPONENT(AnalyticsManager)
public:
    void Awake() override { ClaimInstance(*this); }

    static void LogEvent(std::string_view name);
    // "LEVEL_" + mode number + "_" + the padded level.
    static void LogLevel(int level, GameMode mode);
    // Three digits up to 999: 7 gives "007", 42 "042", 120 "120".
    static std::string GetLevel(int level);

    // Copies the remote values into the profile and `Config`, in the service's order; a key the
    // file does not set changes nothing. The pacing values of "AdConfig" are left to the ads.
    static void ApplyRemoteConfig(const RemoteConfigFile& remote);

    static const std::vector<std::string>& SentEvents();
    static bool WasSent(std::string_view name);
    static void ClearSentEvents();
};

}  // namespace tovarra
