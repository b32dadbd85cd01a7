/*
 * Turns pointer calls into press, release and click events and shows the result as a tint and a
 * scale. The pointer methods only record state and fire events; RefreshLook later derives the look
 * from that state and the current usability. A press ends through either PointerUp or OnDisable,
 * and both clear the flags before firing, so handlers already see the button as released.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr float kSmallestPressedScale = 0.5f;
constexpr float kLargestPressedScale = 1.5f;

}  // namespace

TOVARRA_REGISTER_COMPONENT(Button);

void Button::Reflect(Archive& archive) {
    archive.Field("interactable", interactable);
    archive.Field("targetGraphic", targetGraphic);
    archive.Field("normalColor", normalColor);
    archive.Field("pressedColor", pressedColor);
    archive.Field("disabledColor", disabledColor);
    archive.Field("pressedScale", pressedScale);
}

void Button::OnDisable() {
    // A hold control hidden under the finger must still hear that the hold ended.
    bool wasPressed = pressed_;
    pressed_ = false;
    pointerInside_ = false;
    // Once the flag is cleared, a later PointerUp returns early, so the release is heard once per
    // press.
    if (wasPressed) {
        onPointerUp.Invoke();
    }
    // Hidden while pressed must not come back shrunken.
    if (auto* rectTransform = GetComponent<RectTransform>()) {
        rectTransform->feedbackScale = {1.0f, 1.0f};
    }
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Of(gameObject()).interactable;
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

void Button::PointerDown() {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    pointerInside_ = true;
    onPointerDown.Invoke();
}

void Button::PointerUp(bool releasedOverButton) {
    if (!pressed_) {
        return;
    }
    // Decided before onPointerUp runs, so a handler that turns the button off does not cancel the
    // click already earned. A button turned off while held still gets its release, but no click.
    bool clicks = releasedOverButton && IsInteractable();
    pressed_ = false;
    pointerInside_ = false;
    onPointerUp.Invoke();
    if (clicks) {
        onClick.Invoke();
    }
}

void Button::SetPointerInside(bool inside) {
    pointerInside_ = inside;
}

bool Button::Tap() {
    if (!IsInteractable()) {
        return false;
    }
    PointerDown();
    PointerUp(true);
    return true;
}

bool Button::RefreshLook() {
    bool usable = IsInteractable();
    // Dragging off the button drops the pressed look without ending the press; sliding back
    // restores it.
    bool showPressed = usable && pressed_ && pointerInside_;
    if (Graphic* target = Target()) {
        // Unusable wins over pressed, so a button turned off while held shows the disabled tint at
        // normal size.
        target->stateTint = !usable ? disabledColor : showPressed ? pressedColor : normalColor;
    }
    if (auto* rectTransform = GetComponent<RectTransform>()) {
        // Keeps odd content values within bounds: 0.1 becomes 0.5, 2 becomes 1.5, and NaN or
        // infinity means no scaling.
        float scale = std::isfinite(pressedScale)
                          ? std::clamp(pressedScale, kSmallestPressedScale, kLargestPressedScale)
                          : 1.0f;
        Vec2 wanted = showPressed ? Vec2{scale, scale} : Vec2{1.0f, 1.0f};
        // Writing only on a difference lets the caller learn when the scale really changed; a new
        // tint alone returns false.
        if (rectTransform->feedbackScale != wanted) {
            rectTransform->feedbackScale = wanted;
            return true;
        }
    }
    return false;
}

}  // namespace eng
