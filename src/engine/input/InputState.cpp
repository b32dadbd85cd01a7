/*
 * Turns SDL events and calls from code into per-frame input state. HandleEvent routes each event
 * to a handler, which writes presses into edge latches, pointer positions into the touch tracker
 * and app events into a pending list. Latch then publishes them together, so queries about
 * actions, keys and app events answer from the last latch. Each press carries a source id naming
 * its device, which lets a lost gamepad or lost keyboard focus release just its own presses. The
 * mouse position and the quit flag change at once, without waiting for the latch.
 */
#include "engine/input/InputState.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/input/GamepadSet.h"
#include "engine/input/InputBindings.h"

namespace eng {
namespace {

// Which device pressed an action, so releases from one device never cancel another's press.
enum class SourceKind : uint64_t { Key = 1, PadButton = 2, PadStick = 3, Virtual = 4 };

// Packs the kind into the top 8 bits, the device into the next 24 and the code into the low 32.
// Pad button 3 on device 2 becomes 0x0200000200000003. Device bits above 24 are dropped, so
// comparisons with DeviceOf must mask the same way.
constexpr EdgeLatch::SourceId MakeSource(SourceKind kind, uint32_t device, uint32_t code) {
    return (static_cast<uint64_t>(kind) << 56) | (static_cast<uint64_t>(device & 0xFFFFFFu) << 32) |
           code;
}

constexpr SourceKind KindOf(EdgeLatch::SourceId source) {
    return static_cast<SourceKind>(source >> 56);
}

constexpr uint32_t DeviceOf(EdgeLatch::SourceId source) {
    return static_cast<uint32_t>((source >> 32) & 0xFFFFFFu);
}

// SDL axis values run from -32768 to 32767, so full left comes out slightly below -1.
constexpr float kStickFullTravel = 32767.0f;

}  // namespace

InputState::InputState(EventSource source)
    : source_(source), gamepads_(std::make_unique<GamepadSet>()) {
    if (source_ == EventSource::None) {
        return;
    }
    // The phone's back key should reach the game as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        // Only subsystems that started are recorded, so the destructor quits just those, and a
        // gamepad failure still leaves keys and mouse working.
        initialisedSubsystems_ |= SDL_INIT_EVENTS;
    } else {
        Log::Error("Input: SDL events unavailable: {}", SDL_GetError());
    }
    // Controllers already plugged in arrive as device-added events on the first poll.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        initialisedSubsystems_ |= SDL_INIT_GAMECONTROLLER;
    } else {
        Log::Warn("Input: gamepads unavailable: {}", SDL_GetError());
    }
}

InputState::~InputState() {
    // Controllers must be closed while their subsystem is still running; the gamepads_ member
    // itself is destroyed only after this body ends.
    gamepads_->CloseAll();
    if (initialisedSubsystems_ != 0) {
        SDL_QuitSubSystem(initialisedSubsystems_);
    }
}

void InputState::BeginFrame(World&) {
    NextFrame();
}

void InputState::NextFrame() {
    // With Forwarded, nothing is polled here: the application must pass its events to HandleEvent
    // before this call for them to count in this frame.
    if (source_ == EventSource::Sdl && (initialisedSubsystems_ & SDL_INIT_EVENTS) != 0) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
        }
    }
    Latch();
}

void InputState::Latch() {
    for (EdgeLatch& action : actions_) {
        action.Latch();
    }
    for (auto& [key, latch] : keys_) {
        latch.Latch();
    }
    mouseButton_.Latch();
    touchTracker_.Latch();
    // Replaces last frame's events, so each one is visible for a single frame; the clear puts the
    // moved-from list in a known empty state.
    appEvents_ = std::move(pendingAppEvents_);
    pendingAppEvents_.clear();
}

void InputState::PressAction(GameAction action, EdgeLatch::SourceId source, bool down) {
    if (down) {
        Action(action).Press(source);
    } else {
        Action(action).Release(source);
    }
}

void InputState::SetVirtualAction(GameAction action, bool down, int writer) {
    // The writer number takes the device field, so writers that differ in their low 24 bits hold
    // separate presses.
    PressAction(action, MakeSource(SourceKind::Virtual, static_cast<uint32_t>(writer), 0), down);
}

bool InputState::GetKey(int key) const {
    // Uses find rather than operator[], so asking about a key that was never pressed adds no entry
    // and returns false.
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.held();
}

bool InputState::GetKeyDown(int key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.down();
}

bool InputState::GetKeyUp(int key) const {
    auto it = keys_.find(key);
    return it != keys_.end() && it->second.up();
}

// Returns null when no touch has this id. The pointer refers to an entry in the current touch
// list, so look it up again each frame instead of keeping it.
const Touch* InputState::FindTouch(int64_t id) const {
    for (const Touch& touch : touches()) {
        if (touch.id == id) {
            return &touch;
        }
    }
    return nullptr;
}

bool InputState::HasAppEvent(AppEvent event) const {
    return std::find(appEvents_.begin(), appEvents_.end(), event) != appEvents_.end();
}

// Paused and Resumed strictly alternate: a minimise followed by a background event queues one
// Paused, and the first Resumed after it clears the flag. A Resumed with no earlier Paused is
// dropped. Other events are queued every time.
void InputState::QueueAppEvent(AppEvent event) {
    // Minimise, background and focus loss often come together; the game should hear one pause.
    if (event == AppEvent::Paused) {
        if (backgrounded_) {
            return;
        }
        backgrounded_ = true;
    } else if (event == AppEvent::Resumed) {
        if (!backgrounded_) {
            return;
        }
        backgrounded_ = false;
    } else if (event == AppEvent::QuitRequested) {
        quitRequested_ = true;
    }
    pendingAppEvents_.push_back(event);
}

int InputState::AddEventListener(EventListener listener) {
    // Handles count up and are not reused, so an old handle cannot remove a later listener.
    int handle = nextListener_++;
    listeners_.emplace(handle, std::move(listener));
    return handle;
}

void InputState::RemoveEventListener(int handle) {
    listeners_.erase(handle);
}

void InputState::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, whereas for a removed one it is the
            // instance id.
            gamepads_->Open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ReleaseGamepad(event.cdevice.which);
            gamepads_->Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto action = ActionForPadButton(
                    static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
                // The button is part of the source, so with both shoulder buttons down, letting
                // one go keeps Switch held.
                PressAction(
                    *action,
                    MakeSource(SourceKind::PadButton, static_cast<uint32_t>(event.cbutton.which),
                               event.cbutton.button),
                    event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandlePadAxis(event.caxis);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            QueueAppEvent(AppEvent::Paused);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            QueueAppEvent(AppEvent::Resumed);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            QueueAppEvent(AppEvent::QuitRequested);
            break;
        default:
            break;
    }
    // Listeners run after the input's own handling, in the order they were added, and also receive
    // event types the switch ignores.
    for (const auto& [handle, listener] : listeners_) {
        listener(event);
    }
}

void InputState::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    if (key.repeat != 0) {
        return;
    }
    const SDL_Scancode scancode = key.keysym.scancode;
    const EdgeLatch::SourceId source =
        MakeSource(SourceKind::Key, 0, static_cast<uint32_t>(scancode));
    // Creates the latch on first use, for unbound keys too, so GetKey works for keys outside the
    // action set.
    EdgeLatch& raw = keys_[scancode];
    if (down) {
        raw.Press(source);
    } else {
        raw.Release(source);
    }
    // The scancode is in the source, so holding A and the left arrow counts as two presses of
    // Left, and the action ends when both are up.
    if (auto action = ActionForKey(scancode)) {
        PressAction(*action, source, down);
    }
}

Vec2 InputState::WindowPointToPixels(Uint32 windowId, int x, int y) const {
    // Window coordinates are points; on a high-density screen a point is several pixels.
    Vec2 scale{1.0f, 1.0f};
    // A window 800 points wide with 1600 pixels gives a scale of 2, so x = 100 becomes 200. If the
    // window is unknown or has no size, points count as pixels.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &pointWidth, &pointHeight);
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
        if (pointWidth > 0 && pointHeight > 0) {
            scale = {static_cast<float>(pixelWidth) / pointWidth,
                     static_cast<float>(pixelHeight) / pointHeight};
        }
    }
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

// SDL reports fingers as fractions of the window, so x = 0.5 in a window 1280 pixels wide gives
// 640. Without a window the size last stored in screenPixels_ is used.
Vec2 InputState::FingerToPixels(const SDL_TouchFingerEvent& finger) const {
    Vec2 size = screenPixels_;
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        size = {static_cast<float>(width), static_cast<float>(height)};
    }
    return {finger.x * size.x, finger.y * size.y};
}

void InputState::HandleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;  // fingers arrive on their own; SDL's mouse copies of them would double every tap
    }
    mousePosition_ = WindowPointToPixels(button.windowID, button.x, button.y);
    if (down) {
        // The mouse latch has one possible source, so a constant id is enough.
        mouseButton_.Press(0);
        touchTracker_.Begin(Touch::kMouseTouchId, mousePosition_);
    } else {
        mouseButton_.Release(0);
        touchTracker_.End(Touch::kMouseTouchId, mousePosition_);
    }
}

void InputState::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    mousePosition_ = WindowPointToPixels(motion.windowID, motion.x, motion.y);
    // The position follows each real mouse motion, but the mouse touch moves only while the left
    // button is down.
    if ((motion.state & SDL_BUTTON_LMASK) != 0) {
        touchTracker_.Move(Touch::kMouseTouchId, mousePosition_);
    }
}

void InputState::HandleFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;  // the mouse already counts as touch kMouseTouchId
    }
    const Vec2 position = FingerToPixels(finger);
    switch (finger.type) {
        case SDL_FINGERDOWN:
            touchTracker_.Begin(finger.fingerId, position);
            break;
        case SDL_FINGERMOTION:
            touchTracker_.Move(finger.fingerId, position);
            break;
        // HandleEvent sends only the three finger types here, so this case is SDL_FINGERUP.
        default:
            touchTracker_.End(finger.fingerId, position);
            break;
    }
}

void InputState::HandlePadAxis(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX) {
        return;
    }
    const float travel = static_cast<float>(axis.value) / kStickFullTravel;
    const auto device = static_cast<uint32_t>(axis.which);
    // Both directions are updated on every event, so a stick flicked from left to right releases
    // Left and presses Right in one go. The dead zone ends between 11468 and 11469: 11468 / 32767
    // is just under 0.35. Further events on the same side repeat a press that the latch already
    // holds and add no new edge.
    PressAction(GameAction::Left, MakeSource(SourceKind::PadStick, device, 0),
                travel < -kStickDeadZone);
    PressAction(GameAction::Right, MakeSource(SourceKind::PadStick, device, 0),
                travel > kStickDeadZone);
}

void InputState::ReleaseGamepad(SDL_JoystickID instance) {
    // Matches buttons and stick of this pad only; the id is masked to 24 bits because MakeSource
    // stored it that way.
    auto fromPad = [instance](EdgeLatch::SourceId source) {
        SourceKind kind = KindOf(source);
        return (kind == SourceKind::PadButton || kind == SourceKind::PadStick) &&
               DeviceOf(source) == (static_cast<uint32_t>(instance) & 0xFFFFFFu);
    };
    for (EdgeLatch& action : actions_) {
        action.ReleaseIf(fromPad);
    }
}

void InputState::LoseFocus() {
    // Key releases are not reported to an unfocused window; without this a key held while
    // switching away would stay down for good.
    auto fromKeyboard = [](EdgeLatch::SourceId source) {
        return KindOf(source) == SourceKind::Key;
    };
    // Pad and virtual presses stay held. The releases show as up edges at the next latch, and a
    // key-up arriving later finds no source and does nothing.
    for (EdgeLatch& action : actions_) {
        action.ReleaseIf(fromKeyboard);
    }
    for (auto& [key, latch] : keys_) {
        latch.ReleaseAll();
    }
    mouseButton_.ReleaseAll();
    touchTracker_.Cancel(Touch::kMouseTouchId);
}

void InputState::HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            QueueAppEvent(AppEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases are made before the event is queued, and both become visible at the same
            // latch.
            LoseFocus();
            QueueAppEvent(AppEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            QueueAppEvent(AppEvent::Paused);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            QueueAppEvent(AppEvent::Resumed);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Keeps the fallback size for fingers current; if the window cannot be found, the old
            // size stays.
            if (SDL_Window* handle = SDL_GetWindowFromID(window.windowID)) {
                int width = 0, height = 0;
                SDL_GetWindowSizeInPixels(handle, &width, &height);
                screenPixels_ = {static_cast<float>(width), static_cast<float>(height)};
            }
            break;
        default:
            break;
    }
}

}  // namespace eng
