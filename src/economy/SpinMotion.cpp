/*
 * Turns a wheel's angle frame by frame: it speeds up, holds full speed for a set time, slows along
 * a curve and then stops evenly. Begin restarts the phases but keeps the angle, so a spin goes on
 * from where the wheel rests. Step is meant for each frame and returns true once per spin, on the
 * step that brings the wheel to rest; SegmentAt turns an angle into a segment number.
 */
#include "economy/SpinMotion.h"

#include <algorithm>
#include <cmath>

namespace tovarra {
namespace {

constexpr float kTurn = 360.0f;
constexpr float kHalfSegment = 22.5f;

}  // namespace

float SpinMotion::Normalized(float angle) {
    float wrapped = std::fmod(angle, kTurn);
    if (wrapped < 0.0f) {
        wrapped += kTurn;
    }
    // fmod of a tiny negative angle can round up to a whole turn.
    return wrapped >= kTurn ? 0.0f : wrapped;
}

int SpinMotion::SegmentAt(float angle, int segments) {
    if (segments <= 0) {
        return 0;
    }
    // Whole degrees per segment, as the wheel's art is laid out.
    const int width = static_cast<int>(kTurn) / segments;
    // The added half centres segment 0 on angle 0, and 22.5 fits eight segments of 45 degrees.
    // Angle 30 gives 52.5 / 45, segment 1; angle 350 gives 372.5 / 45, past the eighth, and wraps
    // to 0.
    float block = (Normalized(angle) + kHalfSegment) / static_cast<float>(width);
    if (block >= static_cast<float>(segments)) {
        block = 0.0f;
    }
    return static_cast<int>(block);
}

void SpinMotion::Begin(float fullSpeedSeconds, float rate) {
    phase_ = Phase::SpeedingUp;
    speed_ = 0.0f;
    growth_ = 0.0f;
    fullSpeedLeft_ = fullSpeedSeconds;
    rate_ = rate;
    x_ = kSlowingStart;
}

void SpinMotion::Turn() {
    // The wheel turns clockwise: its angle falls.
    angle_ = Normalized(angle_ - speed_);
}

bool SpinMotion::Step(float frameSeconds) {
    switch (phase_) {
        case Phase::Resting:
            return false;
        case Phase::SpeedingUp:
            // The growth itself grows, so with a growth step of g the speeds run 0, g, 3g, 6g up
            // to the cap. This counts steps, not seconds.
            speed_ = std::min(kFullSpeed, speed_ + growth_);
            growth_ += kSpeedUpGrowth;
            Turn();
            if (speed_ >= kFullSpeed) {
                speed_ = kFullSpeed;
                phase_ = Phase::FullSpeed;
            }
            return false;
        case Phase::FullSpeed:
            if (fullSpeedLeft_ > 0.0f) {
                fullSpeedLeft_ -= frameSeconds;
            } else {
                phase_ = Phase::Slowing;
            }
            Turn();
            return false;
        case Phase::Slowing:
            // The formula equals 3 / (x_ - 1), so `x_` must start above 1: at 2 the speed is 3, at
            // 4 it is 1. It never reaches zero by itself, which is why a separate stopping phase
            // takes over.
            speed_ = (2.0f * x_ + 1.0f) / (x_ - 1.0f) - 2.0f;
            Turn();
            x_ += frameSeconds * rate_;
            if (speed_ < kStoppingSpeed) {
                phase_ = Phase::Stopping;
            }
            return false;
        case Phase::Stopping:
            speed_ -= frameSeconds;
            // The step that would go below zero ends the spin without turning, so the wheel does
            // not creep backwards.
            if (speed_ < 0.0f) {
                speed_ = 0.0f;
                phase_ = Phase::Resting;
                return true;
            }
            Turn();
            return false;
    }
    return false;
}

}  // namespace tovarra
