#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/input/IPointerTarget.h"

namespace eng {
class Animator;
}

namespace tovarra {

// A world button that can be held: it sinks while held, and on release calls `callback`; a
// short press also plays its click.
class Button2D2 : public eng::Component, public eng::IPointerTarget {
    TOVARRA_COMPONENT(Button2D2)
public:
    // A release sooner than this after the press counts as a click (seconds).
    static constexpr float kClickSeconds = 0.3f;
    static constexpr const char* kHoldingBool = "isHolding";
    static constexpr const char* kClickTrigger = "Click";

    void Start() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    bool isDown() const { return isDown_; }
    float timer() const { return timer_; }

    eng::Event<> callback;
    eng::Handle<eng::Animator> anim;

private:
    bool isDown_ = false;
    float timer_ = 0.0f;
};

}  // namespace tovarra
