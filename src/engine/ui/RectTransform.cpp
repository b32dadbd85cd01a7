/*
 * Turns anchors, pivot, offset and size into rectangles, and maps points between an element's
 * layout space, the canvas and the screen. LayoutIn, PivotIn and LocalToParent work from a parent
 * rectangle passed in, while the other queries ask UILayout for the element's frame at each call,
 * and no computed rectangle is stored here. Layout space is taken before the element's own
 * rotation and scale, so pointer tests map the point back through the inverse transform and
 * compare it with an upright box. The layout calculations replace non-finite field values as they
 * read them and leave the fields as they are.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace eng {
namespace {

// Content may hold anything; non-finite numbers would poison every rectangle below them.
float Finite(float value, float fallback = 0.0f) {
    return std::isfinite(value) ? value : fallback;
}

Vec2 Finite(Vec2 v, Vec2 fallback = {}) {
    return {Finite(v.x, fallback.x), Finite(v.y, fallback.y)};
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(Archive& archive) {
    archive.Field("anchorMin", anchorMin);
    archive.Field("anchorMax", anchorMax);
    archive.Field("pivot", pivot);
    archive.Field("anchoredPosition", anchoredPosition);
    archive.Field("sizeDelta", sizeDelta);
}

// The size is the span between the anchors plus sizeDelta, and the box is then hung on the pivot
// point. In a 200 by 100 parent at the origin, anchors 0 and 1, a delta of (-20, -10), a centred
// pivot and no offset give a size of 180 by 90 at (10, 5). A delta more negative than the span
// gives a negative size, which is kept.
Rect RectTransform::LayoutIn(const Rect& parentRect) const {
    Vec2 min = Finite(anchorMin);
    Vec2 max = Finite(anchorMax);
    Vec2 delta = Finite(sizeDelta);
    Vec2 origin{parentRect.x, parentRect.y};
    Vec2 parentSize{parentRect.width, parentRect.height};
    Vec2 anchorMinPoint{origin.x + parentSize.x * min.x, origin.y + parentSize.y * min.y};
    Vec2 anchorMaxPoint{origin.x + parentSize.x * max.x, origin.y + parentSize.y * max.y};
    Vec2 size = anchorMaxPoint - anchorMinPoint + delta;
    Vec2 pivotPoint = PivotIn(parentRect);
    // The fallback must match the one in PivotIn, or the box would shift away from its pivot
    // point.
    Vec2 p = Finite(pivot, {0.5f, 0.5f});
    return {pivotPoint.x - size.x * p.x, pivotPoint.y - size.y * p.y, size.x, size.y};
}

// With anchors 0.2 and 0.6 and a pivot of 0.5 on one axis, the reference is 0.4; in a parent 200
// wide starting at 0 the pivot lands at 80, plus the offset.
Vec2 RectTransform::PivotIn(const Rect& parentRect) const {
    Vec2 min = Finite(anchorMin);
    Vec2 max = Finite(anchorMax);
    Vec2 p = Finite(pivot, {0.5f, 0.5f});
    // The anchor reference point is where the pivot would sit inside the anchor box.
    Vec2 reference{Lerp(min.x, max.x, p.x), Lerp(min.y, max.y, p.y)};
    return Vec2{parentRect.x + parentRect.width * reference.x,
                parentRect.y + parentRect.height * reference.y} +
           Finite(anchoredPosition);
}

Affine2 RectTransform::LocalToParent(const Rect& parentRect) const {
    Vec2 scale = gameObject().localScale();
    // A non-finite scale counts as 1, since the default of 0 would collapse the element.
    scale = {Finite(scale.x, 1.0f) * Finite(feedbackScale.x, 1.0f),
             Finite(scale.y, 1.0f) * Finite(feedbackScale.y, 1.0f)};
    float degrees = Finite(gameObject().localRotation());
    // An element neither turned nor scaled needs no mapping about its pivot.
    if (degrees == 0.0f && scale == Vec2{1.0f, 1.0f}) {
        return {};
    }
    return Affine2::About(PivotIn(parentRect), degrees, scale);
}

Rect RectTransform::rect() const {
    return UILayout::Of(gameObject()).rect;
}

Affine2 RectTransform::LayoutToCanvas() const {
    return UILayout::Of(gameObject()).toCanvas;
}

void RectTransform::CanvasCorners(Vec2 (&corners)[4]) const {
    LayoutFrame frame = UILayout::Of(gameObject());
    const Rect& r = frame.rect;
    corners[0] = frame.toCanvas.Apply({r.x, r.y});
    corners[1] = frame.toCanvas.Apply({r.xMax(), r.y});
    corners[2] = frame.toCanvas.Apply({r.xMax(), r.yMax()});
    corners[3] = frame.toCanvas.Apply({r.x, r.yMax()});
}

Rect RectTransform::CanvasBounds() const {
    Vec2 corners[4];
    CanvasCorners(corners);
    // The search starts from a real corner, not from zero, which might lie outside the element.
    // All four are compared because a rotation can make any of them the extreme.
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

const Canvas* RectTransform::RootCanvas() const {
    // The nearest canvas may be nested in another, so the screen conversions use its root.
    const auto* canvas = GetComponentInParent<Canvas>();
    return canvas != nullptr ? &canvas->rootCanvas() : nullptr;
}

Vec2 RectTransform::ScreenPosition() const {
    // The pivot is mapped through the parent's frame: the element's own rotation and scale turn
    // about that point and leave it in place. Without a canvas the result stays in canvas units.
    GameObject* parent = gameObject().parent();
    LayoutFrame parentFrame =
        parent != nullptr ? UILayout::Of(*parent) : UILayout::RootOf(gameObject());
    Vec2 canvasPoint = parentFrame.toCanvas.Apply(PivotIn(parentFrame.rect));
    const Canvas* canvas = RootCanvas();
    return canvas != nullptr ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
}

std::optional<Vec2> RectTransform::ScreenToLayout(Vec2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    LayoutFrame frame = UILayout::Of(gameObject());
    // A transform that flattens the element, as a zero scale does, has no inverse, so many layout
    // points would share one screen point.
    if (canvas == nullptr || !frame.toCanvas.IsInvertible()) {
        return std::nullopt;
    }
    return frame.toCanvas.Inverse().Apply(canvas->ScreenToCanvas(screenPoint));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    auto local = ScreenToLayout(screenPoint);
    if (!local) {
        return false;
    }
    Rect r = rect();
    // A negative size puts xMax or yMax below x or y, so the limits are sorted first. Points on
    // the edges count as inside.
    return local->x >= std::min(r.x, r.xMax()) && local->x <= std::max(r.x, r.xMax()) &&
           local->y >= std::min(r.y, r.yMax()) && local->y <= std::max(r.y, r.yMax());
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 newSize) {
    GameObject* parent = gameObject().parent();
    Rect parentRect =
        parent != nullptr ? UILayout::Of(*parent).rect : UILayout::RootOf(gameObject()).rect;
    // LayoutIn adds the anchor span back, so it is taken off here: in a parent 200 wide, anchors 0
    // and 0.5 span 100, and a new width of 120 stores 20. The result holds for the parent's
    // present size; with separated anchors the element resizes when the parent does.
    Vec2 span{parentRect.width * (anchorMax.x - anchorMin.x),
              parentRect.height * (anchorMax.y - anchorMin.y)};
    sizeDelta = newSize - span;
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // With no offset and no delta the box equals the parent's whatever the pivot, so the pivot is
    // left as it is.
    anchoredPosition = {};
    sizeDelta = {};
}

}  // namespace eng
