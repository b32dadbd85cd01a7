#pragma once

#include <optional>
#include <vector>

#include "engine/ui/CanvasTraversal.h"

namespace eng {

class Button;
class Graphic;

struct UIHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPoint{};
};

// Finds the topmost raycast target under a screen point: the highest sort order first, then
// the last drawn. Groups that do not block raycasts and graphics that are not targets let the
// pointer through; a target that belongs to no usable button still stops it.
class UIRaycaster {
public:
    static std::optional<UIHit> Raycast(const std::vector<CanvasBatch>& batches, Vec2 screenPoint);
    // The button that receives a hit: the nearest one on the hit object or above it.
    static Button* ButtonFor(const UIHit& hit);
    static bool Contains(const UINode& node, Vec2 canvasPoint);
};

}  // namespace eng
