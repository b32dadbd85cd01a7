#pragma once

#include <deque>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class InputState;

// Runs the canvases of a world. At the start of a frame it turns the frame's touches (and
// injected pointer events) into button presses and clicks; when the frame is drawn every
// visible canvas goes into the screen list, ordered by canvas sort order and then hierarchy
// order. With a RenderSystem in the world it draws through it; without one it keeps its own
// list, for headless tests.
class UISystem : public FrameSystem {
public:
    static constexpr int kOrder = 10;  // after input, before the renderer

    void BeginFrame(World& world) override;
    void Render(World& world) override;
    int Order() const override { return kOrder; }

    // Pointer events from tests and the automation driver, handled at the next frame start
    // after the device's own touches.
    void InjectPointer(const PointerEvent& event) { injected_.push_back(event); }
    void Tap(int64_t pointerId, Vec2 screenPoint);

    // Gameplay input asks this to leave alone touches that started on the UI.
    bool IsPointerCaptured(int64_t pointerId) const { return dispatcher_.IsCaptured(pointerId); }
    static bool IsOverUI(const World& world, Vec2 screenPoint);

    // The list of the last frame drawn without a RenderSystem.
    const DrawList& drawList() const { return ownList_; }
    // Draws every canvas of `world` into `list` (without clearing it).
    static void Draw(World& world, DrawList& list);

private:
    void CollectTouches(const InputState& input);
    void Dispatch(World& world);
    void AttachToRenderer(World& world);

    std::deque<PointerEvent> pending_;
    std::deque<PointerEvent> injected_;
    PointerDispatcher dispatcher_;
    DrawList ownList_;
    bool drawsThroughRenderer_ = false;
};

}  // namespace eng
