#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LevelMap.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/SoundLog.h"

namespace tovarra {
class GameController;
class SoundManager;
}  // namespace tovarra

namespace tovarra::test {

// A level map that only counts how often the level was declared finished.
class CountingLevelMap : public LevelMap {
    TOVARRA_COMPONENT(CountingLevelMap)
public:
    void Finish() override {
        ++finishCalls;
        LevelMap::Finish();
    }
    int finishCalls = 0;
};

// A bare world with the project's layers, a sound stand-in, a run controller and a live level
// map, a profile in memory, and the level-element prefabs at hand. Frames are one physics step
// long.
class LevelElementTest : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = eng::Time::kFixedDeltaSeconds;

    void SetUp() override;
    void TearDown() override;

    void Frames(int count) { world.StepFrames(count, kFrameSeconds); }
    void Seconds(float seconds);

    eng::GameObject& Spawn(const std::string& prefab, eng::Vec2 position);
    // A wide static floor on the layer "Ground" whose top is at y = 0.
    eng::GameObject& MakeGround();
    int SoundCount(const std::string& clip) const;

    std::unique_ptr<eng::KeyValueStore> store;
    eng::World world;
    mutable test_support::SoundLog sounds{world};
    GameController* run = nullptr;
    SoundManager* sound = nullptr;
    CountingLevelMap* map = nullptr;
};

}  // namespace tovarra::test
