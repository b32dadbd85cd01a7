#pragma once

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/panels/CardText.h"

namespace eng {
class Button;
class GameObject;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

class IQPanel;

// The main menu between runs: both heroes in the equipped skin, the campaign's progress, Play,
// the ways into the level grid, the challenge modes and the IQ packs, arrows through the owned
// skins, a timed offer to try a locked skin for a video, and a hint on the very first start. It
// lies under every panel and never takes the back key itself.
class Home : public eng::Component, public Singleton<Home> {
    TOVARRA_COMPONENT(Home)
public:
    static constexpr float kMenuMusicVolume = 1.0f;
    // The try-skin offer comes at most once a minute, and then about one home screen in three.
    static constexpr float kOfferPauseSeconds = 60.0f;
    static constexpr float kOfferChance = 0.35f;
    // Set once every skin is owned: no more offers until the app starts again.
    static constexpr float kNoMoreOffers = 1e10f;
    static constexpr int kIqPacks = 4;
    static constexpr int kLevelsPerIqPack = 10;
    static constexpr int kRandomFirstLevel = 2;
    static constexpr int kNoSkin = -1;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override;

    void PostInit();
    void SetUp();
    void Show();
    void Active() { Show(); }
    void Hide();
    void Deactive();

    // The buttons.
    void PlayNow();
    void PlayChallenge(GameMode mode);
    void PlayIQMode(int pack);
    void ShowComingSoonIQ();
    void OpenIqPanel();
    void CloseIqPanel();
    void Left();
    void Right();
    void OnTry();
    void HideTryButton();
    // The level grid and the challenge grid. Until their screens come, the grid starts the
    // campaign's level and the challenge entry starts the treasure mode.
    void OpenLevelGrid();
    void OpenChallengeGrid();
    static void OpenSettings();
    static void OpenShop();
    static void OpenSpin();
    static void OpenDailyGift();
    // Developer builds only: erases the whole profile.
    void ClearALl();

    void ShowFairies();
    void SetSkin();
    void OnLanguageChanged();
    void RefreshRandomState();
    // The level Play starts: the campaign's unlocked level.
    static int NextLevel();
    bool isShown() const { return isShown_; }

    eng::Handle<eng::GameObject> view;
    eng::Handle<eng::GameObject> backdrop;
    eng::Handle<eng::GameObject> title;
    eng::Handle<eng::Label> levelText;
    eng::Handle<IQPanel> iqPanel;
    std::vector<eng::Handle<eng::SkeletonAnimation>> heroAnims;
    std::vector<eng::Handle<eng::SkeletonAnimation>> fairyAnims;
    std::vector<eng::Handle<eng::GameObject>> fairies;
    std::vector<eng::Handle<eng::GameObject>> bubbleObjs;
    eng::Handle<eng::GameObject> blurBG;
    eng::Handle<eng::GameObject> handObj;
    eng::Handle<eng::GameObject> tryBtn;
    eng::Handle<eng::GameObject> leftObj;
    eng::Handle<eng::GameObject> rightObj;
    // Pulses on the challenge entry while a challenge mode has open levels not yet played.
    eng::Handle<eng::GameObject> challengeNotice;
    eng::Handle<eng::Label> coinText;
    eng::Handle<eng::Label> gemText;
    eng::Handle<eng::Label> heartText;
    eng::Handle<eng::GameObject> eraseObj;

    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> levelsButton;
    eng::Handle<eng::Button> challengeButton;
    eng::Handle<eng::Button> iqButton;
    std::vector<eng::Handle<eng::Button>> iqPackButtons;
    eng::Handle<eng::Button> iqCloseButton;
    eng::Handle<eng::Button> leftButton;
    eng::Handle<eng::Button> rightButton;
    eng::Handle<eng::Button> tryButton;
    eng::Handle<eng::Button> eraseButton;
    eng::Handle<eng::Button> settingsButton;
    // The coin and heart counters open the coin shop and the hearts panel.
    eng::Handle<eng::Button> coinCounterButton;
    eng::Handle<eng::Button> heartCounterButton;
    eng::Handle<eng::Button> shopButton;
    eng::Handle<eng::Button> spinButton;
    eng::Handle<eng::Button> specialSkinButton;
    eng::Handle<eng::Button> dailyGiftButton;

    bool isStarted = false;
    // A screen opened from home (a level grid) is up.
    bool isQuitActive = false;
    int skin = kNoSkin;
    bool isTrial = false;
    float lastTime = -kOfferPauseSeconds - 1.0f;
    int index = 0;
    int setUpCount = 0;

private:
    void BindButtons();
    void ShowCounters();
    void OfferTrySkin();
    void Step(int direction);
    void ShowMessage(CardText text);
    // Opens the hearts panel for a player refused an entry for want of hearts.
    void OfferHearts();
    bool HasUnplayedChallenge() const;
    void ShowOnScreenKeys(bool shown);
    void ShowBackdrop(bool shown);

    bool isShown_ = false;
    eng::Event<const std::string&>::Token languageListener_ = 0;
    eng::Event<const std::string&, const std::string&>::Token walletListener_ = 0;
    eng::Event<>::Token skinListener_ = 0;
    eng::Event<int>::Token rewardSkinListener_ = 0;
    eng::Event<>::Token outOfHeartsListener_ = 0;
};

}  // namespace tovarra
