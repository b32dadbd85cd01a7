#pragma once

#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "ui/LevelGridPanel.h"

namespace eng {
class Image;
}

namespace tovarra {

// The paged grid of one challenge mode. While campaign progress has opened none of its levels
// it shows the mode locked instead, with the campaign level that opens it and a way back to
// the campaign.
class LevelChallengePanel : public LevelGridPanel, public Singleton<LevelChallengePanel> {
    TOVARRA_COMPONENT(LevelChallengePanel)
public:
    static constexpr const char* kLevelTextKey = "/Common/LevelText";
    static constexpr const char* kLockTextKey = "/ChallengePopUp/LockText";
    static constexpr const char* kLockTextFallback = "Complete level {0} to open this mode";

    void Reflect(eng::Archive& archive) override;
    void PostInit() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Opens the grid of `mode`; nothing while another screen is starting from home.
    void SetUp(GameMode mode);
    void OnSelected(const LevelButton& button);
    // The locked state's button: the campaign level the player is at.
    void PlayNormalLevel();
    // What the home screen's challenge entries call; false when no grid is in the scene or
    // another screen is starting.
    static bool OpenChallengeGrid(GameMode mode);

    eng::Handle<eng::Label> modeNameText;
    eng::Handle<eng::Label> lockText;
    eng::Handle<eng::Label> normalLevelText;
    eng::Handle<eng::GameObject> unlockObj;
    eng::Handle<eng::GameObject> lockObj;
    eng::Handle<eng::Button> playNormalBtn;
    std::vector<eng::AssetPath> modeSprites;
    std::vector<eng::AssetPath> modeDisableSprites;
    eng::Handle<eng::Image> modePreviewImg;
    eng::Handle<eng::Image> modeNamePanel;
    eng::Handle<eng::Image> modePreviewImg2;
    GameMode currentMode = GameMode::Dungeon;
    bool isUnlocked = false;

protected:
    GameMode gridMode() const override { return currentMode; }
    void PrepareButton() override;
    bool CanSwipe() const override { return isUnlocked; }

private:
    void SetText();
    void ShowLocked();
};

}  // namespace tovarra
