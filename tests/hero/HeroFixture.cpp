/*
 * Builds the small world that hero tests run in and drives its clock. Set-up installs a fresh
 * preference store before project settings and services are created, and heroes, ground and
 * triggers are then added to the same world. Time moves only when a test asks for steps, so input
 * calls and checks can be placed between exact frames. The raw pointers to services belong to the
 * world and end with it.
 */
#include "HeroFixture.h"

#include <cmath>

#include "app/ProjectSettings.h"
#include "core/GameController.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/ContinuePanel.h"

namespace tovarra::test {

void HeroFixture::SetUp() {
    store = eng::KeyValueStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    PrefInfo::SetStore(store.get());
    ASSERT_TRUE(ProjectSettings::Load());
    AnalyticsManager::ClearSentEvents();
    eng::Log::ClearCaptured();
    world = std::make_unique<eng::World>();
    eng::GameObject& services = world->CreateObject("Services");
    run = services.AddComponent<GameController>();
    run->currentLevel = 4;
    services.AddComponent<SoundManager>();
    services.AddComponent<ContinuePanel>();
    controls = world->CreateObject("Controls").AddComponent<OnScreenKeyHandler>();
}

void HeroFixture::TearDown() {
    // The world goes first, so its components are destroyed while the preference store is still
    // installed.
    world.reset();
    PrefInfo::SetStore(nullptr);
}

eng::GameObject& HeroFixture::MakeGround(float left, float right, float top,
                                         const std::string& tag) {
    eng::GameObject& ground = world->CreateObject("Ground");
    ground.tag = tag;
    ground.layer = kGroundLayer;
    // The box is one unit thick, so its centre lies half a unit under the top: left -6, right 0,
    // top 0 gives centre (-3, -0.5).
    ground.SetPosition({(left + right) / 2.0f, top - 0.5f});
    ground.AddComponent<eng::BoxCollider2D>()->SetSize({right - left, 1.0f});
    return ground;
}

eng::Collider2D& HeroFixture::MakeTrigger(const std::string& name, const std::string& tag,
                                          int layer, eng::Vec2 center, eng::Vec2 size) {
    eng::GameObject& object = world->CreateObject(name);
    object.tag = tag;
    object.layer = layer;
    object.SetPosition(center);
    auto* box = object.AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return *box;
}

PlayerController& HeroFixture::SpawnHero(int id, eng::Vec2 feet) {
    eng::GameObject* hero = eng::SceneIO::InstantiatePrefab(*world, "Hero", nullptr);
    if (hero == nullptr) {
        // A fatal gtest assertion needs a void function, so a method returning a reference throws
        // instead.
        throw std::runtime_error("the hero prefab did not load");
    }
    hero->name = "Hero " + std::to_string(id);
    // Through the body, so the physics sees the hero there before the first step.
    hero->GetComponent<eng::Rigidbody2D>()->SetPosition(feet);
    auto* controller = hero->GetComponent<PlayerController>();
    controller->id = id;
    return *controller;
}

void HeroFixture::Settle(PlayerController& hero) {
    // At 0.02 s a step, 100 steps are the two seconds. Stepping comes before the check, so a newly
    // spawned hero gets at least one frame.
    for (int step = 0; step < 100; ++step) {
        Steps(1);
        if (hero.isGrounded && hero.GetRB()->velocity().Length() < 0.05f) {
            return;
        }
    }
    FAIL() << "the hero never came to rest on the ground";
}

void HeroFixture::Steps(int count) {
    world->StepFrames(count, kStep);
}

void HeroFixture::Seconds(float seconds) {
    // Rounding matters because a float quotient may land just under a whole number, and truncation
    // would then drop a step.
    Steps(static_cast<int>(std::lround(seconds / kStep)));
}

float HeroFixture::Now() const {
    return static_cast<float>(world->time().time);
}

}  // namespace tovarra::test
