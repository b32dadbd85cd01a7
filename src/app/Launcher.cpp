#include "app/Launcher.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/EngineSystems.h"
#include "app/GameAssembly.h"
#include "app/ProjectSettings.h"
#include "app/RealTimeLoop.h"
#include "app/ReplayRunner.h"
#include "app/VideoSession.h"
#include "app/WindowPlacement.h"
#include "economy/AchievementDataScripableObject.h"
#include "economy/ItemList.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/UIResources.h"
#include "level/LevelValidator.h"
#include "level/TiledProject.h"
#include "platform/StandInUrlOpener.h"
#include "services/MasterControl.h"

namespace tovarra {
namespace {

// The shared text engine keeps its glyph textures until it goes away, and it is a process-wide
// object that would otherwise go at exit, after the render device that made them. Dropping it
// while the device still runs gives the textures back in time; the next label makes a new one.
class GlyphTextureRelease {
public:
    GlyphTextureRelease() = default;
    GlyphTextureRelease(const GlyphTextureRelease&) = delete;
    GlyphTextureRelease& operator=(const GlyphTextureRelease&) = delete;
    ~GlyphTextureRelease() { eng::UIResources::SetTextEngine(nullptr); }
};

int Replay(const std::filesystem::path& file, AutomationDriver& driver, const Application& app,
           std::ostream& answers) {
    std::ifstream commands(file);
    if (!commands) {
        eng::Log::Error("replay {}: cannot be read", file.string());
        return kExitFailure;
    }
    return RunReplay(commands, driver, app, answers);
}

int Play(const LaunchOptions& options, Application& app, AutomationDriver& driver,
         const EngineSystems& systems, std::istream& commands, std::ostream& answers) {
    switch (options.mode) {
        case RunMode::Windowed:
            RealTimeLoop(app, systems).Run();
            if (systems.window != nullptr) {
                WindowPlacement::Remember(app.store(), *systems.window);
            }
            return kExitOk;
        case RunMode::Automation:
            driver.Run(commands, answers);
            return kExitOk;
        case RunMode::Replay:
            return Replay(*options.replay, driver, app, answers);
        case RunMode::Frames:
            app.AdvanceFrames(options.frames);
            return kExitOk;
        case RunMode::ValidateLevels:
        case RunMode::WriteTiledProject:
            break;  // handled before any world exists
    }
    return kExitFailure;
}

int LaunchChecked(const LaunchOptions& options, std::istream& commands, std::ostream& answers) {
    if (options.assets) {
        eng::Resources::SetRoot(*options.assets);
    }
    const bool projectSettingsUsable = ProjectSettings::Load();
    if (options.mode == RunMode::ValidateLevels) {
        if (!projectSettingsUsable) {
            // Every map would fail on the layer names the file should have given; blaming them
            // would bury the one real fault.
            answers << "BROKEN " << ProjectSettings::kFile << "\n  "
                    << ProjectSettings::LastProblem() << "\n"
                    << "level maps not checked: their layers come from " << ProjectSettings::kFile
                    << "\n";
            return kExitFailure;
        }
        const int brokenMaps = LevelValidator::Run(answers);
        const int catalogueProblems = ItemList::Validate(answers);
        const int achievementProblems = AchievementDataScripableObject::Validate(answers);
        return brokenMaps == 0 && catalogueProblems == 0 && achievementProblems == 0 ? kExitOk
                                                                                     : kExitFailure;
    }
    if (options.mode == RunMode::WriteTiledProject) {
        std::string problem;
        if (!TiledProject::Write(*options.tiledProject, problem)) {
            std::cerr << "tovarra: " << problem << "\n";
            return kExitFailure;
        }
        return kExitOk;
    }

    std::unique_ptr<VideoSession> video;
    if (!options.headless()) {
        std::string reason;
        video = VideoSession::Start(reason);
        if (!video) {
            std::cerr << fmt::format(
                "tovarra: no display found ({}); run with --headless and one of --automation, "
                "--replay FILE or --frames N, see README.md\n",
                reason);
            return kExitFailure;
        }
    }

    // Headless runs and replays count the ad SDK's delays in frames, so they repeat exactly.
    MasterControl::SetSdkRunsOnFrames(options.headless());
    // Only a player at a window wants a browser to open; headless runs keep the addresses.
    StandInUrlOpener::Shared().SetUsesBrowser(!options.headless());
    std::unique_ptr<Application> app = GameAssembly::MakeApplication(options);
    GlyphTextureRelease releaseGlyphsBeforeTheDevice;
    EngineSystemsSettings systemSettings{.headless = options.headless()};
    if (video) {
        systemSettings.window = WindowPlacement::ForThisRun(app->store(), video->UsableDisplays());
    }
    AutomationDriver driver;
    EngineSystems systems = GameAssembly::Install(*app, driver, systemSettings);

    if (!app->LoadScene(options.scene)) {
        std::cerr << fmt::format("tovarra: the scene '{}' could not be loaded from {}\n",
                                 options.scene, eng::Resources::Root().string());
        return kExitFailure;
    }
    return Play(options, *app, driver, systems, commands, answers);
}

}  // namespace

int Launch(const LaunchOptions& options, std::istream& commands, std::ostream& answers) {
    try {
        return LaunchChecked(options, commands, answers);
    } catch (const std::exception& error) {
        eng::Log::Error("tovarra stopped: {}", error.what());
        return kExitFailure;
    }
}

}  // namespace tovarra
