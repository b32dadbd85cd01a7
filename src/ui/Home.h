#pragma once

#include "core/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for the home screen: shown or hidden, and the flag that stops two screens opening.
class Home : public eng::Component, public Singleton<Home> {
    TOVARRA_COMPONENT(Home)
public:
    void Awake() override { ClaimInstance(*this); }

    void PostInit();
    void SetUp();
    void Show();
    void Hide();
    void Active();

    bool isStarted = false;
    bool isShown = false;
    int setUpCount = 0;
};

}  // namespace tovarra
