#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Tells the player that a skin trial has ended and offers one more trial for a video. A small
// card until the skins screens come (which add keeping the skin for ads or coins).
class TrialExpriredPanel : public Panel, public Singleton<TrialExpriredPanel> {
    TOVARRA_COMPONENT(TrialExpriredPanel)
public:
    static constexpr const char* kTryIcon = "sprites/ui/icon_video.svg";
    static constexpr const char* kNoIcon = "sprites/ui/icon_close.svg";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    // Reads the trial skin, so it runs before the trial is cleared.
    void SetUp();
    void OnTry();
    void NoThank();
    void OnBack() override { NoThank(); }

    int skin = -1;
};

}  // namespace tovarra
