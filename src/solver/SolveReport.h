#pragma once

#include <filesystem>
#include <iosfwd>

#include "solver/LevelSolver.h"

namespace tovarra::solver {

struct ReportSettings {
    SolveSettings solve;  // mode, budget per level, workers, program, assets
    int firstLevel = 1;
    int lastLevel = 14;
    std::filesystem::path outDir;  // where each found win is written as a replay
};

// A shipped replay this much longer (in game time) than the solver's win hints at a way
// through the level its designer did not mean.
inline constexpr double kShortcutRatio = 0.6;

// For each level: the solver's shortest win against the shipped replay, flagging a much shorter
// one as a possible shortcut. Returns 0 when every level was searched.
int RunSolveReport(const ReportSettings& settings, std::ostream& out);

}  // namespace tovarra::solver
