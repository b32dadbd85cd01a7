#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace eng {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace tovarra {
class GameController;
class OnScreenKeyHandler;
class PlayerController;
}  // namespace tovarra

namespace tovarra::test {

// A world with the project's layers, a fresh in-memory profile, the services a hero talks to
// (level run, controls, continue panel, sounds) and helpers to build ground, trigger volumes and
// heroes from the real hero prefab. Every frame is one physics step unless a test says otherwise.
class HeroFixture : public ::testing::Test {
public:
    static constexpr int kGroundLayer = 8;
    static constexpr float kStep = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // A static box whose top face is at `top`.
    eng::GameObject& MakeGround(float left, float right, float top,
                                const std::string& tag = "Ground");
    // A box-shaped trigger centred on `center`.
    eng::Collider2D& MakeTrigger(const std::string& name, const std::string& tag, int layer,
                                 eng::Vec2 center, eng::Vec2 size);
    // A hero from the prefab, standing (or falling) with its feet at `feet`.
    PlayerController& SpawnHero(int id, eng::Vec2 feet);
    // Runs frames until the hero stands on something; fails the test after two seconds.
    void Settle(PlayerController& hero);

    void Steps(int count);
    void Seconds(float seconds);
    float Now() const;

    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::World> world;
    GameController* run = nullptr;
    OnScreenKeyHandler* controls = nullptr;
};

}  // namespace tovarra::test
