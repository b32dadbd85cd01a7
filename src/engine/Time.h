#pragma once

#include <cstdint>

namespace eng {

// The clock of one world. Scaled time drives gameplay and physics; unscaled time keeps running
// while the game is paused with a time scale of 0.
struct Time {
    static constexpr float kFixedDeltaSeconds = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 5;
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    float frameDeltaTime = 0.0f;  // scaled time of the current frame
    double fixedAccumulator = 0.0;

    // Inside a physics step the frame time is the fixed step, as gameplay code expects.
    float deltaTime() const { return inFixedStep ? kFixedDeltaSeconds : frameDeltaTime; }
    float fixedDeltaTime() const { return kFixedDeltaSeconds; }
};

}  // namespace eng
