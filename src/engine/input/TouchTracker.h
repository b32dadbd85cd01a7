#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace eng {

// Turns finger reports into per-frame touches. A touch shows Began in the first frame it is
// seen and Ended (or Canceled) in the frame after it lifted, then disappears; a tap that begins
// and ends between two frames therefore still shows Began once and Ended once.
class TouchTracker {
public:
    void Begin(int64_t id, Vec2 position);
    void Move(int64_t id, Vec2 position);
    void End(int64_t id, Vec2 position);
    void Cancel(int64_t id);
    void CancelAll();

    void Latch();
    const std::vector<Touch>& touches() const { return touches_; }

private:
    struct Tracked {
        int64_t id;
        Vec2 position;
        Vec2 latchedPosition;
        bool fresh = true;  // not yet reported as Began
        bool lifted = false;
        bool canceled = false;
        bool retired = false;  // Ended or Canceled already reported
    };
    Tracked* Live(int64_t id);

    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
};

}  // namespace eng
