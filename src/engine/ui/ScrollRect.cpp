/*
 * Moves a content rectangle under a viewport, by pointer or by its own momentum. Pointer positions
 * are converted to viewport space, and Drag applies their differences; LateUpdate turns the
 * resulting movement into a velocity and, once the drag has ended, uses it to glide. Both paths,
 * and SetNormalizedPosition, go through MoveContent, which applies the step and then the
 * correction from LimitOffset.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace eng {
namespace {

constexpr float kRestingSpeedUnits = 1.0f;  // per second; slower glides stop
constexpr float kVelocitySmoothingPerSecond = 10.0f;

// Returns the shift that closes a gap at one end, or 0 when the content covers the view. Content
// 10..210 in a view 0..100 gives -10. Longer content can leave a gap at only one end at a time.
float AxisOffset(float contentLow, float contentHigh, float viewLow, float viewHigh,
                 bool alignLow) {
    float contentSize = contentHigh - contentLow;
    float viewSize = viewHigh - viewLow;
    if (contentSize <= viewSize) {
        // Short content rests at the start: the left edge, or the top edge.
        return alignLow ? viewLow - contentLow : viewHigh - contentHigh;
    }
    if (contentLow > viewLow) {
        return viewLow - contentLow;
    }
    if (contentHigh < viewHigh) {
        return viewHigh - contentHigh;
    }
    return 0.0f;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Reflect(Archive& archive) {
    archive.Field("content", content);
    archive.Field("horizontal", horizontal);
    archive.Field("vertical", vertical);
    archive.Field("inertia", inertia);
    archive.Field("decelerationRate", decelerationRate);
    archive.Field("dragThreshold", dragThreshold);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Empty without a canvas or when the transform cannot be inverted, for example at zero scale.
std::optional<Vec2> ScrollRect::ToViewport(Vec2 screenPoint) const {
    const auto* canvas = GetComponentInParent<Canvas>();
    LayoutFrame frame = UILayout::Of(gameObject());
    if (canvas == nullptr || !frame.toCanvas.IsInvertible()) {
        return std::nullopt;
    }
    return frame.toCanvas.Inverse().Apply(canvas->rootCanvas().ScreenToCanvas(screenPoint));
}

bool ScrollRect::PassesThreshold(Vec2 from, Vec2 to) const {
    auto a = ToViewport(from);
    auto b = ToViewport(to);
    if (!a || !b) {
        return false;
    }
    Vec2 moved = *b - *a;
    // Movement on a disabled axis does not count: in a vertical list, moving (50, 5) against a
    // threshold of 20 is not a drag.
    float along =
        std::max(horizontal ? std::fabs(moved.x) : 0.0f, vertical ? std::fabs(moved.y) : 0.0f);
    float threshold = std::isfinite(dragThreshold) ? std::max(0.0f, dragThreshold) : 0.0f;
    return along > threshold;
}

void ScrollRect::BeginDrag(Vec2 screenPoint) {
    auto point = ToViewport(screenPoint);
    if (!point || !content) {
        return;
    }
    dragging_ = true;
    lastPoint_ = *point;
    // Catching gliding content stops it, and the next LateUpdate measures only what this drag
    // moved.
    velocity_ = {};
    previousPosition_ = content->anchoredPosition;
}

void ScrollRect::Drag(Vec2 screenPoint) {
    auto point = ToViewport(screenPoint);
    if (!dragging_ || !point) {
        return;
    }
    MoveContent(*point - lastPoint_);
    // The point advances even when the limits refuse the movement, so reversing direction moves
    // the content at once.
    lastPoint_ = *point;
}

// The velocity is kept, as LateUpdate needs it for the glide.
void ScrollRect::EndDrag() {
    dragging_ = false;
}

Vec2 ScrollRect::LimitOffset() const {
    RectTransform* moved = content.Get();
    const auto* viewport = GetComponent<RectTransform>();
    if (moved == nullptr || viewport == nullptr) {
        return {};
    }
    // The content is a child of the viewport, so both rectangles share the viewport's layout
    // space.
    Rect view = viewport->rect();
    Rect inner = moved->rect();
    return {horizontal ? AxisOffset(inner.x, inner.xMax(), view.x, view.xMax(), true) : 0.0f,
            vertical ? AxisOffset(inner.y, inner.yMax(), view.y, view.yMax(), false) : 0.0f};
}

Vec2 ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return {};
    }
    Vec2 step{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
    if (!std::isfinite(step.x) || !std::isfinite(step.y)) {
        return {};
    }
    // The step goes in first because LimitOffset reads the content's current rectangle.
    moved->anchoredPosition += step;
    Vec2 correction = LimitOffset();
    moved->anchoredPosition += correction;
    return correction;
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    float dt = time().unscaledDeltaTime;
    if (dragging_) {
        if (dt > 0.0f) {
            Vec2 frameVelocity = (moved->anchoredPosition - previousPosition_) / dt;
            // At dt 0.02 the new sample weighs 0.2. Holding the pointer still feeds in zeros, so
            // the speed fades before release.
            velocity_ =
                Vec2::Lerp(velocity_, frameVelocity, Clamp01(dt * kVelocitySmoothingPerSecond));
        }
    } else if (inertia && dt > 0.0f && velocity_.Length() > kRestingSpeedUnits) {
        Vec2 refused = MoveContent(velocity_ * dt);
        float rate = std::isfinite(decelerationRate) ? Clamp01(decelerationRate) : 0.0f;
        // The power makes the decay independent of frame rate: two frames of half a second leave
        // the same share as one full second.
        velocity_ *= std::pow(rate, dt);
        // Gliding into an end stops there instead of pushing on.
        if (refused.x != 0.0f) {
            velocity_.x = 0.0f;
        }
        if (refused.y != 0.0f) {
            velocity_.y = 0.0f;
        }
    } else {
        velocity_ = {};
        // An empty move still applies the limits, which brings the content back after it or the
        // viewport changes size.
        MoveContent({});
    }
    previousPosition_ = moved->anchoredPosition;
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* moved = content.Get();
    const auto* viewport = GetComponent<RectTransform>();
    if (moved == nullptr || viewport == nullptr) {
        return {};
    }
    Rect view = viewport->rect();
    Rect inner = moved->rect();
    auto fraction = [](float travelled, float range) {
        return range > 0.0f ? Clamp01(travelled / range) : 0.0f;
    };
    // Vertical travel is measured from the top and then inverted. Content 300 high in a view of
    // 100, with its top 50 above the view's, gives 1 - 50/200 = 0.75.
    return {fraction(view.x - inner.x, inner.width - view.width),
            1.0f - fraction(inner.yMax() - view.yMax(), inner.height - view.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* moved = content.Get();
    const auto* viewport = GetComponent<RectTransform>();
    if (moved == nullptr || viewport == nullptr) {
        return;
    }
    Rect view = viewport->rect();
    Rect inner = moved->rect();
    // Inverse of normalizedPosition, solved for the content's lower left corner; the difference
    // from the present corner becomes the step.
    Vec2 wantedLowLeft{
        view.x - Clamp01(position.x) * std::max(0.0f, inner.width - view.width),
        view.yMax() + (1.0f - Clamp01(position.y)) * std::max(0.0f, inner.height - view.height) -
            inner.height};
    MoveContent({wantedLowLeft.x - inner.x, wantedLowLeft.y - inner.y});
    velocity_ = {};
}

}  // namespace eng
