#pragma once

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// The congratulation when every open level of a challenge mode is done: its one way on (and
// the back key) goes to the campaign's current level, or home to buy hearts when none are left.
class FinishChallengePanel : public CardPanel, public Singleton<FinishChallengePanel> {
    TOVARRA_COMPONENT(FinishChallengePanel)
public:
    static constexpr const char* kPlayNormalKey = "/Common/PlayNormalModeText";
    static constexpr const char* kPlayNormalFallback = "Play normal mode";
    static constexpr const char* kLevelTextKey = "/Common/LevelText";
    static constexpr const char* kLevelTextFallback = "LEVEL";
    static constexpr float kClipVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(GameMode mode);
    void PlayNormalLevel();
    void OnBack() override { PlayNormalLevel(); }

    // Raised when the way on found no heart to play with, once home is shown: the hearts
    // screen opens on it.
    static eng::Event<>& onOutOfHearts();

    GameMode shownMode = GameMode::Dungeon;

    eng::Handle<eng::Label> modeText;
    eng::Handle<eng::Label> playText;
    eng::Handle<eng::Image> previewImg;
    // One picture per challenge mode, by mode - 1.
    std::vector<std::string> previewSprites;
    eng::Handle<eng::Button> playButton;
    std::string clip = "cheer";

private:
    static int CampaignLevel();
};

}  // namespace tovarra
