#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// A result screen's offer to try a locked skin for one video. A small card until the skins
// screens come; the offer and the trial it starts are the real ones.
class SkinTrialPanel : public Panel, public Singleton<SkinTrialPanel> {
    TOVARRA_COMPONENT(SkinTrialPanel)
public:
    static constexpr const char* kTryIcon = "sprites/ui/icon_video.svg";
    static constexpr const char* kNoIcon = "sprites/ui/icon_close.svg";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    // Opens with a locked skin drawn at random; false (and stays closed) when every skin is owned.
    bool SetUp();
    void OnTry();
    void NoThanks();
    void OnBack() override { NoThanks(); }

    int skin = -1;
};

}  // namespace tovarra
