#pragma once

#include "core/common/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// The pointing hand a screen or level can show over the spot to touch. There is one, hidden
// until asked for; every level set-up hides it again.
class HandTut : public eng::Component, public Singleton<HandTut> {
    TOVARRA_COMPONENT(HandTut)
public:
    void Awake() override { ClaimInstance(*this); }
    void Start() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Places the hand at that local position and shows it.
    void SetUp(float x, float y, float z);
    // Hides the hand, if there is one.
    static void Hide();

    bool isShown() const { return isShown_; }

private:
    bool isShown_ = false;
};

}  // namespace tovarra
