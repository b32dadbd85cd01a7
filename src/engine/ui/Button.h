#pragma once

#include "engine/Component.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;

// A tappable element. A click needs the pointer to go down and come up on the same button
// while it can be used; the target graphic is tinted for the pressed and disabled looks and
// the object shrinks a little while pressed.
class Button : public Component {
    TOVARRA_COMPONENT(Button)
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // empty: the graphic on the button's own object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.6f};
    float pressedScale = 0.94f;

    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    void Reflect(Archive& archive) override;
    void OnDisable() override;

    // Usable now: interactable, enabled, active, and no canvas group above turns it off.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* Target() const;

    // Pointer flow, driven by the UI system. PointerUp reports whether it made a click.
    void PointerDown();
    void PointerUp(bool releasedOverButton);
    // The pointer left (or came back to) the button while held: the pressed look follows it.
    void SetPointerInside(bool inside);
    // A complete tap: down, up and click, as the automation driver does it.
    bool Tap();
    // Applies the tint and the press scale before drawing; true when the scale changed.
    bool RefreshLook();

private:
    bool pressed_ = false;
    bool pointerInside_ = false;
};

}  // namespace eng
