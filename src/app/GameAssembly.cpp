#include "app/GameAssembly.h"

#include <utility>

#include "app/BuiltInCommands.h"
#include "app/GameModules.h"
#include "engine/KeyValueStore.h"
#include "engine/WallClock.h"
#include "services/AnalyticsManager.h"

namespace tovarra {
namespace {

// Where a headless run's wall clock starts unless --clock says otherwise.
constexpr eng::LocalDateTime kDefaultHeadlessClock{2026, 1, 1, 12, 0, 0};

std::unique_ptr<eng::WallClock> MakeClock(const LaunchOptions& options) {
    if (options.clock) {
        return std::make_unique<eng::ManualWallClock>(*options.clock);
    }
    if (options.headless()) {
        return std::make_unique<eng::ManualWallClock>(kDefaultHeadlessClock);
    }
    return std::make_unique<eng::SystemWallClock>();
}

// "player.db" keeps its events in "player.events.jsonl"; a profile named otherwise gets the
// suffix added, so two profiles never share one event file.
std::filesystem::path EventFileBeside(const std::filesystem::path& profile) {
    std::filesystem::path events = profile;
    if (profile.extension() == ".db") {
        return events.replace_extension(".events.jsonl");
    }
    return events += ".events.jsonl";
}

}  // namespace

std::unique_ptr<Application> GameAssembly::MakeApplication(const LaunchOptions& options) {
    ApplicationSettings settings;
    settings.seed = options.seed;
    if (!options.profile.empty()) {
        settings.store = eng::KeyValueStore::Open(options.profile);
        // Analytics keeps its events beside the profile, where a log collector can pick them up.
        AnalyticsManager::SetEventFile(EventFileBeside(options.profile));
    }
    settings.clock = MakeClock(options);
    settings.remoteConfig = options.remoteConfig;
    return std::make_unique<Application>(std::move(settings));
}

EngineSystems GameAssembly::Install(Application& app, AutomationDriver& driver,
                                    const EngineSystemsSettings& systemSettings) {
    EngineSystems systems = InstallEngineSystems(app.world(), systemSettings);
    RegisterBuiltInCommands(driver, app);
    InstallGameModules(app, driver);
    return systems;
}

}  // namespace tovarra
