#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Resources.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;

// The fixture plays as this level, past the levels whose tutorials hold the heroes.
constexpr int kFixtureLevel = 4;

std::string SolverQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct SolverRun {
    int exitCode = -1;
    std::string out;
};

SolverRun RunSolverBinary(const std::string& args) {
    std::string command = SolverQuote(TOVARRA_BINARY) + " " + args + " 2>/dev/null";
    SolverRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Links every entry of `from` into `to` but the ones `keep` refuses.
template <typename Keep>
void LinkEntries(const fs::path& from, const fs::path& to, Keep keep) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (keep(entry.path().filename().string())) {
            fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

// The game's content with the one map made for the solver standing in for a campaign level; the
// other maps stay, since the game counts them to know what comes next.
fs::path FixtureAssets(const fs::path& scratch) {
    const fs::path shipped = eng::Resources::Root();
    const fs::path assets = scratch / "assets";
    const std::string fixtureName = "Level " + std::to_string(kFixtureLevel) + ".";
    LinkEntries(shipped, assets, [](const std::string& name) { return name != "levels"; });
    LinkEntries(shipped / "levels", assets / "levels",
                [](const std::string& name) { return name != "Block"; });
    LinkEntries(shipped / "levels/Block", assets / "levels/Block",
                [&](const std::string& name) { return !name.starts_with(fixtureName); });
    fs::copy_file(fs::path(TOVARRA_SOURCE_DIR) / "tests/solver/fixtures/OneJumpToTheDoor.tmj",
                  assets / "levels/Block" / (fixtureName + "tmj"));
    return assets;
}

TEST(SolverFixture, FindsTheWinOneJumpAwayAndItsReplayWins) {
    test_support::ScratchFolder scratch("tovarra-solver");
    fs::path assets = FixtureAssets(scratch.Path());
    fs::path found = scratch / "found.replay";
    // The budget is wall time and the search stops soon after its first win, so a generous one
    // costs nothing on a quick machine and keeps a slow one (two cores, sanitizers) from failing.
    SolverRun solved = RunSolverBinary(
        "--solve Block " + std::to_string(kFixtureLevel) + " --budget 900 --workers 2 --out " +
        SolverQuote(found.string()) + " --assets " + SolverQuote(assets.string()));
    ASSERT_EQ(solved.exitCode, 0) << solved.out;
    EXPECT_NE(solved.out.find("found a win"), std::string::npos) << solved.out;
    EXPECT_NE(solved.out.find("wins when played back"), std::string::npos) << solved.out;
    ASSERT_TRUE(fs::exists(found));

    std::ifstream replay(found);
    std::string line;
    int jumps = 0;
    while (std::getline(replay, line)) {
        jumps += line.find(R"("key":"jump","down":true)") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(jumps, 1) << "the door stands on a step no hero walks up";

    SolverRun played = RunSolverBinary("--headless --replay " + SolverQuote(found.string()) +
                                       " --profile " + SolverQuote((scratch / "p.db").string()) +
                                       " --assets " + SolverQuote(assets.string()));
    EXPECT_EQ(played.exitCode, 0);
}

TEST(SolverFixture, RefusesALevelWithoutAMapAndBadOptions) {
    EXPECT_EQ(RunSolverBinary("--solve Block").exitCode, 2);
    EXPECT_EQ(RunSolverBinary("--solve Block 1 --budget soon").exitCode, 2);
    SolverRun missing = RunSolverBinary("--solve Block 99999 --budget 5 --workers 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("cannot be searched"), std::string::npos) << missing.out;
}

}  // namespace
}  // namespace tovarra
