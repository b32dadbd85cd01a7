/*
 * Turns the command line into either a LaunchOptions or a LaunchExit with a code and message.
 * Describe binds the options to plain fields and attaches their checks, the parse fills those
 * fields, and Finish picks the run mode and converts the text. Whether a run is headless follows
 * from the mode chosen, not from the flag.
 */
#include "app/LaunchOptions.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/UserDataDir.h"

namespace tovarra {
namespace {

// Keeps a mistyped --frames from running for hours.
constexpr int kMaxFrames = 60 * 60 * 60;

constexpr std::string_view kClockForm = "YYYY-MM-DDTHH:MM:SS";
// Longer input is cut in messages: 41 characters show as the first 40 and three dots.
constexpr std::size_t kLongestQuoted = 40;

std::string Quoted(const std::string& text) {
    return "'" + (text.size() > kLongestQuoted ? text.substr(0, kLongestQuoted) + "..." : text) +
           "'";
}

// Exactly the documented form: the time parser alone would also take a date without a time,
// one-digit fields or trailing text.
bool HasClockForm(const std::string& text) {
    if (text.size() != kClockForm.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A letter in the form stands for a digit, while '-', 'T' and ':' must match themselves.
        // So "2026-01-01 12:00:00" has the right length but fails at index 10, where a space meets
        // 'T'.
        const char expected = kClockForm[i];
        const bool isDigitSlot = expected == 'Y' || expected == 'M' || expected == 'D' ||
                                 expected == 'H' || expected == 'S';
        // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
        if (isDigitSlot ? !std::isdigit(static_cast<unsigned char>(text[i]))
                        : text[i] != expected) {
            return false;
        }
    }
    return true;
}

// CLI11 reads an empty return as accepted and other text as the error message.
// "0000-01-01T00:00:00" has the right form but is refused for its year.
std::string ValidClock(const std::string& text) {
    if (!HasClockForm(text)) {
        return fmt::format("{} is not a local time of the form {}", Quoted(text), kClockForm);
    }
    std::optional<eng::LocalDateTime> time = eng::LocalDateTime::ParseIso(text);
    if (!time || time->year < 1) {
        return fmt::format("{} is no real date and time ({})", Quoted(text), kClockForm);
    }
    return {};
}

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seed);
    // from_chars stops at the first character that is no digit, so "12x" reads 12 and fails on
    // stop; empty text and numbers above the 64-bit range fail on error.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return seed;
}

std::string ValidSeed(const std::string& text) {
    const std::string range = fmt::format("the seed is a whole number from 0 to {}",
                                          std::numeric_limits<uint64_t>::max());
    // A leading minus is let through here so that "-3" is called out of range and not malformed. A
    // lone "-" leaves nothing for all_of to test, which counts as true, so the check below names
    // it separately.
    const bool digitsOnly =
        !text.empty() &&
        std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!digitsOnly || text == "-") {
        return fmt::format("{} is not a whole number; {}", Quoted(text), range);
    }
    if (text[0] == '-' || !ParseSeed(text)) {
        return fmt::format("{} is out of range; {}", Quoted(text), range);
    }
    return {};
}

struct RawOptions {
    bool headless = false;
    bool automation = false;
    bool validateLevels = false;
    std::string clock;
    std::string seed;
    std::string remoteConfig;
    std::string assets;
    std::string replay;
    std::string tiledProject;
    std::string profile;
    // -1 means the option was not given, as 0 is a valid frame count.
    int frames = -1;
};

// The parser keeps references to raw and options, so both must outlive the parse. Only the scene
// is written straight into options; its preset value then appears in the help as the default.
void Describe(CLI::App& app, RawOptions& raw, LaunchOptions& options) {
    app.add_flag("--headless", raw.headless, "Run without a window, with a fixed 1/60 s frame");
    auto* automation = app.add_flag(
        "--automation", raw.automation,
        "Read one JSON command per line on stdin, answer one JSON line each on stdout");
    app.add_option("--scene", options.scene, "Scene to open (assets/scenes/NAME.json)")
        ->capture_default_str();
    app.add_option("--profile", raw.profile, "Profile store file (default: the user data dir)");
    // Read as text: a plain unsigned option would wrap "-3" around to a huge seed.
    app.add_option("--seed", raw.seed, "Seed of the game's random numbers (default 1)")
        ->check(ValidSeed, "N");
    app.add_option("--clock", raw.clock, "Device wall clock at start, YYYY-MM-DDTHH:MM:SS")
        ->check(ValidClock, "TIME");
    // A bad file is the game's to report, after which it plays with its defaults.
    app.add_option("--remote-config", raw.remoteConfig, "Remote configuration JSON file");
    app.add_option("--assets", raw.assets, "Assets folder")->check(CLI::ExistingDirectory);
    auto* replay = app.add_option("--replay", raw.replay,
                                  "Play a file of automation commands headless; exit 0 on a win")
                       ->check(CLI::ExistingFile);
    auto* frames = app.add_option("--frames", raw.frames, "Run N headless frames and exit")
                       ->check(CLI::Range(0, kMaxFrames));
    auto* validate = app.add_flag(
        "--validate-levels", raw.validateLevels,
        "Check every level map under the assets folder, print a report and exit (0: all fine)");
    auto* tiled = app.add_option("--write-tiled-project", raw.tiledProject,
                                 "Write the Tiled project declaring the prefab classes to FILE "
                                 "(and its object types beside it) and exit");
    // excludes works in both directions, so each pair is named once: 4 + 3 + 2 + 1 covers the ten
    // pairs of five options. Finish relies on at most one being given.
    automation->excludes(replay)->excludes(frames)->excludes(validate)->excludes(tiled);
    replay->excludes(frames)->excludes(validate)->excludes(tiled);
    frames->excludes(validate)->excludes(tiled);
    validate->excludes(tiled);
}

std::optional<std::filesystem::path> PathOrNothing(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(text);
}

LaunchParse Finish(const RawOptions& raw, LaunchOptions options) {
    if (raw.validateLevels) {
        options.mode = RunMode::ValidateLevels;
    } else if (!raw.tiledProject.empty()) {
        options.mode = RunMode::WriteTiledProject;
        options.tiledProject = std::filesystem::path(raw.tiledProject);
    } else if (raw.automation) {
        options.mode = RunMode::Automation;
    } else if (!raw.replay.empty()) {
        options.mode = RunMode::Replay;
    } else if (raw.frames >= 0) {
        options.mode = RunMode::Frames;
        options.frames = raw.frames;
    } else if (raw.headless) {
        // Without a mode option the mode would stay Windowed, the opposite of what --headless
        // asks, so the flag alone is refused. Beside a mode option it changes nothing.
        return LaunchExit{kExitBadOptions,
                          "--headless needs one of --automation, --replay FILE or --frames N"};
    }
    if (options.scene.empty()) {
        return LaunchExit{kExitBadOptions, "--scene: the scene name is empty"};
    }
    if (!raw.clock.empty()) {
        options.clock = eng::LocalDateTime::ParseIso(raw.clock);
    }
    if (!raw.seed.empty()) {
        // The dereference relies on ValidSeed, which has already run ParseSeed on this text with
        // success.
        options.seed = *ParseSeed(raw.seed);
    }
    options.profile =
        raw.profile.empty() ? eng::DefaultProfilePath() : std::filesystem::path(raw.profile);
    options.remoteConfig = PathOrNothing(raw.remoteConfig);
    options.assets = PathOrNothing(raw.assets);
    options.replay = PathOrNothing(raw.replay);
    return options;
}

}  // namespace

LaunchParse ParseLaunchOptions(int argc, const char* const* argv) {
    CLI::App app{"Tovarra, a puzzle-platformer with two heroes", "tovarra"};
    RawOptions raw;
    LaunchOptions options;
    Describe(app, raw, options);
    // The help types derive from ParseError, so their handlers must stand first; otherwise asking
    // for help would end with kExitBadOptions.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return LaunchExit{kExitOk, app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return LaunchExit{kExitOk, app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::ParseError& error) {
        return LaunchExit{kExitBadOptions, error.what()};
    }
    return Finish(raw, std::move(options));
}

}  // namespace tovarra
