#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// "pointer": a finger on the world at a world point, as a player would touch what the camera
// shows there. {"x":..,"y":..} taps; "down":true holds (and moves a held finger), "down":false
// lifts it where it last was or at the given point.
void RegisterPointerCommands(AutomationDriver& driver, Application& app);

}  // namespace tovarra
