#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// Hooks the game core into a run: the profile store and clock, scene switching, and the check a
// replay asks whether its level was won. Call before the first scene loads.
void InstallCoreServices(Application& app);

// "play" {"mode":"Block","level":N} starts that level at once (loading the main scene first when
// another scene runs), and "state" gains mode, level, the run's outcome flags, its earnings and
// the held level map.
void RegisterCoreAutomation(AutomationDriver& driver, Application& app);

}  // namespace tovarra
