#pragma once

#include "core/Singleton.h"
#include "ui/Panel.h"

namespace tovarra {

// Stand-in for the rate prompt; a test or the driver answers it.
class RatePanel : public Panel, public Singleton<RatePanel> {
    TOVARRA_COMPONENT(RatePanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void SetUp();
    // The player's two answers; both close the panel.
    void RateNow();
    void Later();
};

}  // namespace tovarra
