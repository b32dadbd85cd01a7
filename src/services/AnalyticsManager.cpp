#include "services/AnalyticsManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "services/AdConfig.h"
#include "services/Config.h"
#include "services/MasterControl.h"
#include "services/RemoteConfigFile.h"

namespace tovarra {
namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

void CopyWholeNumber(const RemoteConfigFile& remote, std::string_view key,
                     std::string_view logPrefix) {
    if (std::string text = remote.Text(key); !text.empty()) {
        eng::Log::Info("{}{}", logPrefix, text);
        int value = 0;
        // The file reader checked the range; from_chars reads it whatever the C locale says.
        std::from_chars(text.data(), text.data() + text.size(), value);
        PrefInfo::SetInt(key, value);
    }
}

void CopyText(const RemoteConfigFile& remote, std::string_view key, std::string_view logPrefix) {
    if (std::string text = remote.Text(key); !text.empty()) {
        eng::Log::Info("{}{}", logPrefix, text);
        PrefInfo::SetString(key, text);
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(AnalyticsManager);

void AnalyticsManager::ApplyRemoteConfig(const RemoteConfigFile& remote) {
    if (std::string ads = remote.Text("AdConfig"); !ads.empty()) {
        eng::Log::Info("ADVALUE:{}", ads);
        MasterControl* master = MasterControl::Instance();
        if (AdConfig::StoreRemote(ads) && master != nullptr) {
            master->adsController.LoadRule();
        }
    }
    CopyWholeNumber(remote, pref_keys::kLevelShowRate, "level_show_rate: ");
    CopyText(remote, pref_keys::kNewGame, "newgame: ");
    CopyText(remote, pref_keys::kSkinRescueSkip, "SkinRescueSkip: ");
    CopyWholeNumber(remote, pref_keys::kTimeBetweenPopup, "SkinRescueSkip: ");
    CopyText(remote, pref_keys::kPopUpInternet, "PopUpInternet: ");
    if (std::string config = remote.Text("Config"); !config.empty()) {
        eng::Log::Info("config: {}", config);
        // Flags the remote value leaves out take their defaults, not the values before it.
        eng::Json flags = eng::Json::parse(config, nullptr, false);
        Config::homeAd = eng::BoolMember(flags, "homeAd", false);
        Config::focusAd = eng::BoolMember(flags, "focusAd", false);
    }
}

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
