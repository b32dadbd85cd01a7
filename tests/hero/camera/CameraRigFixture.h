#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace tovarra {
class CameraShake;
}

namespace tovarra::test {

// A world holding the shipped camera rig, started on the reference screen unless a test sets
// another output first. Every frame is one physics step, so zoom routines advance once a frame.
class CameraRigFixture : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;
    // The shipped rig's view on the reference screen: 5 units across a 1080x1920 area.
    static constexpr float kReferenceSize = 5.0f / 1080.0f * 0.5f * 1920.0f;
    static constexpr float kReferenceRatio = 1080.0f / 1920.0f;

    void SetUp() override;
    void TearDown() override;

    // Builds the rig from its prefab and runs its first frame.
    void MakeRig();
    void Steps(int count);
    eng::Camera& MainCamera() const;
    eng::GameObject& Rig() const;
    eng::Vec2 RigPosition() const;

    std::unique_ptr<eng::World> world;
    CameraShake* rig = nullptr;
};

}  // namespace tovarra::test
