/*
 * Gives camera tests a fresh world and the shipped rig inside it. SetUp loads the project settings
 * and makes the world, and MakeRig has to follow before MainCamera, Rig or RigPosition is used,
 * because these dereference `rig` without a check.
 */
#include "CameraRigFixture.h"

#include "app/ProjectSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "hero/CameraShake.h"

namespace tovarra::test {

void CameraRigFixture::SetUp() {
    ASSERT_TRUE(ProjectSettings::Load());
    eng::Log::ClearCaptured();
    world = std::make_unique<eng::World>();
}

void CameraRigFixture::TearDown() {
    world.reset();
    // The screen state is static and outlives the world, so a test that set another output size
    // must not hand it on.
    eng::Screen::ResetToReference();
}

void CameraRigFixture::MakeRig() {
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "MainCamera", nullptr);
    ASSERT_NE(object, nullptr) << "the camera rig prefab did not load";
    rig = object->GetComponent<CameraShake>();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(CameraShake::Instance(), rig);
    // The rig fills `cameras` in its first frame, so the count is checked after it.
    Steps(1);
    ASSERT_EQ(rig->cameras.size(), 1u);
}

void CameraRigFixture::Steps(int count) {
    world->StepFrames(count, kStep);
}

eng::Camera& CameraRigFixture::MainCamera() const {
    return *rig->cameras.front();
}

eng::GameObject& CameraRigFixture::Rig() const {
    return rig->gameObject();
}

eng::Vec2 CameraRigFixture::RigPosition() const {
    return rig->gameObject().position();
}

}  // namespace tovarra::test
