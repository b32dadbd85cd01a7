#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/ResultPanel.h"
#include "ui/panels/Panel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

class CoinPanel;
class HeartIcon;
class KeyPanel;
class LevelProgressPanel;
class MagnetIcon;

// The play screen's overlay during a level run: the level label, the key slots, the level-group
// bar, the hero-switch indicator, the magnet icon and the pause, retry, home and skip buttons. A
// finished level hides it and puts a result card up so the player can go on; the back key opens the
// pause menu while a level is in play.
class GameUI : public Panel, public Singleton<GameUI> {
    TOVARRA_COMPONENT(GameUI)
public:
    struct Shown {
        int level = 0;
        int coin = 0;
        int gem = 0;
    };
    // What the HUD shows, for the driver's state and for tests.
    struct Counters {
        std::string levelLabel;
        int keysShown = 0;
        float progressFill = 0.0f;
        int progressCurrent = 0;
        bool isPauseShown = false;
        bool isShown = false;
        std::string quickMessage;
        // The hero the switch indicator shows (or is turning to), and the magnet icon.
        int switchHero = 0;
        bool isMagnetShown = false;
        std::string magnetText;
        // The wallet's and the hearts' counters as a player reads them.
        std::string coinText;
        std::string heartText;
    };

    static constexpr const char* kLevelTextKey = "/Common/LevelText";
    static constexpr const char* kLevelTextFallback = "LEVEL";
    static constexpr const char* kSkipEventPrefix = "REWARDAD_SKIP_";
    // Level 1 teaches the controls; it has no pause button to tap by mistake.
    static constexpr int kLevelWithoutPause = 1;
    static constexpr float kRetryVolume = 1.0f;
    // The switch indicator turns over and the control keys take the hero's tint for this long
    // (scaled seconds), closing this share of the remaining way every frame.
    static constexpr float kSwitchSeconds = 0.23f;
    static constexpr float kSwitchStep = 0.15f;
    // Hero 1's side of the indicator faces the player once it has turned this far (degrees).
    static constexpr float kSwitchedDegrees = 180.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(int level, GameMode mode);
    void Active();
    void Deactive() override;
    void Close() override;
    // Opens the pause menu while a level is in play; the HUD stays on the back stack under it.
    void OnBack() override;
    void ShowResult(int level, int coin, int gem);
    void ShowResultFail(int level, int coin);

    // The selected hero is now `heroIndex`: turn the indicator to its side and tint the keys.
    void Switch(int heroIndex);
    bool isSwitching() const { return switchC_.isRunning; }
    void SetMagnetIcon(bool active);

    // A line over the level, until the next run's set-up hides it.
    void ShowQuickMessage(const std::string& message);

    // The HUD's buttons.
    void Retry();
    void ToHome();
    void OpenPause();
    void Skip();

    // "/Common/LevelText" + " " + the level padded to three digits.
    static std::string LevelLabel(int level);
    Counters counters() const;
    // Hands the reward flights their landing places: 0 the coin counter, 1 the heart counter.
    void RegisterFlyTargets(
        const std::function<void(int index, eng::GameObject& target)>& registerTarget) const;

    bool isActive = false;
    int level = 0;
    GameMode mode = GameMode::Block;
    std::optional<Shown> shownResult;
    std::optional<Shown> shownResultFail;
    int resultCount = 0;
    int resultFailCount = 0;
    eng::Handle<ResultPanel> resultPanel;
    // The won level is left on screen this long (scaled seconds) before its result opens.
    static constexpr float kResultDelaySeconds = 0.7f;
    std::string clapSFX = "clap";

    // The visible part of the HUD, shown while a run is in play.
    eng::Handle<eng::GameObject> view;
    eng::Handle<eng::Label> levelText;
    eng::Handle<eng::GameObject> pauseBtn;
    eng::Handle<eng::GameObject> quickMessagePanel;
    eng::Handle<eng::Label> messageText;
    eng::Handle<eng::Button> pauseButton;
    eng::Handle<eng::Button> retryButton;
    eng::Handle<eng::Button> homeButton;
    eng::Handle<eng::Button> skipButton;
    eng::Handle<KeyPanel> keyPanel;
    eng::Handle<LevelProgressPanel> levelProgressPanel;
    std::string retrySFX = "countdown_go";
    // One indicator picture per hero.
    std::vector<std::string> switchSprites;
    eng::Handle<eng::Image> switchImg;
    // The on-screen control keys tinted with the selected hero; left empty in content, they are
    // taken from the controls once the HUD starts.
    std::vector<eng::Handle<eng::Image>> controlBtns;
    eng::Color blueColor = eng::Color::White();
    eng::Color redColor = eng::Color::White();
    eng::Handle<MagnetIcon> magnetIcon;
    eng::Handle<CoinPanel> coinPanel;
    eng::Handle<HeartIcon> heartIcon;
    // Where flying hearts land.
    eng::Handle<eng::GameObject> heartIconTransform;

private:
    void HidePrompt();
    void CloseLastResult();
    void SetViewShown(bool shown);
    void BindButtons();
    void PlayClick() const;
    bool IsCovered() const;
    void ConnectHeroes();
    void TakeControlButtons();
    void StepSwitch();
    void ShowSwitchStep(float degrees, eng::Color tint);
    eng::Routine DoShowResult(int resultLevel, int coin, int gem);

    // The running switch animation. Stepped from Update rather than as a routine: it never
    // waits, and it leaves the shared routine slots (and with them the order the controls'
    // tutorials resume in) as they were.
    struct SwitchAnimation {
        bool isRunning = false;
        int hero = 0;
        float elapsed = 0.0f;
        float degrees = 0.0f;
        float targetDegrees = 0.0f;
        eng::Color targetTint = eng::Color::White();
    };
    SwitchAnimation switchC_;
    eng::RoutineHandle result_;
};

}  // namespace tovarra
