#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/input/IPointerTarget.h"

namespace tovarra {

// A sprite with a collider that acts as a button in the world: a press calls `callback`, unless
// a pop-up holds the player's attention or the level is already over.
class Button2D : public eng::Component, public eng::IPointerTarget {
    TOVARRA_COMPONENT(Button2D)
public:
    void OnPointerDown() override;

    // Whether a press would reach `callback` now.
    static bool CanPress();

    eng::Event<> callback;
};

}  // namespace tovarra
