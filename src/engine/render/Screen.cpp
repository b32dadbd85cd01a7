/*
 * Holds one process-wide letterbox, window scale and optional safe area, and turns window input
 * into screen points through them. The output size decides the letterbox, and both input
 * conversions first make output pixels with y up, then let the letterbox map them.
 */
#include "engine/render/Screen.h"

#include <optional>

namespace eng {
namespace {

struct ScreenState {
    Letterbox box = Letterbox::Fit(static_cast<int>(Letterbox::kReferenceWidth),
                                   static_cast<int>(Letterbox::kReferenceHeight));
    float windowPointsPerPixel = 1.0f;
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

float Screen::width() {
    return State().box.content.width;
}

float Screen::height() {
    return State().box.content.height;
}

const Letterbox& Screen::letterbox() {
    return State().box;
}

void Screen::SetOutputSize(int outputWidth, int outputHeight) {
    ScreenState& state = State();
    if (state.box.outputWidth != outputWidth || state.box.outputHeight != outputHeight) {
        state.box = Letterbox::Fit(outputWidth, outputHeight);
    }
}

void Screen::SetWindowScale(float windowPointsPerPixel) {
    // FromWindowPoint divides by this scale, so zero and negative values are refused and the last
    // good one stays.
    if (windowPointsPerPixel > 0) {
        State().windowPointsPerPixel = windowPointsPerPixel;
    }
}

Vec2 Screen::FromWindowPoint(float windowX, float windowY) {
    const ScreenState& state = State();
    float pixelX = windowX / state.windowPointsPerPixel;
    float pixelY = windowY / state.windowPointsPerPixel;
    // Flips y: at scale 0.5 a window y of 100 is pixel 200, which on an output 1080 high lies 880
    // above the bottom.
    Vec2 output{pixelX, static_cast<float>(state.box.outputHeight) - pixelY};
    return state.box.OutputToScreen(output);
}

Vec2 Screen::FromNormalisedWindowPoint(float x, float y) {
    const ScreenState& state = State();
    Vec2 output{x * static_cast<float>(state.box.outputWidth),
                (1.0f - y) * static_cast<float>(state.box.outputHeight)};
    return state.box.OutputToScreen(output);
}

Rect Screen::safeArea() {
    const ScreenState& state = State();
    if (state.safeArea) {
        return *state.safeArea;
    }
    return {0, 0, state.box.content.width, state.box.content.height};
}

void Screen::SetSafeArea(Rect screenRect) {
    // Kept in screen points as given, until another call replaces it or ResetToReference drops it.
    State().safeArea = screenRect;
}

void Screen::ResetToReference() {
    State() = ScreenState{};
}

}  // namespace eng
