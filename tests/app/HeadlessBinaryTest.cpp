/*
 * Starts the built game binary as a separate process and judges it from outside: exit code, lines
 * on stdout, text on stderr and files left behind. RunBinary writes the input to a file, runs a
 * shell command and collects a RunResult, which the tests take apart as JSON or search for
 * messages. Every test works in a scratch folder of its own, and runs that share a folder can
 * share a profile. The level tests copy the assets there and change the first map before the
 * binary reads it. Exit code 0 means success, 1 a run that failed and 2 bad options.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;
using eng::Json;

using TempDir = test_support::ScratchFolder;

// The result of one process. An exit code of -1 means that the command could not be started or did
// not end by a normal exit.
struct RunResult {
    int exitCode = -1;
    std::vector<std::string> stdoutLines;
    std::string stderrText;
};

// Makes one shell word out of any text. Inside single quotes only the single quote is special: it
// closes the quoting, is added escaped and opens the quoting again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file that cannot be opened gives an empty string, not an error, so callers notice it only
// through their own checks.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game binary with `args`, feeding `input` on stdin.
RunResult RunBinary(const TempDir& dir, const std::string& args, const std::string& input,
                    const std::string& environment = "") {
    // Only stdout goes through the pipe. With input and stderr in files, the game cannot block on
    // a second full pipe while this side is still reading the first.
    fs::path inputFile = dir.Path() / "stdin.txt";
    fs::path errorFile = dir.Path() / "stderr.txt";
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the command starts.
    std::ofstream(inputFile) << input;
    // The environment and the arguments go into the command unquoted, so that they can hold
    // several words. Callers quote their own paths.
    std::string command = environment + " " + Quote(TOVARRA_BINARY) + " " + args + " < " +
                          Quote(inputFile.string()) + " 2> " + Quote(errorFile.string());
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::string out;
    char buffer[4096];
    // A chunk may end in the middle of a line, so all output is gathered first and split into
    // lines afterwards.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; an end by a signal becomes -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        result.stdoutLines.push_back(line);
    }
    // Read after pclose has waited for the process, when everything it wrote to stderr is in the
    // file.
    result.stderrText = ReadAll(errorFile);
    return result;
}

// The options most driver tests share. The profile path depends only on the folder, so a second
// run with the same `dir` continues with the profile of the first.
std::string Automation(const TempDir& dir) {
    return "--headless --automation --scene demo --profile " +
           Quote((dir.Path() / "profile.db").string());
}

TEST(HeadlessBinary, AnswersEveryCommandWithOneJsonLineAndNothingElse) {
    TempDir dir;
    const std::vector<std::string> commands = {
        R"({"cmd":"advance","seconds":2})",
        R"({"cmd":"state"})",
        R"({"cmd":"pref_set","key":"Coin","int":3})",
        "not json",
        R"({"cmd":"log"})",
        R"({"cmd":"quit"})",
    };
    std::string input;
    for (const std::string& line : commands) {
        // The driver reads one command per line, so each needs its own line end.
        input += line + "\n";
    }
    RunResult run = RunBinary(dir, Automation(dir), input);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // Equal counts rule out stray output: a log line on stdout would make one line too many.
    ASSERT_EQ(run.stdoutLines.size(), commands.size()) << run.stderrText;
    for (const std::string& line : run.stdoutLines) {
        // With exceptions switched off a bad line gives a discarded value, which is no object, so
        // the assertion can print the line.
        Json answer = Json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << line;
        EXPECT_TRUE(answer.contains("ok")) << line;
    }
    EXPECT_EQ(Json::parse(run.stdoutLines[3])["ok"], false);
    Json state = Json::parse(run.stdoutLines[1]);
    EXPECT_EQ(state["scene"], "demo");
    // Two seconds at 60 frames a second are 120 frames; the other commands add none before the
    // state is read.
    EXPECT_EQ(state["frame"], 120);
    EXPECT_TRUE(fs::exists(dir.Path() / "profile.db")) << "the profile goes where --profile says";
}

// The two runs are separate processes that have only the profile file in common, so the value must
// have been saved there before the first one ended.
TEST(HeadlessBinary, TheProfileSurvivesIntoTheNextRun) {
    TempDir dir;
    RunResult first = RunBinary(dir, Automation(dir),
                                R"({"cmd":"pref_set","key":"Level","int":12})"
                                "\n");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    RunResult second = RunBinary(dir, Automation(dir),
                                 R"({"cmd":"pref_get","key":"Level"})"
                                 "\n");
    ASSERT_EQ(second.stdoutLines.size(), 1u) << second.stderrText;
    EXPECT_EQ(Json::parse(second.stdoutLines[0])["value"], 12);
}

TEST(HeadlessBinary, ClockAndSeedOptionsReachTheRun) {
    TempDir dir;
    RunResult run = RunBinary(dir, Automation(dir) + " --clock 2030-06-15T08:00:00 --seed 5",
                              R"({"cmd":"advance","frames":150})"
                              "\n"
                              R"({"cmd":"clock"})"
                              "\n");
    ASSERT_EQ(run.stdoutLines.size(), 2u) << run.stderrText;
    // 150 frames are 2.5 seconds; the answer shows whole seconds, with the half cut off and not
    // rounded up.
    EXPECT_EQ(Json::parse(run.stdoutLines[1])["clock"], "2030-06-15T08:00:02");
}

TEST(HeadlessBinary, DemoBoxesComeToRestOnTheGround) {
    TempDir dir;
    RunResult run = RunBinary(dir, Automation(dir),
                              R"({"cmd":"advance","seconds":2})"
                              "\n"
                              R"({"cmd":"state"})"
                              "\n");
    ASSERT_EQ(run.stdoutLines.size(), 2u) << run.stderrText;
    Json state = Json::parse(run.stdoutLines[1]);
    int boxes = 0;
    for (const Json& root : state["objects"]) {
        for (const Json& child : root.value("children", Json::array())) {
            // Objects without a velocity are passed over. The count after the loops makes sure
            // that the five boxes were really found and checked.
            if (child.contains("velocity")) {
                ++boxes;
                EXPECT_NEAR(child["position"][1].get<double>(), 0.5, 0.03) << child.dump();
                EXPECT_LT(std::abs(child["velocity"][1].get<double>()), 0.05) << child.dump();
            }
        }
    }
    EXPECT_EQ(boxes, 5);
}

TEST(HeadlessBinary, AReplayAnswersEveryCommandAndFailsWhenItDoesNotWin) {
    TempDir dir;
    // The replay holds one command the driver refuses, "jump", between two it accepts. The refusal
    // must not stop the replay, nor use up a frame.
    fs::path replay = dir.Path() / "lost.replay";
    std::ofstream(replay) << R"({"cmd":"advance","frames":10})"
                             "\n"
                             R"({"cmd":"jump"})"
                             "\n"
                             R"({"cmd":"state"})"
                             "\n";
    RunResult run = RunBinary(dir,
                              "--headless --scene demo --replay " + Quote(replay.string()) +
                                  " --profile " + Quote((dir.Path() / "p.db").string()),
                              "");
    // Nothing in these commands wins a level, and a replay that ends without a win exits with 1.
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    ASSERT_EQ(run.stdoutLines.size(), 3u) << run.stderrText;
    EXPECT_EQ(Json::parse(run.stdoutLines[1])["ok"], false);
    EXPECT_EQ(Json::parse(run.stdoutLines[2])["frame"], 10);
}

TEST(HeadlessBinary, ScreenshotWritesAPng) {
    TempDir dir;
    fs::path shot = dir.Path() / "frame.png";
    RunResult run =
        RunBinary(dir, Automation(dir),
                  R"({"cmd":"advance","frames":2})"
                  "\n" +
                      Json{{"cmd", "screenshot"}, {"path", shot.string()}}.dump() + "\n");
    ASSERT_EQ(run.stdoutLines.size(), 2u) << run.stderrText;
    Json answer = Json::parse(run.stdoutLines[1]);
    ASSERT_EQ(answer["ok"], true) << run.stdoutLines[1] << run.stderrText;
    EXPECT_GT(answer["width"].get<int>(), 0);
    std::string bytes = ReadAll(shot);
    ASSERT_GE(bytes.size(), 8u);
    // A PNG file begins with the byte 0x89 followed by the letters PNG, so the check starts at
    // offset 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST(HeadlessBinary, AScreenshotThatCannotBeWrittenIsAFailure) {
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. The second path
    // fails in another way: its folder does not exist.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    }
    TempDir dir;
    RunResult run = RunBinary(dir, Automation(dir),
                              R"({"cmd":"screenshot","path":"/dev/full"})"
                              "\n"
                              R"({"cmd":"screenshot","path":")" +
                                  (dir.Path() / "missing" / "frame.png").string() + "\"}\n");
    ASSERT_EQ(run.stdoutLines.size(), 2u) << run.stderrText;
    for (const std::string& line : run.stdoutLines) {
        EXPECT_EQ(Json::parse(line)["ok"], false) << line;
    }
}

TEST(HeadlessBinary, FramesRunsAndExits) {
    TempDir dir;
    RunResult run = RunBinary(
        dir, "--headless --frames 30 --profile " + Quote((dir.Path() / "p.db").string()), "");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // Without --automation there are no commands to answer, so stdout has to stay empty.
    EXPECT_TRUE(run.stdoutLines.empty());
}

TEST(HeadlessBinary, BadOptionsExitWithTwo) {
    TempDir dir;
    RunResult run = RunBinary(dir, "--seed banana", "");
    // Code 2 is for options that cannot be understood, as opposed to 1 for a run that began and
    // failed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("seed"), std::string::npos) << run.stderrText;
}

TEST(HeadlessBinary, AnUnknownSceneIsAClearFailure) {
    TempDir dir;
    RunResult run = RunBinary(
        dir,
        "--headless --frames 1 --scene nowhere --profile " + Quote((dir.Path() / "p.db").string()),
        "");
    EXPECT_EQ(run.exitCode, 1);
    // The name is searched for with its quotes, so the message has to show the scene that was
    // asked for.
    EXPECT_NE(run.stderrText.find("'nowhere'"), std::string::npos) << run.stderrText;
}

// Ends every line, the last one included, with a line break. It builds input for the driver and
// also joins collected output again for searching.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Warnings and errors as the log writes them to stderr.
std::vector<std::string> ProblemLines(const std::string& log) {
    // Only the start of a line counts, so a message that merely contains the word "error" is not
    // taken for a problem. The order of the log is kept.
    std::vector<std::string> problems;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("error:") || line.starts_with("warning:")) {
            problems.push_back(line);
        }
    }
    return problems;
}

TEST(HeadlessBinary, AReadOnlyProfileIsShownAndPlayedWithOneWarning) {
    TempDir dir;
    fs::path profile = dir.Path() / "p.db";
    std::string options = "--headless --automation --profile " + Quote(profile.string());
    // The first run creates the profile and stores progress while the file can still be written,
    // so the second one has something to read.
    RunResult first = RunBinary(dir, options,
                                R"({"cmd":"pref_set","key":"TotalUnlockedLevel_Block","int":4})"
                                "\n");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    // Takes away write permission and leaves the file readable, so the next run can load the
    // profile but not save to it.
    fs::permissions(profile, fs::perms::owner_read | fs::perms::group_read);

    RunResult run = RunBinary(dir, options,
                              R"({"cmd":"pref_get","key":"TotalUnlockedLevel_Block"})"
                              "\n"
                              R"({"cmd":"advance","frames":700})"
                              "\n"
                              R"({"cmd":"play","mode":"Block","level":2})"
                              "\n"
                              R"({"cmd":"advance","seconds":2})"
                              "\n"
                              R"({"cmd":"pref_set","key":"Coin","int":5})"
                              "\n");
    // Given back before the first check, because a failing assertion would leave the test at once
    // and the file would stay read-only.
    fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.stdoutLines.size(), 5u) << run.stderrText;
    // Answers come in the order of the commands: 0 is the pref_get, 2 the play and 4 the pref_set.
    EXPECT_EQ(Json::parse(run.stdoutLines[0])["value"], 4) << "progress is read";
    EXPECT_EQ(Json::parse(run.stdoutLines[2])["ok"], true) << run.stdoutLines[2];
    Json refused = Json::parse(run.stdoutLines[4]);
    // An explicit write is refused in its answer, while playing the level above was still allowed.
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused.value("error", "").find("read-only"), std::string::npos);
    std::vector<std::string> problems = ProblemLines(run.stderrText);
    // One warning for the whole run: neither the frames, nor the level, nor the refused write may
    // add another.
    ASSERT_EQ(problems.size(), 1u) << run.stderrText;
    EXPECT_NE(problems[0].find("read-only"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(profile.string()), std::string::npos) << problems[0];
}

TEST(HeadlessBinary, ASeedOutOfRangeOrAClockThatIsNoDateExitWithTwoAndTheReason) {
    struct Case {
        const char* option;
        const char* reason;
    };
    // The first number is 2 to the power of 64, one more than an unsigned 64-bit integer can hold.
    // A minus sign is reported as out of range too. 2026 is no leap year, so its 29 February has
    // the right form but is no date, while the last value lacks the time of day.
    const Case cases[] = {
        {"--seed 18446744073709551616", "--seed: '18446744073709551616' is out of range"},
        {"--seed -5", "--seed: '-5' is out of range"},
        {"--clock 2026-02-29T12:00:00", "--clock: '2026-02-29T12:00:00' is no real date"},
        {"--clock 2026-03-01", "--clock: '2026-03-01' is not a local time of the form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TempDir dir;
        RunResult run = RunBinary(dir,
                                  std::string("--headless --frames 1 ") + c.option + " --profile " +
                                      Quote((dir.Path() / "p.db").string()),
                                  "");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
        // The options must be checked before the profile is opened, or a file would be there
        // already.
        EXPECT_FALSE(fs::exists(dir.Path() / "p.db")) << "nothing ran";
    }
}

TEST(HeadlessBinary, ABadRemoteConfigIsNamedAndTheGamePlaysWithItsDefaults) {
    // One remote config file and what should follow from it. A null reason means that the run must
    // log no problem at all.
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        const char* reason;
        int levelShowRate;
    };
    // The three bad files all leave the built-in rate of 10 in place; only the good one changes it
    // to 3.
    const Case cases[] = {
        {"missing", nullptr, "there is no such file", 10},
        {"not JSON", "{level_show_rate: 3", "not valid JSON", 10},
        {"wrong shape", R"(["level_show_rate", 3])", "expected a JSON object", 10},
        {"good", R"({"level_show_rate": 3})", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::path remote = dir.Path() / "remote.json";
        // When the text is null no file is made, but its path is still passed on, so the game is
        // told to read something that is not there.
        if (c.text != nullptr) {
            std::ofstream(remote) << c.text;
        }
        RunResult run =
            RunBinary(dir,
                      "--headless --automation --remote-config " + Quote(remote.string()) +
                          " --profile " + Quote((dir.Path() / "p.db").string()),
                      // The fetch and the activation take their round trips first.
                      R"({"cmd":"advance","frames":120})"
                      "\n"
                      R"({"cmd":"pref_get","key":"level_show_rate"})"
                      "\n");
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        ASSERT_EQ(run.stdoutLines.size(), 2u) << run.stderrText;
        Json rate = Json::parse(run.stdoutLines[1]);
        // An answer without a value counts as 10, the default. A file that was wrongly accepted
        // would still show up as a different number.
        EXPECT_EQ(rate.value("value", 10), c.levelShowRate) << run.stdoutLines[1];
        if (c.reason != nullptr) {
            std::vector<std::string> problems = ProblemLines(run.stderrText);
            ASSERT_EQ(problems.size(), 1u) << run.stderrText;
            // The line must begin with the path of the file, so the player can see which file to
            // look at; the reason follows after it.
            EXPECT_TRUE(problems[0].starts_with("error: remote config " + remote.string()))
                << problems[0];
            EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
        } else {
            EXPECT_EQ(ProblemLines(run.stderrText), std::vector<std::string>{}) << run.stderrText;
        }
    }
}

TEST(HeadlessBinary, AnalyticsEventsAreKeptBesideTheProfileAsTheyAreLogged) {
    TempDir dir;
    // Quits before any event could have been sent: none may be lost for that.
    RunResult run = RunBinary(
        dir, "--headless --automation --profile " + Quote((dir.Path() / "player.db").string()),
        R"({"cmd":"play","mode":"Block","level":2})"
        "\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // The file takes its name from the profile: player.db leads to player.events.jsonl in the same
    // folder.
    std::ifstream kept(dir.Path() / "player.events.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(kept, line);) {
        // The file holds one JSON object per line. Each line is parsed on its own, and one without
        // an event name is kept as an empty string.
        names.push_back(Json::parse(line).value("event", ""));
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "LEVEL_0_002"), names.end())
        << Json(names).dump();
}

TEST(HeadlessBinary, AFreshProfilePlaysTheIntroOnceAndEndsInTheFirstBlockLevel) {
    TempDir dir;
    std::string profile = " --profile " + Quote((dir.Path() / "fresh.db").string());
    // The frames add up to 1 + 599 = 600, ten seconds. The state after the first frame has to be
    // the intro, the one at the end the first level.
    RunResult first = RunBinary(dir, "--headless --automation" + profile,
                                Lines({R"({"cmd":"advance","frames":1})", R"({"cmd":"state"})",
                                       R"({"cmd":"advance","frames":599})", R"({"cmd":"state"})"}));
    ASSERT_EQ(first.stdoutLines.size(), 4u) << first.stderrText;
    EXPECT_EQ(Json::parse(first.stdoutLines[1])["scene"], "Intro");
    Json state = Json::parse(first.stdoutLines[3]);
    EXPECT_EQ(state["scene"], "MainGame");
    EXPECT_EQ(state["mode"], "Block");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(ProblemLines(first.stderrText), std::vector<std::string>{}) << first.stderrText;

    // The same profile path is used again, so the second process can know from it that the intro
    // has been shown.
    RunResult second = RunBinary(dir, "--headless --automation" + profile,
                                 Lines({R"({"cmd":"advance","frames":1})", R"({"cmd":"state"})"}));
    ASSERT_EQ(second.stdoutLines.size(), 2u) << second.stderrText;
    EXPECT_NE(Json::parse(second.stdoutLines[1])["scene"], "Intro") << "the intro plays once";
}

TEST(HeadlessBinary, TheIntrosSkipButtonIsTappedThroughTheDriverAndLeadsOnToTheGame) {
    TempDir dir;
    // The tap comes after 2 seconds, with the button listed just before. 0.6 seconds later the
    // Loader scene must be up, and another 1.5 seconds must lead into the game. Changing the
    // length of a transition can mean changing these times.
    RunResult run = RunBinary(
        dir, "--headless --automation --profile " + Quote((dir.Path() / "fresh.db").string()),
        Lines({R"({"cmd":"advance","seconds":2})", R"({"cmd":"ui"})",
               R"({"cmd":"tap","path":"Intro/Canvas/Skip"})", R"({"cmd":"advance","seconds":0.6})",
               R"({"cmd":"state"})", R"({"cmd":"advance","seconds":1.5})", R"({"cmd":"state"})"}));
    ASSERT_EQ(run.stdoutLines.size(), 7u) << run.stderrText;
    Json ui = Json::parse(run.stdoutLines[1]);
    // There must be just this one button: a second one in the intro would make the index below
    // uncertain.
    ASSERT_EQ(ui["buttons"].size(), 1u) << run.stdoutLines[1];
    EXPECT_EQ(ui["buttons"][0]["path"], "Intro/Canvas/Skip");
    EXPECT_EQ(ui["buttons"][0]["text"], "Skip");
    EXPECT_EQ(Json::parse(run.stdoutLines[2])["ok"], true) << run.stdoutLines[2];
    EXPECT_EQ(Json::parse(run.stdoutLines[4])["scene"], "Loader");
    Json state = Json::parse(run.stdoutLines[6]);
    EXPECT_EQ(state["scene"], "MainGame");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(ProblemLines(run.stderrText), std::vector<std::string>{}) << run.stderrText;
}

TEST(HeadlessBinary, SixHundredFramesOnAFreshProfileLogNoProblem) {
    TempDir dir;
    RunResult run = RunBinary(
        dir, "--headless --frames 600 --profile " + Quote((dir.Path() / "fresh.db").string()), "");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // The log goes to stderr; this line proves that the run got as far as setting up the first
    // level, so the lack of problems is not just the result of an early stop.
    EXPECT_NE(run.stderrText.find("SETUP Level 1"), std::string::npos) << run.stderrText;
    EXPECT_EQ(ProblemLines(run.stderrText), std::vector<std::string>{}) << run.stderrText;
}

TEST(HeadlessBinary, TheGalleryScreenshotIsAPictureOfTheWholeGameArea) {
    TempDir dir;
    fs::path shot = dir.Path() / "gallery.png";
    RunResult run = RunBinary(
        dir,
        "--headless --automation --scene gallery --profile " +
            Quote((dir.Path() / "p.db").string()),
        Lines({R"({"cmd":"advance","seconds":1})",
               Json{{"cmd", "screenshot"}, {"path", shot.string()}}.dump(), R"({"cmd":"quit"})"}));
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.stdoutLines.size(), 3u) << run.stderrText;
    Json answer = Json::parse(run.stdoutLines[1]);
    ASSERT_EQ(answer["ok"], true) << run.stdoutLines[1];
    // An even picture compresses to very little in PNG, so the size tells a busy scene from an
    // empty one.
    EXPECT_GT(fs::file_size(shot), 50000u) << "a busy picture, not an empty frame";
    EXPECT_EQ(ProblemLines(run.stderrText), std::vector<std::string>{}) << run.stderrText;
}

// An assets folder with the shipped first map only, changed by `edit`, beside copies of
// everything the map needs.
fs::path AssetsWithFirstMap(const TempDir& dir, const std::function<void(Json&)>& edit) {
    // The whole assets folder is copied, so that edits never touch the real one. The levels are
    // then removed and one map is written back, which is why the reports speak of one checked map.
    // The folder lives in `dir` and goes with it.
    fs::path assets = dir.Path() / "assets";
    fs::copy(TOVARRA_DEFAULT_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::remove_all(assets / "levels");
    fs::create_directories(assets / "levels" / "Block");
    Json map = Json::parse(
        ReadAll(fs::path(TOVARRA_DEFAULT_ASSETS_DIR) / "levels" / "Block" / "Level 1.tmj"));
    // The edit gets the whole document by reference and may change one field or replace
    // everything; whatever it leaves is what the game reads.
    edit(map);
    std::ofstream(assets / "levels" / "Block" / "Level 1.tmj") << map.dump(2);
    return assets;
}

// Calls `visit` on every map object, in every layer and group.
void ForEachMapObject(Json& layers, const std::function<void(Json&)>& visit) {
    // Groups can hold groups, so the function calls itself for the layers inside. The visitor gets
    // the object itself, not a copy, and can change it in place.
    for (Json& layer : layers) {
        if (layer.contains("layers")) {
            ForEachMapObject(layer["layers"], visit);
        }
        if (layer.contains("objects")) {
            for (Json& object : layer["objects"]) {
                visit(object);
            }
        }
    }
}

// Returns a reference into `map`, so an edit through it changes the map that is then written out.
// If several objects share the name, the last one visited is returned.
Json& ObjectNamed(Json& map, std::string_view name) {
    Json* found = nullptr;
    ForEachMapObject(map["layers"], [&](Json& object) {
        if (object.value("name", "") == name) {
            found = &object;
        }
    });
    if (found == nullptr) {
        // An edit that found nothing would leave the map intact and the case would test something
        // else, so a missing object stops the test.
        throw std::runtime_error("the first map has no object " + std::string(name));
    }
    return *found;
}

// An edit to the first map, with the exit code and the pieces of text the report must then
// contain. The pieces are searched for one by one, so their order does not matter.
struct ValidationCase {
    const char* name;
    std::function<void(Json&)> edit;
    int exitCode;
    std::vector<std::string> fragments;
};

// Google Test finds this function by the argument's type and uses it in its messages; without it,
// it would print the raw bytes of the struct.
void PrintTo(const ValidationCase& c, std::ostream* out) {
    *out << c.name;
}

class ValidateLevels : public ::testing::TestWithParam<ValidationCase> {};

TEST(ValidateLevelsProject, ABrokenProjectFileIsTheFirstErrorAndNoMapIsBlamedForIt) {
    TempDir dir;
    fs::path assets = AssetsWithFirstMap(dir, [](Json&) {});
    const std::string whole = ReadAll(assets / "project.json");
    // Half of a JSON object lacks its closing brace, so the file cannot be parsed. The text was
    // read in full before this stream empties the file.
    std::ofstream(assets / "project.json", std::ios::trunc) << whole.substr(0, whole.size() / 2);
    RunResult run = RunBinary(dir, "--validate-levels --assets " + Quote(assets.string()), "");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_GE(run.stdoutLines.size(), 2u) << run.stderrText;
    // The project file must come first in the report, and the map must not be mentioned, though it
    // is on disk and intact.
    EXPECT_EQ(run.stdoutLines[0], "BROKEN project.json");
    EXPECT_EQ(run.stdoutLines[1], "  project.json: not valid JSON");
    EXPECT_EQ(Lines(run.stdoutLines).find("Level 1.tmj"), std::string::npos)
        << Lines(run.stdoutLines);
}

TEST_P(ValidateLevels, ReportsEveryMapOnStdoutAndExitsWithTheVerdict) {
    TempDir dir;
    fs::path assets = AssetsWithFirstMap(dir, GetParam().edit);
    RunResult run = RunBinary(dir, "--validate-levels --assets " + Quote(assets.string()), "");
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << Lines(run.stdoutLines) << run.stderrText;
    std::string report = Lines(run.stdoutLines);
    for (const std::string& fragment : GetParam().fragments) {
        EXPECT_NE(report.find(fragment), std::string::npos) << fragment << " in\n" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ValidateLevels,
    ::testing::Values(
        ValidationCase{"Shipped",
                       [](Json&) {},
                       0,
                       {"ok     levels/Block/Level 1.tmj", "1 level maps checked, 0 broken"}},
        ValidationCase{
            "UnknownPrefab",
            [](Json& map) { ObjectNamed(map, "Key 0")["type"] = "NoSuchPrefab"; },
            1,
            {"BROKEN levels/Block/Level 1.tmj", "Key 0",
             "has class 'NoSuchPrefab', but there is no prefab", "1 level maps checked, 1 broken"}},
        ValidationCase{"FieldOfTheWrongType",
                       [](Json& map) {
                           // A map object keeps its properties as a list of entries with a name, a
                           // type and a value, so the right one has to be searched for. Type and
                           // value are changed together: the entry agrees with itself and only
                           // contradicts the field it is meant for.
                           for (Json& property : ObjectNamed(map, "Key 0")["properties"]) {
                               if (property["name"] == "Key.id") {
                                   property["type"] = "string";
                                   property["value"] = "zero";
                               }
                           }
                       },
                       1,
                       {"BROKEN levels/Block/Level 1.tmj", "field 'id' has the wrong type"}},
        ValidationCase{"NotAMap",
                       [](Json& map) {
                           // The file stays valid JSON but is an array, not an object, so the
                           // check of its shape has to catch it and not the parser.
                           map = Json::array({1, 2});
                       },
                       1,
                       {"BROKEN levels/Block/Level 1.tmj", "is this a Tiled JSON map?"}}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

TEST(HeadlessBinary, PlayingAMapWithoutItsGroupLayerAnswersWhyAndGoesHome) {
    TempDir dir;
    // An empty layer list leaves the rest of the map in order, so the only thing to complain about
    // is the group layer.
    fs::path assets = AssetsWithFirstMap(dir, [](Json& map) { map["layers"] = Json::array(); });
    RunResult run =
        RunBinary(dir,
                  "--headless --automation --scene MainGame --assets " + Quote(assets.string()) +
                      " --profile " + Quote((dir.Path() / "p.db").string()),
                  "{\"cmd\":\"play\",\"mode\":\"Block\",\"level\":1}\n"
                  "{\"cmd\":\"state\"}\n");
    // A map that cannot be played is an answer to the command, not the end of the program: the
    // process goes on to the next command and exits with 0.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.stdoutLines.size(), 2u) << run.stderrText;
    Json play = Json::parse(run.stdoutLines[0]);
    EXPECT_EQ(play["ok"], false);
    std::string error = play.value("error", "");
    EXPECT_NE(error.find("levels/Block/Level 1.tmj"), std::string::npos) << error;
    EXPECT_NE(error.find("has no group layer"), std::string::npos) << error;
    Json state = Json::parse(run.stdoutLines[1]);
    // A refused play may not leave a half-loaded map behind in the state.
    EXPECT_TRUE(state["map"].is_null()) << "no run started";
    EXPECT_NE(run.stderrText.find("levels/Block/Level 1.tmj: map has no group layer"),
              std::string::npos)
        << run.stderrText;
}

// The parameter is a piece of the command line for `env`: either a variable to set or an option
// that removes one.
class HeadlessBinaryNoDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessBinaryNoDisplay, TheWindowedGameSaysSoInsteadOfCrashing) {
    TempDir dir;
    // The time limit turns a game that wrongly found a display into a failure, not a hang.
    RunResult run =
        RunBinary(dir, "--profile " + Quote((dir.Path() / "p.db").string()), "",
                  std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + GetParam() + " timeout 20");
    // When its limit runs out, `timeout` exits with 124, so a hanging game cannot be mistaken for
    // one that reported the failure with 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("no display found"), std::string::npos) << run.stderrText;
    // The message must also point to the option that works without a display.
    EXPECT_NE(run.stderrText.find("--headless"), std::string::npos);
}

// With the X11 driver forced there is no server to reach; with none forced SDL falls back to
// its offscreen driver, which is no display either.
INSTANTIATE_TEST_SUITE_P(Drivers, HeadlessBinaryNoDisplay,
                         ::testing::Values("SDL_VIDEODRIVER=x11", "-u SDL_VIDEODRIVER"));

}  // namespace
}  // namespace tovarra
