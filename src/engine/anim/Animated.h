#pragma once

namespace eng {

struct Time;

// A component that AnimationSystem advances once per frame, in the animation phase.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Advance(const Time& time) = 0;
};

}  // namespace eng
