/*
 * Feeds a scripted list of commands, one JSON object per line, to RunReplay and checks the exit
 * code, the answers written and the frames simulated. The win check set on the application decides
 * the outcome when there is one; without it, the code depends on whether a command was refused. A
 * rig supplies the application and the driver that share one world, so the frame count shows which
 * commands really ran.
 */
#include "app/ReplayRunner.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "AutomationTestRig.h"
#include "app/LaunchOptions.h"

namespace tovarra {
namespace {

using testing::AutomationRig;

struct ReplayCase {
    const char* name;
    bool withFailingCommand;
    std::optional<bool> won;  // nothing: the game set no win check
    int exitCode;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplayOutcome : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayOutcome, DecidesTheExitCode) {
    const ReplayCase& c = GetParam();
    AutomationRig rig;
    if (c.won.has_value()) {
        bool won = *c.won;
        rig.app().SetWinCheck([won] { return won; });
    } else {
        rig.app().SetWinCheck(nullptr);
    }
    // The refused line carries its own newline, so leaving it out does not put a blank line into
    // the script.
    const char* failing = c.withFailingCommand ? "{\"cmd\":\"nope\"}\n" : "";
    std::istringstream commands(fmt::format("{}\n{}{}\n", R"({"cmd":"advance","frames":5})",
                                            failing, R"({"cmd":"state"})"));
    std::ostringstream answers;
    EXPECT_EQ(RunReplay(commands, rig.driver(), rig.app(), answers), c.exitCode);
    std::istringstream written(answers.str());
    int lines = 0;
    for (std::string line; std::getline(written, line);) {
        ++lines;
    }
    // A refused command still gets an answer line, and the state command after it is still
    // answered: three lines with it, two without.
    EXPECT_EQ(lines, c.withFailingCommand ? 3 : 2);
    EXPECT_EQ(rig.app().world().time().frameCount, 5u);
}

// With a win check, its result outweighs refused commands in both directions: a won game exits
// with kExitOk despite a refusal, and a lost one fails even when each command was accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayOutcome,
    ::testing::Values(ReplayCase{"no check, all ok", false, std::nullopt, kExitOk},
                      ReplayCase{"no check, a command refused", true, std::nullopt, kExitFailure},
                      ReplayCase{"won", false, true, kExitOk},
                      ReplayCase{"won despite a refused command", true, true, kExitOk},
                      ReplayCase{"not won", false, false, kExitFailure},
                      ReplayCase{"not won, a command refused", true, false, kExitFailure}));

TEST(ReplayRunner, StopsAtQuit) {
    AutomationRig rig;
    rig.app().SetWinCheck(nullptr);
    std::istringstream commands(R"({"cmd":"quit"})"
                                "\n"
                                R"({"cmd":"advance","frames":5})"
                                "\n");
    std::ostringstream answers;
    EXPECT_EQ(RunReplay(commands, rig.driver(), rig.app(), answers), kExitOk);
    // The advance after quit must not run, so the frame count stays at 0 instead of reaching 5.
    EXPECT_EQ(rig.app().world().time().frameCount, 0u);
}

}  // namespace
}  // namespace tovarra
