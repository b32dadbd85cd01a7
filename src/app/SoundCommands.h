#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// "sounds" answers what the headless run's silent audio back-end was asked to play since the
// previous "sounds": each start with its clip, volume, category and audio-clock time;
// {"all":true} lists every request (stops, pauses, volume changes...) with its kind as well.
void RegisterSoundCommands(AutomationDriver& driver, Application& app);

}  // namespace tovarra
