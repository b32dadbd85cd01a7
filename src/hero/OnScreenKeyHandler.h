#pragma once

#include "core/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for the on-screen controls: whether they take input and which hints are showing.
class OnScreenKeyHandler : public eng::Component, public Singleton<OnScreenKeyHandler> {
    TOVARRA_COMPONENT(OnScreenKeyHandler)
public:
    void Awake() override { ClaimInstance(*this); }

    void ShowSwitchZoom();
    void HideSwitchZoom();
    void ShowMoveTut();
    void ShowZoomTut();

    bool isActive = false;
    bool isSwitchZoomShown = false;
    bool isMoveTutShown = false;
    bool isZoomTutShown = false;
};

}  // namespace tovarra
