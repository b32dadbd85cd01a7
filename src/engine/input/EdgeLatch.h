#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// One button-like input fed by several sources (two keys for the same action, a gamepad, an
// on-screen key). Presses and releases may arrive at any time; Latch() at the start of a frame
// turns them into the frame's edges, so a press and release between two frames still gives one
// down edge (and one up edge) instead of vanishing.
class EdgeLatch {
public:
    using SourceId = uint64_t;

    void Press(SourceId source);
    void Release(SourceId source);
    template <typename Predicate>
    void ReleaseIf(Predicate matches) {
        std::vector<SourceId> doomed;
        for (SourceId source : sources_) {
            if (matches(source)) {
                doomed.push_back(source);
            }
        }
        for (SourceId source : doomed) {
            Release(source);
        }
    }
    void ReleaseAll() {
        ReleaseIf([](SourceId) { return true; });
    }

    void Latch();

    // As of the latest latch.
    bool held() const { return held_; }
    bool down() const { return down_; }
    bool up() const { return up_; }

private:
    std::vector<SourceId> sources_;
    bool pendingDown_ = false;
    bool pendingUp_ = false;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};

}  // namespace eng
