#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Asks the player to rate the game, once, after the level the configuration names. Rating
// and "later" both close it; the back key means later.
class RatePanel : public Panel, public Singleton<RatePanel> {
    TOVARRA_COMPONENT(RatePanel)
public:
    static constexpr const char* kRateIcon = "sprites/ui/icon_star.svg";
    static constexpr const char* kLaterIcon = "sprites/ui/icon_next.svg";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void SetUp();
    // The player's two answers; both close the panel.
    void RateNow();
    void Later();
    void OnBack() override { Later(); }
};

}  // namespace tovarra
