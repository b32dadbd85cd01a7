/*
 * Works out how canvas units map to screen pixels and in what order nested canvases sort. Scale is
 * taken from the outermost canvas, so a whole nest shares one scale and size, and a nested
 * canvas's own reference resolution has no effect. Nothing is cached: each query walks up the
 * parents and reads the screen size again.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

constexpr float kMinimumExtentPixels = 1.0f;

// Zero, negative or non-finite sizes become 1, which keeps the ratios and logarithms below finite.
float SafeExtent(float value) {
    return std::isfinite(value) && value >= kMinimumExtentPixels ? value : kMinimumExtentPixels;
}

// The search starts at the parent object, so a canvas cannot find itself and the upward walks come
// to an end.
const Canvas* ParentCanvas(const Canvas& canvas) {
    GameObject* parent = canvas.gameObject().parent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(Archive& archive) {
    archive.Field("referenceResolution", referenceResolution);
    archive.Field("matchWidthOrHeight", matchWidthOrHeight);
    archive.Field("sortOrder", sortOrder);
    archive.Field("overrideSorting", overrideSorting);
}

float Canvas::ComputeScaleFactor(Vec2 screenPixels, Vec2 reference, float match) {
    // Blending the logarithms keeps the scale symmetric: a screen twice as wide and half as
    // tall as the reference gives 1 at a match of 0.5.
    float widthRatio = SafeExtent(screenPixels.x) / SafeExtent(reference.x);
    float heightRatio = SafeExtent(screenPixels.y) / SafeExtent(reference.y);
    // 0 follows the width alone and 1 the height; a non-finite match counts as 0.
    float blend = std::isfinite(match) ? Clamp01(match) : 0.0f;
    // Ratios of 2 and 8 at a match of 0.5 have logarithms 1 and 3, which blend to 2 and give a
    // scale of 4.
    float logScale = Lerp(std::log2(widthRatio), std::log2(heightRatio), blend);
    return std::exp2(logScale);
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* current = this;
    while (const Canvas* parent = ParentCanvas(*current)) {
        current = parent;
    }
    return *current;
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas());
}

Vec2 Canvas::ScreenPixels() {
    return {SafeExtent(Screen::width()), SafeExtent(Screen::height())};
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    return ComputeScaleFactor(ScreenPixels(), root.referenceResolution, root.matchWidthOrHeight);
}

Vec2 Canvas::canvasSize() const {
    // A 1080x1920 screen with a 540x960 reference has scale 2, so the canvas measures 540x960
    // units.
    return ScreenPixels() / scaleFactor();
}

int Canvas::effectiveSortOrder() const {
    const Canvas* current = this;
    // Climbs to the nearest canvas that overrides sorting, or to the root. A child with order 5
    // and no override under a root of order 2 sorts at 2.
    while (!current->overrideSorting) {
        const Canvas* parent = ParentCanvas(*current);
        if (parent == nullptr) {
            break;
        }
        current = parent;
    }
    return current->sortOrder;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    return screenPoint / scaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

}  // namespace eng
