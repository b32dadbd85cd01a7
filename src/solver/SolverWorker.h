#pragma once

#include <iosfwd>
#include <string>

namespace tovarra::solver {

// The worker side of a search: reads one job a line, plays it on a fresh game, answers one
// result a line, until the input ends. Returns the process exit code.
int RunSolverWorker(const std::string& mode, int level, std::istream& jobs, std::ostream& results);

}  // namespace tovarra::solver
