/*
 * Follows the camera's size through zooms that advance one physics step per frame. ZoomLimitTest
 * runs single zooms to their end and checks the final size and the extremes on the way, with and
 * without level bounds. CameraZoomTest starts with a built rig and looks at single steps, at zooms
 * interrupted by ZoomOut, MoveToValidPoint or Restore, and at a target that is not a number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "CameraRigFixture.h"
#include "engine/render/Camera.h"
#include "hero/CameraShake.h"

namespace tovarra::test {
namespace {

// A zoom ends once within its tolerance of the target; a hair more for rounding.
constexpr float kSettledTolerance = CameraShake::kZoomDoneTolerance + 1e-3f;

// The fields follow the argument order of RegisterBound. The y axis points up, so `top` is the
// larger of the two heights.
struct Bounds {
    float left;
    float right;
    float top;
    float bottom;
};

struct ZoomCase {
    const char* name;
    std::optional<Bounds> bounds;
    float target;
    float expected;
};

// An empty `bounds` leaves the rig without a registered level, so the minimum size is the one
// limit still tested.
class ZoomLimitTest : public CameraRigFixture, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomLimitTest, SettlesWithinTheLevelAndNeverBelowTheMinimum) {
    const ZoomCase& c = GetParam();
    MakeRig();
    if (c.bounds) {
        rig->RegisterBound(c.bounds->left, c.bounds->right, c.bounds->top, c.bounds->bottom);
    }
    // The bounds are registered before this call because ZoomIn already takes the first step of
    // the zoom.
    rig->ZoomIn({0.0f, 0.0f}, c.target);
    float smallest = MainCamera().orthographicSize;
    float largest = smallest;
    // With 5% of the gap closed per step, the 3.06 units from 4.4444 to 7.5 shrink below 0.05
    // after about 80 steps, so 400 leave plenty of room.
    for (int step = 0; step < 400; ++step) {
        Steps(1);
        smallest = std::min(smallest, MainCamera().orthographicSize);
        largest = std::max(largest, MainCamera().orthographicSize);
    }
    EXPECT_FALSE(rig->isZoomIn);
    EXPECT_NEAR(MainCamera().orthographicSize, c.expected, kSettledTolerance);
    EXPECT_GE(smallest, CameraShake::kMinViewSize);
    // A close-up is largest at its start, so the starting size counts as an upper limit too.
    EXPECT_LE(largest, std::max(c.expected, kReferenceSize) + 1e-4f) << "no overshoot";
}

// The height case spans 4 - (-5) = 9 units, and half of that, 4.5, is the largest size that fits.
// The width case gives 6 / 0.5625 / 2 = 5.3333. A level with no width would allow a size of 0, and
// there the minimum wins over the level's limit.
INSTANTIATE_TEST_SUITE_P(
    Zooms, ZoomLimitTest,
    ::testing::Values(
        // 6 units wide on a 0.5625 screen: the view is as wide as the level at 5.333.
        ZoomCase{"StopsAtTheLevelsWidth", Bounds{-3.0f, 3.0f, 40.0f, -40.0f}, 7.5f, 5.3333f},
        ZoomCase{"StopsAtTheLevelsHeight", Bounds{-50.0f, 50.0f, 4.0f, -5.0f}, 7.5f, 4.5f},
        ZoomCase{"ReachesTheTargetInALargeLevel", Bounds{-50.0f, 50.0f, 50.0f, -50.0f}, 7.5f, 7.5f},
        ZoomCase{"ReachesTheTargetWithoutBounds", std::nullopt, 7.5f, 7.5f},
        ZoomCase{"CloseUp", Bounds{-50.0f, 50.0f, 50.0f, -50.0f}, 2.5f, 2.5f},
        ZoomCase{"ZeroTargetStopsAtTheMinimum", std::nullopt, 0.0f, CameraShake::kMinViewSize},
        ZoomCase{"NegativeTargetStopsAtTheMinimum", Bounds{-50.0f, 50.0f, 50.0f, -50.0f}, -3.0f,
                 CameraShake::kMinViewSize},
        ZoomCase{"ALevelWithNoWidthKeepsTheMinimum", Bounds{2.0f, 2.0f, 50.0f, -50.0f}, 7.5f,
                 CameraShake::kMinViewSize}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraZoomTest : public CameraRigFixture {
protected:
    void SetUp() override {
        CameraRigFixture::SetUp();
        MakeRig();
    }
};

TEST_F(CameraZoomTest, ZoomsFivePercentOfTheWayEachPhysicsStep) {
    rig->ZoomIn({3.0f, 4.0f}, 7.5f);
    // The first step is taken inside ZoomIn, before a frame runs: 4.4444 + 3.0556 * 0.05 = 4.5972.
    // The next frame adds 5% of the remaining 2.9028 and reaches 4.7424.
    const float first = kReferenceSize + (7.5f - kReferenceSize) * CameraShake::kZoomShare;
    EXPECT_NEAR(MainCamera().orthographicSize, first, 1e-4f);
    EXPECT_TRUE(rig->isZoomIn);
    Steps(1);
    EXPECT_NEAR(MainCamera().orthographicSize, first + (7.5f - first) * CameraShake::kZoomShare,
                1e-4f);
    EXPECT_EQ(RigPosition(), (eng::Vec2{0.0f, 0.0f})) << "the zoom's position does not move it";
}

TEST_F(CameraZoomTest, ZoomOutReturnsCloseToTheNormalSizeWithoutASnap) {
    rig->ZoomIn({0.0f, 0.0f}, 7.5f);
    Steps(300);
    ASSERT_NEAR(MainCamera().orthographicSize, 7.5f, 0.05f);
    rig->ZoomOut();
    Steps(300);
    const float size = MainCamera().orthographicSize;
    EXPECT_LE(std::abs(size - rig->defaultSize), CameraShake::kZoomDoneTolerance);
    // The zoom approaches from above and ends once inside the tolerance, without setting the exact
    // size at the end.
    EXPECT_GT(size, rig->defaultSize) << "it stops just short of the normal size";
}

TEST_F(CameraZoomTest, ANewZoomStartsFromTheCurrentSize) {
    rig->ZoomIn({0.0f, 0.0f}, 7.5f);
    Steps(10);
    const float midway = MainCamera().orthographicSize;
    // Eleven steps have run, one in ZoomIn and ten in frames, which puts the size near 5.76.
    ASSERT_GT(midway, kReferenceSize + 0.5f);
    rig->ZoomOut();
    EXPECT_FALSE(rig->isZoomIn) << "an interrupted zoom-in is no longer zooming";
    // ZoomOut also takes its first step at once, so the size drops without a frame between. A snap
    // to the normal size would fail the next check.
    EXPECT_LT(MainCamera().orthographicSize, midway);
    EXPECT_GT(MainCamera().orthographicSize, kReferenceSize);
}

TEST_F(CameraZoomTest, WhileZoomingInTheLevelStartJumpGoesAllTheWay) {
    rig->ZoomIn({0.0f, 0.0f}, 7.5f);
    ASSERT_TRUE(rig->isZoomIn);
    // No frame runs before the checks, so the whole move has to happen inside this call.
    rig->MoveToValidPoint({6.0f, 2.0f});
    EXPECT_NEAR(RigPosition().x, 6.0f, 1e-5f);
    EXPECT_NEAR(RigPosition().y, 2.0f, 1e-5f);
}

TEST_F(CameraZoomTest, RestoreStopsTheZoomAndResetsTheView) {
    rig->ZoomIn({0.0f, 0.0f}, 7.5f);
    Steps(10);
    // Moves the rig off the origin so that the last check can tell that Restore brought it back.
    rig->Follow({5.0f, 5.0f}, 1.0f);
    rig->Restore();
    const float restored = MainCamera().orthographicSize;
    EXPECT_NEAR(restored, kReferenceSize, 1e-4f);
    EXPECT_FALSE(rig->isZoomIn);
    // A zoom still running would change the size during these frames.
    Steps(20);
    EXPECT_FLOAT_EQ(MainCamera().orthographicSize, restored) << "the old zoom is not running";
    EXPECT_EQ(RigPosition(), (eng::Vec2{0.0f, 0.0f}));
}

TEST_F(CameraZoomTest, AZoomToNoNumberIsIgnored) {
    // Comparisons with NaN are false, so a zoom towards it could not detect its end and would
    // spread NaN into the camera's size.
    rig->ZoomIn({0.0f, 0.0f}, std::numeric_limits<float>::quiet_NaN());
    Steps(20);
    EXPECT_NEAR(MainCamera().orthographicSize, kReferenceSize, 1e-5f);
}

}  // namespace
}  // namespace tovarra::test
