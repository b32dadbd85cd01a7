/*
 * These tests pin down how a command line becomes either launch settings or an early exit carrying
 * a code and a message. Parse feeds an argument list to ParseLaunchOptions, whose result is a
 * variant, so a test first settles which alternative it holds and then checks the fields. Accepted
 * command lines come first, then the help exit, and last a table of refused ones that runs through
 * a single parameterized test. The tests share no mutable state and can run in any order.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/UserDataDir.h"

namespace tovarra {
namespace {

// Puts a program name in slot 0, as main would receive it, so callers list only the real options.
// The pointers in argv borrow from the local args and die on return, so the result has to own its
// text.
LaunchParse Parse(std::vector<std::string> args) {
    // Must happen before any c_str() is taken, because inserting moves the strings and can leave
    // earlier pointers dangling.
    args.insert(args.begin(), "tovarra");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    // No null pointer ends this argv, unlike the one main gets, so the count is the only bound on
    // reading it.
    return ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

// Files the parser must find, named absolutely so the tests pass from any working folder.
std::string ThisFile() {
    // The two literals are joined at compile time, so the macro has to expand to a string literal.
    return TOVARRA_DEFAULT_ASSETS_DIR "/project.json";
}

std::string AssetsFolder() {
    return TOVARRA_DEFAULT_ASSETS_DIR;
}

TEST(LaunchOptions, DefaultsOpenTheFirstSceneInAWindowOnTheDefaultProfile) {
    LaunchParse parsed = Parse({});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    const auto& options = std::get<LaunchOptions>(parsed);
    EXPECT_EQ(options.mode, RunMode::Windowed);
    EXPECT_FALSE(options.headless());
    EXPECT_EQ(options.scene, kFirstSceneName);
    EXPECT_EQ(options.profile, eng::DefaultProfilePath());
    // An empty optional keeps "not given" distinct from any value the user could pass.
    EXPECT_FALSE(options.clock.has_value());
    EXPECT_FALSE(options.assets.has_value());
}

TEST(LaunchOptions, EveryOptionIsRead) {
    std::string folder = AssetsFolder();
    LaunchParse parsed = Parse({"--headless", "--automation", "--scene", "MainGame", "--profile",
                                "/tmp/p.db", "--seed", "99", "--clock", "2026-05-04T03:02:01",
                                "--remote-config", ThisFile(), "--assets", folder});
    // The streamed message is evaluated only when the assertion fails. On success the variant
    // holds no LaunchExit, and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed))
        << std::get<LaunchExit>(parsed).message;
    const auto& options = std::get<LaunchOptions>(parsed);
    EXPECT_EQ(options.mode, RunMode::Automation);
    EXPECT_EQ(options.scene, "MainGame");
    EXPECT_EQ(options.profile, "/tmp/p.db");
    EXPECT_EQ(options.seed, 99u);
    ASSERT_TRUE(options.clock.has_value());
    EXPECT_EQ(options.clock->ToIso(), "2026-05-04T03:02:01");
    EXPECT_EQ(options.remoteConfig, ThisFile());
    EXPECT_EQ(options.assets, folder);
}

TEST(LaunchOptions, SeedsSpanTheWholeUnsignedRangeAndAMissingRemoteConfigIsTheGamesToReport) {
    struct Case {
        std::vector<std::string> args;
        uint64_t seed;
    };
    // The empty command line pins the default seed of 1. 18446744073709551615 is 2^64 - 1, the
    // largest uint64_t; the refused table holds the next number up. The last case names a config
    // file that doesn't exist and still parses, whereas a missing --replay file or --assets folder
    // is refused.
    const Case cases[] = {
        {{}, 1u},
        {{"--seed", "0"}, 0u},
        {{"--seed", "18446744073709551615"}, 18446744073709551615u},
        {{"--seed", "7", "--remote-config", "/no/such/config.json"}, 7u},
    };
    for (const Case& c : cases) {
        LaunchParse parsed = Parse(c.args);
        ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed))
            << std::get<LaunchExit>(parsed).message;
        EXPECT_EQ(std::get<LaunchOptions>(parsed).seed, c.seed);
    }
}

TEST(LaunchOptions, ReplayAndFramesAreHeadlessRuns) {
    // std::get throws if parsing was refused, which fails the test without a separate check. The
    // value is copied because the parse result is a temporary. --replay is headless by itself,
    // with no --headless given.
    auto replay = std::get<LaunchOptions>(Parse({"--replay", ThisFile()}));
    EXPECT_EQ(replay.mode, RunMode::Replay);
    EXPECT_TRUE(replay.headless());
    EXPECT_EQ(replay.replay, ThisFile());
    auto frames = std::get<LaunchOptions>(Parse({"--headless", "--frames", "90"}));
    EXPECT_EQ(frames.mode, RunMode::Frames);
    EXPECT_EQ(frames.frames, 90);
}

TEST(LaunchOptions, ValidateLevelsRunsWithoutAWindowAndTakesTheAssetsFolder) {
    std::string folder = AssetsFolder();
    // --validate-levels has to give the same result with and without --headless.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--validate-levels", "--assets", folder},
          std::vector<std::string>{"--headless", "--validate-levels", "--assets", folder}}) {
        LaunchParse parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed))
            << std::get<LaunchExit>(parsed).message;
        const auto& options = std::get<LaunchOptions>(parsed);
        EXPECT_EQ(options.mode, RunMode::ValidateLevels);
        EXPECT_TRUE(options.headless()) << "a check never opens a window";
        EXPECT_EQ(options.assets, folder);
    }
}

TEST(LaunchOptions, WriteTiledProjectTakesItsFileAndRunsWithoutAWindow) {
    // Nothing here creates the file, so parsing must not depend on it existing.
    auto options =
        std::get<LaunchOptions>(Parse({"--write-tiled-project", "/tmp/x.tiled-project"}));
    EXPECT_EQ(options.mode, RunMode::WriteTiledProject);
    EXPECT_EQ(options.tiledProject, std::filesystem::path("/tmp/x.tiled-project"));
    EXPECT_TRUE(options.headless());
}

TEST(LaunchOptions, HelpIsAnOkExitWithTheOptions) {
    // Help comes back as a LaunchExit just like a refusal, so only the code tells the two apart.
    auto exit = std::get<LaunchExit>(Parse({"--help"}));
    EXPECT_EQ(exit.code, kExitOk);
    // This list is kept by hand: a new option is checked in the help text only once it is added
    // here.
    for (const char* option : {"--headless", "--automation", "--scene", "--profile", "--seed",
                               "--clock", "--remote-config", "--assets", "--replay", "--frames",
                               "--validate-levels", "--write-tiled-project"}) {
        EXPECT_NE(exit.message.find(option), std::string::npos) << option;
    }
}

// A command line that must be refused, with a piece of text its message must contain.
struct BadOptions {
    std::vector<std::string> args;
    const char* fragment;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadOptions. Failures then show the command line rather than raw bytes.
void PrintTo(const BadOptions& options, std::ostream* out) {
    for (const std::string& arg : options.args) {
        *out << arg << ' ';
    }
}

class LaunchOptionsBad : public ::testing::TestWithParam<BadOptions> {};

TEST_P(LaunchOptionsBad, AreRefusedWithExitCodeTwoAndAMessage) {
    LaunchParse parsed = Parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<LaunchExit>(parsed));
    const auto& exit = std::get<LaunchExit>(parsed);
    EXPECT_EQ(exit.code, kExitBadOptions);
    EXPECT_NE(exit.message.find(GetParam().fragment), std::string::npos) << exit.message;
}

// Fragments are as narrow as the reason being tested. 2026-02-30 has the right form but is "no
// real date", while 2026-5-4T3:2:1 fails on form. 18446744073709551616 is 2^64, one past the
// largest seed, and -1 must be out of range rather than wrap around. The --replay conflict uses a
// file that exists, so the refusal comes from the clash of modes and not from a missing file.
// Cases are numbered by position, so inserting one in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsBad,
    ::testing::Values(BadOptions{{"--fly"}, "--fly"}, BadOptions{{"--seed", "many"}, "seed"},
                      BadOptions{{"--seed", "-3"}, "seed"}, BadOptions{{"--seed"}, "seed"},
                      BadOptions{{"--clock", "noon"}, "YYYY-MM-DDTHH:MM:SS"},
                      BadOptions{{"--clock", "2026-13-01T00:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
                      BadOptions{{"--clock", "2026-02-30T10:00:00"}, "is no real date"},
                      BadOptions{{"--clock", "2026-05-04T24:00:00"}, "is no real date"},
                      BadOptions{{"--clock", "0000-01-01T00:00:00"}, "is no real date"},
                      BadOptions{{"--clock", "2026-05-04"}, "of the form YYYY-MM-DDTHH:MM:SS"},
                      BadOptions{{"--clock", "2026-5-4T3:2:1"}, "of the form"},
                      BadOptions{{"--clock", "2026-05-04 03:02:01"}, "of the form"},
                      BadOptions{{"--clock", "2026-05-04T03:02:01Z"}, "of the form"},
                      BadOptions{{"--seed", "18446744073709551616"},
                                 "'18446744073709551616' is out of range"},
                      BadOptions{{"--seed", "-1"}, "'-1' is out of range"},
                      BadOptions{{"--seed", "1.5"}, "'1.5' is not a whole number"},
                      BadOptions{{"--seed", "0x10"}, "not a whole number"},
                      BadOptions{{"--frames", "-1"}, "frames"},
                      BadOptions{{"--frames", "lots"}, "frames"},
                      BadOptions{{"--replay", "/no/such/replay.txt"}, "replay"},
                      BadOptions{{"--assets", "/no/such/assets"}, "assets"},
                      BadOptions{{"--automation", "--frames", "3"}, "excludes"},
                      BadOptions{{"--validate-levels", "--automation"}, "excludes"},
                      BadOptions{{"--validate-levels", "--write-tiled-project", "x"}, "excludes"},
                      BadOptions{{"--validate-levels", "--frames", "3"}, "excludes"},
                      BadOptions{{"--validate-levels", "--replay", ThisFile()}, "excludes"},
                      BadOptions{{"--headless"}, "--headless needs"},
                      BadOptions{{"--scene", ""}, "scene"}, BadOptions{{"stray"}, "stray"}));

}  // namespace
}  // namespace tovarra
