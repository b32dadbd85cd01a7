/*
 * Converts the screen's safe area into RectTransform anchors, so the object shrinks to the
 * unobstructed part of its parent. Apply takes the parent's bounds in canvas units, gets the safe
 * rectangle from SafeCanvasRect in the same units, and stores the edges as fractions of the
 * parent. It keeps nothing between calls, so a changed screen or parent is picked up the next time
 * it runs.
 */
#include "engine/ui/SafeArea.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace eng {
namespace {

// Min and abs keep the size non-negative when the frame's transform flips an axis.
Rect BoundsOf(const LayoutFrame& frame) {
    const Rect& r = frame.rect;
    Vec2 a = frame.toCanvas.Apply({r.x, r.y});
    Vec2 b = frame.toCanvas.Apply({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(SafeArea);

void SafeArea::Reflect(Archive& archive) {
    archive.Field("fitLeft", fitLeft);
    archive.Field("fitRight", fitRight);
    archive.Field("fitTop", fitTop);
    archive.Field("fitBottom", fitBottom);
}

void SafeArea::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

Rect SafeArea::SafeCanvasRect() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        return UILayout::RootOf(gameObject()).rect;
    }
    const Canvas& root = canvas->rootCanvas();
    float scale = root.scaleFactor();
    Vec2 size = root.canvasSize();
    Rect safe = Screen::safeArea();
    // A safe area reported partly outside the screen is cut to it.
    float left = std::clamp(safe.x / scale, 0.0f, size.x);
    float bottom = std::clamp(safe.y / scale, 0.0f, size.y);
    // Left as the lower bound keeps the width from going negative.
    float right = std::clamp(safe.xMax() / scale, left, size.x);
    float top = std::clamp(safe.yMax() / scale, bottom, size.y);
    return {left, bottom, right - left, top - bottom};
}

void SafeArea::Apply() {
    auto* rectTransform = GetComponent<RectTransform>();
    GameObject* parent = gameObject().parent();
    if (rectTransform == nullptr || parent == nullptr) {
        return;
    }
    Rect parentBounds = BoundsOf(UILayout::Of(*parent));
    // Both extents are divisors in the fractions below.
    if (parentBounds.width <= 0.0f || parentBounds.height <= 0.0f) {
        return;
    }
    Rect safe = SafeCanvasRect();
    auto fraction = [](float value, float origin, float extent) {
        return Clamp01((value - origin) / extent);
    };
    // With parent bounds from 0 to 1000 and a safe left edge at 50, anchorMin.x becomes 0.05.
    rectTransform->anchorMin = {
        fitLeft ? fraction(safe.x, parentBounds.x, parentBounds.width) : 0.0f,
        fitBottom ? fraction(safe.y, parentBounds.y, parentBounds.height) : 0.0f};
    rectTransform->anchorMax = {
        fitRight ? fraction(safe.xMax(), parentBounds.x, parentBounds.width) : 1.0f,
        fitTop ? fraction(safe.yMax(), parentBounds.y, parentBounds.height) : 1.0f};
    // With offsets cleared, the anchors alone decide the rectangle.
    rectTransform->anchoredPosition = {};
    rectTransform->sizeDelta = {};
}

}  // namespace eng
