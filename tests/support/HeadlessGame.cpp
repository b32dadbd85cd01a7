/*
 * Builds a complete game inside the test process and drives it with single command lines or a
 * replay file. Screen and settings are prepared before the application is made, and the driver is
 * installed before a scene loads.
 */
#include "HeadlessGame.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameAssembly.h"
#include "app/LaunchOptions.h"
#include "app/ProjectSettings.h"
#include "app/ReplayRunner.h"
#include "core/common/PrefInfo.h"
#include "engine/render/Screen.h"

namespace tovarra::test {

HeadlessGame::HeadlessGame(bool loadFirstScene) {
    eng::Screen::ResetToReference();
    ProjectSettings::Load();
    LaunchOptions options;
    options.mode = RunMode::Replay;
    app_ = GameAssembly::MakeApplication(options);
    GameAssembly::Install(*app_, driver_, {.headless = options.headless()});
    loaded_ = loadFirstScene && app_->LoadScene(options.scene);
}

HeadlessGame::~HeadlessGame() {
    // The application is destroyed first, so its teardown runs before the preference store is
    // unset.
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
    // With exceptions off, an answer that is not JSON becomes a discarded value instead of a
    // throw.
    return eng::Json::parse(driver_.Execute(line), nullptr, false);
}

}  // namespace tovarra::test
