/*
 * Searches a range of levels one by one and prints a table row for each. A found win is written as
 * a replay and played in a separate game process. That result, the search outcome and the shipped
 * replay's length together decide the verdict.
 */
#include "solver/SolveReport.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/Resources.h"
#include "solver/ReplayCheck.h"
#include "solver/ReplayText.h"

namespace tovarra::solver {
namespace {

// The order of the tests matters: a win that does not replay is reported as such before its length
// is compared with anything.
std::string Verdict(const SolveOutcome& outcome, bool wins, int shippedFrames) {
    if (!outcome.problem.empty()) {
        return "not searched: " + outcome.problem;
    }
    if (!outcome.found) {
        return "no win found";
    }
    if (!wins) {
        return "found win does not replay";
    }
    // With a shipped replay of 1000 frames, a win of 599 is flagged and one of 700 is not. Zero
    // shipped frames means there is nothing to compare with.
    if (shippedFrames > 0 && outcome.frames < kShortcutRatio * shippedFrames) {
        return "POSSIBLE SHORTCUT";
    }
    return "ok";
}

}  // namespace

int RunSolveReport(const ReportSettings& settings, std::ostream& out) {
    out << fmt::format("{:<12} {:>6} {:>8} {:>10} {:>10} {:>8}  {}\n", "level", "found", "actions",
                       "solver s", "shipped s", "search s", "verdict");
    int unsearched = 0;
    for (int level = settings.firstLevel; level <= settings.lastLevel; ++level) {
        SolveSettings solve = settings.solve;
        solve.level = level;
        SolveOutcome outcome = LevelSolver(solve).Run();
        std::filesystem::path shipped =
            eng::Resources::Resolve(fmt::format("levels/{}/Level {}.replay", solve.mode, level));
        int shippedFrames = std::filesystem::exists(shipped) ? ReplayFrames(shipped) : 0;
        bool wins = false;
        if (outcome.found) {
            std::filesystem::path file =
                settings.outDir / fmt::format("{} Level {}.solved.replay", solve.mode, level);
            std::string problem;
            // The replay is played only once it has been written; a failed write leaves `wins`
            // false and leads to the same verdict as a failed replay.
            wins = WriteReplay(file, ReplayText(solve.mode, level, outcome.path), problem) &&
                   ReplayWins(solve.program, file, solve.assets);
        }
        unsearched += outcome.problem.empty() ? 0 : 1;
        out << fmt::format("{:<12} {:>6} {:>8} {:>10} {:>10} {:>8.1f}  {}\n",
                           fmt::format("{} {}", solve.mode, level), outcome.found ? "yes" : "no",
                           outcome.found ? std::to_string(outcome.path.size()) : "-",
                           outcome.found ? fmt::format("{:.2f}", outcome.frames / 60.0) : "-",
                           shippedFrames > 0 ? fmt::format("{:.2f}", shippedFrames / 60.0) : "-",
                           outcome.seconds, Verdict(outcome, wins, shippedFrames));
        // Shows each row as soon as its level is finished, since a search can take a long time.
        out.flush();
    }
    // A level searched without finding a win does not count against the result.
    return unsearched == 0 ? 0 : 1;
}

}  // namespace tovarra::solver
