#pragma once

#include <iosfwd>

namespace tovarra {

class Application;
class AutomationDriver;

// Plays a replay: every command of `commands` through the driver, answers on `answers`. Returns
// the exit code: once the game has set a win check, 0 only when the level was won; before that,
// 0 when every command succeeded.
int RunReplay(std::istream& commands, AutomationDriver& driver, const Application& app,
              std::ostream& answers);

}  // namespace tovarra
