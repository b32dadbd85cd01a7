#pragma once

#include "engine/Math.h"

namespace eng {

// Fits the game's reference resolution into an output of any shape, centred with bars on the
// two sides that are too long. All rectangles here are in output pixels, origin bottom-left.
struct Letterbox {
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    static Letterbox Fit(int outputWidth, int outputHeight,
                         Vec2 reference = {kReferenceWidth, kReferenceHeight});

    Vec2 reference{kReferenceWidth, kReferenceHeight};
    int outputWidth = static_cast<int>(kReferenceWidth);
    int outputHeight = static_cast<int>(kReferenceHeight);
    float scale = 1.0f;  // output pixels per reference pixel
    Rect content{0, 0, kReferenceWidth, kReferenceHeight};

    // Game-area pixels (origin at the content's bottom-left) to canvas reference pixels.
    Vec2 ScreenToReference(Vec2 screen) const { return screen / scale; }
    Vec2 ReferenceToScreen(Vec2 referencePoint) const { return referencePoint * scale; }
    // Game-area pixels to whole-output pixels, both bottom-left origin.
    Vec2 ScreenToOutput(Vec2 screen) const { return {screen.x + content.x, screen.y + content.y}; }
    Vec2 OutputToScreen(Vec2 output) const { return {output.x - content.x, output.y - content.y}; }
};

}  // namespace eng
