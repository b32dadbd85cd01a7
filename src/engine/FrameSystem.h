#pragma once

namespace eng {

class World;

// A per-frame service outside the component model (input, animation, rendering, audio), run by
// the World at its fixed points of the frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame: read input, queue app events.
    virtual void BeginFrame(World& world) {}
    // After LateUpdate: animators and skeletons advance.
    virtual void Animate(World& world) {}
    // After animation: draw, send visibility notices.
    virtual void Render(World& world) {}
    // Lower runs earlier.
    virtual int Order() const { return 0; }
};

}  // namespace eng
