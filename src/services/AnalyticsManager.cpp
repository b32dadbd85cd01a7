#include "services/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {
namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(AnalyticsManager);

void AnalyticsManager::LogEvent(std::string_view name) {
    eng::Log::Info("AnalyticsManager.LogEvent {}", name);
    Events().emplace_back(name);
}

void AnalyticsManager::LogLevel(int level, GameMode mode) {
    LogEvent(fmt::format("LEVEL_{}_{}", ModeNumber(mode), GetLevel(level)));
}

std::string AnalyticsManager::GetLevel(int level) {
    if (level <= 9) {
        return fmt::format("00{}", level);
    }
    if (level <= 99) {
        return fmt::format("0{}", level);
    }
    return fmt::format("{}", level);
}

const std::vector<std::string>& AnalyticsManager::SentEvents() {
    return Events();
}

bool AnalyticsManager::WasSent(std::string_view name) {
    return std::find(Events().begin(), Events().end(), name) != Events().end();
}

void AnalyticsManager::ClearSentEvents() {
    Events().clear();
}

}  // namespace tovarra
