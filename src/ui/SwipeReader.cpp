/*
 * Follows the first touch from call to call, keeping its start point between them, and reports a
 * swipe only when that touch ends.
 */
#include "ui/SwipeReader.h"

#include <cmath>

namespace tovarra {

std::optional<SwipeReader::Swipe> SwipeReader::Read(const std::vector<eng::Touch>& touches) {
    if (touches.empty()) {
        return std::nullopt;
    }
    const eng::Touch& touch = touches.front();
    if (touch.phase == eng::TouchPhase::Began) {
        began_ = touch.position;
        dragged_ = false;
        return std::nullopt;
    }
    if (!began_) {
        return std::nullopt;
    }
    const float travel = began_->x - touch.position.x;
    if (std::abs(travel) > kThresholdPixels) {
        dragged_ = true;
    }
    if (touch.phase != eng::TouchPhase::Ended) {
        return std::nullopt;
    }
    began_.reset();
    if (std::abs(travel) <= kThresholdPixels) {
        return std::nullopt;
    }
    // Travel is start minus end: from x 200 to 150 it is 50, a left swipe, while exactly 30 either
    // way gives none.
    return travel > 0.0f ? Swipe::Left : Swipe::Right;
}

}  // namespace tovarra
