/*
 * Drives the rig's shake at 60 frames a second and compares the main camera's position with where
 * it stood before. SetUp builds the rig and records that place as `rest_`, and Offset measures the
 * distance from it after a Frame. The cases are a shake that runs out, one during following, one
 * ended by Restore, and no shake at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraRigFixture.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "hero/CameraShake.h"

namespace tovarra::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CameraShakeTest : public CameraRigFixture {
protected:
    void SetUp() override {
        CameraRigFixture::SetUp();
        MakeRig();
        rest_ = MainCamera().gameObject().position();
    }
    void Frame() { world->Step(kFrame); }
    float Offset() const {
        return eng::Vec2::Distance(MainCamera().gameObject().position(), rest_);
    }
    eng::Vec2 rest_{};
};

TEST_F(CameraShakeTest, ShakesEveryFrameForItsDurationThenSettlesHalfwayEachFrame) {
    rig->Shake(0.1f, 0.1f);
    EXPECT_TRUE(rig->isShaking());
    eng::Vec2 previous = MainCamera().gameObject().position();
    int movedFrames = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        const eng::Vec2 now = MainCamera().gameObject().position();
        const float kick = eng::Vec2::Distance(now, previous);
        EXPECT_LE(kick, 0.1f + 1e-5f) << "one frame's kick is at most the power";
        movedFrames += kick > 0.0f ? 1 : 0;
        previous = now;
    }
    // At 1/60 s a frame, 0.1 s is six frames; one of them may pass without a visible kick.
    EXPECT_GE(movedFrames, 5);
    EXPECT_EQ(RigPosition(), (eng::Vec2{0.0f, 0.0f})) << "the rig itself does not shake";
    Frame();
    EXPECT_FALSE(rig->isShaking());

    // Settling: every frame closes half of the gap to the rest position.
    while (Offset() == 0.0f && rig->isShaking()) {
        Frame();
    }
    // The tolerance is a thousandth of the gap, so the loop ends before the gap is too small to
    // compare.
    for (int frame = 0; frame < 4 && Offset() > 1e-3f; ++frame) {
        const float before = Offset();
        Frame();
        EXPECT_NEAR(Offset(), before * CameraShake::kSettleShare, before * 1e-3f);
    }
    // Halving needs far fewer frames: a gap of 0.1 is below 0.0001 after ten.
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
    }
    EXPECT_EQ(MainCamera().gameObject().position(), rest_) << "back exactly at rest";
}

TEST_F(CameraShakeTest, TheShakeDoesNotDisturbFollowing) {
    rig->Shake(0.1f, 0.2f);
    for (int frame = 0; frame < 60; ++frame) {
        rig->Follow({4.0f, 1.0f}, 0.1f);
        Frame();
    }
    EXPECT_NEAR(RigPosition().x, 4.0f, 0.02f);
    EXPECT_NEAR(RigPosition().y, 1.0f, 0.02f);
    // Following has moved the rig and its camera with it, so `rest_` no longer applies and the
    // local position is compared instead.
    EXPECT_EQ(MainCamera().gameObject().localPosition(), rig->defaultPos);
}

TEST_F(CameraShakeTest, RestoreEndsAShake) {
    rig->Shake(0.5f, 1.0f);
    Frame();
    Frame();
    // Without an offset here, the checks after Restore would pass even if it did nothing.
    ASSERT_GT(Offset(), 0.0f);
    rig->Restore();
    EXPECT_FALSE(rig->isShaking());
    EXPECT_EQ(MainCamera().gameObject().position(), rest_);
    // One more frame shows that no remainder of the shake moves the camera again.
    Frame();
    EXPECT_EQ(MainCamera().gameObject().position(), rest_);
}

TEST_F(CameraShakeTest, NothingMovesWithoutAShake) {
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_FALSE(rig->isShaking());
    EXPECT_EQ(MainCamera().gameObject().position(), rest_);
}

}  // namespace
}  // namespace tovarra::test
