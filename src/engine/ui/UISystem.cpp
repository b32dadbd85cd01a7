#include "engine/ui/UISystem.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIResources.h"

namespace eng {
namespace {

// Reports whether a press scale changed, which moves everything under the button.
bool RefreshButtons(const std::vector<CanvasBatch>& batches) {
    bool moved = false;
    for (const CanvasBatch& batch : batches) {
        for (const UINode& node : batch.nodes) {
            for (Button* button : node.object->GetComponents<Button>()) {
                moved = button->RefreshLook() || moved;
            }
        }
    }
    return moved;
}

}  // namespace

void UISystem::BeginFrame(World& world) {
    DispatchPending(world);
}

void UISystem::DispatchPending(World& world) {
    if (injected_.empty()) {
        return;
    }
    // One traversal serves all of a frame's events; handlers run before anything else moves.
    std::vector<CanvasBatch> batches = CanvasTraversal::Collect(world);
    while (!injected_.empty()) {
        PointerEvent event = injected_.front();
        injected_.pop_front();
        dispatcher_.Dispatch(event, batches);
        // A handler may have opened or closed panels; later events must see the change.
        if (!injected_.empty()) {
            batches = CanvasTraversal::Collect(world);
        }
    }
}

void UISystem::Tap(int pointerId, Vec2 screenPoint) {
    InjectPointer({pointerId, PointerPhase::Down, screenPoint});
    InjectPointer({pointerId, PointerPhase::Up, screenPoint});
}

bool UISystem::IsOverUI(const World& world, Vec2 screenPoint) const {
    return UIRaycaster::Raycast(CanvasTraversal::Collect(world), screenPoint).has_value();
}

void UISystem::Render(World& world) {
    if (target_ == nullptr) {
        ownList_.Clear();
    }
    Draw(world, drawList());
    UIResources::Text().EndFrame();
}

void UISystem::Draw(World& world, DrawList& list) {
    std::vector<CanvasBatch> batches = CanvasTraversal::Collect(world);
    if (RefreshButtons(batches)) {
        batches = CanvasTraversal::Collect(world);
    }
    for (const CanvasBatch& batch : batches) {
        DrawItem key;
        key.space = DrawSpace::Screen;
        key.sortingLayer = batch.sortOrder;
        for (const UINode& node : batch.nodes) {
            if (node.group.alpha <= 0.0f) {
                continue;
            }
            for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
                if (!graphic->enabled()) {
                    continue;
                }
                UIPainter painter(list, key, node.frame.toCanvas, node.group.alpha,
                                  batch.pixelsPerUnit);
                graphic->Paint(painter, node.frame.rect);
            }
        }
    }
}

}  // namespace eng
