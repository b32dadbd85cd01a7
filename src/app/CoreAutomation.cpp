/*
 * Connects the game's core to the application and makes it playable by command.
 * InstallCoreServices hands over the store, the language, the remote values and the win check.
 * RegisterCoreAutomation adds "play", which brings up the main scene, clears the way and starts a
 * level, and a contributor that reports panels, HUD, wallet and level run in "state". The game
 * objects are reached through singletons that may be null, so each use checks first and either
 * refuses the command or reports null.
 */
#include "app/CoreAutomation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "core/Controller.h"
#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/SceneLoader.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementProgress.h"
#include "economy/CoinManager.h"
#include "economy/HeartManager.h"
#include "engine/Resources.h"
#include "services/AnalyticsManager.h"
#include "services/LanguagePanel.h"
#include "services/RemoteConfigFile.h"
#include "ui/AchievementPanel.h"
#include "ui/GameUI.h"
#include "ui/Home.h"
#include "ui/panels/BackButtonController.h"
#include "ui/panels/Panel.h"

namespace tovarra {
namespace {

using eng::Json;

constexpr std::string_view kMainScene = "MainGame";
// Start-up puts up its first screen one frame after the scene wakes; a few more are slack.
constexpr int kMaxStartUpFrames = 10;
// Well inside the range of int, so Play can narrow the checked number without loss.
constexpr int64_t kMaxLevelNumber = 100000;
// What the remote service holds when no --remote-config is given.
constexpr std::string_view kDefaultRemoteConfig = "settings/remote_config.json";

// Returns a controller that has shown its first screen, loading the main scene if needed, or
// throws. If the scene is already up and started, no frame is run.
Controller& ReadyController(Application& app) {
    // An intro or loader that has already asked for its next scene would otherwise replace the
    // main scene put up here a frame later.
    SceneLoader::Of(app.world()).Cancel();
    if (app.world().sceneName != kMainScene && !app.LoadScene(kMainScene)) {
        throw CommandError("the main scene could not be loaded");
    }
    // Each turn tests first and steps after. A missing controller ends the wait at once, since
    // only an existing one is given more frames. After a quit request AdvanceFrames runs nothing,
    // so the loop just runs out and the command is refused.
    for (int frame = 0; frame < kMaxStartUpFrames; ++frame) {
        Controller* controller = Controller::Instance();
        if (controller == nullptr) {
            break;
        }
        if (controller->hasShownFirstScreen()) {
            return *controller;
        }
        app.AdvanceFrames(1);
    }
    throw CommandError("the main scene did not start up (no Controller finished its start-up)");
}

// A player reaches a level button only once the pop-ups left by the last level are closed, so
// a level started here starts under none of them: its keys and world taps are free, as in a
// fresh run. The play screen itself stays.
void ClosePopUps(eng::World& world) {
    const BackButtonController* back = BackButtonController::Instance();
    // Without the back button controller there is no stack to tell pop-ups from other panels, so
    // nothing is closed.
    if (back == nullptr) {
        return;
    }
    const Panel* hud = GameUI::Instance();
    for (const auto& root : world.roots()) {
        for (Panel* panel : root->GetComponentsInChildren<Panel>(true)) {
            // A panel is closed only if it is open, on the back stack and not the HUD. When there
            // is no HUD the pointer is null and excludes no panel.
            if (panel != hud && panel->isOpen() && back->isOnStack(*panel)) {
                panel->Close();
            }
        }
    }
}

// The mode and the level's basic range are checked before anything changes. The count of levels
// can be checked only after ReadyController, because it comes from the scene's LevelManager. A
// refusal for a level beyond that count may therefore leave the main scene newly loaded, but
// starts no level.
Json Play(Application& app, const CommandArgs& args) {
    std::string modeName = args.Text("mode");
    std::optional<GameMode> mode = ParseMode(modeName);
    if (!mode) {
        throw CommandError(fmt::format(
            "unknown mode \"{}\"; one of Block, Dungeon, Dig, Tower, Goblin, Sword, IQ", modeName));
    }
    int level = static_cast<int>(args.Int("level", 1, kMaxLevelNumber));
    ReadyController(app);
    GameController* run = GameController::Instance();
    LevelManager* levels = run != nullptr ? run->Levels() : nullptr;
    if (levels == nullptr) {
        throw CommandError("the main scene has no level run (GameController with LevelManager)");
    }
    int total = levels->GetTotalLevel(*mode);
    if (level > total) {
        throw CommandError(
            fmt::format("{} has {} levels; there is no level {}", modeName, total, level));
    }
    // The home screen is marked as started and hidden before the level is set up, standing in for
    // the player's way through it.
    if (Home* home = Home::Instance()) {
        home->isStarted = true;
        home->Hide();
    }
    ClosePopUps(app.world());
    run->SetUp(level, *mode, false, false);
    LevelMap* map = levels->selectedLevelMap.Get();
    // SetUp's outcome is read from what it left behind. A map alone is not enough, because it
    // could belong to another level; the current level must also be the one asked for.
    if (map == nullptr || levels->currentLevel != level) {
        const std::string& problem = levels->loadProblem();
        // The manager's own explanation is preferred; the template path is named only when it gave
        // none.
        throw CommandError(problem.empty()
                               ? fmt::format("the level template {} could not be loaded",
                                             LevelManager::TemplatePath(level, *mode))
                               : problem);
    }
    return Json{{"mode", modeName}, {"level", level}, {"map", map->gameObject().name}};
}

void AddPanelState(Json& state) {
    const BackButtonController* back = BackButtonController::Instance();
    // Without a controller the answer holds an empty list rather than null, so a reader can treat
    // it as an array either way.
    state["panels"] = back != nullptr ? Json(back->StackNames()) : Json::array();
}

void AddHudState(Json& state) {
    const GameUI* hud = GameUI::Instance();
    if (hud == nullptr) {
        state["hud"] = nullptr;
        return;
    }
    // One local copy supplies all the fields below, so they describe the same moment.
    const GameUI::Counters shown = hud->counters();
    state["hud"] = Json{{"shown", shown.isShown},
                        {"levelLabel", shown.levelLabel},
                        {"keys", shown.keysShown},
                        {"progressFill", shown.progressFill},
                        {"progressCurrent", shown.progressCurrent},
                        {"pauseShown", shown.isPauseShown},
                        {"switchHero", shown.switchHero},
                        {"magnetShown", shown.isMagnetShown},
                        {"magnetText", shown.magnetText},
                        {"coinText", shown.coinText},
                        {"heartText", shown.heartText}};
}

// Panels, HUD, wallet and hearts are reported even without a level run. In that case mode and
// level are null and the later fields, from isLevelDone to map, are left out altogether.
void AddRunState(Json& state) {
    AddPanelState(state);
    AddHudState(state);
    state["wallet"] = Json{{"coin", CoinManager::GetCoin()}, {"gem", CoinManager::GetGem()}};
    state["hearts"] = HeartManager::currentHeart();
    GameController* run = GameController::Instance();
    if (run == nullptr) {
        state["mode"] = nullptr;
        state["level"] = nullptr;
        return;
    }
    state["mode"] = std::string(ModeName(run->currentMode));
    state["level"] = run->currentLevel;
    state["isLevelDone"] = run->isLevelDone;
    state["isLevelWon"] = run->isLevelWon();
    state["isReplayLevel"] = run->isReplayLevel;
    state["isInstantWin"] = run->isInstantWin;
    state["earnings"] = Json{{"currentEarnedCoin", run->currentEarnedCoin},
                             {"currentEarnedGem", run->currentEarnedGem}};
    LevelManager* levels = run->Levels();
    // The map is null both when there is no LevelManager and when no level map is selected; "map"
    // does not tell the two apart.
    LevelMap* map = levels != nullptr ? levels->selectedLevelMap.Get() : nullptr;
    state["map"] = map == nullptr
                       ? Json(nullptr)
                       : Json{{"name", map->gameObject().name}, {"isFinished", map->isFinished}};
}

}  // namespace

// Call this once the application exists and keep the application alive while the services run,
// since PrefInfo is given a pointer to its store. The store is set before the language and
// achievement steps that follow.
void InstallCoreServices(Application& app) {
    PrefInfo::SetStore(&app.store());
    // Every text of the first screen is already in the player's language.
    LanguagePanel::ApplyStored();
    // The initializer of a static local runs once per process, so installing the services for a
    // second application does not add the achievement handler twice. The other steps here are
    // repeated for each application.
    static const bool achievementsWired = [] {
        PrefInfo::onAchievementProgress().Add(&AchievementPanel::Check);
        AchievementProgress::Install();
        return true;
    }();
    (void)achievementsWired;
    // The stand-in service hands these values to the first fetch after analytics has started.
    const std::optional<std::filesystem::path>& remote = app.remoteConfigFile();
    // A path given in the settings is used as it stands; only the default goes through
    // Resources::Resolve.
    AnalyticsManager::PublishRemote(
        RemoteConfigFile::Load(remote ? *remote : eng::Resources::Resolve(kDefaultRemoteConfig)));
    SceneLoader::Of(app.world());
    // The check captures nothing and looks the run up on each call, so it follows whichever
    // GameController is current and answers false when there is none.
    app.SetWinCheck([] {
        GameController* run = GameController::Instance();
        return run != nullptr && run->isLevelWon();
    });
}

void RegisterCoreAutomation(AutomationDriver& driver, Application& app) {
    // Play needs the application to load scenes and run frames, so the lambda keeps a reference to
    // it; AddRunState reads only singletons and statics and needs none.
    driver.Register("play", [&app](const CommandArgs& args) { return Play(app, args); });
    driver.AddStateContributor(AddRunState);
}

}  // namespace tovarra
