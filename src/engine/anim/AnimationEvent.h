#pragma once

#include <string>

namespace eng {

// A named moment of an animation with its optional payload, shared by animator clips and
// skeletal animations.
struct AnimationEvent {
    std::string name;
    float time = 0.0f;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace eng
