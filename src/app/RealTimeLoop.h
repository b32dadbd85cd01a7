#pragma once

#include "app/EngineSystems.h"

namespace tovarra {

class Application;

// The windowed game loop: SDL events to the listeners, then one frame with the real elapsed
// time, until the window is closed or the game quits.
class RealTimeLoop {
public:
    // A stall longer than this (a debugger break, a dragged window) is played as one slow frame
    // instead of a jump that would tunnel bodies through walls.
    static constexpr float kMaxFrameSeconds = 0.1f;
    static constexpr double kTargetFrameSeconds = 1.0 / 60.0;

    RealTimeLoop(Application& app, const EngineSystems& systems);
    // In a browser page this hands the frames to the page's frame callback and does not return.
    void Run();

private:
    // False once the window was asked to close.
    bool PumpEvents();
    // False once the game should stop.
    bool Frame();
    void TakeDeveloperScreenshot();
    void WaitForNextFrame(double frameStartSeconds) const;

    Application& app_;
    const EngineSystems& systems_;
    int screenshotCount_ = 0;
    double previousSeconds_ = 0.0;
};

}  // namespace tovarra
