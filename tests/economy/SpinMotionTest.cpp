// The wheel's motion: which segment lies under the pointer, and how a spin turns and stops.
#include <gtest/gtest.h>

#include "economy/SpinMotion.h"

namespace tovarra {
namespace {

struct SegmentCase {
    float angle;
    int segment;
};

class SpinSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

// Eight segments of 45 degrees, each centred on a multiple of 45, so half a segment is added
// before dividing. For 30 degrees, (30 + 22.5) / 45 is 1.17, which gives segment 1.
TEST_P(SpinSegmentTest, TheSegmentUnderThePointerFollowsTheAngle) {
    const SegmentCase& c = GetParam();
    EXPECT_EQ(SpinMotion::SegmentAt(c.angle), c.segment) << "at " << c.angle << " degrees";
}

// Each edge is tried from both sides, as with 22.4 and 22.5. Angles outside one turn are brought
// into it first: -30 counts as 330 and gives 7, and 405 counts as 45 and gives 1.
INSTANTIATE_TEST_SUITE_P(Boundaries, SpinSegmentTest,
                         ::testing::Values(SegmentCase{0.0f, 0}, SegmentCase{20.0f, 0},
                                           SegmentCase{22.4f, 0}, SegmentCase{22.5f, 1},
                                           SegmentCase{30.0f, 1}, SegmentCase{67.4f, 1},
                                           SegmentCase{67.5f, 2}, SegmentCase{180.0f, 4},
                                           SegmentCase{315.0f, 7}, SegmentCase{337.4f, 7},
                                           // (337.5 + 22.5) / 45 is 8, which wraps to 0.
                                           SegmentCase{337.5f, 0}, SegmentCase{350.0f, 0},
                                           SegmentCase{359.9f, 0}, SegmentCase{360.0f, 0},
                                           SegmentCase{-10.0f, 0}, SegmentCase{-30.0f, 7},
                                           SegmentCase{405.0f, 1}));

constexpr float kMotionFrame = 1.0f / 60.0f;
// Speeding up, at most three seconds at full speed and the slowing curve all end well within.
constexpr int kMotionMaxFrames = 60 * 20;

// Step answers true on the frame the wheel comes to rest, and that frame's number is returned. A
// wheel that never stops gives -1, so callers check for a positive count before comparing.
int FramesToStop(SpinMotion& motion) {
    for (int frame = 1; frame <= kMotionMaxFrames; ++frame) {
        if (motion.Step(kMotionFrame)) {
            return frame;
        }
    }
    return -1;
}

TEST(SpinMotionTest, ASpinSpeedsUpToFullSpeedThenSlowsAndStopsOnce) {
    SpinMotion motion;
    // The first value is the time held at full speed in seconds, the second the rate.
    motion.Begin(1.0f, 1.0f);
    float fastest = 0.0f;
    bool slowed = false;
    int frames = 0;
    while (motion.isTurning() && frames < kMotionMaxFrames) {
        // The phase is read before the step, so the step that leaves full speed is still counted
        // and the slowing curve adds nothing to the fastest value.
        const SpinMotion::Phase before = motion.phase();
        motion.Step(kMotionFrame);
        ++frames;
        if (before == SpinMotion::Phase::SpeedingUp || before == SpinMotion::Phase::FullSpeed) {
            fastest = std::max(fastest, motion.speed());
        }
        slowed = slowed || motion.phase() == SpinMotion::Phase::Stopping;
    }
    EXPECT_FLOAT_EQ(fastest, SpinMotion::kFullSpeed);
    EXPECT_TRUE(slowed);
    EXPECT_FALSE(motion.isTurning()) << "still turning after " << frames << " frames";
    EXPECT_EQ(motion.speed(), 0.0f);
    // A second true would make a caller that pays out on the stop do so twice.
    EXPECT_FALSE(motion.Step(kMotionFrame)) << "a wheel at rest reports no second stop";
}

// The motion draws nothing at random itself; angle, time and rate settle everything. That is why
// the angles are compared exactly and not within a tolerance.
TEST(SpinMotionTest, TheSameDrawsStopTheWheelOnTheSameFrameAndAngle) {
    SpinMotion first;
    SpinMotion second;
    first.SetAngle(100.0f);
    second.SetAngle(100.0f);
    first.Begin(2.3f, 0.95f);
    second.Begin(2.3f, 0.95f);
    const int firstFrames = FramesToStop(first);
    EXPECT_GT(firstFrames, 0);
    EXPECT_EQ(FramesToStop(second), firstFrames);
    EXPECT_EQ(first.angle(), second.angle());
}

TEST(SpinMotionTest, LongerFullSpeedAndSlowerRatesMakeLongerSpins) {
    SpinMotion shortSpin;
    SpinMotion longSpin;
    shortSpin.Begin(SpinMotion::kMinFullSpeedSeconds, SpinMotion::kMaxRate);
    longSpin.Begin(SpinMotion::kMaxFullSpeedSeconds, SpinMotion::kMinRate);
    const int shortFrames = FramesToStop(shortSpin);
    const int longFrames = FramesToStop(longSpin);
    ASSERT_GT(shortFrames, 0);
    // 2 * 60 frames are two seconds at this step. The slow rate has to add still more, hence
    // strictly greater.
    EXPECT_GT(longFrames, shortFrames + 2 * 60) << "two more seconds at full speed, slower slowing";
}

TEST(SpinMotionTest, TheWheelTurnsClockwiseWithinOneTurn) {
    SpinMotion motion;
    motion.SetAngle(10.0f);
    motion.Begin(1.0f, 1.0f);
    // Starting at 10 degrees and falling, the angle soon passes 0, so these 120 frames cover the
    // wrap back below 360.
    for (int frame = 0; frame < 120; ++frame) {
        motion.Step(kMotionFrame);
        ASSERT_GE(motion.angle(), 0.0f);
        ASSERT_LT(motion.angle(), 360.0f);
    }
    // A fresh wheel and only two steps, because after a wrap the angle is larger again and no
    // longer shows the direction.
    SpinMotion one;
    one.SetAngle(10.0f);
    one.Begin(1.0f, 1.0f);
    one.Step(kMotionFrame);
    one.Step(kMotionFrame);
    EXPECT_LT(one.angle(), 10.0f) << "the angle falls as the wheel turns";
}

}  // namespace
}  // namespace tovarra
