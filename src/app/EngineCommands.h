#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// The commands every run has: advance, clock, log, screenshot and quit.
void RegisterEngineCommands(AutomationDriver& driver, Application& app);

}  // namespace tovarra
