#pragma once

#include "engine/Math.h"
#include "engine/render/Letterbox.h"

namespace eng {

// The game area the player sees: the letterboxed part of the output. "Screen points" throughout
// the engine are pixels of this area with the origin at its bottom-left and y up, so cameras and
// canvases agree with input. The render device keeps it up to date; headless it stays at the
// reference resolution unless a test sets another output.
class Screen {
public:
    // Size of the game area in output pixels.
    static float width();
    static float height();
    static const Letterbox& letterbox();
    // Output pixels per canvas reference pixel.
    static float density() { return letterbox().scale; }

    static void SetOutputSize(int outputWidth, int outputHeight);
    // Window points (SDL mouse and touch coordinates, origin top-left, y down) per output pixel;
    // below 1 on high-density displays.
    static void SetWindowScale(float windowPointsPerPixel);
    // An SDL window point to a screen point; outside the game area when over a bar.
    static Vec2 FromWindowPoint(float windowX, float windowY);
    // Normalised touch coordinates (SDL_TouchFingerEvent, 0..1 of the window) to a screen point.
    static Vec2 FromNormalisedWindowPoint(float x, float y);

    // The part of the game area free of notches and rounded corners; the whole area by default.
    static Rect safeArea();
    static void SetSafeArea(Rect screenRect);
    static void ResetToReference();
};

}  // namespace eng
