#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "solver/MacroAction.h"
#include "solver/Observation.h"

namespace tovarra::solver {

class WorkerPool;

struct SolveSettings {
    std::string mode = "Block";
    int level = 1;
    double budgetSeconds = 90;
    int workers = 0;                // 0: one per core
    std::filesystem::path program;  // the game binary the workers run
    std::optional<std::filesystem::path> assets;
    uint64_t seed = 1;
};

struct SolveOutcome {
    bool found = false;
    ActionPath path;         // the shortest win found, in game time
    int frames = 0;          // game frames of that win, the opening included
    int64_t expansions = 0;  // moves played and observed by the workers
    int cells = 0;           // distinct states kept
    double seconds = 0;      // wall time of the search
    double secondsToFirstWin = 0;
    std::string problem;  // why the level could not be searched at all
};

// Searches a level for a win by playing the game itself: keeps one path to every distinct state
// seen, picks states that made progress or were seldom tried, and plays short random runs of
// moves on from them. Rounds of a fixed number of jobs keep a search repeatable for a seed,
// whatever the number of workers.
class LevelSolver {
public:
    explicit LevelSolver(SolveSettings settings);
    SolveOutcome Run();

private:
    struct Cell {
        ActionPath path;
        int frames = 0;
        int progress = 0;
        float distance = 0;
        int chosen = 0;
        int towards = 0;
        bool selectedDone = false;
    };

    std::vector<uint64_t> Choose(int count);
    ActionPath RandomMoves(const Cell& from, int count);
    void Absorb(const ActionPath& prefix, const ActionPath& extension,
                const std::vector<Observation>& steps, SolveOutcome& outcome);
    uint64_t NextRandom();
    void Note(std::chrono::steady_clock::time_point start, const SolveOutcome& outcome) const;
    // Drops moves from the win while it still wins sooner: a random search leaves detours.
    void Shorten(WorkerPool& pool, SolveOutcome& outcome, double stopAt,
                 std::chrono::steady_clock::time_point start);

    SolveSettings settings_;
    std::unordered_map<uint64_t, Cell> cells_;
    std::vector<uint64_t> order_;  // cell keys in the order found, so choices repeat
    int bestProgress_ = 0;
    uint64_t random_;
};

}  // namespace tovarra::solver
