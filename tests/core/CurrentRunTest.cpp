/*
 * Checks the static functions through which other code reaches the current run, first with no
 * controllers and then with live ones. Answers follow the objects that exist at the moment of the
 * call, so they return to their defaults as soon as the world is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/LevelMap.h"
#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/World.h"

namespace tovarra {
namespace {

TEST(CurrentRun, WithoutALiveRunQuestionsGetARunThatHasNotBegun) {
    EXPECT_EQ(CurrentRun::Level(), CurrentRun::kLevelBeforeAnyRun);
    // The argument is the answer to give when there is no run, so 0 comes back here and Dig comes
    // back from Mode below.
    EXPECT_EQ(CurrentRun::Level(0), 0);
    EXPECT_FALSE(CurrentRun::IsLevelDone());
    EXPECT_FALSE(CurrentRun::FinishMap());
    EXPECT_EQ(CurrentRun::MapContent(), nullptr);
    EXPECT_FALSE(CurrentRun::IsLive());
    EXPECT_EQ(CurrentRun::Mode(GameMode::Dig), GameMode::Dig);
    EXPECT_FALSE(CurrentRun::NextLevel());
    EXPECT_FALSE(CurrentRun::Retry());
    EXPECT_FALSE(CurrentRun::Close());
    CurrentRun::LoseMap();
    CurrentRun::SetRescue(4);  // goes nowhere, and must not crash
}

TEST(CurrentRun, ReachesTheLiveControllersAndForgetsThemWhenTheyGo) {
    std::unique_ptr<eng::KeyValueStore> store = eng::KeyValueStore::OpenInMemory();
    PrefInfo::SetStore(store.get());
    {
        // The inner scope destroys the world, and the controllers with it, while the store is
        // still alive. The checks after the scope then see no run.
        eng::World world;
        eng::GameObject& root = world.CreateObject("Run");
        LevelManager* levels = world.CreateObject("Levels", &root).AddComponent<LevelManager>();
        GameController* run = root.AddComponent<GameController>();
        LevelMap* map = world.CreateObject("Level 7").AddComponent<LevelMap>();
        eng::GameObject& content = world.CreateObject("Content", &map->gameObject());
        map->content = &content;
        run->currentLevel = 7;
        run->isLevelDone = true;
        run->currentMode = GameMode::Tower;
        // The map and its content are linked by hand here, as no level is loaded in this test.
        levels->selectedLevelMap = map;
        EXPECT_EQ(CurrentRun::Level(0), 7);
        EXPECT_TRUE(CurrentRun::IsLive());
        EXPECT_EQ(CurrentRun::Mode(), GameMode::Tower);
        EXPECT_EQ(CurrentRun::MapContent(), &content);
        EXPECT_TRUE(CurrentRun::IsLevelDone());
        CurrentRun::SetRescue(4);
        EXPECT_EQ(run->rescueID, 4);
        CurrentRun::LoseMap();
        EXPECT_TRUE(map->isFinished) << "lost";
        // Losing and finishing set the same flag, so it is cleared to make sure that FinishMap is
        // what sets it again.
        map->isFinished = false;
        EXPECT_TRUE(CurrentRun::FinishMap());
        EXPECT_TRUE(map->isFinished);
    }
    // PrefInfo holds a bare pointer, which must be dropped before the store is destroyed.
    PrefInfo::SetStore(nullptr);
    EXPECT_EQ(CurrentRun::Level(0), 0);
    EXPECT_FALSE(CurrentRun::IsLive());
    EXPECT_FALSE(CurrentRun::FinishMap());
    EXPECT_FALSE(CurrentRun::Retry());
    EXPECT_EQ(CurrentRun::MapContent(), nullptr);
}

}  // namespace
}  // namespace tovarra
