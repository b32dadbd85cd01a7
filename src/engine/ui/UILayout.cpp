/*
 * Works out where a UI object lies on its canvas: Of climbs to the topmost ancestor, then applies
 * Child once per level on the way back down, nesting each rect and transform in its parent's.
 */
#include "engine/ui/UILayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

LayoutFrame UILayout::RootOf(const GameObject& canvasObject) {
    Vec2 size = Canvas::kReferencePixels;
    if (const Canvas* canvas = canvasObject.GetComponent<Canvas>()) {
        size = canvas->canvasSize();
    }
    return {Rect{0.0f, 0.0f, size.x, size.y}, Affine2{}};
}

LayoutFrame UILayout::Child(const LayoutFrame& parent, const GameObject& child) {
    const auto* canvas = child.GetComponent<Canvas>();
    // A root canvas starts a fresh frame and drops what its ancestors contributed.
    if (canvas != nullptr && canvas->isRootCanvas()) {
        return RootOf(child);
    }
    const auto* rectTransform = child.GetComponent<RectTransform>();
    if (rectTransform == nullptr) {
        return parent;
    }
    // The local transform is applied first, then the parent's, so the order of the product
    // matters.
    return {rectTransform->LayoutIn(parent.rect),
            parent.toCanvas * rectTransform->LocalToParent(parent.rect)};
}

LayoutFrame UILayout::Of(const GameObject& object) {
    const GameObject* parent = object.parent();
    LayoutFrame parentFrame = parent != nullptr ? Of(*parent) : RootOf(object);
    return Child(parentFrame, object);
}

}  // namespace eng
