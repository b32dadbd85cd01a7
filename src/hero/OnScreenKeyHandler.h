#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace tovarra {

class PlayerController;

// The on-screen controls: left, right, jump and switch keys and the zoom knob, whether they act
// (`isActive`), and the first-play tutorials that highlight one control at a time over a
// touch-blocking filter. Presses are ignored while inactive; releases always act, so nothing
// held across a pause keeps a hero walking or the camera zoomed out.
class OnScreenKeyHandler : public eng::Component, public Singleton<OnScreenKeyHandler> {
    TOVARRA_COMPONENT(OnScreenKeyHandler)
public:
    // How far the knob can be dragged from where the drag began, in canvas units.
    static constexpr float kMaxKnobTravel = 80.0f;
    // The highlight pulse: scale 1 + sin(phase) / divisor, phase growing by this per frame, so
    // one pulse takes 60 frames.
    static constexpr float kPulsePhasePerFrame = eng::kPi / 30.0f;
    static constexpr float kPulseDivisor = 15.0f;
    // Tutorial pauses, in seconds of game time.
    static constexpr float kSwitchTutPauseSeconds = 0.5f;
    static constexpr float kJumpTutPauseSeconds = 0.8f;
    static constexpr float kFinalTutPauseSeconds = 1.0f;
    static constexpr float kZoomTutPauseSeconds = 0.5f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Control events; the keys of the controls' template call these.
    void OnLeftDown();
    void LeftUp();
    void OnRightDown();
    void RightUp();
    void JumpDown();
    void Switch();
    void Zoom();
    // A drag of the zoom knob, at a screen point (game-area pixels from the bottom-left, y up).
    void OnDrag(eng::Vec2 screenPoint);
    void ReleaseZoom();

    // Sent every frame while a direction key is held.
    void LeftDown();
    void RightDown();

    void Clear();
    void Hide();
    void HideSwitchZoom();
    // The controls of a level in play: every key shown, no tutorial running or waiting.
    void ShowSwitchZoom();
    void ShowMoveTut();
    void ShowZoomTut();
    void ShowSwitchTut();
    void ShowSwitchTut2();

    // The tutorials; callers may start them on this component directly.
    eng::Routine DoShowMoveTut();
    eng::Routine DoShowSwitchTut();
    eng::Routine DoShowSwitchTut2();
    eng::Routine DoShowZoomTut();

    bool isLeftDown() const { return isLeftDown_; }
    void setLeftDown(bool down) { isLeftDown_ = down; }
    bool isRightDown() const { return isRightDown_; }
    void setRightDown(bool down) { isRightDown_ = down; }
    // Whether a finger could press `control` now: it is shown, and when the tutorial filter is
    // up, it is drawn above the filter.
    bool IsReachable(const eng::Handle<eng::GameObject>& control) const;
    // The knob's position (its anchored position) for a screen point.
    eng::Vec2 ScreenToKnobSpace(eng::Vec2 screenPoint) const;

    // Fields, in the order content files list them.
    eng::Handle<eng::GameObject> switchBtn;
    eng::Handle<eng::GameObject> touchFilter;
    eng::Handle<eng::GameObject> leftBtn;
    eng::Handle<eng::GameObject> rightBtn;
    eng::Handle<eng::GameObject> jumpBtn;
    eng::Handle<eng::GameObject> zoomBtn;
    eng::Handle<eng::GameObject> moveTextObj;
    eng::Handle<eng::GameObject> switchTextObj;
    eng::Handle<eng::GameObject> jumpTextObj;
    eng::Handle<eng::GameObject> finalTutObj;
    eng::Handle<eng::GameObject> zoomTutObj;
    eng::Handle<eng::GameObject> moveTextObj2;
    eng::Handle<eng::GameObject> moveTextObj3;
    bool isActive = true;
    eng::Vec2 defaultZoomPos{};
    bool isMoveTut = false;
    bool isSwitchTut = false;
    bool isJumpTut = false;
    bool isZoomTut = false;
    bool isZooming = false;
    eng::Vec2 zoomTouchPos{};
    eng::Handle<eng::Canvas> canvas;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Vec2 currentDragPoint{};
    bool isFirstDrag = true;

private:
    void BindControls();
    void SetKnobPosition(eng::Vec2 knobPosition);
    // Remembers which finger pressed the knob, so its moves become drags.
    void CatchKnobPointer();
    void FollowKnobPointer();
    PlayerController* SelectedHero() const;

    static void Show(const eng::Handle<eng::GameObject>& object, bool shown);
    static void BringToFront(const eng::Handle<eng::GameObject>& object);
    // Shows the filter, the control and its hint, raises them in that order above everything
    // else (the filter then blocks every other key), and restarts the pulse.
    void Highlight(const eng::Handle<eng::GameObject>& control,
                   const eng::Handle<eng::GameObject>& hint);
    void Pulse(const eng::Handle<eng::GameObject>& control);
    static void ResetScale(const eng::Handle<eng::GameObject>& control);
    eng::Routine DoPulseWhile(eng::Handle<eng::GameObject> control, std::function<bool()> holds);
    // The first tutorial steps of both switch tutorials: stop the hero, pause, then highlight
    // the switch key until it is pressed.
    eng::Routine DoPauseAndHighlightSwitch(bool hideJump);
    // Stops a running tutorial and forgets what it waited for.
    void EndTutorials();
    void ShowPlayKeys();
    void RaiseCornerKeys();

    bool isLeftDown_ = false;
    bool isRightDown_ = false;
    float pulsePhase_ = 0.0f;
    std::optional<int64_t> knobPointer_;
};

}  // namespace tovarra
