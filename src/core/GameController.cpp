/*
 * Runs a single level from set-up to result and moves on to the next level, a retry or home. SetUp
 * checks the request, resets what the last run left and loads the map through PrepareLevel; a
 * request that fails goes home with a message. FinishLevel and GameOver share isLevelDone, so the
 * first of them settles the run. Progress is written to PrefInfo on a win or a skip, while the
 * earnings fields hold the coins and gems of the current run. Other code reaches the controller
 * through the CurrentRun hooks installed in Awake.
 */
#include "core/GameController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/Controller.h"
#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/AchievementProgress.h"
#include "economy/CoinManager.h"
#include "economy/SkinCatalog.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "hero/CameraShake.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/SafePointManager.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "ui/FinishChallengePanel.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/GameUI.h"
#include "ui/MessagePanel.h"
#include "ui/RandomLevelPanel.h"
#include "ui/RatePanel.h"

namespace tovarra {

extern const char* const kGameVersion;

namespace {

constexpr std::string_view kThemeMusic = "theme";
constexpr std::string_view kWinClip = "win";
constexpr std::string_view kLoseClip = "lose";
constexpr std::string_view kComingSoonKey = "/Message/ComingSoonText";
constexpr std::string_view kComingSoonFallback = "More levels are coming soon";
constexpr std::string_view kBrokenLevelKey = "/Message/LevelBrokenText";
constexpr std::string_view kBrokenLevelFallback = "This level could not be loaded.";
constexpr std::string_view kThanksKey = "/Rate/ThankForReviewText";
constexpr std::string_view kThanksFallback = "Thank you for your review!";

// Takes the dots out for use inside an analytics event name: "1.2.3" becomes "123".
std::string VersionWithoutDots() {
    std::string version = kGameVersion;
    std::erase(version, '.');
    return version;
}

// Earnings multiplied for a first completion stay within int instead of wrapping negative.
int SaturatingProduct(int value, int factor) {
    // Widened before multiplying, since an int product that overflows is undefined. 2000000000
    // times 2 is 4000000000 here and is cut to 2147483647.
    const long long product = static_cast<long long>(value) * factor;
    return static_cast<int>(std::clamp<long long>(product, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(GameController);

void GameController::Awake() {
    ClaimInstance(*this);
    InstallRunHooks();
    if (!levelManager) {
        levelManager = gameObject().GetComponentInChildren<LevelManager>(true);
    }
    // Comes after the search for a level manager, because Init works on whatever Levels() returns.
    Init();
    SettingPanel::onChangedListener().Add(*this, [this] { OnChanged(); });
}

// Lets code that knows just CurrentRun ask about the run and command it. The instance is looked up
// at each call, so hooks installed once hold no pointer to a destroyed controller.
void GameController::InstallRunHooks() {
    CurrentRun::Hooks& hooks = CurrentRun::hooks();
    hooks.level = []() -> std::optional<int> {
        const GameController* run = Instance();
        if (run == nullptr) {
            return std::nullopt;
        }
        return run->currentLevel;
    };
    hooks.isLevelDone = [] {
        const GameController* run = Instance();
        return run != nullptr && run->isLevelDone;
    };
    hooks.mode = []() -> std::optional<GameMode> {
        const GameController* run = Instance();
        if (run == nullptr) {
            return std::nullopt;
        }
        return run->currentMode;
    };
    hooks.loseMap = [] {
        const GameController* run = Instance();
        LevelManager* levels = run != nullptr ? run->Levels() : nullptr;
        if (LevelMap* map = levels != nullptr ? levels->selectedLevelMap.Get() : nullptr) {
            map->Lose();
        }
    };
    // Each command looks the controller up when it is given, like a button would.
    hooks.nextLevel = [] { return Tell(&GameController::NextLevel); };
    hooks.retry = [] { return Tell(&GameController::Retry); };
    hooks.close = [] { return Tell(&GameController::Close); };
    hooks.skipWin = [] {
        GameController* run = Instance();
        // A finished run cannot be skipped into a second win.
        if (run == nullptr || run->isLevelDone) {
            return false;
        }
        // Set before the map is finished, because FinishLevel reads it to keep a skipped level out
        // of the achievements.
        run->isInstantWin = true;
        return CurrentRun::FinishMap();
    };
    hooks.earnCoin = [](int count) {
        GameController* run = Instance();
        if (run == nullptr) {
            return false;
        }
        run->currentEarnedCoin = CoinManager::SaturatingAdd(run->currentEarnedCoin, count);
        return true;
    };
    hooks.isReplayLevel = [] {
        const GameController* run = Instance();
        return run != nullptr && run->isReplayLevel;
    };
    hooks.start = [](int level, GameMode mode) {
        GameController* run = Instance();
        if (run == nullptr) {
            return false;
        }
        run->SetUp(level, mode);
        return true;
    };
    hooks.isPlayRandom = [] {
        const GameController* run = Instance();
        return run != nullptr && run->isPlayRandom;
    };
    hooks.setPlayRandom = [](bool isRandom) {
        if (GameController* run = Instance()) {
            run->isPlayRandom = isRandom;
        }
    };
    hooks.quickSkip2 = [] { return Tell(&GameController::QuickSkip2); };
    hooks.totalLevels = [](GameMode mode) {
        const GameController* run = Instance();
        const LevelManager* levels = run != nullptr ? run->Levels() : nullptr;
        return levels != nullptr ? levels->GetTotalLevel(mode) : 0;
    };
    hooks.setRescue = [](int skinId) {
        if (GameController* run = Instance()) {
            run->rescueID = skinId;
        }
    };
}

// Runs a parameterless command on the current controller. False tells the caller that there was
// none to take it.
bool GameController::Tell(void (GameController::*command)()) {
    GameController* run = Instance();
    if (run == nullptr) {
        return false;
    }
    (run->*command)();
    return true;
}

void GameController::Reflect(eng::Archive& archive) {
    archive.Field("levelManager", levelManager);
    archive.Field("ps", ps);
}

// The controller's own manager comes before the shared instance. Both can be missing, so most
// callers test for null.
LevelManager* GameController::Levels() const {
    if (LevelManager* own = levelManager.Get()) {
        return own;
    }
    return LevelManager::Instance();
}

void GameController::Init() {
    if (LevelManager* levels = Levels()) {
        levels->Init();
    }
}

void GameController::OnChanged() {
    // The effect object is shown exactly when low settings are off; SetUp calls this again because
    // Close hides the effect.
    SetEffectPlaying(!SettingPanel::isLowSettings);
}

void GameController::SetEffectPlaying(bool playing) {
    if (eng::GameObject* effect = ps.Get()) {
        effect->SetActive(playing);
    }
}

bool GameController::IsAvailable(int level, GameMode mode) const {
    LevelManager* levels = Levels();
    // Levels count from 1 and the total is included: with 40 levels, 1 and 40 pass while 0 and 41
    // fail. Without a manager no level is available.
    return levels != nullptr && level >= 1 && level <= levels->GetTotalLevel(mode);
}

// Starts a run in a fixed order: availability, reset, map, then music, counting and tutorials. The
// later steps are reached just when the map has loaded, so a failed start is neither counted nor
// logged as a played level.
void GameController::SetUp(int level, GameMode mode, bool isFromMenu, bool delay) {
    (void)isFromMenu;
    (void)delay;
    if (!IsAvailable(level, mode)) {
        ReturnHomeComingSoon(level, mode);
        return;
    }
    ResetForRun(level, mode);
    // These belong to the previous run. A skip flag left set would keep the next real win out of
    // the achievements.
    SafePointManager::Forget();
    rescueID = -1;
    isInstantWin = false;
    OnChanged();
    // With level 5 unlocked, level 4 is a replay and level 5 is not. FinishLevel decides this anew
    // from the stars.
    isReplayLevel = PrefInfo::GetTotalUnlockedLevel(mode) > level;
    eng::Log::Info("SET UP GAME {} {}", level, ModeName(mode));
    if (CameraShake* camera = CameraShake::Instance()) {
        camera->Restore();
    }
    // Levels() is not null here, because IsAvailable has already failed without a manager.
    if (Levels()->selectedLevelMap) {
        Clear();
    }
    if (!PrepareLevel(level, mode)) {
        // A map that exists but is broken gets its own message; other failures are reported as
        // coming soon.
        if (Levels() != nullptr && Levels()->loadFailure() == LevelManager::LoadFailure::Broken) {
            ReturnHomeBroken(level, mode);
        } else {
            ReturnHomeComingSoon(level, mode);
        }
        return;
    }

    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusic(std::string(kThemeMusic), kThemeVolume);
    }
    if (MasterControl* master = MasterControl::Instance()) {
        master->adsController.CountGame();
    }
    if (isPlayRandom) {
        AnalyticsManager::LogEvent(
            fmt::format("RANDOM_{}_{}", ModeNumber(mode), AnalyticsManager::GetLevel(level)));
    } else {
        AnalyticsManager::LogLevel(level, mode);
    }

    OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance();
    if (keys != nullptr) {
        keys->isActive = true;
    }
    // A tutorial routine from an earlier run may still be waiting for the keys; without this stop
    // it could show its hint in the new level.
    StopRoutine(moveTut_);
    // The zoom switch is shown unless the move tutorial is due; in that case the routine handles
    // the hints itself.
    if (level != 1 || PrefInfo::GetInt(pref_keys::kMoveTut, 0) != 0) {
        if (keys != nullptr) {
            keys->ShowSwitchZoom();
        }
    } else {
        moveTut_ = StartRoutine(DoMoveTut());
    }
    if (level == 3 && PrefInfo::GetInt(pref_keys::kZoomTut, 0) == 0) {
        // The stored flag makes this hint appear once per profile, on the first start of level 3.
        PrefInfo::SetInt(pref_keys::kZoomTut, 1);
        if (keys != nullptr) {
            keys->ShowZoomTut();
        }
    }
    // Failed starts return earlier and so do not end a trial here.
    SkinCatalog::EndLeftTrial();
}

void GameController::ResetForRun(int level, GameMode mode) {
    // A level plays the same whatever came before it: no effect left over, the same random
    // numbers and the same alignment of physics steps to frames.
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->ResetForRun();
    }
    // The mode number fills the upper 32 bits and the level the lower ones, so each pair has its
    // own seed: mode 2, level 7 gives 2 * 4294967296 + 7. The cast through uint32_t keeps a
    // negative level from spilling into the mode's half.
    const auto runKey = (static_cast<uint64_t>(ModeNumber(mode)) << 32) ^
                        static_cast<uint64_t>(static_cast<uint32_t>(level));
    world().ReseedRandom(runKey);
    world().ResetFixedStepPhase();
}

// Clears the old run and records the new level before the map is built, so code that asks for the
// current level during map set-up gets the new one. False means there is no manager or the map did
// not load; the level fields have changed even then.
bool GameController::PrepareLevel(int level, GameMode mode) {
    Clear();
    isLevelDone = false;
    isLevelWon_ = false;
    ZeroEarnings();
    // Starts the achievement count of this run; FinishLevel closes it with OnRunWon.
    AchievementProgress::BeginRun();
    currentLevel = level;
    currentMode = mode;
    eng::Log::Info("PREPARE LEVEL {}", level);
    LevelManager* levels = Levels();
    if (levels == nullptr || !levels->SetUp(level, mode)) {
        return false;
    }
    if (GameUI* ui = GameUI::Instance()) {
        ui->SetUp(level, mode);
    }
    return true;
}

void GameController::ReturnHomeComingSoon(int level, GameMode mode) {
    eng::Log::Warn("GameController: level {} of {} is not available; back to the home screen",
                   level, ModeName(mode));
    GoHomeWithMessage(
        CardText::Entry(std::string(kComingSoonKey), std::string(kComingSoonFallback)));
}

void GameController::ReturnHomeBroken(int level, GameMode mode) {
    eng::Log::Warn("GameController: level {} of {} cannot be played; back to the home screen",
                   level, ModeName(mode));
    GoHomeWithMessage(
        CardText::Entry(std::string(kBrokenLevelKey), std::string(kBrokenLevelFallback)));
}

// Puts up the message and then leaves through Close. A scene without the panel still returns home.
void GameController::GoHomeWithMessage(CardText message) {
    if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance()) {
        panel->SetUp(std::move(message));
    }
    Close();
}

eng::Routine GameController::DoMoveTut() {
    co_await eng::NextFrame{};
    // The key handler may be missing or hidden when the level starts, so the hint waits until it
    // can be seen.
    co_await eng::WaitUntil{[] {
        OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance();
        return keys != nullptr && keys->gameObject().activeInHierarchy();
    }};
    OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance();
    if (keys == nullptr) {
        co_return;
    }
    keys->ShowMoveTut();
    // Stored after the hint has been shown: a player who leaves during the wait gets it on the
    // next try.
    PrefInfo::SetInt(pref_keys::kMoveTut, 1);
    keys->HideSwitchZoom();
}

void GameController::FinishLevel() {
    // The first result counts. A second finish, or one after GameOver, would otherwise unlock
    // another level and pay again.
    if (isLevelDone) {
        return;
    }
    isLevelDone = true;
    isLevelWon_ = true;
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance()) {
        keys->isActive = false;
    }
    // Read before WriteCompletedStats raises it: zero stars is what marks a first completion
    // below.
    int stars = PrefInfo::GetLevelStars(currentLevel, currentMode);
    eng::Log::Info("FINISH LEVEL {}", currentLevel);
    // A paid skip is no play to count. Before the first-completion factor: the coins the
    // heroes picked up, not their worth.
    if (!isInstantWin) {
        AchievementProgress::OnRunWon(currentEarnedCoin);
    }
    if (stars != 0) {
        isReplayLevel = true;
    } else {
        isReplayLevel = false;
        PrefInfo::SetRewardProgress(PrefInfo::GetRewardProgress() + 1);
        // A first win moves the mode's unlocked level on by one, for example from 5 to 6; a replay
        // leaves it alone.
        PrefInfo::SetTotalUnlockedLevel(PrefInfo::GetTotalUnlockedLevel(currentMode) + 1,
                                        currentMode);
        currentEarnedCoin = SaturatingProduct(currentEarnedCoin, kFirstCompletionCoinFactor);
        AnalyticsManager::LogEvent(fmt::format("Version_{}_Tut_Level_{}", VersionWithoutDots(),
                                               AnalyticsManager::GetLevel(currentLevel)));
    }
    WriteCompletedStats(currentLevel, currentMode, stars);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string(kWinClip), kResultClipVolume);
    }
    // The last open level of a challenge mode has no next one to offer, so its own panel replaces
    // the result screen. The result screen is handed the earnings; unlike QuickSkip2, this method
    // does not add them to the wallet itself.
    if (EndsOpenChallenge(currentLevel, currentMode)) {
        if (FinishChallengePanel* panel = FinishChallengePanel::Instance()) {
            panel->SetUp(currentMode);
        }
    } else if (GameUI* ui = GameUI::Instance()) {
        ui->ShowResult(currentLevel, currentEarnedCoin, currentEarnedGem);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
    }
}

// Marks the level as completed and prepares the one after it. Stars are not lowered: the finished
// level keeps the larger of its old count and kFirstStarredCount, and the next level keeps what it
// has, with a negative count raised to 0.
void GameController::WriteCompletedStats(int level, GameMode mode, int previousStars) {
    PrefInfo::SetLevelStats(level, mode, std::max(previousStars, kFirstStarredCount), true);
    int nextStars = PrefInfo::GetLevelStars(level + 1, mode);
    PrefInfo::SetLevelStats(level + 1, mode, std::max(nextStars, 0), true);
}

bool GameController::EndsOpenChallenge(int level, GameMode mode) const {
    if (mode == GameMode::Block) {
        return false;
    }
    Controller* app = Controller::Instance();
    int openLevels = app != nullptr ? app->GetMaxLevel(mode) : 0;
    // With 10 levels open, level 10 ends the challenge and level 9 does not. Without a Controller
    // the count is 0, so any level from 1 up ends it.
    return level >= openLevels;
}

// Ends the run as lost. No stars, unlocked level or reward progress are written, so the player can
// try the same level again.
void GameController::GameOver() {
    if (isLevelDone) {
        return;
    }
    isLevelDone = true;
    if (SoundManager* sound = SoundManager::Instance()) {
        // The music stops before the clip plays, so the two do not overlap.
        sound->StopMusic();
        sound->PlaySFX(std::string(kLoseClip), kResultClipVolume);
    }
    if (GameUI* ui = GameUI::Instance()) {
        ui->ShowResultFail(currentLevel, currentEarnedCoin);
    }
}

void GameController::NextLevel() {
    eng::Log::Info("NEXT LEVEL");
    LevelManager* levels = Levels();
    int normalTotal = levels != nullptr ? levels->GetTotalLevel(GameMode::Block) : 0;
    // The limit is the normal mode's total whatever mode is running; SetUp then checks the level
    // against the total of its own mode.
    if (currentLevel < normalTotal) {
        int level = currentLevel + 1;
        if (SettingPanel::isRandom && isPlayRandom && currentMode == GameMode::Block) {
            level = random().Range(kRandomFirstLevel, normalTotal);
            eng::Log::Info("RANDOM MISSION: {}", level);
        } else if (currentMode == GameMode::Block &&
                   currentLevel == PrefInfo::GetInt(pref_keys::kLevelShowRate,
                                                    pref_keys::kDefaultLevelShowRate) &&
                   PrefInfo::GetInt(pref_keys::kRate, 0) == 0) {
            StopRoutine(ratePrompt_);
            ratePrompt_ = StartRoutine(DoRatePrompt());
            // The prompt routine starts the next level itself, so this branch returns early and
            // has to clear the earnings on its own.
            ZeroEarnings();
            return;
        }
        SetUp(level, currentMode);
    } else {
        if (RandomLevelPanel* panel = RandomLevelPanel::Instance()) {
            panel->SetUp();
        }
        Close();
    }
    ZeroEarnings();
}

// Asks for a rating, thanks the player who gave one, then starts the next level. Each wait also
// ends when its panel disappears, so a missing panel cannot hold the player here. Close stops this
// routine, which keeps it from opening a level after the player has gone home.
eng::Routine GameController::DoRatePrompt() {
    RatePanel* rate = RatePanel::Instance();
    if (rate == nullptr) {
        eng::Log::Warn("GameController: no rate panel in the scene; going on to the next level");
    } else {
        rate->SetUp();
        co_await eng::WaitUntil{[] {
            RatePanel* panel = RatePanel::Instance();
            return panel == nullptr || !panel->isOpen();
        }};
    }
    // Read after the panel has closed, as the answer is given while it is open.
    if (PrefInfo::GetInt(pref_keys::kRate, 0) == 1) {
        if (MessagePanel* message = MessagePanel::Instance()) {
            message->SetUp(CardText::Entry(std::string(kThanksKey), std::string(kThanksFallback)));
            co_await eng::WaitUntil{[] {
                MessagePanel* panel = MessagePanel::Instance();
                return panel == nullptr || !panel->isOpen();
            }};
        }
    }
    SetUp(currentLevel + 1, currentMode);
}

void GameController::Retry() {
    SetUp(currentLevel, currentMode);
    // SetUp may turn back before PrepareLevel clears the earnings; this covers that path.
    ZeroEarnings();
}

void GameController::Close() {
    // A run left while paused or slowed would otherwise carry its time scale to the home screen.
    world().time().timeScale = 1.0f;
    if (!SettingPanel::isLowSettings) {
        // Under low settings OnChanged has already switched the effect off.
        SetEffectPlaying(false);
    }
    // Both routines act on the run being left: one shows a hint, the other starts a level.
    StopRoutine(moveTut_);
    StopRoutine(ratePrompt_);
    if (LevelManager* levels = Levels(); levels != nullptr && levels->selectedLevelMap) {
        // A forgotten map would only sit inactive; the next run loads a fresh one anyway.
        levels->DiscardMap();
    }
    // Quitting the first level before finishing it plays its tutorials again next time.
    if (currentLevel == 1 && PrefInfo::GetTotalUnlockedLevel(GameMode::Block) == 1) {
        PrefInfo::SetInt(pref_keys::kSwitchTut, 0);
        PrefInfo::SetInt(pref_keys::kMoveTut, 0);
    }
    if (GameUI* ui = GameUI::Instance()) {
        ui->Close();
    }
    Clear();
    // Home comes last, once the run's interface and map are out of the way.
    if (Controller* app = Controller::Instance()) {
        app->SetUpHome();
    }
}

// Leaves the run for the level menu. Unlike Close it deactivates the map without discarding it and
// does not call SetUpHome, so this does not count as an arrival at home.
void GameController::ToLevelMenu() {
    world().time().timeScale = 1.0f;
    if (GameUI* ui = GameUI::Instance()) {
        ui->Close();
    }
    Clear();
}

// Jumps ahead without stars, unlocks or coins. After the last level SetUp finds nothing available
// and goes home.
void GameController::QuickSkip() {
    isLevelDone = false;
    SetUp(currentLevel + 1, currentMode);
}

// Skips the level as if it had been completed: progress and stars are written, and fixed rewards
// replace whatever was picked up. A level that already has stars pays kSkipReplayCoins and no
// gems.
void GameController::QuickSkip2() {
    isLevelDone = false;
    // Kept for the event at the end, because NextLevel can change currentLevel before it is
    // logged.
    int skipped = currentLevel;
    int stars = PrefInfo::GetLevelStars(currentLevel, currentMode);
    if (stars != 0) {
        currentEarnedCoin = kSkipReplayCoins;
        currentEarnedGem = 0;
    } else {
        PrefInfo::SetRewardProgress(PrefInfo::GetRewardProgress() + 1);
        PrefInfo::SetTotalUnlockedLevel(PrefInfo::GetTotalUnlockedLevel(currentMode) + 1,
                                        currentMode);
        currentEarnedCoin = kSkipFirstCoins;
        currentEarnedGem = kSkipFirstGems;
    }
    WriteCompletedStats(currentLevel, currentMode, stars);
    // Paid before moving on, since NextLevel sets both earnings back to zero.
    CoinManager::AddCoin(currentEarnedCoin);
    CoinManager::AddGem(currentEarnedGem);
    if (EndsOpenChallenge(currentLevel, currentMode)) {
        if (FinishChallengePanel* panel = FinishChallengePanel::Instance()) {
            panel->SetUp(currentMode);
        }
    } else {
        NextLevel();
    }
    AnalyticsManager::LogEvent(fmt::format("SKIP_{}", AnalyticsManager::GetLevel(skipped)));
}

// Takes the interface and the map off the screen. The map stays selected, so this can be called
// again, as SetUp and PrepareLevel do in turn.
void GameController::Clear() {
    if (GameUI* ui = GameUI::Instance()) {
        ui->Deactive();
    }
    if (LevelManager* levels = Levels()) {
        if (LevelMap* map = levels->selectedLevelMap.Get()) {
            map->Deactive();
        }
    }
}

void GameController::ActiveUI() {
    if (GameUI* ui = GameUI::Instance()) {
        ui->Active();
    }
}

void GameController::ZoomInCharacter(const eng::GameObject& target) {
    eng::Log::Info("ZOOM IN");
    if (CameraShake* camera = CameraShake::Instance()) {
        eng::Vec2 local = target.localPosition();
        // The aim is kZoomInYOffset away from the target's local position in y, so the view is not
        // centred on the object's origin.
        camera->ZoomIn({local.x, local.y + kZoomInYOffset}, kZoomInSize);
    }
}

void GameController::ZeroEarnings() {
    currentEarnedCoin = 0;
    currentEarnedGem = 0;
}

}  // namespace tovarra
