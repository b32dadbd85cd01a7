#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/WallClock.h"

namespace tovarra {

// The scene a start without --scene opens: the intro, which plays once per installation and
// then hands over to the loader and the main scene.
inline constexpr const char* kFirstSceneName = "Intro";

// How one process run is driven.
enum class RunMode {
    Windowed,           // the game in a window, in real time
    Automation,         // headless, commands on stdin, answers on stdout
    Replay,             // headless, commands from a file
    Frames,             // headless, a fixed number of frames and out
    ValidateLevels,     // no world at all: checks every level map, reports on stdout and exits
    WriteTiledProject,  // no world at all: writes the map editor's class declarations and exits
};

struct LaunchOptions {
    RunMode mode = RunMode::Windowed;
    std::string scene = kFirstSceneName;
    std::filesystem::path profile;
    uint64_t seed = 1;
    std::optional<eng::LocalDateTime> clock;
    std::optional<std::filesystem::path> remoteConfig;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> replay;
    std::optional<std::filesystem::path> tiledProject;
    int frames = 0;

    bool headless() const { return mode != RunMode::Windowed; }
};

// Process exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadOptions = 2;

// What parsing decided when the run should not go on: help was shown or the options are wrong.
struct LaunchExit {
    int code = kExitOk;
    std::string message;  // for stdout when code is kExitOk (help), else for stderr
};

using LaunchParse = std::variant<LaunchOptions, LaunchExit>;

// Reads the command line. Never throws and never prints; the caller prints the message.
LaunchParse ParseLaunchOptions(int argc, const char* const* argv);

}  // namespace tovarra
