#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/WindowPlacement.h"

namespace tovarra {

// SDL video and events for a windowed run; starting it is how the game learns whether there is
// a display at all.
class VideoSession {
public:
    // nullptr with `error` filled when there is no display to open a window on.
    static std::unique_ptr<VideoSession> Start(std::string& error);
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

    // The part of every display a window may use (without panels and docks), primary first.
    std::vector<ScreenRect> UsableDisplays() const;

private:
    VideoSession() = default;
};

}  // namespace tovarra
