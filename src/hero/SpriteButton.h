#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/input/IPointerTarget.h"

namespace tovarra {

// The plainest world button: a press calls `action`, whatever else is on screen.
class SpriteButton : public eng::Component, public eng::IPointerTarget {
    TOVARRA_COMPONENT(SpriteButton)
public:
    void OnPointerDown() override { action.Invoke(); }

    eng::Event<> action;
};

}  // namespace tovarra
