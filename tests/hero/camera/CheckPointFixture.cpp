/*
 * Lays the ground for checkpoint tests and builds posts and the manager from their prefabs. The
 * Make functions return references to components that belong to the world, so these are valid no
 * longer than it is. WalkInto steers a hero frame by frame until its record names the post.
 */
#include "CheckPointFixture.h"

#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CheckPoint.h"
#include "hero/PlayerController.h"
#include "hero/SafePointManager.h"

namespace tovarra::test {

void CheckPointFixture::SetUp() {
    HeroFixture::SetUp();
    MakeGround(-20.0f, 20.0f, 0.0f);
}

CheckPoint& CheckPointFixture::MakePost(eng::Vec2 at, eng::GameObject* parent) {
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "CheckPoint", parent);
    // GoogleTest's fatal assertions need a function that returns void, so a missing prefab is
    // reported by an exception.
    if (object == nullptr) {
        throw std::runtime_error("the checkpoint prefab did not load");
    }
    object->SetPosition(at);
    return *object->GetComponent<CheckPoint>();
}

SafePointManager& CheckPointFixture::MakeManager(eng::Vec2 at) {
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "SafePointManager", nullptr);
    if (object == nullptr) {
        throw std::runtime_error("the safe-point manager prefab did not load");
    }
    object->SetPosition(at);
    return *object->GetComponent<SafePointManager>();
}

void CheckPointFixture::WalkInto(PlayerController& hero, const CheckPoint& post) {
    for (int step = 0; step < 100; ++step) {
        if (hero.checkPoint.Get() == &post) {
            hero.OnStop();
            return;
        }
        hero.OnMoveRight();
        Steps(1);
    }
    // FAIL leaves this function alone; the calling test goes on unless it checks the record
    // itself.
    FAIL() << "the hero never reached the post";
}

}  // namespace tovarra::test
