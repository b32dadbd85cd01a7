/*
 * Checks the solver's building blocks in three layers: the text codes of single moves, the paths
 * and one-line messages built from those codes, and a simulation that plays a path inside the test
 * process. The text tests are mostly round trips, so reading and writing must agree with each
 * other and with the literals given here. Because paths are read from move codes and jobs from
 * paths, a break in the codes also shows in the later tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/MacroAction.h"
#include "solver/Observation.h"
#include "solver/SolveJob.h"
#include "solver/SolveSimulation.h"

namespace tovarra::solver {
namespace {

TEST(SolverMacroAction, CodesReadBackAsTheSameMove) {
    struct Case {
        const char* code;
        MacroAction::Kind kind;
        int direction;
        int frames;
    };
    // The number in R45, L15 and W60 becomes the frame count. JR, JL, J, S and Z carry none, so
    // the counts beside them are those moves' own lengths.
    const std::vector<Case> cases = {
        {"R45", MacroAction::Kind::Hold, 1, 45}, {"L15", MacroAction::Kind::Hold, -1, 15},
        {"JR", MacroAction::Kind::Jump, 1, 40},  {"JL", MacroAction::Kind::Jump, -1, 40},
        {"J", MacroAction::Kind::Jump, 0, 40},   {"S", MacroAction::Kind::Switch, 0, 40},
        {"W60", MacroAction::Kind::Wait, 0, 60}, {"Z", MacroAction::Kind::Look, 0, 60},
    };
    for (const Case& c : cases) {
        std::optional<MacroAction> action = MacroAction::FromCode(c.code);
        ASSERT_TRUE(action) << c.code;
        EXPECT_EQ(action->kind, c.kind) << c.code;
        EXPECT_EQ(action->direction, c.direction) << c.code;
        EXPECT_EQ(action->frames, c.frames) << c.code;
        EXPECT_EQ(action->Code(), c.code);
    }
    // A hold needs a count above zero, nothing may trail a complete code, case matters, and a wait
    // of seven digits is refused.
    for (const char* bad : {"", "R", "R0", "R-3", "X10", "W9999999", "JRR", "s"}) {
        EXPECT_FALSE(MacroAction::FromCode(bad)) << bad;
    }
}

TEST(SolverMacroAction, CommandLinesAdvanceExactlyTheMoveAndLetEveryKeyGo) {
    for (const MacroAction& action : MacroAction::Repertoire()) {
        int advanced = 0;
        int held = 0;
        for (const std::string& line : action.CommandLines()) {
            if (line.find(R"("cmd":"advance")") != std::string::npos) {
                // The 8 is the length of the text searched for, so the number is read from just
                // behind the colon; stoi stops at the first character that is not a digit.
                advanced += std::stoi(line.substr(line.find("frames\":") + 8));
            }
            // A press adds one and a release takes one away, so a move that left a key down would
            // end at 1 and spill into the next move.
            held += line.find(R"("down":true)") != std::string::npos ? 1 : 0;
            held -= line.find(R"("down":false)") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(advanced, action.frames) << action.Code();
        EXPECT_EQ(held, 0) << action.Code();
    }
}

TEST(SolverMacroAction, PathsTravelAsTextAndJunkIsRefused) {
    ActionPath path = *DecodePath("R45 JR S W45 L15");
    EXPECT_EQ(path.size(), 5u);
    EXPECT_EQ(EncodePath(path), "R45 JR S W45 L15");
    EXPECT_EQ(PathFrames(path), 45 + 40 + 40 + 45 + 15);
    // One bad word refuses the whole path, while empty text is a valid path without moves.
    EXPECT_FALSE(DecodePath("R45 fly"));
    EXPECT_TRUE(DecodePath("")->empty());
}

TEST(SolverMessages, JobsAndResultsSurviveTheirLines) {
    SolveJob job{*DecodePath("R45 J"), *DecodePath("S W45")};
    std::optional<SolveJob> back = SolveJob::FromLine(job.ToLine());
    ASSERT_TRUE(back);
    EXPECT_EQ(EncodePath(back->prefix), "R45 J");
    EXPECT_EQ(EncodePath(back->extension), "S W45");
    EXPECT_FALSE(SolveJob::FromLine("R45 no separator"));

    SolveResult result;
    // This key has its top bit set and needs all 64 bits, so a detour through a signed or
    // floating-point number would show.
    result.steps.push_back({0xfedcba9876543210ull, false, false, 1, 3.5f, 120});
    result.steps.push_back({42, true, false, 8, 0.0f, 300, -1, true});
    SolveResult read = SolveResult::FromLine(result.ToLine());
    ASSERT_TRUE(read.problem.empty()) << read.problem;
    ASSERT_EQ(read.steps.size(), 2u);
    EXPECT_EQ(read.steps[0].key, 0xfedcba9876543210ull);
    EXPECT_EQ(read.steps[0].progress, 1);
    EXPECT_FLOAT_EQ(read.steps[0].distance, 3.5f);
    EXPECT_TRUE(read.steps[1].won);
    EXPECT_EQ(read.steps[1].frames, 300);
    EXPECT_EQ(read.steps[1].towards, -1);
    EXPECT_TRUE(read.steps[1].selectedDone);
    EXPECT_FALSE(read.steps[0].selectedDone);

    SolveResult failed;
    failed.problem = "no such level";
    EXPECT_EQ(SolveResult::FromLine(failed.ToLine()).problem, "no such level");
    // An unreadable line comes back as a result with its problem filled in, so problem has to be
    // looked at before steps.
    EXPECT_FALSE(SolveResult::FromLine("|not an observation").problem.empty());
}

// Starts a new game on each call, so two calls share no simulation object. Returns what is seen
// after the last move, or the starting state for an empty path; value() throws on codes that do
// not decode.
Observation PlayPathInProcess(const char* codes) {
    SolveSimulation game("Block", 2);
    std::string problem;
    EXPECT_TRUE(game.Start(problem)) << problem;
    Observation seen = game.Observe();
    const ActionPath path = DecodePath(codes).value();
    for (const MacroAction& action : path) {
        seen = game.Play(action);
    }
    return seen;
}

TEST(SolverSimulation, TheSamePathEndsInTheSameStateAndMovingChangesIt) {
    Observation first = PlayPathInProcess("R45 JR");
    Observation again = PlayPathInProcess("R45 JR");
    Observation other = PlayPathInProcess("R45 JR R45");
    EXPECT_EQ(first.key, again.key);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_FLOAT_EQ(first.distance, again.distance);
    EXPECT_NE(first.key, other.key);
    EXPECT_FALSE(first.lost);
    EXPECT_FALSE(first.won);
}

}  // namespace
}  // namespace tovarra::solver
