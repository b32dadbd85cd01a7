/*
 * Keeps the distinct sources now pressing, flags only the changes from none to some and back, and
 * publishes those flags as edges on Latch.
 */
#include "engine/input/EdgeLatch.h"

#include <algorithm>

namespace eng {

void EdgeLatch::Press(SourceId source) {
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) {
        return;  // key repeat or a second report of the same press
    }
    if (sources_.empty()) {
        pendingDown_ = true;
    }
    sources_.push_back(source);
}

void EdgeLatch::Release(SourceId source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) {
        return;
    }
    sources_.erase(it);
    // With two keys down, releasing one leaves the other listed, so no up edge.
    if (sources_.empty()) {
        pendingUp_ = true;
    }
}

void EdgeLatch::Latch() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    held_ = !sources_.empty();
    pendingDown_ = false;
    pendingUp_ = false;
}

}  // namespace eng
