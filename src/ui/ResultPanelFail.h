#pragma once

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// The screen after a lost run: play the level again, skip it for a rewarded video, go home,
// and in a challenge mode go back to the campaign's level. The back key plays it again.
class ResultPanelFail : public CardPanel, public Singleton<ResultPanelFail> {
    TOVARRA_COMPONENT(ResultPanelFail)
public:
    static constexpr const char* kLevelTextKey = "/Common/LevelText";
    static constexpr const char* kLevelTextFallback = "LEVEL";
    static constexpr const char* kSkipEvent = "REWARDAD_SKIP_";
    static constexpr const char* kSkipEndEvent = "REWARDAD_SKIP_ENDGAME_";
    static constexpr int kLoseAnimations = 4;
    static constexpr float kWoohooVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(int level);
    // One press only: a second tap while the level is being set up again does nothing.
    void Retry();
    void Home();
    void PlayNormalMode();
    // The paid skip: a rewarded video, and on its payment the level counts as done.
    void FreeGift();
    void OnBack() override { Retry(); }

    bool canClick() const { return canClick_; }
    int shownLevel() const { return shownLevel_; }

    eng::Handle<eng::Label> levelText;
    eng::Handle<eng::Label> levelText2;
    eng::Handle<eng::Label> challengeLevelText;
    eng::Handle<eng::Label> modeLevelText;
    eng::Handle<eng::Label> priceText;
    eng::Handle<eng::GameObject> skipBtn;
    eng::Handle<eng::GameObject> retryBtn;
    eng::Handle<eng::GameObject> retrySmall;
    eng::Handle<eng::GameObject> playNormalBtn;
    eng::Handle<eng::GameObject> homeBtn;
    eng::Handle<eng::SkeletonAnimation> redAnim;
    eng::Handle<eng::SkeletonAnimation> blueAnim;
    std::vector<std::string> woohooSFXs{"lose", "wrong"};

private:
    void BindButtons();
    void ShowLevels(int level, GameMode mode);
    void PlayLoseFigures();
    static void SetShown(const eng::Handle<eng::GameObject>& object, bool shown);
    static std::string LevelLabel();

    bool canClick_ = false;
    int shownLevel_ = 0;
    // Which showing a paid video belongs to: one paying after the screen left skips nothing.
    int showing_ = 0;
};

}  // namespace tovarra
