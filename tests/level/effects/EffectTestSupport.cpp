/*
 * Prepares the world that the effect tests share and steps it one frame, so that the manager has
 * started before a test body runs. FramesUntilFree later steps that same world while it polls one
 * effect.
 */
#include "EffectTestSupport.h"

#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "services/SoundManager.h"

namespace tovarra::test {

void EffectTest::SetUp() {
    // Cleared first, so the log also covers the manager's own start.
    eng::Log::ClearCaptured();
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<eng::Camera>()->orthographicSize = 5.0f;
    world.CreateObject("Sound").AddComponent<SoundManager>();
    eng::GameObject* root =
        eng::SceneIO::InstantiatePrefab(world, "effects/EffectManager", nullptr);
    ASSERT_NE(root, nullptr);
    manager_ = root->GetComponent<EffectManager>();
    ASSERT_NE(manager_, nullptr);
    world.StepFrames(1);
}

void EffectTest::TearDown() {
    eng::Screen::ResetToReference();
}

int EffectTest::FramesUntilFree(const EffectAbstract& effect, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        world.StepFrames(1);
        // Checked after the step, so the smallest result is 1, even for an effect that was already
        // free.
        if (!effect.IsUsing()) {
            return frame;
        }
    }
    return -1;
}

}  // namespace tovarra::test
