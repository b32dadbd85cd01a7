#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "solver/LevelSolver.h"
#include "solver/MacroAction.h"
#include "solver/SolveSimulation.h"

namespace {

using tovarra::solver::MacroAction;
using tovarra::solver::SolveSimulation;

// Moves played by one in-process game per second, its level start counted as the search pays
// it on every job: how fast a single worker expands.
void BM_SolverExpansions(benchmark::State& state) {
    const int movesPerGame = static_cast<int>(state.range(0));
    const std::vector<MacroAction>& moves = MacroAction::Repertoire();
    int64_t played = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        SolveSimulation game("Block", 2);
        std::string problem;
        if (!game.Start(problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        for (int move = 0; move < movesPerGame; ++move) {
            benchmark::DoNotOptimize(game.Play(moves[next++ % moves.size()]));
            ++played;
        }
    }
    state.counters["expansions/s"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverExpansions)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole search with the default budget and one worker per core, as a designer runs it.
void BM_SolveBlockLevel(benchmark::State& state) {
    tovarra::solver::SolveSettings settings;
    settings.mode = "Block";
    settings.level = static_cast<int>(state.range(0));
    settings.program = TOVARRA_BINARY;
    tovarra::solver::SolveOutcome outcome;
    for (auto _ : state) {
        outcome = tovarra::solver::LevelSolver(settings).Run();
        state.SetIterationTime(outcome.found ? outcome.secondsToFirstWin : outcome.seconds);
    }
    state.counters["found"] = outcome.found ? 1 : 0;
    state.counters["actions"] = static_cast<double>(outcome.path.size());
    state.counters["gameSeconds"] = outcome.frames / 60.0;
    state.counters["expansions/s"] = outcome.expansions / std::max(outcome.seconds, 1e-3);
}
BENCHMARK(BM_SolveBlockLevel)
    ->DenseRange(1, 14)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
