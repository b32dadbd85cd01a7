#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/Math.h"
#include "engine/input/AppEvent.h"
#include "engine/input/EdgeLatch.h"
#include "engine/input/GameAction.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"

// Only the application shell and the input code itself see SDL's event layouts.
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;
struct SDL_ControllerAxisEvent;

namespace eng {

class GamepadSet;

// Everything the player did, as of the start of the current frame. In a window it drains the
// SDL event queue each frame (keys, mouse, fingers, gamepads, window and app events); headless,
// code and the automation driver write it through the same calls. Writes between two frames
// become visible together at the next frame's start, so every reader in a frame sees the same
// state, and edges (down/up) last exactly one frame.
class InputState final : public FrameSystem {
public:
    // None: headless, written by code only. Sdl: drains the SDL event queue itself each frame.
    // Forwarded: the application's loop polls SDL and hands every event to HandleEvent (so the
    // window and input share one poll); gamepads are still opened.
    enum class EventSource { None, Sdl, Forwarded };

    explicit InputState(EventSource source = EventSource::None);
    ~InputState() override;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    void BeginFrame(World& world) override;
    int Order() const override { return kOrder; }
    // Polls (in a window) and latches: what BeginFrame does, for use without a world.
    void NextFrame();

    // Game actions, merged over keyboard, gamepad and virtual presses.
    bool GetAction(GameAction action) const { return Action(action).held(); }
    bool GetActionDown(GameAction action) const { return Action(action).down(); }
    bool GetActionUp(GameAction action) const { return Action(action).up(); }
    // On-screen keys and the automation driver press actions through here; each `writer` holds
    // its own press, so two writers do not release each other's.
    void SetVirtualAction(GameAction action, bool down, int writer = 0);

    // Raw keys by physical position (SDL's scancode numbers), for debug keys outside the
    // action set.
    bool GetKey(int scancode) const;
    bool GetKeyDown(int scancode) const;
    bool GetKeyUp(int scancode) const;

    // Touches of this frame; the left mouse button is the touch with id Touch::kMouseTouchId.
    const std::vector<Touch>& touches() const { return touchTracker_.touches(); }
    int touchCount() const { return static_cast<int>(touches().size()); }
    const Touch* FindTouch(int64_t id) const;
    void BeginTouch(int64_t id, Vec2 position) { touchTracker_.Begin(id, position); }
    void MoveTouch(int64_t id, Vec2 position) { touchTracker_.Move(id, position); }
    void EndTouch(int64_t id, Vec2 position) { touchTracker_.End(id, position); }
    void CancelTouch(int64_t id) { touchTracker_.Cancel(id); }

    // The mouse, in screen pixels.
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton() const { return mouseButton_.held(); }
    bool GetMouseButtonDown() const { return mouseButton_.down(); }
    bool GetMouseButtonUp() const { return mouseButton_.up(); }

    // App events of this frame, in arrival order.
    const std::vector<AppEvent>& appEvents() const { return appEvents_; }
    bool HasAppEvent(AppEvent event) const;
    void QueueAppEvent(AppEvent event);
    // Sticky: once asked to quit, stays asked.
    bool quitRequested() const { return quitRequested_; }

    // Screen size in pixels, for finger positions when the event names no window.
    void SetScreenSize(Vec2 pixels) { screenPixels_ = pixels; }

    // One SDL event, as the poll would deliver it; tests feed synthetic ones.
    void HandleEvent(const SDL_Event& event);
    // Other systems (window resizes for the renderer) see every polled event through these.
    using EventListener = std::function<void(const SDL_Event&)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int handle);

private:
    static constexpr int kOrder = -1000;  // input is read before anything else in the frame

    const EdgeLatch& Action(GameAction action) const {
        return actions_[static_cast<std::size_t>(action)];
    }
    EdgeLatch& Action(GameAction action) { return actions_[static_cast<std::size_t>(action)]; }
    void Latch();
    void PressAction(GameAction action, EdgeLatch::SourceId source, bool down);
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleWindow(const SDL_WindowEvent& window);
    void HandlePadAxis(const SDL_ControllerAxisEvent& axis);
    void ReleaseGamepad(std::int32_t instance);
    void LoseFocus();
    Vec2 WindowPointToPixels(std::uint32_t windowId, int x, int y) const;
    Vec2 FingerToPixels(const SDL_TouchFingerEvent& finger) const;

    EventSource source_;
    std::uint32_t initialisedSubsystems_ = 0;
    std::unique_ptr<GamepadSet> gamepads_;
    std::array<EdgeLatch, kGameActionCount> actions_;
    std::unordered_map<int, EdgeLatch> keys_;
    EdgeLatch mouseButton_;
    Vec2 mousePosition_;
    TouchTracker touchTracker_;
    std::vector<AppEvent> pendingAppEvents_;
    std::vector<AppEvent> appEvents_;
    bool quitRequested_ = false;
    bool backgrounded_ = false;
    Vec2 screenPixels_{1280.0f, 720.0f};
    std::map<int, EventListener> listeners_;
    int nextListener_ = 1;
};

}  // namespace eng
