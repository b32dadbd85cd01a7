#pragma once

#include "engine/Math.h"
#include "engine/ui/Affine2.h"

namespace eng {

class GameObject;

// Where a UI element lies: its rectangle in its own layout space and the map from that space
// to the canvas units of its root canvas.
struct LayoutFrame {
    Rect rect;
    Affine2 toCanvas;
};

// Resolves layout frames through the hierarchy. A root canvas spans the whole canvas; an object
// with a RectTransform is placed in its parent's frame; any other object passes its parent's
// frame through unchanged, so plain grouping objects may sit inside a UI tree.
class UILayout {
public:
    // The frame of `object`, walking up to its root canvas.
    static LayoutFrame Of(const GameObject& object);
    // The frame of a child placed in `parent`.
    static LayoutFrame Child(const LayoutFrame& parent, const GameObject& child);
    // The frame of a root canvas; objects outside every canvas get the reference rectangle.
    static LayoutFrame RootOf(const GameObject& canvasObject);
};

}  // namespace eng
