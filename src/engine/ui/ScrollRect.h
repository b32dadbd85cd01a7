#pragma once

#include <optional>

#include "engine/Component.h"

namespace eng {

class RectTransform;

// Lets the player drag `content` (a child of this object, which is the viewport) along the
// enabled axes, keeps it covering the viewport, and lets it glide on after a flick. A drag
// that starts on a button inside takes the pointer from it once it has moved far enough, so
// scrolling a list of buttons never clicks one. Put a RectMask on the viewport to clip.
class ScrollRect : public Component {
    TOVARRA_COMPONENT(ScrollRect)
public:
    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    // Canvas units a pointer moves before a press becomes a drag.
    float dragThreshold = 20.0f;

    void Reflect(Archive& archive) override;
    void LateUpdate() override;
    void OnDisable() override;

    bool isDragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // Pointer flow, driven by the UI system, in screen points.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag();
    // Whether a pointer that went down at `from` and is now at `to` has started a drag.
    bool PassesThreshold(Vec2 from, Vec2 to) const;

    // 0 shows the left or bottom end of the content, 1 the right or top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

private:
    std::optional<Vec2> ToViewport(Vec2 screenPoint) const;
    // Moves the content by `delta` on the enabled axes; returns the part the limits refused.
    Vec2 MoveContent(Vec2 delta);
    Vec2 LimitOffset() const;

    bool dragging_ = false;
    Vec2 lastPoint_{};
    Vec2 velocity_{};
    Vec2 previousPosition_{};
};

}  // namespace eng
