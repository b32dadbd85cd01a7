#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// "press" {"key":"left|right|jump|switch|zoom|back","down":true|false} holds or lets go of a
// game action as a key would; the game sees it from the next frame on, so follow it with an
// "advance". "state" gains "heroes" (id, position, velocity, dead, done, selected, active,
// current animation, carried key) and "controls" (whether they act, what is held, which
// tutorial waits).
void RegisterControlAutomation(AutomationDriver& driver, Application& app);

}  // namespace tovarra
