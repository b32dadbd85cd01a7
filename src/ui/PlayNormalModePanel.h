#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// A small prompt that sends the player back to the campaign, with a reason.
class PlayNormalModePanel : public Panel, public Singleton<PlayNormalModePanel> {
    TOVARRA_COMPONENT(PlayNormalModePanel)
public:
    static constexpr const char* kEarnMoreGemKey = "/Common/EarnMoreGem";
    static constexpr const char* kMarchKey = "/Common/March";
    static constexpr const char* kPlayIcon = "sprites/ui/icon_play.svg";
    static constexpr const char* kCloseIcon = "sprites/ui/icon_close.svg";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    // To earn gems, play the campaign.
    void SetUp();
    // Onward with the campaign.
    void SetUpNormal();
    void PlayNormalLevel();

    std::string text;

private:
    void ShowWith(const std::string& key, const std::string& fallback);
};

}  // namespace tovarra
