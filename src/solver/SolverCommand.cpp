/*
 * Parses the solver's command lines and runs them. RunSolverCommand recognises them by the first
 * argument, Parse gathers the rest into one Parsed, and Solve, Report or Worker carries the
 * command out. A non-empty problem in Parsed is the route for bad arguments: it is printed with
 * the usage text. Solve searches one level, writes the winning replay and has it played back
 * before it reports success, while Report hands over a range of levels and Worker answers jobs
 * from standard input.
 */
#include "solver/SolverCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/AnswerStream.h"
#include "app/LaunchOptions.h"
#include "engine/FloatChars.h"
#include "engine/Resources.h"
#include "solver/LevelSolver.h"
#include "solver/ReplayCheck.h"
#include "solver/ReplayText.h"
#include "solver/SolveReport.h"
#include "solver/SolverWorker.h"

namespace tovarra::solver {
namespace {

constexpr std::string_view kUsage =
    "usage: tovarra --solve MODE LEVEL [--budget SECONDS] [--out FILE] [--workers N] "
    "[--seed N] [--assets DIR]\n"
    "       tovarra --solve-report [MODE] [--levels FIRST-LAST] [--budget SECONDS] "
    "[--workers N] [--out-dir DIR] [--assets DIR]\n";
constexpr int kLargestLevel = 100000;
constexpr double kLargestBudgetSeconds = 86400;
constexpr int kMostWorkers = 256;

// What the command line asked for. An empty problem means the arguments are good so far; the level
// range matters to Report alone.
struct Parsed {
    std::vector<std::string_view> positional;
    SolveSettings settings;
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> outDir;
    int firstLevel = 1;
    int lastLevel = 14;
    std::string problem;
};

// The whole text must be one number from low to high: with limits 1 and 256, "12" passes, while
// "12x", "0" and an empty text fail. On failure value keeps what it held.
template <typename Number>
bool ReadNumber(std::string_view text, Number low, Number high, Number& value) {
    Number read{};
    std::from_chars_result parsed{};
    if constexpr (std::is_floating_point_v<Number>) {
        parsed = eng::FloatFromChars(text.data(), text.data() + text.size(), read);
    } else {
        parsed = std::from_chars(text.data(), text.data() + text.size(), read);
    }
    auto [end, error] = parsed;
    if (error != std::errc() || end != text.data() + text.size() || read < low || read > high) {
        return false;
    }
    value = read;
    return true;
}

// A lone "7" gives the range 7 to 7, and "3-10" gives 3 to 10. The first number becomes the lower
// limit for the second, so "10-3" is refused. A leading dash leaves the first part empty, which
// also fails.
bool ReadLevels(std::string_view text, int& first, int& last) {
    std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return ReadNumber(text, 1, kLargestLevel, first) &&
               ReadNumber(text, 1, kLargestLevel, last);
    }
    return ReadNumber(text.substr(0, dash), 1, kLargestLevel, first) &&
           ReadNumber(text.substr(dash + 1), first, kLargestLevel, last);
}

// False stands for an unknown name as well as a bad value; Parse reports both with the same
// message.
bool ReadOption(std::string_view name, std::string_view value, Parsed& parsed) {
    if (name == "--budget") {
        return ReadNumber(value, 0.1, kLargestBudgetSeconds, parsed.settings.budgetSeconds);
    }
    if (name == "--workers") {
        return ReadNumber(value, 1, kMostWorkers, parsed.settings.workers);
    }
    if (name == "--seed") {
        return ReadNumber<uint64_t>(value, 0, UINT64_MAX, parsed.settings.seed);
    }
    if (name == "--levels") {
        return ReadLevels(value, parsed.firstLevel, parsed.lastLevel);
    }
    if (name == "--out") {
        parsed.out = std::filesystem::path(value);
        return true;
    }
    if (name == "--out-dir") {
        parsed.outDir = std::filesystem::path(value);
        return true;
    }
    if (name == "--assets") {
        // Made absolute at once, so a later change of working directory cannot shift it.
        parsed.settings.assets = std::filesystem::absolute(std::filesystem::path(value));
        return true;
    }
    return false;
}

Parsed Parse(int argc, const char* const* argv) {
    Parsed parsed;
    // The command itself sits at index 1, so its arguments begin at 2.
    for (int index = 2; index < argc; ++index) {
        std::string_view word = argv[index];
        if (!word.starts_with("--")) {
            parsed.positional.push_back(word);
            continue;
        }
        // An option takes exactly one value, so one at the very end is incomplete. The first bad
        // option ends the parsing.
        if (index + 1 >= argc || !ReadOption(word, argv[index + 1], parsed)) {
            parsed.problem = fmt::format("bad or incomplete option '{}'", word);
            return parsed;
        }
        ++index;
    }
    return parsed;
}

// The mode is taken as typed; only the level's range is checked here.
bool ReadModeAndLevel(Parsed& parsed) {
    if (parsed.positional.size() != 2 ||
        !ReadNumber(parsed.positional[1], 1, kLargestLevel, parsed.settings.level)) {
        parsed.problem = "expected a mode and a level number, e.g. Block 3";
        return false;
    }
    parsed.settings.mode = std::string(parsed.positional[0]);
    return true;
}

// On Linux this link names the running executable, so workers and playback use the same binary
// whatever argv[0] says. read_symlink throws if the link cannot be read.
std::filesystem::path ThisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

int Solve(Parsed& parsed) {
    SolveSettings& settings = parsed.settings;
    settings.program = ThisProgram();
    // Without --out, mode Block and level 3 give "Block Level 3.solved.replay" in the working
    // directory.
    std::filesystem::path out = parsed.out.value_or(
        fmt::format("{} Level {}.solved.replay", settings.mode, settings.level));
    SolveOutcome outcome = LevelSolver(settings).Run();
    if (!outcome.problem.empty()) {
        std::cout << fmt::format("{} {}: cannot be searched: {}\n", settings.mode, settings.level,
                                 outcome.problem);
        return kExitFailure;
    }
    // The floor of 1 ms on the time keeps the rate from dividing by zero: 50 moves in 0 s print as
    // 50000 moves/s.
    std::cout << fmt::format(
        "{} {}: searched {:.1f} s, {} moves played, {} states, {:.0f} moves/s\n", settings.mode,
        settings.level, outcome.seconds, outcome.expansions, outcome.cells,
        outcome.expansions / std::max(outcome.seconds, 1e-3));
    if (!outcome.found) {
        std::cout << "no win found\n";
        return kExitFailure;
    }
    std::string problem;
    if (!WriteReplay(out, ReplayText(settings.mode, settings.level, outcome.path), problem)) {
        std::cout << problem << "\n";
        return kExitFailure;
    }
    // A win in the search is not enough: the exit code follows the playback of the saved file. The
    // file stays on disk even if that playback does not win.
    bool wins = ReplayWins(settings.program, out, settings.assets);
    // Game time counts 60 frames to the second, so 150 frames print as 2.50 s.
    std::cout << fmt::format(
        "found a win: {} actions, {:.2f} s of game time ({} frames); replay {}: {}\n",
        outcome.path.size(), outcome.frames / 60.0, outcome.frames, out.string(),
        wins ? "wins when played back" : "does NOT win when played back");
    return wins ? kExitOk : kExitFailure;
}

int Report(Parsed& parsed) {
    // This problem arises after RunSolverCommand's first check, which is why that function checks
    // again once the command returns.
    if (parsed.positional.size() > 1) {
        parsed.problem = "expected at most a mode";
        return kExitBadOptions;
    }
    if (!parsed.positional.empty()) {
        parsed.settings.mode = std::string(parsed.positional[0]);
    }
    parsed.settings.program = ThisProgram();
    ReportSettings report{parsed.settings, parsed.firstLevel, parsed.lastLevel,
                          parsed.outDir.value_or(std::filesystem::current_path())};
    return RunSolveReport(report, std::cout);
}

int Worker(Parsed& parsed) {
    // Results are the only thing a worker writes to stdout; the game's logs go to stderr.
    AnswerStream results;
    return RunSolverWorker(parsed.settings.mode, parsed.settings.level, std::cin, results.stream());
}

}  // namespace

std::optional<int> RunSolverCommand(int argc, const char* const* argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    std::string_view command = argv[1];
    if (command != "--solve" && command != "--solve-report" && command != "--solve-worker") {
        return std::nullopt;
    }
    Parsed parsed = Parse(argc, argv);
    // A report takes no level and may omit the mode, so Report checks its own positional
    // arguments.
    if (parsed.problem.empty() && command != "--solve-report") {
        ReadModeAndLevel(parsed);
    }
    if (!parsed.problem.empty()) {
        std::cerr << "tovarra: " << parsed.problem << "\n" << kUsage;
        return kExitBadOptions;
    }
    // Has to come before the commands run, since a worker plays its levels inside this process.
    if (parsed.settings.assets) {
        eng::Resources::SetRoot(*parsed.settings.assets);
    }
    if (command == "--solve-worker") {
        return Worker(parsed);
    }
    int code = command == "--solve" ? Solve(parsed) : Report(parsed);
    if (!parsed.problem.empty()) {
        std::cerr << "tovarra: " << parsed.problem << "\n" << kUsage;
    }
    return code;
}

}  // namespace tovarra::solver
