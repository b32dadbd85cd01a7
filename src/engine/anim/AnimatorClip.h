#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Math.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Keyframes.h"

namespace eng {

class ContentReader;

// One animated property of one object, addressed by a path relative to the animator's object
// ("" is the object itself).
template <typename T>
struct PropertyCurve {
    std::string path;
    std::vector<Keyframe<T>> keys;
};

// An animation event of a clip: calls the callbacks named event.name, optionally only those of
// one component type.
struct ClipEvent {
    AnimationEvent event;
    std::string componentType;
};

// Keyed object properties over time, played by the states of an animator.
struct AnimatorClip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<PropertyCurve<Vec2>> positions;
    std::vector<PropertyCurve<float>> rotations;
    std::vector<PropertyCurve<Vec2>> scales;
    std::vector<PropertyCurve<float>> alphas;
    std::vector<PropertyCurve<AssetPath>> sprites;
    std::vector<PropertyCurve<bool>> actives;
    std::vector<ClipEvent> events;  // sorted by time

    // Where a clip of this length is at `stateSeconds` of playback.
    float LocalTime(float stateSeconds) const;

    static AnimatorClip Parse(const Json& json, std::string name, ContentReader& reader);
};

}  // namespace eng
