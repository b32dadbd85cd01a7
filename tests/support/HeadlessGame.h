#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "engine/Archive.h"

namespace tovarra::test {

// One headless game set up the way `tovarra --headless --replay FILE` sets it up, on a fresh
// in-memory profile. Without `loadFirstScene` no scene is loaded yet, so a test can write the
// profile the first scene will find.
class HeadlessGame {
public:
    explicit HeadlessGame(bool loadFirstScene = true);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool loaded() const { return loaded_; }

    int Replay(const std::filesystem::path& file);
    bool Won() const;
    std::string Execute(const std::string& line) { return driver_.Execute(line); }
    eng::Json Ask(const std::string& line);
    eng::Json State() { return Ask(R"({"cmd":"state"})"); }
    const std::string& answers() const { return answers_; }
    Application& app() { return *app_; }

private:
    std::unique_ptr<Application> app_;
    AutomationDriver driver_;
    bool loaded_ = false;
    std::string answers_;
};

}  // namespace tovarra::test
