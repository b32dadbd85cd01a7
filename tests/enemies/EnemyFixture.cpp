/*
 * Sets up what an enemy test needs on top of the hero scene: the effect pool, prefab copies, walls
 * and a count of deaths. The base SetUp comes first because the pool is loaded into its world. A
 * prefab that does not load throws, so Spawn can return a reference.
 */
#include "enemies/EnemyFixture.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {

void EnemyFixture::SetUp() {
    HeroFixture::SetUp();
    if (eng::SceneIO::InstantiatePrefab(*world, "effects/EffectManager", nullptr) == nullptr) {
        throw std::runtime_error("the effect pool did not load");
    }
}

eng::GameObject& EnemyFixture::Spawn(const std::string& prefab, eng::Vec2 at,
                                     eng::GameObject* parent) {
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, prefab, parent);
    if (object == nullptr) {
        throw std::runtime_error("prefab " + prefab + " did not load");
    }
    object->SetPosition(at);
    // The body is moved along with its object so that both start at the same place.
    if (auto* body = object->GetComponent<eng::Rigidbody2D>()) {
        body->SetPosition(at);
    }
    return *object;
}

eng::GameObject& EnemyFixture::MakeWall(float x, float bottom, float top) {
    eng::GameObject& wall = world->CreateObject("Wall");
    wall.tag = "Ground";
    wall.layer = kGroundLayer;
    // The box is placed by its centre: from 0 to 2 the centre is at 1 and the height is 2.
    wall.SetPosition({x, (bottom + top) / 2.0f});
    wall.AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, top - bottom});
    return wall;
}

int EnemyFixture::DeathEvents() {
    int count = 0;
    for (const std::string& name : AnalyticsManager::SentEvents()) {
        count += name.starts_with("DIE_") ? 1 : 0;
    }
    return count;
}

}  // namespace tovarra::test
