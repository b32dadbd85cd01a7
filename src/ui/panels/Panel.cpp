/*
 * Runs the open and closed life of a panel. Init must come before the first Open, since it finds
 * the animator that Open and Close drive. Closing has two steps: Close clears isOpen_ and fires
 * the trigger, and the animation's end event later calls Deactive, which switches the object off.
 * Without an animator neither Open nor Close changes the object's active state.
 */
#include "ui/panels/Panel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/Animator.h"
#include "ui/panels/BackButtonController.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

void Panel::Reflect(eng::Archive& archive) {
    archive.Field("choiceCard", choiceCard);
    archive.Field("overrideBack", overrideBack);
}

ChoiceCard* Panel::Card() const {
    return choiceCard.Get();
}

void Panel::Init() {
    ani = GetComponent<eng::Animator>();
    if (ani) {
        eng::RegisterAnimationEvent(*this, kDeactiveEvent, [this] { Deactive(); });
    }
    PostInit();
}

void Panel::Deactive() {
    // Opened again while the closing animation ran: the panel stays up.
    if (!isOpen_) {
        gameObject().SetActive(false);
    }
}

void Panel::Open() {
    if (eng::Animator* animator = ani.Get()) {
        gameObject().SetActive(true);
        // A closed panel's animator rests on its last closing pose; every opening plays anew.
        animator->ResetTrigger(kCloseTrigger);
        animator->Play(kOpenState);
    }
    isOpen_ = true;
    ++openCount_;
    eng::Log::Info("{}.Open", LogName());
    if (usesBackStack()) {
        if (BackButtonController* back = BackButtonController::Instance()) {
            back->Register(*this, overrideBack);
        }
    }
    // The override serves one opening, and is cleared even when the panel did not register.
    overrideBack = false;
}

void Panel::Close() {
    // A repeated Close, such as a second back key press, must not fire the trigger again.
    if (!isOpen_) {
        return;
    }
    isOpen_ = false;
    eng::Log::Info("{}.Close", LogName());
    if (BackButtonController* back = BackButtonController::Instance()) {
        back->UnRegister(*this);
    }
    if (ChoiceCard* shown = choiceCard.Get()) {
        shown->Hide();
    }
    if (eng::Animator* animator = ani.Get()) {
        animator->SetTrigger(kCloseTrigger);
    }
}

}  // namespace tovarra
