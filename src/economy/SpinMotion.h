#pragma once

namespace tovarra {

// How the wheel turns during one spin, counted per frame so a spin at a fixed frame rate is the
// same every time: it speeds up to full speed, holds it for a drawn while, slows along a curve at
// a drawn rate, and creeps to a stop. The angle is the wheel's own, in degrees from 0 to 360.
class SpinMotion {
public:
    enum class Phase { Resting, SpeedingUp, FullSpeed, Slowing, Stopping };

    static constexpr int kSegments = 8;
    // Degrees per frame.
    static constexpr float kFullSpeed = 13.0f;
    // Growth of the speed-up per frame, in degrees per frame per frame.
    static constexpr float kSpeedUpGrowth = 0.03f;
    // The slowing curve 3 / (x - 1) starts at 30 degrees per frame and ends below 0.9.
    static constexpr float kSlowingStart = 1.1f;
    static constexpr float kStoppingSpeed = 0.9f;
    // Seconds at full speed and the slowing rate are drawn from these ranges.
    static constexpr float kMinFullSpeedSeconds = 1.0f;
    static constexpr float kMaxFullSpeedSeconds = 3.0f;
    static constexpr float kMinRate = 0.85f;
    static constexpr float kMaxRate = 1.1f;

    // The segment under the pointer at a wheel angle: segment i lies within 22.5 degrees of
    // i x 45 degrees, so 350 and 20 give 0 and 30 gives 1.
    static int SegmentAt(float angle, int segments = kSegments);
    // Any angle brought into [0, 360).
    static float Normalized(float angle);

    void Begin(float fullSpeedSeconds, float rate);
    // One frame of `frameSeconds`: turns the wheel and answers true on the frame it stops.
    bool Step(float frameSeconds);
    void SetAngle(float angle) { angle_ = Normalized(angle); }

    float angle() const { return angle_; }
    float speed() const { return speed_; }
    Phase phase() const { return phase_; }
    bool isTurning() const { return phase_ != Phase::Resting; }

private:
    void Turn();

    Phase phase_ = Phase::Resting;
    float angle_ = 0.0f;
    float speed_ = 0.0f;
    float growth_ = 0.0f;
    float fullSpeedLeft_ = 0.0f;
    float rate_ = 1.0f;
    float x_ = kSlowingStart;
};

}  // namespace tovarra
