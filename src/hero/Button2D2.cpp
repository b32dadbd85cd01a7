/*
 * Tracks a press on a world button from pointer down to pointer up and fires the callback on
 * release. The pop-up and level checks are made only at the press; Update measures the hold time,
 * and the animator is optional throughout.
 */
#include "hero/Button2D2.h"

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "hero/TapGuard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Button2D2);

void Button2D2::Start() {
    anim = GetComponent<eng::Animator>();
}

void Button2D2::Update() {
    if (isDown_) {
        timer_ += time().deltaTime();
    }
}

void Button2D2::OnPointerDown() {
    using Screen = TapGuard::Screen;
    if (TapGuard::AnyShown({Screen::Message, Screen::NoInternet}) || CurrentRun::IsLevelDone()) {
        return;
    }
    if (eng::Animator* animator = anim.Get()) {
        animator->SetBool(kHoldingBool, true);
    }
    isDown_ = true;
    timer_ = 0.0f;
}

void Button2D2::OnPointerUp() {
    // A refused press never set isDown_, so its release must not fire the callback.
    if (!isDown_) {
        return;
    }
    isDown_ = false;
    eng::Animator* animator = anim.Get();
    if (animator != nullptr) {
        animator->SetBool(kHoldingBool, false);
    }
    // A release after 0.2 seconds triggers the click animation, one after 0.5 seconds does not;
    // the callback runs in both cases.
    if (timer_ < kClickSeconds && animator != nullptr) {
        animator->SetTrigger(kClickTrigger);
    }
    callback.Invoke();
}

}  // namespace tovarra
