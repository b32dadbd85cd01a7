/*
 * Builds and clears away the small world that the door, finish mark and prison tests run in. SetUp
 * loads the project settings first, then puts an in-memory profile behind PrefInfo and creates the
 * sound, run, level and map objects. Tests then spawn prefabs and step time through the helpers.
 * The preference store and the layer table outlive a single test, so TearDown resets both.
 */
#include "DoorsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/ProjectSettings.h"
#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/common/PrefInfo.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "services/SoundManager.h"

namespace tovarra::test {

void LevelElementTest::SetUp() {
    ASSERT_TRUE(ProjectSettings::Load());
    world.AddSystem(std::make_unique<eng::AnimationSystem>());
    store = eng::KeyValueStore::OpenInMemory();
    PrefInfo::SetStore(store.get());
    sound = world.CreateObject("Sound").AddComponent<SoundManager>();
    eng::GameObject& runObject = world.CreateObject("Run");
    LevelManager* levels = world.CreateObject("Levels", &runObject).AddComponent<LevelManager>();
    run = runObject.AddComponent<GameController>();
    run->currentLevel = 1;
    map = world.CreateObject("Map").AddComponent<CountingLevelMap>();
    // The counting map becomes the selected level, so a prison that finishes the level is recorded
    // in finishCalls.
    levels->selectedLevelMap = map;
    // Drops what the setup itself logged, so a test sees only its own messages.
    eng::Log::ClearCaptured();
}

void LevelElementTest::TearDown() {
    // The store belongs to the fixture and dies with it, so PrefInfo must not keep the pointer.
    PrefInfo::SetStore(nullptr);
    eng::Layers::ResetToDefaults();
}

void LevelElementTest::Seconds(float seconds) {
    // Rounds up, so at least the requested time passes: 2.5 frames' worth becomes 3 frames.
    Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds)));
}

eng::GameObject& LevelElementTest::Spawn(const std::string& prefab, eng::Vec2 position) {
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(world, prefab, nullptr);
    if (object == nullptr) {
        throw std::runtime_error("the prefab " + prefab + " did not load");
    }
    object->SetActive(true);
    object->SetPosition(position);
    return *object;
}

eng::GameObject& LevelElementTest::MakeGround() {
    eng::GameObject& ground = world.CreateObject("Ground");
    ground.layer = eng::Layers::NameToLayer("Ground");
    // A box one unit high centred at -0.5 reaches up to y = 0, and its width of 40 covers x from
    // -20 to 20.
    ground.SetPosition({0.0f, -0.5f});
    ground.AddComponent<eng::BoxCollider2D>()->SetSize({40.0f, 1.0f});
    return ground;
}

int LevelElementTest::SoundCount(const std::string& clip) const {
    return sounds.Count(clip);
}

}  // namespace tovarra::test
