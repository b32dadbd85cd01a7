#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "engine/WallClock.h"
#include "engine/World.h"

namespace tovarra {

struct ApplicationSettings {
    uint64_t seed = 1;
    // An in-memory store is used when none is given.
    std::unique_ptr<eng::KeyValueStore> store;
    // The world keeps its default manual clock when none is given.
    std::unique_ptr<eng::WallClock> clock;
    std::optional<std::filesystem::path> remoteConfig;
};

// One running game: the world with its clock, and the player's profile store. Frames are run
// either by the real-time loop or, headless, in fixed steps of Time::kHeadlessFrameSeconds so a
// run depends only on seed, clock, profile and input.
class Application {
public:
    // Tells a replay whether the level it played was won; set by the game.
    using WinCheck = std::function<bool()>;

    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    eng::World& world() { return *world_; }
    eng::KeyValueStore& store() { return *store_; }
    // The hand-set clock of a headless run or of --clock; null while the system clock runs.
    eng::ManualWallClock* manualClock();
    const std::optional<std::filesystem::path>& remoteConfigFile() const { return remoteConfig_; }

    bool LoadScene(std::string_view sceneName);
    // Runs fixed frames; stops early once a quit is requested. Returns the frames run.
    int AdvanceFrames(int frames);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const;

    void SetWinCheck(WinCheck check) { winCheck_ = std::move(check); }
    // Nothing until the game has set a check.
    std::optional<bool> LevelWon() const;

private:
    // The store outlives the world, so OnDestroy hooks may still write the profile.
    std::unique_ptr<eng::KeyValueStore> store_;
    std::unique_ptr<eng::World> world_;
    std::optional<std::filesystem::path> remoteConfig_;
    WinCheck winCheck_;
    bool quitRequested_ = false;
};

}  // namespace tovarra
