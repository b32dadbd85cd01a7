#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace tovarra {

class AdPanel;

// The application singleton of the main scene: start-up, the way between the home screen and
// a level, and the rules that open challenge-mode levels.
class Controller : public eng::Component, public Singleton<Controller> {
    TOVARRA_COMPONENT(Controller)
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kChallengeRows = 4;
    static constexpr int kChallengeColumns = 11;
    static constexpr int kLevelsPerChallengeStep = 5;
    static constexpr int kNeverReached = 9999;
    static constexpr int kUnreleasedPack = 999;
    static constexpr float kOpenGameVolume = 0.6f;
    static constexpr float kOpenGameDelaySeconds = 0.48f;
    static constexpr float kShowLoadingAlphaPerSecond = 2.0f;
    static constexpr int kDebugWallet = 999999;
    static constexpr int kDebugHearts = 9999;
    static constexpr int kDebugUnlockedLevel = 60;

    // Display names by mode; replaced by localized texts at start and on a language switch.
    static std::array<std::string, kGameModeCount> MODE_NAMES;
    static const std::array<std::string, kGameModeCount> kInitialModeNames;

    int ExecutionOrder() const override { return -300; }
    void Awake() override;
    void OnDestroy() override;
    void Reflect(eng::Archive& archive) override;

    void PlayChallenge(int level, GameMode mode);
    void PrepareLevel(int level, GameMode mode);
    void SetUp();
    void SetUpHome();
    int GetTotalLevel(GameMode mode) const;
    // Completed normal levels.
    int GetMaxNormalLevel() const;
    // Open levels of a challenge mode; the modes without an unlock row are open to their total.
    int GetMaxLevel(GameMode mode) const;
    // Row (0) of the challenge levels that `currentLevel` opens, or -1.
    int IsAtUnlockLevel(int currentLevel, bool& isFirst, int& index) const;
    void ShowLoading();
    void QuickSkip();
    void OnLanguageChanged();

    // True once start-up has put up the first screen (a level or the home screen).
    bool hasShownFirstScreen() const { return hasShownFirstScreen_; }
    // Between PrepareLevel and the level's set-up.
    bool isPreparingLevel() const;

    bool isTest = false;
    bool testLevel = false;
    bool testAD = false;
    int iqPack = 0;
    eng::Handle<AdPanel> adPanel;
    int backHomeCount = 0;
    eng::Handle<eng::GameObject> loadingObj;
    eng::Handle<eng::GameObject> loading;
    // The two covers' opacity, applied to each cover's canvas group so the whole cover fades.
    float loadingObjAlpha = 0.0f;
    float loadingAlpha = 0.0f;
    std::vector<std::vector<int>> levelChallengeUnlock = DefaultChallengeUnlock();
    std::vector<int> iqUnlockLevel{150, 200, 250, kUnreleasedPack};

    static std::vector<std::vector<int>> DefaultChallengeUnlock();

private:
    // Sets `alpha` on the cover's canvas group, adding the group the first time.
    static void SetCoverAlpha(eng::GameObject* cover, float alpha);
    static void InstallMenuHooks();
    void IgnoreDeveloperSwitches();
    void ApplyStartGrants();
    void CountNewUserSession();
    eng::Routine DoStartUp();
    eng::Routine DoPrepareLevel(int level, GameMode mode);
    eng::Routine DoShowLoading();

    bool hasShownFirstScreen_ = false;
    eng::RoutineHandle preparing_;
    eng::Event<const std::string&>::Token languageListener_ = 0;
};

}  // namespace tovarra
