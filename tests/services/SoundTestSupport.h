#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "support/SoundLog.h"

namespace tovarra {
class GameController;
class SoundManager;
class SoundPrefab;
}  // namespace tovarra

namespace tovarra::test {

// A world with a sound manager on the shipped registry (its sources made by default), a run
// controller to tell it the level, and a profile in memory. Frames are 1/60 s of real time.
class SoundTest : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Frames(int count) { world.StepFrames(count, kFrameSeconds); }
    void Seconds(float seconds);

    static eng::AudioClipPtr Clip(const std::string& name);
    // A registry with these level tracks and nothing else.
    static std::shared_ptr<SoundPrefab> PrefabWithTracks(const std::vector<std::string>& tracks);
    // The music source's clip name, "" for none.
    std::string MusicClip() const;
    float MusicVolume() const;

    std::unique_ptr<eng::KeyValueStore> store;
    eng::World world;
    test_support::SoundLog sounds{world};
    SoundManager* sound = nullptr;
    GameController* run = nullptr;
};

}  // namespace tovarra::test
