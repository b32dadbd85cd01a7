#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/Archive.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "support/SoundLog.h"

namespace eng {
class GameObject;
class InputState;
}  // namespace eng

namespace tovarra {
class GameController;
class OnScreenKeyHandler;
class PlayerController;
class PlayerManager;
class SoundManager;
class TapLevelMap;
}  // namespace tovarra

namespace tovarra::test {

// The real main scene, headless on the reference screen, with the controls prefab in place of
// its bare controls object, and levels played through the level run from templates built here:
// ground, a door for each hero, and the hero manager with two heroes from the hero prefab, each
// already carrying the key of its door. One frame is one physics step unless a test says
// otherwise.
class ControlsFixture : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;
    // Hero i starts at kHeroX[i]; its door stands at kDoorX[i]. Hero 0 has room to run right
    // for seconds without pushing hero 1 or reaching a door.
    static constexpr float kHeroX[2] = {-2.0f, -6.0f};
    static constexpr float kDoorX[2] = {-9.0f, 10.0f};

    void SetUp() override;
    void TearDown() override;

    static eng::Json LevelTemplate(int level);
    // Plays the level through the level run and runs one frame so it starts.
    void Play(int level);

    void Steps(int count);
    void Seconds(float seconds);

    OnScreenKeyHandler& Keys() const;
    PlayerManager& Manager() const;
    PlayerController& Hero(int id) const;
    eng::GameObject& Marker(int id) const;
    eng::GameObject& Door(int id) const;
    // A control or hint of the controls prefab by name ("Left", "Touch Filter", ...), however
    // deep it sits.
    eng::GameObject& Control(const std::string& name) const;
    TapLevelMap& Map() const;
    // Hero `id` walks into or out of its door.
    void EnterDoor(int id);
    void LeaveDoor(int id);
    // The screen point at the centre of a control (screen points equal canvas units on the
    // reference screen).
    eng::Vec2 CentreOf(const std::string& controlName) const;

    eng::World& world() const { return app->world(); }
    eng::InputState& input() const { return *input_; }

    std::unique_ptr<Application> app;
    GameController* run = nullptr;
    SoundManager* sound = nullptr;
    std::unique_ptr<test_support::SoundLog> sounds;
    // What the HUD was told, in order.
    std::vector<int> hudHeroIndices;
    std::vector<bool> hudMagnetIcon;
    std::vector<int> hudMagnetSeconds;

private:
    eng::GameObject& Content() const;

    eng::InputState* input_ = nullptr;
    eng::GameObject* controls_ = nullptr;
    std::vector<int> connections_;
};

}  // namespace tovarra::test
