#pragma once

#include "engine/Component.h"

namespace eng {

// The root of a UI tree drawn over the world in screen space. Its contents are laid out in
// canvas units: the reference resolution scaled to the screen by a blend of matching its width
// (0) and its height (1). Canvases draw in ascending sort order; a canvas inside another one
// draws with its parent unless overrideSorting gives it its own place.
class Canvas : public Component {
    TOVARRA_COMPONENT(Canvas)
public:
    static constexpr Vec2 kReferencePixels{1080.0f, 1920.0f};

    Vec2 referenceResolution = kReferencePixels;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    bool overrideSorting = false;

    void Reflect(Archive& archive) override;

    // Screen pixels per canvas unit for a screen of the given size.
    static float ComputeScaleFactor(Vec2 screenPixels, Vec2 reference, float match);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Of the root canvas, for the world's current screen.
    float scaleFactor() const;
    Vec2 canvasSize() const;
    // The sort order this canvas's contents draw at.
    int effectiveSortOrder() const;

    // Screen points (pixels of the game area, origin bottom-left, y up) to canvas units.
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // The game area in screen pixels.
    static Vec2 ScreenPixels();
};

}  // namespace eng
