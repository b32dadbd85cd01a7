/*
 * Between frames, finger reports only edit positions and flags in the tracked list; Latch then
 * turns that list into the frame's touches and moves each entry one stage on, from fresh through
 * held to lifted and retired. Entries leave the list only in Latch, so however many reports arrive
 * between two calls, a touch gives one phase per frame.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace eng {

// A lifted entry can still be waiting to report its end when the same id begins again, so lifted
// ones are passed over. Begin adds an entry only if none is live, so at most one matches.
TouchTracker::Tracked* TouchTracker::Live(int64_t id) {
    for (auto it = tracked_.rbegin(); it != tracked_.rend(); ++it) {
        if (it->id == id && !it->lifted) {
            return &*it;
        }
    }
    return nullptr;
}

void TouchTracker::Begin(int64_t id, Vec2 position) {
    if (Tracked* live = Live(id)) {
        live->position = position;  // a repeated begin without an end: treat as movement
        return;
    }
    tracked_.push_back(Tracked{id, position, position});
}

void TouchTracker::Move(int64_t id, Vec2 position) {
    if (Tracked* live = Live(id)) {
        live->position = position;
    }
}

void TouchTracker::End(int64_t id, Vec2 position) {
    if (Tracked* live = Live(id)) {
        live->position = position;
        live->lifted = true;
    }
}

void TouchTracker::Cancel(int64_t id) {
    if (Tracked* live = Live(id)) {
        live->lifted = true;
        live->canceled = true;
    }
}

void TouchTracker::CancelAll() {
    for (Tracked& tracked : tracked_) {
        if (!tracked.lifted) {
            tracked.lifted = true;
            tracked.canceled = true;
        }
    }
}

void TouchTracker::Latch() {
    // An end reported by the previous Latch is dropped here: a quick tap gives Began, then Ended,
    // and is gone in the third call.
    std::erase_if(tracked_, [](const Tracked& tracked) { return tracked.retired; });
    touches_.clear();
    for (Tracked& tracked : tracked_) {
        Touch touch;
        touch.id = tracked.id;
        touch.position = tracked.position;
        // Tested before lifted, so a finger already up still shows Began first and its end one
        // frame later.
        if (tracked.fresh) {
            touch.phase = TouchPhase::Began;
            tracked.fresh = false;
        } else if (tracked.lifted) {
            touch.phase = tracked.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            touch.delta = tracked.position - tracked.latchedPosition;
            tracked.retired = true;
        } else {
            touch.delta = tracked.position - tracked.latchedPosition;
            bool moved = touch.delta.x != 0.0f || touch.delta.y != 0.0f;
            touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // The next delta starts here, so moves from 10 to 14 to 20 between two calls give one
        // delta of 10.
        tracked.latchedPosition = tracked.position;
        touches_.push_back(touch);
    }
}

}  // namespace eng
