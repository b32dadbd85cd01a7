#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// Every command the shell itself answers: the engine's (advance, clock, log, screenshot, quit),
// the profile's (pref_*), state, ui and tap, and app. Game features add theirs through
// InstallGameModules.
void RegisterBuiltInCommands(AutomationDriver& driver, Application& app);

}  // namespace tovarra
