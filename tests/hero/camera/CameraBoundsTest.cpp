/*
 * Checks how the camera rig is kept inside a level and how a level tells the rig its extent.
 * Bounds arrive either by a direct call or from a bounds object that reports during a world step,
 * and later moves are limited by them. The limits apply to the rig's centre, so they lie half a
 * view inside the level's edges. Following, the level-start move and panning treat those limits
 * differently, and unusable bounds leave the rig as free as having none.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "CameraRigFixture.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "hero/CameraBounds.h"
#include "hero/CameraShake.h"

namespace tovarra::test {
namespace {

// Half the reference view's width: 2.5 units either side of the rig.
constexpr float kHalfWidth = CameraRigFixture::kReferenceSize * CameraRigFixture::kReferenceRatio;

struct ClampCase {
    const char* name;
    float value;
    float lower;
    float upper;
    float expected;
};

class ClampLowerFirstTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampLowerFirstTest, LowerLimitWinsOnlyBelowIt) {
    const ClampCase& c = GetParam();
    EXPECT_FLOAT_EQ(CameraShake::ClampLowerFirst(c.value, c.lower, c.upper), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ClampLowerFirstTest,
                         ::testing::Values(ClampCase{"Inside", 5.0f, 0.0f, 10.0f, 5.0f},
                                           ClampCase{"Below", -1.0f, 0.0f, 10.0f, 0.0f},
                                           ClampCase{"Above", 11.0f, 0.0f, 10.0f, 10.0f},
                                           // Crossed limits: a level narrower than the view.
                                           ClampCase{"CrossedBelowLower", 1.0f, 2.5f, 0.5f, 2.5f},
                                           ClampCase{"CrossedAboveLower", 2.6f, 2.5f, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraBoundsTest : public CameraRigFixture {
protected:
    void SetUp() override {
        CameraRigFixture::SetUp();
        // The rig must exist before a test body or a derived set-up uses it.
        MakeRig();
    }
};

// The stored bottom is the lower of the given one and -5, so -2 becomes -5 while -8 stays.
TEST_F(CameraBoundsTest, TheViewMayAlwaysReachDownToMinusFive) {
    rig->RegisterBound(-10.0f, 10.0f, 10.0f, -2.0f);
    EXPECT_FLOAT_EQ(rig->bottom, CameraShake::kLowestBottom);
    rig->RegisterBound(-10.0f, 10.0f, 10.0f, -8.0f);
    EXPECT_FLOAT_EQ(rig->bottom, -8.0f);
}

TEST_F(CameraBoundsTest, FollowKeepsTheViewInsideTheLevelSideways) {
    rig->RegisterBound(-10.0f, 10.0f, 10.0f, -5.0f);
    rig->Follow({100.0f, 30.0f}, 1.0f);
    // The right limit is 10 - 2.5 = 7.5, and the left one mirrors it at -7.5.
    EXPECT_NEAR(RigPosition().x, 10.0f - kHalfWidth, 1e-4f);
    EXPECT_NEAR(RigPosition().y, 30.0f, 1e-4f) << "following never clamps height";
    rig->Follow({-100.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(RigPosition().x, -10.0f + kHalfWidth, 1e-4f);
}

TEST_F(CameraBoundsTest, FollowMovesTheGivenShareOfTheWay) {
    rig->Follow({4.0f, -2.0f}, 0.25f);
    EXPECT_NEAR(RigPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(RigPosition().y, -0.5f, 1e-5f);
    // The share is capped at one. Uncapped, seven times the remaining 3 units would carry the rig
    // from 1 to 22.
    rig->Follow({4.0f, -2.0f}, 7.0f);
    EXPECT_NEAR(RigPosition().x, 4.0f, 1e-5f) << "a share above one is the whole way";
}

// The level is 3 units wide and the view 5, so the limits cross: 0 + 2.5 on the left and 3 - 2.5 =
// 0.5 on the right. The rig then jumps between the two as its target passes 2.5.
TEST_F(CameraBoundsTest, ALevelNarrowerThanTheViewUsesTheLowerLimitOnlyBelowIt) {
    rig->RegisterBound(0.0f, 3.0f, 10.0f, -5.0f);
    rig->Follow({1.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(RigPosition().x, kHalfWidth, 1e-4f);
    rig->Follow({2.6f, 0.0f}, 1.0f);
    EXPECT_NEAR(RigPosition().x, 3.0f - kHalfWidth, 1e-4f);
}

TEST_F(CameraBoundsTest, TheLevelStartJumpKeepsTheWholeViewInside) {
    rig->RegisterBound(-10.0f, 10.0f, 8.0f, -5.0f);
    // Each call covers a fifth of the way, so after 80 calls about 0.00000002 of the distance is
    // left and the rig is at rest for the check. Unlike following, this move limits the height as
    // well.
    for (int call = 0; call < 80; ++call) {
        rig->MoveToValidPoint({50.0f, 50.0f});
    }
    EXPECT_NEAR(RigPosition().x, 10.0f - kHalfWidth, 1e-3f);
    EXPECT_NEAR(RigPosition().y, 8.0f - kReferenceSize, 1e-3f);
    for (int call = 0; call < 80; ++call) {
        rig->MoveToValidPoint({-50.0f, -50.0f});
    }
    EXPECT_NEAR(RigPosition().y, -5.0f + kReferenceSize, 1e-3f);
}

// From the origin, a fifth of (10, -5) is (2, -1). No bounds are registered, so the step is seen
// without any limit.
TEST_F(CameraBoundsTest, TheLevelStartJumpGoesAFifthOfTheWay) {
    rig->MoveToValidPoint({10.0f, -5.0f});
    EXPECT_NEAR(RigPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(RigPosition().y, -1.0f, 1e-5f);
}

TEST_F(CameraBoundsTest, PanningMovesATenthOfTheKnobOffsetAndStaysInside) {
    rig->Move({500.0f, 0.0f});
    EXPECT_NEAR(RigPosition().x, 1.0f, 1e-5f) << "500 canvas units are 10 world units";
    rig->RegisterBound(-10.0f, 10.0f, 10.0f, -5.0f);
    // At about one unit a frame, 200 frames would go far past the level's edge, so the final place
    // is set by the limit of 7.5.
    for (int frame = 0; frame < 200; ++frame) {
        rig->Move({500.0f, 0.0f});
    }
    EXPECT_NEAR(RigPosition().x, 10.0f - kHalfWidth, 1e-3f);
}

TEST_F(CameraBoundsTest, WithoutBoundsNothingIsClamped) {
    EXPECT_FALSE(rig->hasBounds());
    rig->Follow({100.0f, -40.0f}, 1.0f);
    EXPECT_NEAR(RigPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(RigPosition().y, -40.0f, 1e-3f);
    for (int call = 0; call < 80; ++call) {
        rig->MoveToValidPoint({-60.0f, 70.0f});
    }
    EXPECT_NEAR(RigPosition().x, -60.0f, 1e-3f);
    EXPECT_NEAR(RigPosition().y, 70.0f, 1e-3f);
}

TEST_F(CameraBoundsTest, RestoreForgetsThePreviousLevelsBounds) {
    rig->RegisterBound(-3.0f, 3.0f, 4.0f, -5.0f);
    rig->Follow({20.0f, 0.0f}, 1.0f);
    // Shows that the old limit of 0.5 really held before Restore. Without this, the free move to
    // 20 afterwards would prove nothing.
    ASSERT_NEAR(RigPosition().x, 3.0f - kHalfWidth, 1e-4f);
    rig->Restore();
    EXPECT_FALSE(rig->hasBounds());
    EXPECT_EQ(RigPosition(), (eng::Vec2{0.0f, 0.0f}));
    rig->Follow({20.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(RigPosition().x, 20.0f, 1e-4f) << "the next level is not held in the old one";
}

struct BadBoundsCase {
    const char* name;
    float left;
    float right;
    float top;
    float bottom;
};

class UnusableBoundsTest : public CameraBoundsTest,
                           public ::testing::WithParamInterface<BadBoundsCase> {};

// The target of 20 lies beyond the finite edges in the table, so a rig that had accepted such
// bounds would stop short of it.
TEST_P(UnusableBoundsTest, AreIgnored) {
    const BadBoundsCase& c = GetParam();
    rig->RegisterBound(c.left, c.right, c.top, c.bottom);
    EXPECT_FALSE(rig->hasBounds());
    rig->Follow({20.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(RigPosition().x, 20.0f, 1e-4f);
}

// A plain check for swapped edges would let these through: comparisons with NaN are false, and
// infinity is properly to the right of any finite left edge.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The bottom of -5 already equals the lowest allowed one, so lowering it cannot bring a top of -9
// back into order.
INSTANTIATE_TEST_SUITE_P(Bounds, UnusableBoundsTest,
                         ::testing::Values(BadBoundsCase{"RightOfLeft", 5.0f, -5.0f, 5.0f, -5.0f},
                                           BadBoundsCase{"TopBelowBottom", -5.0f, 5.0f, -9.0f,
                                                         -5.0f},
                                           BadBoundsCase{"NotANumber", kNaN, 5.0f, 5.0f, -5.0f},
                                           BadBoundsCase{"Infinite", -5.0f, kInf, 5.0f, -5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level reports its extent through a bounds object.
class LevelBoundsTest : public CameraBoundsTest {
protected:
    eng::GameObject& MakeBox(const char* name, int layer, eng::Vec2 center, eng::Vec2 size,
                             bool trigger = false) {
        eng::GameObject& box = world->CreateObject(name, level_);
        box.layer = layer;
        box.SetPosition(center);
        auto* collider = box.AddComponent<eng::BoxCollider2D>();
        collider->SetSize(size);
        collider->SetIsTrigger(trigger);
        return box;
    }
    // The size is set after the component is added but before the first step, and the tests step
    // once before reading the rig. A zero size asks for the ground to be measured instead.
    CameraBounds& MakeBounds(eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject& object = world->CreateObject("Bounds", level_);
        object.SetPosition(at);
        auto* bounds = object.AddComponent<CameraBounds>();
        bounds->size = size;
        return *bounds;
    }
    // The level object is the parent for boxes and bounds alike, so it has to exist before either
    // helper is called.
    void SetUp() override {
        CameraBoundsTest::SetUp();
        level_ = &world->CreateObject("Level");
    }
    eng::GameObject* level_ = nullptr;
};

// Half of 20 by 10 around (2, 3) gives -8 to 12 across and -2 to 8 in height. The bottom of -2 is
// then lowered to -5.
TEST_F(LevelBoundsTest, ADrawnRectangleIsTheExtent) {
    MakeBounds({2.0f, 3.0f}, {20.0f, 10.0f});
    Steps(1);
    ASSERT_TRUE(rig->hasBounds());
    EXPECT_FLOAT_EQ(rig->left, -8.0f);
    EXPECT_FLOAT_EQ(rig->right, 12.0f);
    EXPECT_FLOAT_EQ(rig->top, 8.0f);
    EXPECT_FLOAT_EQ(rig->bottom, CameraShake::kLowestBottom);
}

TEST_F(LevelBoundsTest, WithoutARectangleTheSolidGroundIsMeasured) {
    const int ground = eng::Layers::NameToLayer("Ground");
    // A negative number would mean that the project has no layer of that name.
    ASSERT_GE(ground, 0);
    // The floor spans -15 to 15 across and reaches down to -7, while the tower reaches up to 7, so
    // the extent must combine both boxes.
    MakeBox("Floor", ground, {0.0f, -6.0f}, {30.0f, 2.0f});
    MakeBox("Tower", ground, {12.0f, 4.0f}, {2.0f, 6.0f});
    // The sensor is a trigger and the crate is on another layer, so neither counts. Included, they
    // would push the right edge to 40.5 and the left one to -40.5.
    MakeBox("Sensor", ground, {40.0f, 40.0f}, {1.0f, 1.0f}, true);
    MakeBox("Crate", eng::Layers::NameToLayer("Box"), {-40.0f, 0.0f}, {1.0f, 1.0f});
    MakeBounds({0.0f, 0.0f}, {});
    Steps(1);
    ASSERT_TRUE(rig->hasBounds());
    // Within the physics shapes' thin skin.
    EXPECT_NEAR(rig->left, -15.0f, 0.02f);
    EXPECT_NEAR(rig->right, 15.0f, 0.02f);
    EXPECT_NEAR(rig->top, 7.0f, 0.02f);
    // At -7 the measured bottom is already under -5, so the lowest-bottom rule does not hide it.
    EXPECT_NEAR(rig->bottom, -7.0f, 0.02f);
}

// With nothing to measure the result is an empty optional, and the rig keeps having no bounds
// rather than receiving a zero-sized extent.
TEST_F(LevelBoundsTest, ALevelWithNoGroundReportsNothing) {
    CameraBounds& bounds = MakeBounds({0.0f, 0.0f}, {});
    Steps(1);
    EXPECT_FALSE(bounds.Measure().has_value());
    EXPECT_FALSE(rig->hasBounds());
}

}  // namespace
}  // namespace tovarra::test
