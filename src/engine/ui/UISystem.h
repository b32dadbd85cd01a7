#pragma once

#include <deque>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/ScreenMetrics.h"

namespace eng {

// Runs the canvases of a world: at the start of a frame it sends pointer events to buttons, and
// when the frame is drawn it puts every visible canvas into the draw list as screen items,
// ordered by canvas sort order and then hierarchy order.
class UISystem : public FrameSystem {
public:
    void BeginFrame(World& world) override;
    void Render(World& world) override;
    int Order() const override { return kOrder; }
    static constexpr int kOrder = 10;

    // The screen the canvases scale to.
    const ScreenMetrics& screen() const { return screen_; }
    void SetScreen(const ScreenMetrics& screen) { screen_ = screen; }
    void SetScreenPixels(Vec2 pixels) { screen_.pixels = pixels; }
    void SetSafeInsets(const SafeInsets& insets) { screen_.safeInsets = insets; }

    // Pointer events from tests and the automation driver, handled at the next frame start
    // together with the device's own.
    void InjectPointer(const PointerEvent& event) { injected_.push_back(event); }
    void Tap(int pointerId, Vec2 screenPoint);
    // Handles queued events now, outside a frame.
    void DispatchPending(World& world);

    // Gameplay input asks this to leave alone touches that started on the UI.
    bool IsPointerCaptured(int pointerId) const { return dispatcher_.IsCaptured(pointerId); }
    bool IsOverUI(const World& world, Vec2 screenPoint) const;

    // Where Render draws; without a target the system keeps its own list (headless tests).
    void SetDrawTarget(DrawList* target) { target_ = target; }
    DrawList& drawList() { return target_ != nullptr ? *target_ : ownList_; }
    // Draws every canvas of `world` into `list` (does not clear it).
    static void Draw(World& world, DrawList& list);

private:
    ScreenMetrics screen_{};
    std::deque<PointerEvent> injected_;
    PointerDispatcher dispatcher_;
    DrawList* target_ = nullptr;
    DrawList ownList_;
};

}  // namespace eng
