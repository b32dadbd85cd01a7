#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/ui/Affine2.h"

namespace eng {

class Canvas;

// Places a UI element inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle; when both anchors of an axis meet, sizeDelta is the size on that axis, otherwise
// it is added to the stretched span. anchoredPosition moves the pivot from its anchor point.
// Units are canvas reference pixels, y up. The object's local rotation and scale apply about
// the pivot; its local position is not used.
class RectTransform : public Component {
    TOVARRA_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    void Reflect(Archive& archive) override;

    // The rectangle in the parent's layout space for a parent rectangle in that space.
    Rect LayoutIn(const Rect& parentRect) const;
    // The pivot point in the parent's layout space.
    Vec2 PivotIn(const Rect& parentRect) const;
    // Maps this element's layout space into its parent's: rotation and scale about the pivot.
    Affine2 LocalToParent(const Rect& parentRect) const;

    // Computed from the current hierarchy. An element's layout space is its parent's (the space
    // before its own rotation and scale), so rect() is its box among its siblings.
    // CanvasCorners lists bottom-left first, counter-clockwise.
    Rect rect() const;
    Affine2 LayoutToCanvas() const;
    void CanvasCorners(Vec2 (&corners)[4]) const;
    // Axis-aligned bounds of the corners in canvas units.
    Rect CanvasBounds() const;
    Vec2 size() const { return {rect().width, rect().height}; }

    // Screen points (game-area pixels from the bottom-left): where the pivot is on screen,
    // whether a point lies inside, and a point in this element's layout space (nothing when
    // the element is collapsed to zero size or outside every canvas).
    Vec2 ScreenPosition() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    std::optional<Vec2> ScreenToLayout(Vec2 screenPoint) const;

    // Sets the size keeping the anchors: the size becomes exactly `newSize`.
    void SetSizeWithCurrentAnchors(Vec2 newSize);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();

    // Scale applied on top of the object's scale, for press feedback; not saved.
    Vec2 feedbackScale{1.0f, 1.0f};

private:
    const Canvas* RootCanvas() const;
};

}  // namespace eng
