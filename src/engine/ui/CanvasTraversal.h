#pragma once

#include <optional>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"

namespace eng {

class Canvas;
class GameObject;
class World;

// One object of a drawn UI tree with everything inherited from above it.
struct UINode {
    GameObject* object = nullptr;
    LayoutFrame frame;
    CanvasGroup::Effect group;
    // The part of the canvas that masks above it leave open, in canvas units.
    std::optional<Rect> clip;

    bool ClipAllows(Vec2 canvasPoint) const { return !clip || clip->Contains(canvasPoint); }
    // The rectangle's upright bounds in canvas units.
    Rect CanvasBounds() const;
};

// The objects one canvas draws, in drawing order (parents before children, siblings in order).
struct CanvasBatch {
    Canvas* canvas = nullptr;      // the root canvas or a nested one with its own sorting
    Canvas* rootCanvas = nullptr;  // whose screen mapping applies
    int sortOrder = 0;
    float pixelsPerUnit = 1.0f;
    std::vector<UINode> nodes;
};

// Walks the world's active objects once and gathers every canvas's contents, sorted by sort
// order (hierarchy order among equals). A disabled canvas hides its whole subtree, and so does
// a mask that leaves nothing open.
class CanvasTraversal {
public:
    static std::vector<CanvasBatch> Collect(const World& world);
};

}  // namespace eng
