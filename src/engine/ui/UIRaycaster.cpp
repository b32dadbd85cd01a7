/*
 * Finds the graphic under a screen point by walking the collected canvas batches backwards,
 * against draw order. Each batch converts the point to its own canvas units, and Contains then
 * tests it in the element's layout space. ButtonFor turns the resulting hit into the button that
 * should react.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool UIRaycaster::Contains(const UINode& node, Vec2 canvasPoint) {
    // A frame scaled to zero on an axis has no inverse map, so it cannot be hit.
    if (!node.frame.toCanvas.IsInvertible()) {
        return false;
    }
    Vec2 local = node.frame.toCanvas.Inverse().Apply(canvasPoint);
    const Rect& r = node.frame.rect;
    // Rectangles with a negative size still cover the area between their edges.
    float minX = std::min(r.x, r.xMax());
    float maxX = std::max(r.x, r.xMax());
    float minY = std::min(r.y, r.yMax());
    float maxY = std::max(r.y, r.yMax());
    return local.x >= minX && local.x <= maxX && local.y >= minY && local.y <= maxY;
}

std::optional<UIHit> UIRaycaster::Raycast(const std::vector<CanvasBatch>& batches,
                                          Vec2 screenPoint) {
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        Vec2 canvasPoint = batch->rootCanvas->ScreenToCanvas(screenPoint);
        for (auto node = batch->nodes.rbegin(); node != batch->nodes.rend(); ++node) {
            if (!node->group.blocksRaycasts || !node->ClipAllows(canvasPoint)) {
                continue;
            }
            for (Graphic* graphic : node->object->GetComponents<Graphic>()) {
                // The first accepting graphic ends the whole search, so nothing drawn beneath it
                // sees the pointer, even when no button is attached.
                if (graphic->raycastTarget && graphic->enabled() && Contains(*node, canvasPoint)) {
                    return UIHit{graphic, batch->canvas, canvasPoint};
                }
            }
        }
    }
    return std::nullopt;
}

Button* UIRaycaster::ButtonFor(const UIHit& hit) {
    return hit.graphic != nullptr ? hit.graphic->GetComponentInParent<Button>() : nullptr;
}

}  // namespace eng
