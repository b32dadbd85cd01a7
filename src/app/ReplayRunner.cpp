/*
 * Runs a command stream through the driver and turns the outcome into an exit code, where a known
 * level result outweighs refused commands.
 */
#include "app/ReplayRunner.h"

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/LaunchOptions.h"
#include "engine/Log.h"

namespace tovarra {

int RunReplay(std::istream& commands, AutomationDriver& driver, const Application& app,
              std::ostream& answers) {
    AutomationDriver::RunSummary summary = driver.Run(commands, answers);
    eng::Log::Info("replay: {} commands, {} refused", summary.commands, summary.failures);
    // Asked after the run, since the commands decide it: a won level gives kExitOk even with three
    // commands refused.
    if (std::optional<bool> won = app.LevelWon()) {
        eng::Log::Info("replay: the level was {}", *won ? "won" : "not won");
        return *won ? kExitOk : kExitFailure;
    }
    return summary.failures == 0 ? kExitOk : kExitFailure;
}

}  // namespace tovarra
