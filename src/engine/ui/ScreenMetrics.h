#pragma once

#include "engine/Math.h"

namespace eng {

// Margins of the screen that notches, rounded corners and system bars cover, in screen pixels.
struct SafeInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

// The device screen as the UI sees it. Screen positions are pixels from the top-left corner
// with y growing down, as touches and the mouse report them.
struct ScreenMetrics {
    static constexpr Vec2 kDefaultPortraitPixels{1080.0f, 1920.0f};

    Vec2 pixels = kDefaultPortraitPixels;
    SafeInsets safeInsets{};
    bool operator==(const ScreenMetrics&) const = default;
};

}  // namespace eng
