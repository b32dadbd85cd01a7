/*
 * Turns key presses into commands for the hero manager, pans the camera from a draggable zoom knob
 * and runs the key tutorials. Direction and zoom presses set flags, and Update repeats the held
 * move and the pan each frame. The isActive flag gates the presses but not the releases. The
 * tutorials are routines that pulse one key while a flag keeps its value; the key methods change
 * that flag, and this moves the tutorial on to its next step.
 */
#include "hero/OnScreenKeyHandler.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "hero/CameraShake.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(OnScreenKeyHandler);

namespace {

// Shortens a vector and keeps its direction: (6, 8) with a limit of 5 has length 10 and becomes
// (3, 4). A zero vector is not longer than a limit of zero or more, so it comes back unchanged and
// nothing is divided by zero.
eng::Vec2 ClampLength(eng::Vec2 v, float maxLength) {
    float length = v.Length();
    return length > maxLength ? v * (maxLength / length) : v;
}

// Touches arrive in output pixels from the top-left; the controls work in screen points.
eng::Vec2 TouchToScreenPoint(eng::Vec2 outputPixels) {
    const eng::Letterbox& box = eng::Screen::letterbox();
    // The flip uses the output height: on an output 1080 pixels high, a touch at y 100 from the
    // top is passed on as 980 from the bottom.
    return box.OutputToScreen(
        {outputPixels.x, static_cast<float>(box.outputHeight) - outputPixels.y});
}

eng::RectTransform* RectOf(const eng::Handle<eng::GameObject>& object) {
    return object ? object->GetComponent<eng::RectTransform>() : nullptr;
}

// Calls `operation` on the handler if it still exists when the control fires.
template <typename Operation>
std::function<void()> Forward(eng::Handle<OnScreenKeyHandler> handler, Operation operation) {
    return [handler, operation] {
        if (OnScreenKeyHandler* live = handler.Get()) {
            (live->*operation)();
        }
    };
}

}  // namespace

void OnScreenKeyHandler::Reflect(eng::Archive& archive) {
    archive.Field("switchBtn", switchBtn);
    archive.Field("touchFilter", touchFilter);
    archive.Field("leftBtn", leftBtn);
    archive.Field("rightBtn", rightBtn);
    archive.Field("jumpBtn", jumpBtn);
    archive.Field("zoomBtn", zoomBtn);
    archive.Field("moveTextObj", moveTextObj);
    archive.Field("switchTextObj", switchTextObj);
    archive.Field("jumpTextObj", jumpTextObj);
    archive.Field("finalTutObj", finalTutObj);
    archive.Field("zoomTutObj", zoomTutObj);
    archive.Field("moveTextObj2", moveTextObj2);
    archive.Field("moveTextObj3", moveTextObj3);
    archive.Field("isActive", isActive);
    archive.Field("canvas", canvas);
    archive.Field("rectTransform", rectTransform);
}

void OnScreenKeyHandler::Awake() {
    ClaimInstance(*this);
    isLeftDown_ = false;
    isRightDown_ = false;
    isZooming = false;
    isActive = true;
    isFirstDrag = true;
    // The resting place is stored before a drag can move the knob; ReleaseZoom puts the knob back
    // there.
    if (eng::RectTransform* knob = RectOf(zoomBtn)) {
        defaultZoomPos = knob->anchoredPosition;
    }
    if (!canvas) {
        canvas = GetComponentInParent<eng::Canvas>();
    }
    BindControls();
}

// Connects each control's Button to the key methods. A control that is missing or has no Button is
// passed over. Jump and switch get no release handler because they act on the press alone.
void OnScreenKeyHandler::BindControls() {
    eng::Handle<OnScreenKeyHandler> self = this;
    auto bind = [](const eng::Handle<eng::GameObject>& control, std::function<void()> onDown,
                   std::function<void()> onUp) {
        eng::Button* button = control ? control->GetComponent<eng::Button>() : nullptr;
        if (button == nullptr) {
            return;
        }
        if (onDown) {
            button->onPointerDown.Add(std::move(onDown));
        }
        if (onUp) {
            button->onPointerUp.Add(std::move(onUp));
        }
    };
    bind(leftBtn, Forward(self, &OnScreenKeyHandler::OnLeftDown),
         Forward(self, &OnScreenKeyHandler::LeftUp));
    bind(rightBtn, Forward(self, &OnScreenKeyHandler::OnRightDown),
         Forward(self, &OnScreenKeyHandler::RightUp));
    bind(jumpBtn, Forward(self, &OnScreenKeyHandler::JumpDown), nullptr);
    bind(switchBtn, Forward(self, &OnScreenKeyHandler::Switch), nullptr);
    bind(
        zoomBtn,
        [self] {
            // Zoom runs first because CatchKnobPointer gives up unless isZooming is set. The
            // keyboard calls Zoom by itself, so its hold looks for no finger to follow.
            if (OnScreenKeyHandler* live = self.Get()) {
                live->Zoom();
                live->CatchKnobPointer();
            }
        },
        Forward(self, &OnScreenKeyHandler::ReleaseZoom));
}

void OnScreenKeyHandler::Update() {
    // Left wins while both directions are held. If right is still down when left is let go, the
    // next Update moves right.
    if (isLeftDown_) {
        LeftDown();
    } else if (isRightDown_) {
        RightDown();
    }
    // The knob is followed before the pan, so the camera gets this frame's drag and not the one
    // before.
    FollowKnobPointer();
    if (isZooming) {
        if (CameraShake* camera = CameraShake::Instance()) {
            // OnDrag keeps this offset within kMaxKnobTravel. It is sent on each frame of the
            // hold, also while the finger rests.
            camera->Move(currentDragPoint - zoomTouchPos);
        }
    }
}

PlayerController* OnScreenKeyHandler::SelectedHero() const {
    PlayerManager* heroes = PlayerManager::Instance();
    return heroes != nullptr ? heroes->Selected() : nullptr;
}

// --- Keys ----------------------------------------------------------------------------------

void OnScreenKeyHandler::OnLeftDown() {
    if (!isActive) {
        return;
    }
    // A fresh press restarts the run animation and facing at the next move command.
    if (PlayerController* hero = SelectedHero(); hero != nullptr && !hero->isDead) {
        hero->isMoving = false;
    }
    isLeftDown_ = true;
}

void OnScreenKeyHandler::OnRightDown() {
    if (!isActive) {
        return;
    }
    if (PlayerController* hero = SelectedHero(); hero != nullptr && !hero->isDead) {
        hero->isMoving = false;
    }
    isRightDown_ = true;
}

// Works while the controls are inactive too. The hero is told to stop even if right is still held;
// with active controls the next Update gives the move command again.
void OnScreenKeyHandler::LeftUp() {
    isLeftDown_ = false;
    if (PlayerController* hero = SelectedHero()) {
        hero->OnStop();
    }
}

void OnScreenKeyHandler::RightUp() {
    isRightDown_ = false;
    if (PlayerController* hero = SelectedHero()) {
        hero->OnStop();
    }
}

// Called by Update on each frame of a hold, not once per press. Clearing isMoveTut releases a
// tutorial step that waits for the first move.
void OnScreenKeyHandler::LeftDown() {
    if (!isActive) {
        return;
    }
    isMoveTut = false;
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->LeftDown();
    }
}

void OnScreenKeyHandler::RightDown() {
    if (!isActive) {
        return;
    }
    isMoveTut = false;
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->RightDown();
    }
}

void OnScreenKeyHandler::JumpDown() {
    if (!isActive) {
        return;
    }
    // The hints are hidden only by the jump the tutorial waits for. DoShowSwitchTut sees the
    // cleared flag, leaves its pulse loop and goes on to the last step.
    if (isJumpTut) {
        isJumpTut = false;
        Hide();
    }
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->JumpDown();
    }
}

void OnScreenKeyHandler::Switch() {
    if (!isActive) {
        return;
    }
    // Ends the pulse loop in DoPauseAndHighlightSwitch. Presses during its pause do not get this
    // far, because isActive is off then.
    isSwitchTut = false;
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->Switch();
    }
}

// --- Zoom knob -----------------------------------------------------------------------------

void OnScreenKeyHandler::Zoom() {
    if (!isActive) {
        return;
    }
    // DoShowZoomTut waits for isZooming, not for this flag. This one keeps ShowZoomTut from
    // starting a second routine while the first still waits for the knob.
    isZoomTut = false;
    isZooming = true;
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->Zoom(true);
    }
}

void OnScreenKeyHandler::ReleaseZoom() {
    // Unlike the presses this acts while the controls are inactive: a knob let go during a death
    // or a tutorial pause must still bring the camera back, or it would stay zoomed out and stop
    // following for the rest of the level.
    bool wasZooming = isZooming;
    isZooming = false;
    isFirstDrag = true;
    knobPointer_.reset();
    // The next hold starts without a pan until its own first drag.
    currentDragPoint = zoomTouchPos;
    PlayerManager* heroes = PlayerManager::Instance();
    // Clear can drop isZooming in the middle of a hold, and wasZooming alone would then miss the
    // zoom. That is why isFollow being off also leads to Zoom(false).
    if (heroes != nullptr && (wasZooming || !heroes->isFollow)) {
        heroes->Zoom(false);
    }
    SetKnobPosition(defaultZoomPos);
}

void OnScreenKeyHandler::OnDrag(eng::Vec2 screenPoint) {
    eng::Vec2 point = ScreenToKnobSpace(screenPoint);
    // The first drag of a hold becomes the origin, so its offset is zero and the camera does not
    // jump to where the finger happened to land on the knob.
    if (isFirstDrag) {
        zoomTouchPos = point;
        isFirstDrag = false;
    }
    // The limit applies to the distance from the origin, not to each axis. A finger beyond it
    // still steers, with the knob held at the edge of a circle of radius kMaxKnobTravel.
    currentDragPoint = zoomTouchPos + ClampLength(point - zoomTouchPos, kMaxKnobTravel);
    SetKnobPosition(currentDragPoint);
}

// Takes a screen point through canvas space and the knob's parent frame to the units of
// anchoredPosition, so that the result can be assigned to the knob directly. Without a canvas or a
// knob the steps that need them are left out.
eng::Vec2 OnScreenKeyHandler::ScreenToKnobSpace(eng::Vec2 screenPoint) const {
    eng::Canvas* space = canvas.Get();
    eng::Vec2 canvasPoint = space != nullptr ? space->ScreenToCanvas(screenPoint) : screenPoint;
    eng::RectTransform* knob = RectOf(zoomBtn);
    if (knob == nullptr) {
        return canvasPoint;
    }
    // The knob lives in its parent's frame; `rectTransform` names that frame when set.
    const eng::GameObject* frameObject =
        rectTransform ? &rectTransform->gameObject() : knob->gameObject().parent();
    eng::LayoutFrame frame = frameObject != nullptr ? eng::UILayout::Of(*frameObject)
                                                    : eng::UILayout::RootOf(knob->gameObject());
    // A frame scaled to zero has no inverse, so the canvas point is used as it is.
    eng::Vec2 inFrame =
        frame.toCanvas.IsInvertible() ? frame.toCanvas.Inverse().Apply(canvasPoint) : canvasPoint;
    // Anchored positions count from the anchor reference point, not the frame's origin.
    eng::Vec2 anchorReference = knob->PivotIn(frame.rect) - knob->anchoredPosition;
    // With the pivot at x 300 in the frame and an anchored x of 20, the reference is 280. A finger
    // at 310 then gives 30, which is 10 to the right of the knob's present place.
    return inFrame - anchorReference;
}

void OnScreenKeyHandler::SetKnobPosition(eng::Vec2 knobPosition) {
    if (eng::RectTransform* knob = RectOf(zoomBtn)) {
        knob->anchoredPosition = knobPosition;
    }
}

// The button callback carries no touch id, so the finger is found by position: the first touch
// that began this frame inside the knob's bounds. If none fits, knobPointer_ stays empty and the
// hold zooms without a drag.
void OnScreenKeyHandler::CatchKnobPointer() {
    knobPointer_.reset();
    if (!isZooming) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    eng::RectTransform* knob = RectOf(zoomBtn);
    if (input == nullptr || knob == nullptr || canvas == nullptr) {
        return;
    }
    eng::Rect bounds = knob->CanvasBounds();
    for (const eng::Touch& touch : input->touches()) {
        eng::Vec2 point = canvas->ScreenToCanvas(TouchToScreenPoint(touch.position));
        if (touch.phase == eng::TouchPhase::Began && bounds.Contains(point)) {
            knobPointer_ = touch.id;
            return;
        }
    }
}

void OnScreenKeyHandler::FollowKnobPointer() {
    if (!isZooming || !knobPointer_) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    const eng::Touch* touch = input != nullptr ? input->FindTouch(*knobPointer_) : nullptr;
    // A resting finger leaves the knob where it is. Lifting it is handled by the button's release,
    // not here.
    if (touch != nullptr && touch->phase == eng::TouchPhase::Moved) {
        OnDrag(TouchToScreenPoint(touch->position));
    }
}

// --- Showing and hiding --------------------------------------------------------------------

void OnScreenKeyHandler::Clear() {
    // Resets the flags alone: the hero gets no OnStop, the manager gets no Zoom(false), and the
    // knob is not moved.
    isLeftDown_ = false;
    isRightDown_ = false;
    isZooming = false;
    isActive = true;
    isFirstDrag = true;
}

void OnScreenKeyHandler::Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void OnScreenKeyHandler::BringToFront(const eng::Handle<eng::GameObject>& object) {
    eng::GameObject* target = object.Get();
    if (target == nullptr) {
        return;
    }
    // The count includes the target, so with five siblings the last index is 4. An object without
    // a parent is ordered among the world's roots instead.
    int last = target->parent() != nullptr ? static_cast<int>(target->parent()->childCount()) - 1
                                           : static_cast<int>(target->world().roots().size()) - 1;
    target->SetSiblingIndex(last);
}

void OnScreenKeyHandler::Hide() {
    Show(touchFilter, false);
    Show(moveTextObj, false);
    Show(switchTextObj, false);
    Show(jumpTextObj, false);
    Show(finalTutObj, false);
}

void OnScreenKeyHandler::HideSwitchZoom() {
    Show(switchBtn, false);
    Show(zoomBtn, false);
}

void OnScreenKeyHandler::ShowSwitchZoom() {
    // Every level set-up comes through here: a tutorial cut short by leaving its level must not
    // keep its filter and hints over the next one.
    EndTutorials();
    Show(switchBtn, true);
    Show(zoomBtn, true);
    Show(finalTutObj, false);
    Show(zoomTutObj, false);
    Show(switchTextObj, false);
    Show(moveTextObj2, false);
    Show(moveTextObj3, false);
    Show(moveTextObj, false);
    Show(jumpTextObj, false);
    ShowPlayKeys();
}

void OnScreenKeyHandler::EndTutorials() {
    // The routines have to stop along with the flags. One left running would take a cleared flag
    // for the awaited key press and start its next step.
    StopAllRoutines();
    isMoveTut = false;
    isSwitchTut = false;
    isJumpTut = false;
    isZoomTut = false;
    Show(touchFilter, false);
    for (const eng::Handle<eng::GameObject>* control :
         {&leftBtn, &rightBtn, &jumpBtn, &switchBtn, &zoomBtn}) {
        // A routine stopped in the middle of a pulse leaves its key slightly larger or smaller,
        // and its own ResetScale is not reached.
        ResetScale(*control);
    }
}

void OnScreenKeyHandler::ShowPlayKeys() {
    Show(rightBtn, true);
    Show(leftBtn, true);
    Show(jumpBtn, true);
    Show(switchBtn, true);
}

// Each call puts its key last, so among siblings the switch key ends in front, with zoom behind it
// and jump behind that.
void OnScreenKeyHandler::RaiseCornerKeys() {
    BringToFront(jumpBtn);
    BringToFront(zoomBtn);
    BringToFront(switchBtn);
}

bool OnScreenKeyHandler::IsReachable(const eng::Handle<eng::GameObject>& control) const {
    eng::GameObject* target = control.Get();
    if (target == nullptr) {
        // Controls without an on-screen key (a content file that leaves one out) still work.
        return true;
    }
    if (!target->activeInHierarchy()) {
        return false;
    }
    eng::GameObject* filter = touchFilter.Get();
    // Sibling order can be compared only under one parent, so a control elsewhere counts as
    // uncovered.
    if (filter == nullptr || !filter->activeInHierarchy() || filter->parent() != target->parent()) {
        return true;
    }
    // With the filter at index 6, a key at 7 can be pressed and a key at 2 cannot.
    return target->SiblingIndex() > filter->SiblingIndex();
}

// --- Tutorials -----------------------------------------------------------------------------

void OnScreenKeyHandler::ShowMoveTut() {
    // The flag has to be up before the routine reaches its first pulse loop, which would otherwise
    // end at once. Stopping the other routines keeps two tutorials from showing and hiding the
    // same keys.
    isMoveTut = true;
    StopAllRoutines();
    StartRoutine(DoShowMoveTut());
}

void OnScreenKeyHandler::ShowZoomTut() {
    if (isZoomTut) {
        return;
    }
    isZoomTut = true;
    StartRoutine(DoShowZoomTut());
}

void OnScreenKeyHandler::ShowSwitchTut2() {
    isSwitchTut = true;
    StartRoutine(DoShowSwitchTut2());
}

void OnScreenKeyHandler::ShowSwitchTut() {
    StartRoutine(DoShowSwitchTut());
}

void OnScreenKeyHandler::Highlight(const eng::Handle<eng::GameObject>& control,
                                   const eng::Handle<eng::GameObject>& hint) {
    Show(touchFilter, true);
    Show(control, true);
    Show(hint, true);
    // The filter goes to the front first and the key after it. In the opposite order the filter
    // would cover the key, and IsReachable would refuse it to the keyboard.
    BringToFront(touchFilter);
    BringToFront(control);
    BringToFront(hint);
    // The sine of zero is zero, so the pulse starts from the key's normal size.
    pulsePhase_ = 0.0f;
}

void OnScreenKeyHandler::Pulse(const eng::Handle<eng::GameObject>& control) {
    if (eng::GameObject* target = control.Get()) {
        // The scale swings by 1 / kPulseDivisor around 1; a divisor of 10 would give 0.9 to 1.1.
        // The phase advances with each call, not with elapsed time.
        float scale = 1.0f + std::sin(pulsePhase_) / kPulseDivisor;
        target->SetLocalScale({scale, scale});
    }
    pulsePhase_ += kPulsePhasePerFrame;
}

void OnScreenKeyHandler::ResetScale(const eng::Handle<eng::GameObject>& control) {
    if (eng::GameObject* target = control.Get()) {
        target->SetLocalScale({1.0f, 1.0f});
    }
}

// Tests the condition before each pulse, once a frame. The last scale stays on the control when
// the loop ends, so callers follow up with ResetScale.
eng::Routine OnScreenKeyHandler::DoPulseWhile(eng::Handle<eng::GameObject> control,
                                              std::function<bool()> holds) {
    while (holds()) {
        Pulse(control);
        co_await eng::NextFrame{};
    }
}

eng::Routine OnScreenKeyHandler::DoShowMoveTut() {
    Show(finalTutObj, false);
    Show(touchFilter, false);
    Show(leftBtn, false);
    Show(switchBtn, false);
    Show(jumpBtn, false);
    Show(moveTextObj, false);
    Show(moveTextObj2, false);
    Show(moveTextObj3, false);
    Show(switchTextObj, false);
    Show(jumpTextObj, false);
    Show(zoomTutObj, false);
    Show(rightBtn, true);
    Show(touchFilter, true);
    BringToFront(touchFilter);
    BringToFront(leftBtn);
    BringToFront(rightBtn);
    Show(zoomBtn, false);
    BringToFront(moveTextObj);
    Show(moveTextObj, true);
    Show(moveTextObj2, true);
    Highlight(rightBtn, moveTextObj);
    co_await DoPulseWhile(rightBtn, [this] { return isMoveTut; });

    // A move has cleared isMoveTut. The filter goes, but the key keeps pulsing beside moveTextObj
    // for as long as the controls stay active.
    Show(moveTextObj2, false);
    Show(touchFilter, false);
    co_await DoPulseWhile(rightBtn, [this] { return isActive; });

    // The switch tutorial pauses the controls once the first hero reaches its door.
    Show(moveTextObj, false);
    ResetScale(rightBtn);
}

// The common opening of both switch tutorials: stop the hero, wait, then leave the switch key as
// the one to press. It returns once Switch has cleared isSwitchTut.
eng::Routine OnScreenKeyHandler::DoPauseAndHighlightSwitch(bool hideJump) {
    isActive = false;
    if (PlayerController* hero = SelectedHero()) {
        hero->OnStop();
    }
    // Dropping the held flags keeps a direction held into the pause from moving the hero again
    // when isActive comes back on.
    LeftUp();
    RightUp();
    co_await eng::WaitSeconds{kSwitchTutPauseSeconds};

    isActive = true;
    // ShowSwitchTut starts its routine without raising this flag, so it is raised here, ahead of
    // the loop that waits for it to be cleared.
    isSwitchTut = true;
    Show(zoomBtn, false);
    if (hideJump) {
        Show(jumpBtn, false);
    }
    Highlight(switchBtn, switchTextObj);
    Show(leftBtn, false);
    Show(rightBtn, false);
    co_await DoPulseWhile(switchBtn, [this] { return isSwitchTut; });
    ResetScale(switchBtn);
}

eng::Routine OnScreenKeyHandler::DoShowSwitchTut() {
    co_await DoPauseAndHighlightSwitch(false);

    Show(touchFilter, false);
    Show(switchTextObj, false);
    // Presses are ignored between two steps, so the player cannot jump before the jump hint is up.
    isActive = false;
    co_await eng::WaitSeconds{kJumpTutPauseSeconds};

    isJumpTut = true;
    Highlight(jumpBtn, jumpTextObj);
    Show(leftBtn, false);
    Show(rightBtn, false);
    Show(switchBtn, false);
    // The controls come back only after isJumpTut is set and the other keys are hidden, so the
    // next accepted jump is the one that ends this step.
    isActive = true;
    co_await DoPulseWhile(jumpBtn, [this] { return isJumpTut; });

    ResetScale(jumpBtn);
    isActive = false;
    co_await eng::WaitSeconds{kFinalTutPauseSeconds};

    Show(touchFilter, true);
    BringToFront(touchFilter);
    BringToFront(rightBtn);
    Show(rightBtn, true);
    Show(jumpBtn, true);
    Show(finalTutObj, true);
    Show(moveTextObj3, true);
    BringToFront(finalTutObj);
    isActive = true;
    // The last step reuses the move flag: LeftDown or RightDown clears it, just as in the move
    // tutorial.
    isMoveTut = true;
    Highlight(rightBtn, finalTutObj);
    co_await DoPulseWhile(rightBtn, [this] { return isMoveTut; });

    Show(touchFilter, false);
    Show(moveTextObj3, false);
    // Runs until isActive is switched off. The steps after it bring back the left and switch keys
    // that were hidden along the way.
    co_await DoPulseWhile(rightBtn, [this] { return isActive; });

    ResetScale(rightBtn);
    Show(finalTutObj, false);
    Show(touchFilter, false);
    ShowPlayKeys();
    RaiseCornerKeys();
}

eng::Routine OnScreenKeyHandler::DoShowSwitchTut2() {
    // Passing true hides the jump key as well, since this tutorial has no jump step; ShowPlayKeys
    // brings it back afterwards.
    co_await DoPauseAndHighlightSwitch(true);

    Show(switchTextObj, false);
    Show(finalTutObj, false);
    Show(touchFilter, false);
    ShowPlayKeys();
    // The zoom knob stays for the level where its own tutorial introduces it.
    Show(zoomBtn, false);
    RaiseCornerKeys();
    isActive = true;
}

eng::Routine OnScreenKeyHandler::DoShowZoomTut() {
    // The knob is shown during the pause, but Zoom ignores presses until isActive is set again.
    isActive = false;
    Show(leftBtn, false);
    Show(rightBtn, false);
    Show(jumpBtn, false);
    Show(switchBtn, false);
    Show(touchFilter, true);
    BringToFront(touchFilter);
    BringToFront(zoomBtn);
    Show(zoomBtn, true);
    Show(zoomTutObj, true);
    BringToFront(zoomTutObj);
    pulsePhase_ = 0.0f;
    co_await eng::WaitSeconds{kZoomTutPauseSeconds};

    isActive = true;
    // The loop ends when the knob is pressed, not when it is let go, so the other keys return
    // while the zoom is still held.
    co_await DoPulseWhile(zoomBtn, [this] { return !isZooming; });

    ResetScale(zoomBtn);
    Show(touchFilter, false);
    Show(zoomTutObj, false);
    RaiseCornerKeys();
    ShowPlayKeys();
}

}  // namespace tovarra
