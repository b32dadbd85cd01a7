/*
 * Flattens the world's object trees into one draw list per canvas. Collect sends a Walker depth
 * first through each root; it passes the layout frame, group effect and clip down as arguments,
 * along with the index of the batch that receives nodes. An index of -1 means that no canvas has
 * been met yet on this branch. Sorting has to wait until the walk is over, since it would move
 * batches away from the indices still in use.
 */
#include "engine/ui/CanvasTraversal.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace eng {
namespace {

bool IsFinite(const LayoutFrame& frame) {
    const Rect& r = frame.rect;
    const Affine2& m = frame.toCanvas;
    for (float value : {r.x, r.y, r.width, r.height, m.a, m.b, m.c, m.d, m.tx, m.ty}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    // Corners far beyond any screen overflow once the device turns them into pixels.
    constexpr float kFarthestUnits = 1e7f;
    return std::fabs(r.x) < kFarthestUnits && std::fabs(r.y) < kFarthestUnits &&
           std::fabs(r.width) < kFarthestUnits && std::fabs(r.height) < kFarthestUnits &&
           std::fabs(m.tx) < kFarthestUnits && std::fabs(m.ty) < kFarthestUnits;
}

}  // namespace

Rect UINode::CanvasBounds() const {
    const Rect& r = frame.rect;
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Starting from a real corner instead of zero keeps the bounds tight when they lie away from
    // the origin. A 2 by 2 square turned by 45 degrees comes out about 2.83 wide and high.
    Vec2 low = frame.toCanvas.Apply(corners[0]);
    Vec2 high = low;
    for (const Vec2& corner : corners) {
        Vec2 p = frame.toCanvas.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

namespace {

class Walker {
public:
    explicit Walker(std::vector<CanvasBatch>& batches) : batches_(batches) {}

    void Visit(GameObject& object, int batch, const LayoutFrame& parentFrame,
               const CanvasGroup::Effect& parentGroup, const std::optional<Rect>& parentClip) {
        if (!object.activeInHierarchy()) {
            return;
        }
        Canvas* canvas = object.GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->enabled()) {
            return;
        }
        LayoutFrame frame = parentFrame;
        CanvasGroup::Effect group = parentGroup;
        std::optional<Rect> clip = parentClip;
        // Above the first canvas nothing is drawn or laid out, so the walk only looks deeper.
        if (batch < 0) {
            if (canvas == nullptr) {
                VisitChildren(object, batch, frame, group, clip);
                return;
            }
            frame = UILayout::RootOf(object);
            // Groups on plain ancestors were not gathered during the search, so Of collects them
            // here. It includes this object's own groups, which is why the loop in the other
            // branch must not run as well.
            group = CanvasGroup::Of(object);
            batch = Open(*canvas);
        } else {
            frame = UILayout::Child(parentFrame, object);
            if (!IsFinite(frame)) {
                return;  // placed at infinity by its numbers: nothing to draw or hit
            }
            for (const CanvasGroup* own : object.GetComponents<CanvasGroup>()) {
                group = CanvasGroup::Combine(group, *own);
            }
            // A nested canvas with its own sorting only changes which batch receives the nodes;
            // frame, group and clip still come from the parent.
            if (canvas != nullptr && canvas->overrideSorting) {
                batch = Open(*canvas);
            }
        }
        // The node is built before the mask is applied, so an object is clipped by the masks above
        // it and not by its own.
        UINode node{&object, frame, group, clip};
        if (const auto* mask = object.GetComponent<RectMask>();
            mask != nullptr && mask->enabled()) {
            // Only the children get the narrowed clip: an inherited span of 0 to 100 and a mask
            // from 80 to 150 leave them 80 to 100.
            clip = Intersect(clip, node.CanvasBounds());
            if (clip->width <= 0.0f || clip->height <= 0.0f) {
                return;  // nothing below can show or be hit
            }
        }
        // The vector is indexed anew for each node because Open may grow it and invalidate
        // references to its elements.
        batches_[batch].nodes.push_back(node);
        VisitChildren(object, batch, frame, group, clip);
    }

private:
    void VisitChildren(GameObject& object, int batch, const LayoutFrame& frame,
                       const CanvasGroup::Effect& group, const std::optional<Rect>& clip) {
        // Indexing keeps the walk safe if a child list is touched while drawing is gathered.
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            Visit(*object.child(i), batch, frame, group, clip);
        }
    }

    static Rect Intersect(const std::optional<Rect>& outer, const Rect& inner) {
        if (!outer) {
            return inner;
        }
        float left = std::max(outer->x, inner.x);
        float bottom = std::max(outer->y, inner.y);
        float right = std::min(outer->xMax(), inner.xMax());
        float top = std::min(outer->yMax(), inner.yMax());
        // Disjoint spans clamp to zero size: 0 to 10 against 20 to 30 gives left 20, right 10 and
        // a width of 0, which Visit takes as nothing open.
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }

    int Open(Canvas& canvas) {
        CanvasBatch batch;
        batch.canvas = &canvas;
        batch.rootCanvas = &canvas.rootCanvas();
        batch.sortOrder = canvas.effectiveSortOrder();
        batch.pixelsPerUnit = canvas.scaleFactor();
        batches_.push_back(std::move(batch));
        return static_cast<int>(batches_.size()) - 1;
    }

    std::vector<CanvasBatch>& batches_;
};

}  // namespace

std::vector<CanvasBatch> CanvasTraversal::Collect(const World& world) {
    std::vector<CanvasBatch> batches;
    Walker walker(batches);
    for (const auto& root : world.roots()) {
        walker.Visit(*root, -1, LayoutFrame{}, CanvasGroup::Effect{}, std::nullopt);
    }
    // Batches were opened in hierarchy order, and only a stable sort keeps that order among equal
    // sort orders.
    std::stable_sort(
        batches.begin(), batches.end(),
        [](const CanvasBatch& a, const CanvasBatch& b) { return a.sortOrder < b.sortOrder; });
    return batches;
}

}  // namespace eng
