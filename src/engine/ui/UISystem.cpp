/*
 * Runs the UI of a world in two passes per frame. BeginFrame gathers device touches and then
 * injected events into pending_, and Dispatch hands them one by one to the pointer dispatcher.
 * Render draws the canvases into the system's own list, unless Draw has been registered with a
 * RenderSystem, which then supplies the list. Both passes collect the canvas batches afresh,
 * because handlers and button animation can change the tree between them.
 */
#include "engine/ui/UISystem.h"

#include "engine/World.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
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
                // RefreshLook must stay on the left of the ||: with moved first, short-circuiting
                // would skip the remaining buttons after the first one that changed.
                moved = button->RefreshLook() || moved;
            }
        }
    }
    return moved;
}

// Touches arrive in output pixels from the top-left; the UI works in screen points.
Vec2 TouchToScreenPoint(Vec2 outputPixels) {
    const Letterbox& box = Screen::letterbox();
    // The y axis is flipped before the letterbox mapping: with an output height of 1080, a touch
    // at y = 100 from the top becomes 980 from the bottom.
    return box.OutputToScreen(
        {outputPixels.x, static_cast<float>(box.outputHeight) - outputPixels.y});
}

std::optional<PointerPhase> PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerPhase::Down;
        case TouchPhase::Moved:
            return PointerPhase::Move;
        case TouchPhase::Ended:
            return PointerPhase::Up;
        case TouchPhase::Canceled:
            return PointerPhase::Cancel;
        default:
            // Phases without a pointer equivalent yield no event, and CollectTouches drops them.
            return std::nullopt;
    }
}

}  // namespace

void UISystem::BeginFrame(World& world) {
    AttachToRenderer(world);
    if (const auto* input = world.GetSystem<InputState>()) {
        CollectTouches(*input);
    }
    // Injected events join the queue behind this frame's touches and keep their own order.
    while (!injected_.empty()) {
        pending_.push_back(injected_.front());
        injected_.pop_front();
    }
    Dispatch(world);
}

void UISystem::CollectTouches(const InputState& input) {
    for (const Touch& touch : input.touches()) {
        if (auto phase = PhaseOf(touch.phase)) {
            pending_.push_back({touch.id, *phase, TouchToScreenPoint(touch.position)});
        }
    }
}

void UISystem::Dispatch(World& world) {
    if (pending_.empty()) {
        return;
    }
    std::vector<CanvasBatch> batches = CanvasTraversal::Collect(world);
    while (!pending_.empty()) {
        // The event is copied before the pop, since pop_front would leave a reference to it
        // dangling.
        PointerEvent event = pending_.front();
        pending_.pop_front();
        dispatcher_.Dispatch(event, batches);
        // A handler may have opened or closed panels; later events must see the change.
        if (!pending_.empty()) {
            batches = CanvasTraversal::Collect(world);
        }
    }
}

void UISystem::AttachToRenderer(World& world) {
    // The flag keeps the drawer from being registered twice, which would draw the UI twice. While
    // the world has no RenderSystem it stays false, so the next call looks again.
    if (drawsThroughRenderer_) {
        return;
    }
    if (auto* renderer = world.GetSystem<RenderSystem>()) {
        // Both systems belong to the world and go away together.
        renderer->AddScreenDrawer([](World& drawn, DrawList& list) { Draw(drawn, list); });
        drawsThroughRenderer_ = true;
    }
}

void UISystem::Tap(int64_t pointerId, Vec2 screenPoint) {
    // Both events enter the queue together, so one BeginFrame handles the press and the release.
    InjectPointer({pointerId, PointerPhase::Down, screenPoint});
    InjectPointer({pointerId, PointerPhase::Up, screenPoint});
}

bool UISystem::IsOverUI(const World& world, Vec2 screenPoint) {
    return UIRaycaster::Raycast(CanvasTraversal::Collect(world), screenPoint).has_value();
}

void UISystem::Render(World& world) {
    AttachToRenderer(world);
    if (!drawsThroughRenderer_) {
        ownList_.Clear();
        Draw(world, ownList_);
    }
    UIResources::Text().EndFrame();
}

void UISystem::Draw(World& world, DrawList& list) {
    std::vector<CanvasBatch> batches = CanvasTraversal::Collect(world);
    // The button pass runs before anything is painted. A changed press scale makes the collected
    // frames stale, so they are collected again and the new scale shows in this same frame.
    if (RefreshButtons(batches)) {
        batches = CanvasTraversal::Collect(world);
    }
    // Screen items are in the device's reference pixels; a canvas with another reference
    // resolution is scaled onto them.
    float density = Screen::density() > 0.0f ? Screen::density() : 1.0f;
    for (const CanvasBatch& batch : batches) {
        DrawItem key;
        key.space = DrawSpace::Screen;
        key.sortingLayer = batch.sortOrder;
        // Converts canvas units to reference pixels. With 3 pixels per unit and a density of 2 the
        // factor is 1.5, so a position of 10 canvas units lands at 15.
        float toReference = batch.pixelsPerUnit / density;
        Affine2 canvasToReference{toReference, 0.0f, 0.0f, toReference, 0.0f, 0.0f};
        for (const UINode& node : batch.nodes) {
            if (node.group.alpha <= 0.0f) {
                continue;
            }
            DrawItem clipped = key;
            // The clip rectangle is in canvas units, so it needs the same scale as the geometry.
            // Nodes without a clip keep the key's default.
            if (node.clip) {
                clipped.clip = {node.clip->x * toReference, node.clip->y * toReference,
                                node.clip->width * toReference, node.clip->height * toReference};
            }
            for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
                if (!graphic->enabled()) {
                    continue;
                }
                // The painter receives the unscaled batch.pixelsPerUnit, because rasterising needs
                // real screen pixels per unit and not the reference scale used for placement.
                UIPainter painter(list, clipped, canvasToReference * node.frame.toCanvas,
                                  node.group.alpha, batch.pixelsPerUnit);
                graphic->Paint(painter, node.frame.rect);
            }
        }
    }
}

}  // namespace eng
