#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/Panel.h"

namespace eng {
class Button;
class GameObject;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// The screen after a won level: it banks the run's coins at once, offers to multiply them for a
// video (or a flat bonus after a run with few coins), announces newly opened challenge levels
// once per unlock step, shows the heroes celebrating, points new players at the next level, the
// wheel and the daily gift, and leads on to exactly one of the next level, a retry, another mode
// or home.
class ResultPanel : public Panel, public Singleton<ResultPanel> {
    TOVARRA_COMPONENT(ResultPanel)
public:
    // A run that earned this many coins or fewer is offered the flat bonus instead.
    static constexpr int kBonusThreshold = 100;
    static constexpr int kBonusCoin = 3000;
    // Levels 6-10 of every ten (by (level - 1) mod 10) draw the x3 offer 30% of the time.
    static constexpr int kLevelsPerBand = 10;
    static constexpr int kPlainBandLevels = 5;
    static constexpr float kDoubleChance = 0.7f;
    static constexpr int kSkinOfferEvery = 10;
    // A challenge mode with no more open levels than its first step offers the campaign instead.
    static constexpr int kFirstChallengeStep = 5;
    static constexpr float kFreeSkinFirstChance = 0.5f;
    static constexpr int kLevelWithHand = 1;
    static constexpr int kSpinButtonAfterLevel = 2;
    static constexpr int kDailyGiftAfterLevel = 5;
    static constexpr int kCratesEveryLevels = 5;
    static constexpr int kSpinHintHours = 24;
    static constexpr int kWinAnimations = 5;
    static constexpr int kMultiplyFlyCoins = 15;
    static constexpr int kNextFlyCoins = 10;
    static constexpr float kNextCoinWaitSeconds = 1.0f;
    static constexpr float kFireworkVolume = 0.5f;
    static constexpr float kCoinClipVolume = 1.0f;
    static constexpr const char* kFirstLevelState = "result_panel_ani3";
    static constexpr const char* kMovingOfferState = "result_panel_ani";
    static constexpr const char* kStillOfferState = "result_panel_ani2";
    static constexpr const char* kRandomLevelText = "RANDOM LEVEL";

    void Reflect(eng::Archive& archive) override;
    void PostInit() override;
    void OnDestroy() override;

    // Opens the result of the run in play; `level` is taken from the run, as every caller passes
    // it.
    void SetUp(int level, int earnedCoin, int earnedGem);
    void Next();
    void Retry();
    void ToHome();
    void OnBack() override { ToHome(); }
    void MultiplyCoin(int multiplier);
    void OnMultiplyCoin(int multiplier);
    void PlayNormalMode();
    void PlayChallengeMode();
    void Close() override;
    void UpdateHero();
    void SkipEndGame();
    void Share();
    void OpenSpin();
    void OpenDailyGift();
    // Every fifth campaign level offers the crates once, over the result.
    void OpenCrates();

    // Screens over the result that must finish first (the gift gauge counting up, the gift it
    // opens) hold the way on; each hold is released once. A result opens with no holds, and
    // only holds taken after it opened count, so a gauge enabled with the panel keeps its hold.
    void HoldNavigation();
    void ReleaseNavigation();
    // A navigation button would act now: none has acted on this result and nothing holds.
    bool canClick() const { return !hasNavigated_ && holds_ == 0; }
    bool hasNavigated() const { return hasNavigated_; }
    bool hasMultiplied() const { return hasMultiplied_; }
    int rate() const { return rate_; }
    int level() const { return level_; }
    GameMode mode() const { return mode_; }

    int earnedCoin = 0;
    int bonusCoin = 0;

    eng::Handle<eng::Label> levelText;
    eng::Handle<eng::Label> nextLevelText;
    eng::Handle<eng::Label> normalLevelTextSmall;
    eng::Handle<eng::Label> normalLevelTextBig;
    eng::Handle<eng::Label> challengeLevelText;
    eng::Handle<eng::Label> modeLevelText;
    eng::Handle<eng::Label> earnedCoinText;
    eng::Handle<eng::Label> earnedGemText;
    eng::Handle<eng::Label> multiEarnedCoinText;
    eng::Handle<eng::Label> multiEarnedCoinText2;
    eng::Handle<eng::Label> multiEarnedCoinText3;
    eng::Handle<eng::Label> multiEarnedCoinText4;
    eng::Handle<eng::Label> newChallengeLevelText;

    eng::Handle<eng::GameObject> topBtnNormal;
    eng::Handle<eng::GameObject> topBtnChallenge;
    eng::Handle<eng::GameObject> nextSmall;
    eng::Handle<eng::GameObject> challengeBig;
    eng::Handle<eng::GameObject> playNormalModeSmall;
    eng::Handle<eng::GameObject> playNormalModeBig;
    eng::Handle<eng::GameObject> x2Normal;
    eng::Handle<eng::GameObject> x2Grey;
    eng::Handle<eng::GameObject> x3Normal;
    eng::Handle<eng::GameObject> x3Grey;
    eng::Handle<eng::GameObject> doubleObj;
    eng::Handle<eng::GameObject> doubleObj2;
    eng::Handle<eng::GameObject> tripleObj;
    eng::Handle<eng::GameObject> tripleObj2;

    eng::Handle<eng::GameObject> handObj;
    eng::Handle<eng::GameObject> spinBtn;
    eng::Handle<eng::GameObject> handSpinObj;
    eng::Handle<eng::GameObject> blurSpinTut;
    eng::Handle<eng::GameObject> dailyGiftBtn;
    eng::Handle<eng::GameObject> handDailyGiftObj;
    eng::Handle<eng::GameObject> blurDailyGiftTut;
    eng::Handle<eng::GameObject> cratesBtn;

    // The stage behind the result (the home picture without its title) and its two heroes.
    eng::Handle<eng::GameObject> stage;
    eng::Handle<eng::GameObject> stageTitle;
    eng::Handle<eng::SkeletonAnimation> heroAnim;
    eng::Handle<eng::SkeletonAnimation> hero2Anim;
    std::string nextSFX = "whoosh";
    std::vector<std::string> woohooSFXs{"cheer"};
    std::string coinSFX = "coin";

    // The buttons, bound at start-up to the operations above.
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> nextSmallButton;
    eng::Handle<eng::Button> retryButton;
    eng::Handle<eng::Button> homeButton;
    eng::Handle<eng::Button> retryChallengeButton;
    eng::Handle<eng::Button> homeChallengeButton;
    eng::Handle<eng::Button> x2Button;
    eng::Handle<eng::Button> x3Button;
    eng::Handle<eng::Button> challengeButton;
    eng::Handle<eng::Button> playNormalSmallButton;
    eng::Handle<eng::Button> playNormalBigButton;
    eng::Handle<eng::Button> spinButton;
    eng::Handle<eng::Button> dailyGiftButton;
    eng::Handle<eng::Button> shareButton;
    eng::Handle<eng::Button> cratesButton;

private:
    void WriteLevelTexts();
    void BindButtons();
    void EndTrialOrOfferSkin(int shownLevel);
    void ChooseMultiplier(int shownLevel);
    void ShowMultiplierTexts(int coins);
    void ShowChallengeResult(int shownLevel);
    void ShowNormalResult(int shownLevel);
    void ShowHints(int shownLevel);
    void ShowHint(eng::GameObject* blur, eng::GameObject* button, eng::GameObject* hand);
    void PlayWin();
    void ShowStage(bool shown);
    // True once per result: the first navigation takes it.
    bool TakeClick();
    eng::GameObject* AdBig() const;
    eng::Button* MultiButton() const;
    eng::GameObject* MultiGrey() const;
    eng::Routine DoNext();
    void FlyCoins(int pictures);

    int level_ = 0;
    GameMode mode_ = GameMode::Block;
    // What the level texts show, kept to write them again in another language.
    int textLevel_ = 0;
    std::optional<GameMode> newChallenge_;
    int rate_ = 2;
    bool hasNavigated_ = true;
    bool hasMultiplied_ = false;
    int holds_ = 0;
    eng::RoutineHandle next_;
    int skinListener_ = 0;
    int rewardSkinListener_ = 0;
};

}  // namespace tovarra
