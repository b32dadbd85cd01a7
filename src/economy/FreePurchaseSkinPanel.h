#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// A result screen's offer of a coin-shop skin for one video. A small card until the skins
// screens come.
class FreePurchaseSkinPanel : public Panel, public Singleton<FreePurchaseSkinPanel> {
    TOVARRA_COMPONENT(FreePurchaseSkinPanel)
public:
    static constexpr const char* kClaimIcon = "sprites/ui/icon_video.svg";
    static constexpr const char* kSkipIcon = "sprites/ui/icon_close.svg";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    // Opens with a locked coin-shop skin; false (and stays closed) when there is none to give.
    bool SetUp();
    void Claim();
    void Skip();
    void OnBack() override { Skip(); }

    int skin = -1;
};

}  // namespace tovarra
