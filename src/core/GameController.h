#pragma once

#include <string>

#include "core/LevelManager.h"
#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/panels/CardText.h"

namespace tovarra {

// Owns a level run: its set-up, its win and loss, and what follows (next level, retry, home).
class GameController : public eng::Component, public Singleton<GameController> {
    TOVARRA_COMPONENT(GameController)
public:
    static constexpr float kThemeVolume = 0.34f;
    static constexpr float kResultClipVolume = 0.8f;
    static constexpr int kFirstCompletionCoinFactor = 100;
    static constexpr int kSkipReplayCoins = 2;
    static constexpr int kSkipFirstCoins = 30;
    static constexpr int kSkipFirstGems = 1;
    static constexpr int kFirstStarredCount = 3;
    static constexpr int kRandomFirstLevel = 2;
    static constexpr float kZoomInYOffset = -0.25f;
    static constexpr float kZoomInSize = 2.5f;

    int ExecutionOrder() const override { return -400; }
    void Awake() override;
    void Reflect(eng::Archive& archive) override;

    // Starts a run. The two flags are accepted for the callers' sake and change nothing.
    void SetUp(int level, GameMode mode, bool isFromMenu = false, bool delay = false);
    // Loads the map and the play screen; false when the level cannot be loaded.
    bool PrepareLevel(int level, GameMode mode);
    void ResetForRun(int level, GameMode mode);
    void FinishLevel();
    void GameOver();
    void NextLevel();
    void Retry();
    void Close();
    void ToLevelMenu();
    // Ends whatever run there is and goes to the home screen with `message` on the notice card.
    void GoHomeWithMessage(CardText message);
    void QuickSkip();
    void QuickSkip2();
    void Clear();
    void ActiveUI();
    void ZoomInCharacter(const eng::GameObject& target);
    void Init();
    void OnChanged();

    LevelManager* Levels() const;
    // The run was settled as a win (a replay asks this).
    bool isLevelWon() const { return isLevelWon_; }

    eng::Handle<LevelManager> levelManager;
    // Stand-in for the play screen's particle effect: active while it plays.
    eng::Handle<eng::GameObject> ps;
    int currentLevel = 0;
    GameMode currentMode = GameMode::Block;
    int currentEarnedCoin = 0;
    int currentEarnedGem = 0;
    bool isInstantWin = false;
    bool isPlayRandom = false;
    int rescueID = -1;
    bool isLevelDone = false;
    bool isReplayLevel = false;

private:
    static void InstallRunHooks();
    static bool Tell(void (GameController::*command)());
    bool IsAvailable(int level, GameMode mode) const;
    void ReturnHomeComingSoon(int level, GameMode mode);
    // A level whose map is broken never starts; the player is told and taken home.
    void ReturnHomeBroken(int level, GameMode mode);
    // Marks the level completed (and the next one open) the way every win does.
    void WriteCompletedStats(int level, GameMode mode, int previousStars);
    bool EndsOpenChallenge(int level, GameMode mode) const;
    void ZeroEarnings();
    void SetEffectPlaying(bool playing);
    eng::Routine DoMoveTut();
    eng::Routine DoRatePrompt();

    bool isLevelWon_ = false;
    eng::RoutineHandle moveTut_;
    eng::RoutineHandle ratePrompt_;
};

}  // namespace tovarra
