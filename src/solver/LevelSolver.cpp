/*
 * Searches for a winning series of moves by random play from remembered states. In each round
 * Choose picks states by weight, RandomMoves extends their paths, the worker pool plays them, and
 * Absorb stores the states seen with the fastest path known to each. After a first win the rounds
 * go on for a limited time, and Shorten then tries to leave moves out. cells_, order_ and
 * bestProgress_ carry what was learned from round to round and are touched only between pool runs.
 */
#include "solver/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <thread>

#include <fmt/format.h>

#include "solver/SolveJob.h"
#include "solver/WorkerPool.h"

namespace tovarra::solver {
namespace {

// Jobs per round: enough to keep a dozen cores busy, fixed so the search does not depend on
// how many there are.
constexpr int kJobsPerRound = 12;
// Moves played on from a chosen state; longer runs find more but repeat longer prefixes less.
constexpr int kMovesPerJob = 16;
// How much more a state one progress step ahead is worth choosing.
constexpr double kProgressWeight = 6.0;
// Units of distance to the next goal that halve a state's weight.
constexpr double kDistanceScale = 3.0;
// How much likelier a walk or jump towards the selected hero's goal is than any other move.
constexpr double kTowardsWeight = 4.0;
// After the first win the search goes on for as long again (at least this), looking for a
// shorter one, within the budget.
constexpr double kMinPolishSeconds = 5.0;
constexpr uint64_t kRootKey = 0;
// A long search says how it goes on stderr this often.
constexpr double kNoteEverySeconds = 10.0;

using Clock = std::chrono::steady_clock;

// The steady clock does not jump when the system time is set, so the budgets hold.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> WorkerArguments(const SolveSettings& settings) {
    std::vector<std::string> arguments{"--solve-worker", settings.mode,
                                       std::to_string(settings.level)};
    if (settings.assets) {
        arguments.push_back("--assets");
        arguments.push_back(settings.assets->string());
    }
    return arguments;
}

}  // namespace

// The seed is read from settings_, as the parameter has been moved from by then; settings_ must
// therefore stay declared before random_.
LevelSolver::LevelSolver(SolveSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed * 0x9e3779b97f4a7c15ull + 1) {}

uint64_t LevelSolver::NextRandom() {
    // splitmix64: the same sequence on every platform, unlike the standard distributions.
    uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

ActionPath LevelSolver::RandomMoves(const Cell& from, int count) {
    const std::vector<MacroAction>& moves = MacroAction::Repertoire();
    std::vector<double> weights;
    double total = 0;
    for (const MacroAction& move : moves) {
        // The zero test keeps moves without a direction from being favoured when `towards` is 0 as
        // well.
        double weight =
            move.direction != 0 && move.direction == from.towards ? kTowardsWeight : 1.0;
        weights.push_back(weight);
        total += weight;
    }
    ActionPath path;
    // This move counts towards `count`: of 16 moves, 15 are then random.
    if (from.selectedDone) {
        // The hero in hand is through its door: only the other one can still move the level on.
        path.push_back(*MacroAction::FromCode("S"));
    }
    while (static_cast<int>(path.size()) < count) {
        // The top 53 bits, as many as a double holds exactly, give a number from 0 up to but not
        // including 1, scaled to the total. The loop below takes off weights until the rest falls
        // inside one: with weights 1, 4, 1 a target of 4.5 becomes 3.5 and picks index 1. Its
        // bound leaves the last move to catch rounding.
        double target = static_cast<double>(NextRandom() >> 11) * 0x1.0p-53 * total;
        std::size_t index = 0;
        while (index + 1 < weights.size() && target >= weights[index]) {
            target -= weights[index];
            ++index;
        }
        path.push_back(moves[index]);
    }
    return path;
}

// Picks with replacement: one state can be taken several times in a round, each time with other
// random moves. The weights are computed once, so the raised `chosen` counts only tell in the next
// round. order_ must not be empty.
std::vector<uint64_t> LevelSolver::Choose(int count) {
    std::vector<double> weights;
    weights.reserve(order_.size());
    double total = 0;
    for (uint64_t key : order_) {
        const Cell& cell = cells_.at(key);
        // Progress is measured from the best so far, so this factor is at most 1 for the states
        // Absorb stored. A state one step behind, chosen 3 times and 3 units away weighs 1/6 / 2 /
        // 2, about 0.04, against 1 for a fresh one at the front with no distance left.
        double weight = std::pow(kProgressWeight, cell.progress - bestProgress_) /
                        std::sqrt(1.0 + cell.chosen) / (1.0 + cell.distance / kDistanceScale);
        weights.push_back(weight);
        total += weight;
    }
    std::vector<uint64_t> chosen;
    for (int pick = 0; pick < count; ++pick) {
        double target = static_cast<double>(NextRandom() >> 11) * 0x1.0p-53 * total;
        std::size_t index = 0;
        while (index + 1 < weights.size() && target >= weights[index]) {
            target -= weights[index];
            ++index;
        }
        chosen.push_back(order_[index]);
        ++cells_.at(order_[index]).chosen;
    }
    return chosen;
}

void LevelSolver::Absorb(const ActionPath& prefix, const ActionPath& extension,
                         const std::vector<Observation>& steps, SolveOutcome& outcome) {
    ActionPath path = prefix;
    // steps[i] is what was seen after extension[i], so `path` grows along with it and always leads
    // to the state in hand.
    for (std::size_t index = 0; index < steps.size() && index < extension.size(); ++index) {
        const Observation& seen = steps[index];
        path.push_back(extension[index]);
        ++outcome.expansions;
        if (seen.won) {
            // Wins are compared by frames played, not by number of moves. What follows a win is
            // not read.
            if (!outcome.found || seen.frames < outcome.frames) {
                outcome.found = true;
                outcome.path = path;
                outcome.frames = seen.frames;
            }
            return;
        }
        // A lost state gets no cell, so no later round starts from it.
        if (seen.lost) {
            return;
        }
        auto [at, isNew] = cells_.try_emplace(seen.key);
        Cell& cell = at->second;
        if (isNew) {
            // Each key enters once; a second entry would double the state's chance in Choose.
            order_.push_back(seen.key);
        } else if (cell.frames <= seen.frames) {
            // Only this state is passed over: later steps of the same run may still reach new
            // ones.
            continue;
        }
        // All but `chosen` is replaced, so a faster route does not make a much-tried state look
        // fresh. States stored further along keep the paths they had.
        cell.path = path;
        cell.frames = seen.frames;
        cell.progress = seen.progress;
        cell.distance = seen.distance;
        cell.towards = seen.towards;
        cell.selectedDone = seen.selectedDone;
        bestProgress_ = std::max(bestProgress_, seen.progress);
    }
}

// Replays the win with each single move left out, takes the fastest that still wins, and starts
// over from it until a pass brings nothing or time runs out.
void LevelSolver::Shorten(WorkerPool& pool, SolveOutcome& outcome, double stopAt,
                          Clock::time_point start) {
    bool shorter = true;
    while (shorter && SecondsSince(start) < stopAt) {
        shorter = false;
        std::vector<SolveJob> jobs;
        // A win A B C gives the candidates B C, A C and A B, each played from the start of the
        // level with an empty prefix.
        for (std::size_t drop = 0; drop < outcome.path.size(); ++drop) {
            ActionPath without = outcome.path;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(drop));
            jobs.push_back(SolveJob{{}, std::move(without)});
        }
        std::vector<SolveResult> results;
        // In rounds, so a long win cannot keep the search far past its budget.
        for (std::size_t from = 0; from < jobs.size() && SecondsSince(start) < stopAt;
             from += kJobsPerRound) {
            std::size_t to = std::min(jobs.size(), from + kJobsPerRound);
            std::vector<SolveResult> round =
                pool.Run(std::vector<SolveJob>(jobs.begin() + static_cast<std::ptrdiff_t>(from),
                                               jobs.begin() + static_cast<std::ptrdiff_t>(to)));
            results.insert(results.end(), round.begin(), round.end());
        }
        // There may be fewer results than jobs when time ran out. The rounds were appended in
        // order, so an index means the same candidate in both.
        for (std::size_t index = 0; index < results.size(); ++index) {
            const std::vector<Observation>& steps = results[index].steps;
            // Frames must fall strictly, or equal wins could keep the outer loop going. As
            // outcome.frames drops within this loop, the fastest candidate is left at the end.
            if (steps.empty() || !steps.back().won || steps.back().frames >= outcome.frames) {
                continue;
            }
            outcome.frames = steps.back().frames;
            // Moves after the winning one are cut: if 20 moves won on the 17th, there are 17 steps
            // and 17 moves are kept.
            outcome.path.assign(
                jobs[index].extension.begin(),
                jobs[index].extension.begin() + static_cast<std::ptrdiff_t>(steps.size()));
            shorter = true;
        }
    }
}

void LevelSolver::Note(Clock::time_point start, const SolveOutcome& outcome) const {
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& [key, cell] : cells_) {
        // The starting state is left out, since its distance comes from no observation.
        if (cell.progress == bestProgress_ && key != kRootKey) {
            nearest = std::min(nearest, cell.distance);
        }
    }
    std::cerr << fmt::format(
        "solve {} {}: {:.0f} s, {} states, {} moves, best progress {} at {:.1f} units{}\n",
        settings_.mode, settings_.level, SecondsSince(start), cells_.size(), outcome.expansions,
        bestProgress_, nearest, outcome.found ? ", a win found" : "");
}

SolveOutcome LevelSolver::Run() {
    SolveOutcome outcome;
    Clock::time_point start = Clock::now();
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one worker.
    int workers = settings_.workers > 0
                      ? settings_.workers
                      : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    WorkerPool pool(settings_.program, WorkerArguments(settings_), workers);
    // The starting state goes in first so that the first Choose has something to pick.
    cells_[kRootKey] = Cell{};
    order_.push_back(kRootKey);
    double stopAt = settings_.budgetSeconds;
    double nextNote = kNoteEverySeconds;
    while (SecondsSince(start) < stopAt) {
        std::vector<SolveJob> jobs;
        for (uint64_t key : Choose(kJobsPerRound)) {
            const Cell& from = cells_.at(key);
            jobs.push_back(SolveJob{from.path, RandomMoves(from, kMovesPerJob)});
        }
        std::vector<SolveResult> results = pool.Run(jobs);
        // Noted before this round is absorbed, so the line tells of the rounds before it.
        if (SecondsSince(start) >= nextNote) {
            nextNote += kNoteEverySeconds;
            Note(start, outcome);
        }
        for (std::size_t index = 0; index < jobs.size(); ++index) {
            // One problem ends the whole search. Jobs earlier in the round are already absorbed,
            // so the outcome can hold both a win and a problem.
            if (!results[index].problem.empty()) {
                outcome.problem = results[index].problem;
                outcome.seconds = SecondsSince(start);
                return outcome;
            }
            bool hadWin = outcome.found;
            Absorb(jobs[index].prefix, jobs[index].extension, results[index].steps, outcome);
            if (outcome.found && !hadWin) {
                outcome.secondsToFirstWin = SecondsSince(start);
                // With a budget of 60 s, a first win at 3 s stops the rounds at 8 s, one at 20 s
                // at 40 s, and one at 45 s at the full 60 s.
                double polish = std::max(kMinPolishSeconds, outcome.secondsToFirstWin);
                stopAt = std::min(settings_.budgetSeconds, outcome.secondsToFirstWin + polish);
            }
        }
    }
    if (outcome.found) {
        // Shorten may use the whole budget, not just the polishing time: rounds that stopped at 8
        // s of 60 leave it up to 52 s.
        Shorten(pool, outcome, settings_.budgetSeconds, start);
    }
    outcome.cells = static_cast<int>(cells_.size());
    outcome.seconds = SecondsSince(start);
    return outcome;
}

}  // namespace tovarra::solver
