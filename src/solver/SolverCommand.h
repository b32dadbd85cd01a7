#pragma once

#include <optional>

namespace tovarra::solver {

// The solver's own command lines (`--solve`, `--solve-report`, and `--solve-worker`, which the
// solver starts itself). Nothing when the first option is none of them: the game's command line
// then applies. Otherwise the process exit code.
std::optional<int> RunSolverCommand(int argc, const char* const* argv);

}  // namespace tovarra::solver
