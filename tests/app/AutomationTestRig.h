#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/BuiltInCommands.h"
#include "app/GameModules.h"
#include "core/common/PrefInfo.h"
#include "engine/Archive.h"

namespace tovarra::testing {

// A headless application on an in-memory profile with every built-in command registered, as
// the launcher sets it up, driven through string streams.
class AutomationRig {
public:
    explicit AutomationRig(std::unique_ptr<eng::WallClock> clock = nullptr)
        : app_(Settings(std::move(clock))) {
        RegisterBuiltInCommands(driver_, app_);
        InstallGameModules(app_, driver_);
    }

    // The game modules point the profile facade at this rig's store; it must not outlive it.
    ~AutomationRig() { PrefInfo::SetStore(nullptr); }

    Application& app() { return app_; }
    AutomationDriver& driver() { return driver_; }

    // Sends the lines and returns every answer line.
    std::vector<std::string> Send(const std::vector<std::string>& lines) {
        std::string input;
        for (const std::string& line : lines) {
            input += line + "\n";
        }
        std::istringstream in(input);
        std::ostringstream out;
        driver_.Run(in, out);
        std::vector<std::string> answers;
        std::istringstream written(out.str());
        for (std::string answer; std::getline(written, answer);) {
            answers.push_back(answer);
        }
        return answers;
    }

    // Sends one command and parses its one answer.
    eng::Json Ask(const std::string& line) {
        return eng::Json::parse(driver_.Execute(line), nullptr, false);
    }

private:
    static ApplicationSettings Settings(std::unique_ptr<eng::WallClock> clock) {
        ApplicationSettings settings;
        settings.seed = 7;
        settings.clock = std::move(clock);
        return settings;
    }

    Application app_;
    AutomationDriver driver_;
};

}  // namespace tovarra::testing
