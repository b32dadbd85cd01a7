#pragma once

#include <iosfwd>

#include "app/LaunchOptions.h"

namespace tovarra {

// Sets up one run from the command line and plays it: assets, project settings, profile,
// clock, world, engine systems and game modules, then the scene in the chosen mode. Returns the
// process exit code. Automation commands are read from `commands` and answered on `answers`.
int Launch(const LaunchOptions& options, std::istream& commands, std::ostream& answers);

}  // namespace tovarra
