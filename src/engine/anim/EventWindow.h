#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// A looping animation shorter than a frame would otherwise report its events without bound.
inline constexpr int kMaxEventPassesPerStep = 16;

// Visits, in order, the events whose time falls in the playback window (fromExclusive,
// toInclusive], once for every pass of a looping animation the window covers. `timeOf(event)`
// gives an event's time within one pass; `visit(event)` returns false to stop early (a callback
// changed what is playing). Returns false when stopped.
template <typename Events, typename TimeOf, typename Visit>
bool VisitCrossedEvents(const Events& events, TimeOf timeOf, float duration, bool loop,
                        float fromExclusive, float toInclusive, Visit visit) {
    if (events.empty() || toInclusive <= fromExclusive) {
        return true;
    }
    if (!loop || duration <= 0.0f) {
        for (const auto& event : events) {
            float t = timeOf(event);
            if (t > fromExclusive && t <= toInclusive && (loop || t <= duration) && !visit(event)) {
                return false;
            }
        }
        return true;
    }
    int firstPass = std::max(0, static_cast<int>(std::floor(fromExclusive / duration)));
    int lastPass = static_cast<int>(std::floor(toInclusive / duration));
    lastPass = std::min(lastPass, firstPass + kMaxEventPassesPerStep - 1);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& event : events) {
            float t = static_cast<float>(pass) * duration + timeOf(event);
            if (t > fromExclusive && t <= toInclusive && !visit(event)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace eng
