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

}  // namespace

std::unique_ptr<Application> GameAssembly::MakeApplication(const LaunchOptions& options) {
    ApplicationSettings settings;
    settings.seed = options.seed;
    if (!options.profile.empty()) {
        settings.store = eng::KeyValueStore::Open(options.profile);
        // Analytics keeps its events beside the profile, where a log collector can pick them up.
        std::filesystem::path events = options.profile;
        events.replace_extension(".events.jsonl");
        AnalyticsManager::SetEventFile(events);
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
