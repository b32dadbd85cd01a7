/*
 * Runs the real-time loop against a live Application and checks when it stops and how it measures
 * time. A probe component in the world records the real delta of each frame and asks the
 * application to quit after a chosen number of them. SDL runs on its dummy video driver, so events
 * can be pushed and polled without a display. Each test sets up the probe, and any events, before
 * calling Run, which blocks until the loop ends.
 */
#include "app/RealTimeLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/VideoSession.h"
#include "engine/Component.h"
#include "engine/World.h"

namespace tovarra {
namespace {

// Records each frame's real time; quits after a set number of frames, and can stall once.
class FrameProbe final : public eng::Component {
    TOVARRA_COMPONENT(FrameProbe)

public:
    Application* app = nullptr;
    int quitAfterFrames = 0;
    std::chrono::milliseconds stallOnFirstFrame{0};
    std::vector<float> frameSeconds;

    // The delta is recorded before the stall, so a sleep in the first frame shows up in the second
    // frame's value. The quit request comes last, which means the final frame is recorded too.
    void Update() override {
        frameSeconds.push_back(time().unscaledDeltaTime);
        if (frameSeconds.size() == 1 && stallOnFirstFrame.count() > 0) {
            std::this_thread::sleep_for(stallOnFirstFrame);
        }
        if (static_cast<int>(frameSeconds.size()) >= quitAfterFrames) {
            app->RequestQuit();
        }
    }
};

class RealTimeLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver gives SDL events without a display.
        const char* previous = getenv("SDL_VIDEODRIVER");
        // The old value is copied into a string because the setenv call below may invalidate the
        // pointer that getenv returned.
        previousDriver_ = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        // The driver has to be chosen before the video session starts, since SDL reads this
        // variable when video is initialised.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        video_ = VideoSession::Start(error);
        ASSERT_NE(video_, nullptr) << error;
        probe_ = app_.world().CreateObject("Probe").AddComponent<FrameProbe>();
        probe_->app = &app_;
    }
    void TearDown() override {
        // Video closes while the dummy driver is still selected; only then is the variable
        // restored, or removed if it was not set before.
        video_.reset();
        if (previousDriver_) {
            setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    std::optional<std::string> previousDriver_;
    std::unique_ptr<VideoSession> video_;
    Application app_{ApplicationSettings{}};
    FrameProbe* probe_ = nullptr;
};

TEST_F(RealTimeLoopTest, RunsFramesUntilTheGameQuits) {
    probe_->quitAfterFrames = 3;
    EngineSystems systems;
    RealTimeLoop(app_, systems).Run();
    EXPECT_EQ(probe_->frameSeconds.size(), 3u);
    EXPECT_EQ(app_.world().time().frameCount, 3u);
}

TEST_F(RealTimeLoopTest, AClosedWindowEndsTheLoopAndListenersSeeEveryEvent) {
    // Far more frames than the test expects: if the quit event were missed, the probe would still
    // end the loop and the empty check below would fail instead of hanging.
    probe_->quitAfterFrames = 1000;
    std::vector<Uint32> seen;
    EngineSystems systems;
    systems.eventListeners.push_back(
        [&seen](const SDL_Event& event) { seen.push_back(event.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RealTimeLoop(app_, systems).Run();
    // Both events are queued before Run, so the close is handled before a first frame can update.
    EXPECT_TRUE(probe_->frameSeconds.empty());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_USEREVENT}), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_QUIT}), seen.end());
}

TEST_F(RealTimeLoopTest, AStallIsPlayedAsOneClampedFrame) {
    probe_->quitAfterFrames = 2;
    probe_->stallOnFirstFrame = std::chrono::milliseconds(300);
    EngineSystems systems;
    RealTimeLoop(app_, systems).Run();
    ASSERT_EQ(probe_->frameSeconds.size(), 2u);
    EXPECT_LE(probe_->frameSeconds[0], RealTimeLoop::kMaxFrameSeconds);
    // The 300 ms sleep falls in frame one, so frame two would measure at least 0.3 s. It must
    // report exactly the limit, and no further frames make up the lost time.
    EXPECT_FLOAT_EQ(probe_->frameSeconds[1], RealTimeLoop::kMaxFrameSeconds);
}

}  // namespace
}  // namespace tovarra
