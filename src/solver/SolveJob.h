#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/MacroAction.h"
#include "solver/Observation.h"

namespace tovarra::solver {

// A search step for a worker: play `prefix` from the level start, then `extension`, observing
// the state after each move of the extension.
struct SolveJob {
    ActionPath prefix;
    ActionPath extension;

    std::string ToLine() const;
    static std::optional<SolveJob> FromLine(std::string_view line);
};

// The worker's answer: one observation per move of the extension played (fewer when the level
// ended early), or the reason the level could not be played.
struct SolveResult {
    std::vector<Observation> steps;
    std::string problem;

    std::string ToLine() const;
    static SolveResult FromLine(std::string_view line);
};

}  // namespace tovarra::solver
