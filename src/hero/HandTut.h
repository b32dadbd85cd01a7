#pragma once

#include "core/common/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for the hand hint of the first level.
class HandTut : public eng::Component, public Singleton<HandTut> {
    TOVARRA_COMPONENT(HandTut)
public:
    void Awake() override { ClaimInstance(*this); }
    // Hides the hint if one is in the scene.
    static void Hide();
    static int hideCount();
};

}  // namespace tovarra
