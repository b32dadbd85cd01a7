#pragma once

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The announcement that campaign progress has opened a challenge mode, or more of its levels:
// play it now, or go on with the campaign. It cannot be backed out of; one of the two must be
// chosen.
class NewChallengePanel : public Panel, public Singleton<NewChallengePanel> {
    TOVARRA_COMPONENT(NewChallengePanel)
public:
    static constexpr float kClipVolume = 0.7f;
    // Fewer open levels than this: the mode itself has just opened.
    static constexpr int kFirstStepLevels = 6;
    static constexpr const char* kNewModeKey = "/NewMode/NewModeUnlockedText";
    static constexpr const char* kMoreLevelsKey = "/NewMode/MoreLevelUnlockedText";
    static constexpr const char* kPlayIcon = "sprites/ui/icon_play.svg";
    static constexpr const char* kContinueIcon = "sprites/ui/icon_next.svg";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(GameMode mode);
    void PlayNow();
    void ContinueNormalMode();
    void OnBack() override {}

    GameMode currentMode = GameMode::Dungeon;
    std::vector<eng::AssetPath> previewSprites;
    std::string clip = "firework";
    // What the announcement says, as shown.
    std::string modeText;
    std::string messageText;

private:
    std::string PreviewSprite() const;
};

}  // namespace tovarra
