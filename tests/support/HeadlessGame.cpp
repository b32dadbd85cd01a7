#include "HeadlessGame.h"

#include <fstream>
#include <sstream>

#include "app/BuiltInCommands.h"
#include "app/EngineSystems.h"
#include "app/GameModules.h"
#include "app/LaunchOptions.h"
#include "app/ProjectSettings.h"
#include "app/ReplayRunner.h"
#include "core/common/PrefInfo.h"
#include "engine/WallClock.h"
#include "engine/render/Screen.h"

namespace tovarra::test {
namespace {

// The wall clock a headless start gets when no --clock is given.
constexpr eng::LocalDateTime kHeadlessClock{2026, 1, 1, 12, 0, 0};

}  // namespace

HeadlessGame::HeadlessGame(bool loadFirstScene) {
    eng::Screen::ResetToReference();
    ProjectSettings::Load();
    ApplicationSettings settings;
    settings.clock = std::make_unique<eng::ManualWallClock>(kHeadlessClock);
    app_ = std::make_unique<Application>(std::move(settings));
    InstallEngineSystems(app_->world(), {true});
    RegisterBuiltInCommands(driver_, *app_);
    InstallGameModules(*app_, driver_);
    loaded_ = loadFirstScene && app_->LoadScene(kFirstSceneName);
}

HeadlessGame::~HeadlessGame() {
    app_.reset();
    PrefInfo::SetStore(nullptr);
}

int HeadlessGame::Replay(const std::filesystem::path& file) {
    std::ifstream commands(file);
    std::ostringstream answers;
    int code = RunReplay(commands, driver_, *app_, answers);
    answers_ = answers.str();
    return code;
}

bool HeadlessGame::Won() const {
    return app_->LevelWon().value_or(false);
}

eng::Json HeadlessGame::Ask(const std::string& line) {
    return eng::Json::parse(driver_.Execute(line), nullptr, false);
}

}  // namespace tovarra::test
