#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// "state": the engine's view of the run (frame, times, time scale, scene, wall clock, the root
// objects and their direct children), then whatever the driver's contributors add.
void RegisterStateCommand(AutomationDriver& driver, Application& app);

}  // namespace tovarra
