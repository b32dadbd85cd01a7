#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// Where each game feature hooks into a run: its automation commands, its fields in "state",
// and the check a replay asks whether the level was won.
void InstallGameModules(Application& app, AutomationDriver& driver);

}  // namespace tovarra
