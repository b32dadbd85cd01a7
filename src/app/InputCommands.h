#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// "app" {"pause":true|false} or {"focus":true|false}: what the phone's system would tell the
// game when it is sent to the background or loses focus; queued on the input state, so the game
// hears it at the start of the next frame like a real one.
void RegisterInputCommands(AutomationDriver& driver, Application& app);

}  // namespace tovarra
