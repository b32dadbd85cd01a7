#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include "engine/UserDataDir.h"

namespace tovarra {
namespace {

// Keeps a mistyped --frames from running for hours.
constexpr int kMaxFrames = 60 * 60 * 60;

std::string ValidClock(const std::string& text) {
    return eng::LocalDateTime::ParseIso(text) ? std::string{}
                                              : "expected a local time YYYY-MM-DDTHH:MM:SS";
}

struct RawOptions {
    bool headless = false;
    bool automation = false;
    bool validateLevels = false;
    std::string clock;
    std::string remoteConfig;
    std::string assets;
    std::string replay;
    std::string profile;
    int frames = -1;
};

void Describe(CLI::App& app, RawOptions& raw, LaunchOptions& options) {
    app.add_flag("--headless", raw.headless, "Run without a window, with a fixed 1/60 s frame");
    auto* automation = app.add_flag(
        "--automation", raw.automation,
        "Read one JSON command per line on stdin, answer one JSON line each on stdout");
    app.add_option("--scene", options.scene, "Scene to open (assets/scenes/NAME.json)")
        ->capture_default_str();
    app.add_option("--profile", raw.profile, "Profile store file (default: the user data dir)");
    // The check keeps "-3" from wrapping around to a huge unsigned seed.
    app.add_option("--seed", options.seed, "Seed of the game's random numbers")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--clock", raw.clock, "Device wall clock at start, YYYY-MM-DDTHH:MM:SS")
        ->check(ValidClock, "TIME");
    app.add_option("--remote-config", raw.remoteConfig, "Remote configuration JSON file")
        ->check(CLI::ExistingFile);
    app.add_option("--assets", raw.assets, "Assets folder")->check(CLI::ExistingDirectory);
    auto* replay = app.add_option("--replay", raw.replay,
                                  "Play a file of automation commands headless; exit 0 on a win")
                       ->check(CLI::ExistingFile);
    auto* frames = app.add_option("--frames", raw.frames, "Run N headless frames and exit")
                       ->check(CLI::Range(0, kMaxFrames));
    auto* validate = app.add_flag(
        "--validate-levels", raw.validateLevels,
        "Check every level map under the assets folder, print a report and exit (0: all fine)");
    automation->excludes(replay)->excludes(frames)->excludes(validate);
    replay->excludes(frames)->excludes(validate);
    frames->excludes(validate);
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
    } else if (raw.automation) {
        options.mode = RunMode::Automation;
    } else if (!raw.replay.empty()) {
        options.mode = RunMode::Replay;
    } else if (raw.frames >= 0) {
        options.mode = RunMode::Frames;
        options.frames = raw.frames;
    } else if (raw.headless) {
        return LaunchExit{kExitBadOptions,
                          "--headless needs one of --automation, --replay FILE or --frames N"};
    }
    if (options.scene.empty()) {
        return LaunchExit{kExitBadOptions, "--scene: the scene name is empty"};
    }
    if (!raw.clock.empty()) {
        options.clock = eng::LocalDateTime::ParseIso(raw.clock);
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
