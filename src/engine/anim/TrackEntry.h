#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace eng {

// One animation playing, or waiting to play, on a track of an AnimationState.
struct TrackEntry {
    const SkeletalAnimation* animation = nullptr;
    bool loop = false;
    // Seconds since the entry started; negative while the delay of an entry queued on an empty
    // track runs.
    float trackTime = 0.0f;
    // For a queued entry: the track time of the entry before it at which this one starts.
    float dueTime = 0.0f;
    // Track time up to which events and completions were reported.
    float reportedUntil = 0.0f;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
    float AnimationTime() const {
        float time = std::max(0.0f, trackTime);
        if (duration() <= 0.0f) {
            return 0.0f;
        }
        return loop ? std::fmod(time, duration()) : std::min(time, duration());
    }
    bool isWaiting() const { return trackTime < 0.0f; }
    bool isComplete() const { return !loop && trackTime >= duration(); }
};

}  // namespace eng
