#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AutomationDriver.h"
#include "solver/MacroAction.h"
#include "solver/Observation.h"

namespace tovarra {
class Application;
}

namespace tovarra::solver {

// One level played from its start in this process, the way `--replay` plays it on a fresh
// profile. Box2D worlds cannot be copied, so every search path is played again from here.
class SolveSimulation {
public:
    SolveSimulation(std::string mode, int level);
    ~SolveSimulation();
    SolveSimulation(const SolveSimulation&) = delete;
    SolveSimulation& operator=(const SolveSimulation&) = delete;

    // False, with the driver's reason, when the level cannot be started.
    bool Start(std::string& problem);
    // Plays one move and reports the state it ends in; moves after a win or a loss do nothing.
    Observation Play(const MacroAction& action);
    Observation Observe() const;

    // The replay's opening lines: the level started and the frames before the first move.
    static std::vector<std::string> OpeningLines(const std::string& mode, int level);

private:
    bool Ended() const;

    std::string mode_;
    int level_;
    std::unique_ptr<Application> app_;
    AutomationDriver driver_;
    int frames_ = 0;
};

}  // namespace tovarra::solver
