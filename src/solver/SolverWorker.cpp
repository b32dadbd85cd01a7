/*
 * Reads job lines until the input ends, replaying each in a newly built simulation and writing
 * back one result line.
 */
#include "solver/SolverWorker.h"

#include <istream>
#include <ostream>

#include "solver/SolveJob.h"
#include "solver/SolveSimulation.h"

namespace tovarra::solver {
namespace {

SolveResult PlayJob(const std::string& mode, int level, const SolveJob& job) {
    SolveResult result;
    SolveSimulation game(mode, level);
    if (!game.Start(result.problem)) {
        return result;
    }
    for (const MacroAction& action : job.prefix) {
        game.Play(action);
    }
    // Unlike the prefix, these moves are reported: an extension of four that wins on its second
    // move leaves two steps.
    for (const MacroAction& action : job.extension) {
        Observation seen = game.Play(action);
        result.steps.push_back(seen);
        if (seen.won || seen.lost) {
            break;
        }
    }
    return result;
}

}  // namespace

int RunSolverWorker(const std::string& mode, int level, std::istream& jobs, std::ostream& results) {
    std::string line;
    while (std::getline(jobs, line)) {
        std::optional<SolveJob> job = SolveJob::FromLine(line);
        SolveResult result;
        if (!job) {
            result.problem = "a job line could not be read";
        } else {
            result = PlayJob(mode, level, *job);
        }
        // The flush matters: the pool waits for this line before it sends another job, so a
        // buffered answer would stall both sides.
        results << result.ToLine() << '\n' << std::flush;
    }
    return 0;
}

}  // namespace tovarra::solver
