#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/TapLevelMap.h"
#include "core/common/GameMode.h"
#include "engine/KeyValueStore.h"
#include "engine/WallClock.h"
#include "engine/World.h"

namespace tovarra::test {

// A fresh in-memory profile, a hand-set wall clock, and level templates built in code for every
// level except those listed in `missingTemplates` or given as maps in `tiledMaps`. StartGame loads
// the real main scene.
class CoreFixture : public ::testing::Test {
public:
    static constexpr eng::LocalDateTime kStartClock{2026, 3, 10, 14, 5, 30};

    void SetUp() override;
    void TearDown() override;

    // A small level template: the map root, its content with a "Dynamic" part holding a crate.
    static eng::Json LevelTemplate(const std::string& name);

    // Loads the main scene into a new world and runs frames until start-up has put up its
    // first screen.
    void StartGame();
    void Advance(float seconds);
    void Frames(int count);
    // Starts a level at once, the way a level button does.
    void Play(int level, GameMode mode = GameMode::Block);

    GameController& Run();
    LevelManager& Levels();
    TapLevelMap& Map();
    template <typename T>
    T& Get() {
        T* instance = T::Instance();
        EXPECT_NE(instance, nullptr) << "the main scene has no " << T::kTypeName;
        if (instance == nullptr) {
            throw std::runtime_error("missing singleton");
        }
        return *instance;
    }

    std::unique_ptr<eng::KeyValueStore> store;
    eng::ManualWallClock clock{kStartClock};
    std::unique_ptr<eng::World> world;
    std::map<std::string, int> templateLoads;
    std::set<std::string> missingTemplates;
    // Levels drawn as Tiled maps (by resource path), read the way the game reads the map files.
    std::map<std::string, eng::Json> tiledMaps;
};

}  // namespace tovarra::test
