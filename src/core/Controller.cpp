/*
 * Takes the game from launch to its first screen, moves the player between home and levels, and
 * works out which challenge levels are open. Awake installs the menu hooks, settles the developer
 * switches and starts a routine that keeps a cover up until the first level or the home screen is
 * set up. Menus then reach the controller through the hooks: a challenge request goes from
 * PlayChallenge to PrepareLevel, and a delayed routine hands the level to GameController. The
 * unlock rules compare the player's unlocked normal level with the steps in levelChallengeUnlock.
 */
#include "core/Controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/MenuController.h"
#include "core/common/DeveloperTools.h"
#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/DailyRewardPanel.h"
#include "economy/SpecialGiftPanel.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "services/AdPanel.h"
#include "services/AnalyticsManager.h"
#include "services/AppTrackingListenner.h"
#include "services/Config.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/Home.h"
#include "ui/NewChallengePanel.h"
#include "ui/RatePanel.h"

namespace tovarra {
namespace {

constexpr std::string_view kOpenGameClip = "openGame";
constexpr std::string_view kComingSoonKey = "/Message/ComingSoonText";
constexpr std::string_view kComingSoonFallback = "More levels are coming soon";
constexpr std::string_view kModeNameKeyPrefix = "Common/Mode";
constexpr int kFirstChallengeRow = 0;

// Prefers the home screen wired to the menu controller and falls back to the registered instance.
// The result can be null, so callers test it.
Home* HomeScreen() {
    if (MenuController* menu = MenuController::Instance(); menu != nullptr && menu->home) {
        return menu->home.Get();
    }
    return Home::Instance();
}

// Normal levels are stored under GameMode::Block. The value is the highest level opened, so 1
// means that nothing is completed yet.
int UnlockedNormalLevel() {
    return PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
}

template <typename PanelType>
bool IsPanelOpen() {
    PanelType* panel = PanelType::Instance();
    // A panel that is not in the scene counts as closed.
    return panel != nullptr && panel->isOpen();
}

}  // namespace

const std::array<std::string, kGameModeCount> Controller::kInitialModeNames = {
    "NORMAL MODE", "TREASURE MODE", "TOWER MODE", "BLOCK MODE", "SWORD MODE", "IQ", "IQ"};
// Must stay below kInitialModeNames: both are initialized in the order they are defined in this
// file, and this one copies the other.
std::array<std::string, kGameModeCount> Controller::MODE_NAMES = Controller::kInitialModeNames;

TOVARRA_REGISTER_COMPONENT(Controller);

std::vector<std::vector<int>> Controller::DefaultChallengeUnlock() {
    std::vector<std::vector<int>> rows(kChallengeRows,
                                       std::vector<int>(kChallengeColumns, kNeverReached));
    // Eight real steps and three placeholders fill the eleven columns. The other rows hold
    // kNeverReached throughout, so their challenge modes have no level open by default.
    rows[0] = {12, 18, 24, 30, 36, 42, 48, 54, kNeverReached, kNeverReached, kNeverReached};
    return rows;
}

void Controller::Reflect(eng::Archive& archive) {
    archive.Field("isTest", isTest);
    archive.Field("testLevel", testLevel);
    archive.Field("testAD", testAD);
    archive.Field("adPanel", adPanel);
    archive.Field("loadingObj", loadingObj);
    archive.Field("loading", loading);
    archive.Field("levelChallengeUnlock", levelChallengeUnlock);
    archive.Field("iqUnlockLevel", iqUnlockLevel);
}

void Controller::Awake() {
    InstallMenuHooks();
    // Has to come before the switches are read below, or test ads, debug grants and the debug
    // wallet would still follow what the content says.
    IgnoreDeveloperSwitches();
    // The frame rate (kTargetFrameRate) is the app shell's to keep; headless runs step 1/60 s.
    SettingPanel::LoadFromProfile();
    // Start-up and the one-time grants run just for the object that wins the claim, so a second
    // controller does not start another first screen.
    if (ClaimInstance(*this)) {
        MasterControl::SetTestAd(testAD);
        ApplyStartGrants();
        StartRoutine(DoStartUp());
    }
    if (isTest) {
        PrefInfo::SetHeart(kDebugHearts);
        PrefInfo::SetCoin(kDebugWallet);
    }
    // Runs after the grants, so a debug profile that was just raised to level 60 is not marked as
    // a new user here.
    CountNewUserSession();
}

void Controller::IgnoreDeveloperSwitches() {
    if (kDeveloperTools || !(isTest || testLevel || testAD)) {
        return;
    }
    // A switch left on in content must not unlock levels or skip ads in a shipped game.
    eng::Log::Warn("Controller: developer switches are off in this build");
    isTest = false;
    testLevel = false;
    testAD = false;
}

void Controller::ApplyStartGrants() {
    // Players from before gems existed get one gem per completed level, once.
    if (PrefInfo::GetInt(pref_keys::kGemCheck, 0) == 0) {
        PrefInfo::SetInt(pref_keys::kGemCheck, 1);
        // The unlocked level is one ahead of the completed ones: a player with level 13 unlocked
        // gets 12 gems, a new player 0.
        PrefInfo::SetGem(UnlockedNormalLevel() - 1);
    }
    // The stored flag makes this a one-time grant per profile, so coins spent and levels played
    // while testing are not overwritten at the next start.
    if (testLevel && PrefInfo::GetInt(pref_keys::kTestTestLevel, 0) == 0) {
        PrefInfo::SetInt(pref_keys::kTestTestLevel, 1);
        PrefInfo::SetCoin(kDebugWallet);
        PrefInfo::SetGem(kDebugWallet);
        PrefInfo::SetTotalUnlockedLevel(kDebugUnlockedLevel, GameMode::Block);
    }
}

void Controller::CountNewUserSession() {
    if (UnlockedNormalLevel() == 1) {
        // The mark is stored and stays after the player moves past level 1, so later sessions of
        // the same player are still counted.
        PrefInfo::SetInt(pref_keys::kNewUser, 1);
    }
    if (PrefInfo::GetInt(pref_keys::kNewUser, 0) != 1) {
        return;
    }
    int session = PrefInfo::GetInt(pref_keys::kCountSession, pref_keys::kDefaultCountSession);
    if (MasterControl::HasInternet()) {
        AnalyticsManager::LogEvent(
            fmt::format("Count_InternetConnected_{}", AnalyticsManager::GetLevel(session)));
    }
    AnalyticsManager::LogEvent(
        fmt::format("Count_Session_{}", AnalyticsManager::GetLevel(session)));
    // The events above carry the count from before this step; the raised count is for the next
    // session and for SetUpHome, which reads it later in this one.
    PrefInfo::SetInt(pref_keys::kCountSession, session + 1);
}

// Runs over several frames: raise the cover, subscribe to language switches, put up the first
// screen behind the cover, fade the cover out, then start notifications and the tracking prompt.
eng::Routine Controller::DoStartUp() {
    AdPanel* ads = adPanel ? adPanel.Get() : AdPanel::Instance();
    if (ads != nullptr) {
        ads->Init();
    }
    if (loadingObj) {
        loadingObj->SetActive(true);
    }
    loadingObjAlpha = 1.0f;
    SetCoverAlpha(loadingObj.Get(), loadingObjAlpha);
    // Gives up a frame with the cover opaque before the heavier set-up of the first screen begins.
    co_await eng::NextFrame{};

    try {
        eng::Localization& texts = eng::Localization::Shared();
        // Removing the earlier token first keeps a repeated start from leaving two listeners. The
        // lambda holds `this`, which is why OnDestroy has to remove it as well.
        texts.languageChanged.Remove(languageListener_);
        languageListener_ =
            texts.languageChanged.Add([this](const std::string&) { OnLanguageChanged(); });
        // The event reports later switches, so the names for the current language are fetched by
        // hand once.
        OnLanguageChanged();
    } catch (const std::exception& error) {
        // Failing texts must not stop the launch: the routine goes on with the names it has.
        eng::Log::Warn("Controller: mode names keep their first texts: {}", error.what());
    }
    if (UnlockedNormalLevel() <= 1) {
        // A new player goes straight into the first level.
        if (GameController* run = GameController::Instance()) {
            run->SetUp(1, GameMode::Block, true, false);
        }
    } else {
        SetUp();
    }
    hasShownFirstScreen_ = true;
    co_await eng::NextFrame{};

    float alpha = loadingObjAlpha;
    // Alpha falls by the frame time, so the fade lasts about one second whatever the frame rate.
    // Each value is applied before the next is computed, so the loop can end without having drawn
    // zero; the lines after it do that.
    while (alpha > 0.0f) {
        loadingObjAlpha = alpha;
        SetCoverAlpha(loadingObj.Get(), loadingObjAlpha);
        alpha -= time().deltaTime();
        co_await eng::NextFrame{};
    }
    loadingObjAlpha = 0.0f;
    SetCoverAlpha(loadingObj.Get(), loadingObjAlpha);
    if (loadingObj) {
        loadingObj->SetActive(false);
    }
    LocalNotificationManager::Init();
    // A player still on level 1 is not asked yet; the prompt waits for a launch with at least
    // level 2 unlocked.
    if (UnlockedNormalLevel() >= 2) {
        AppTrackingListenner::ShowPopUp();
    }
}

void Controller::OnDestroy() {
    // The localization service outlives every scene.
    eng::Localization::Shared().languageChanged.Remove(languageListener_);
}

void Controller::OnLanguageChanged() {
    for (std::size_t i = 0; i < MODE_NAMES.size(); ++i) {
        // Index 0 looks up "Common/Mode0". The present name is the fallback, so a missing text
        // leaves the entry as it was instead of blanking it.
        MODE_NAMES[i] = eng::Localization::Shared().Get(fmt::format("{}{}", kModeNameKeyPrefix, i),
                                                        MODE_NAMES[i]);
    }
}

void Controller::SetUp() {
    SetUpHome();
}

// Counts each arrival at home, start-up included, and decides what greets the player there: an
// interstitial ad, the gift panel or nothing.
void Controller::SetUpHome() {
    ++backHomeCount;
    if (GameController* run = GameController::Instance()) {
        run->isLevelDone = false;
    }
    if (MenuController* menu = MenuController::Instance()) {
        menu->SetUp();
    }
    int session = PrefInfo::GetInt(pref_keys::kCountSession, pref_keys::kDefaultCountSession);
    // From the second arrival an ad is tried first, and one that shows replaces the gift. On the
    // first arrival no ad is tried, and a session count below 2 skips the gift too.
    if (backHomeCount >= 2) {
        MasterControl* master = MasterControl::Instance();
        if (Config::homeAd && master != nullptr && master->ShowInterstitialAd()) {
            AnalyticsManager::LogEvent("Mone_Ads_Inter_BackPlay");
            return;
        }
    } else if (session < 2) {
        return;
    }
    if (!DailyRewardPanel::IsShowing()) {
        if (SpecialGiftPanel* gift = SpecialGiftPanel::Instance()) {
            // The gift panel gets the count before its SetUp, so that its set-up can use the
            // current value.
            gift->backHomeCount = backHomeCount;
            gift->SetUp();
        }
    }
}

// Gives LevelMenu its callbacks into this class. The lambdas capture nothing and look the instance
// up at each call, so they hold no pointer to a destroyed controller; without an instance they
// return false, zero or another neutral value, or do nothing.
void Controller::InstallMenuHooks() {
    LevelMenu::Hooks& hooks = LevelMenu::hooks();
    hooks.playChallenge = [](int level, GameMode mode) {
        Controller* menu = Instance();
        if (menu == nullptr) {
            return false;
        }
        menu->PlayChallenge(level, mode);
        return true;
    };
    // An empty result tells the menu that there is no controller, which a plain 0 could not be
    // told apart from a mode without levels.
    hooks.totalLevel = [](GameMode mode) -> std::optional<int> {
        const Controller* menu = Instance();
        if (menu == nullptr) {
            return std::nullopt;
        }
        return menu->GetTotalLevel(mode);
    };
    hooks.isAtUnlockLevel = [](int level) {
        LevelMenu::UnlockStep step;
        if (const Controller* menu = Instance()) {
            step.row = menu->IsAtUnlockLevel(level, step.isFirst, step.index);
        }
        return step;
    };
    hooks.maxLevel = [](GameMode mode) {
        const Controller* menu = Instance();
        return menu != nullptr ? menu->GetMaxLevel(mode) : 0;
    };
    hooks.maxNormalLevel = [] {
        const Controller* menu = Instance();
        return menu != nullptr ? menu->GetMaxNormalLevel() : 0;
    };
    hooks.modeName = [](GameMode mode) {
        // A negative mode number turns into a huge unsigned value here, so the single comparison
        // below rejects both ends of the range.
        const auto index = static_cast<std::size_t>(ModeNumber(mode));
        if (index >= MODE_NAMES.size()) {
            return std::string(ModeName(mode));
        }
        // Read at the call, so a screen relabelling on a language switch never gets the old name.
        return eng::Localization::Shared().Get(fmt::format("{}{}", kModeNameKeyPrefix, index),
                                               MODE_NAMES[index]);
    };
    hooks.iqUnlockLevel = [](int pack) {
        const Controller* menu = Instance();
        // A pack outside the list counts as unreleased. With the default list, pack 1 gives 200
        // and pack 4 gives kUnreleasedPack.
        if (menu == nullptr || pack < 0 || pack >= static_cast<int>(menu->iqUnlockLevel.size())) {
            return kUnreleasedPack;
        }
        return menu->iqUnlockLevel[static_cast<std::size_t>(pack)];
    };
    hooks.firstUnlockLevel = [](GameMode mode) {
        const Controller* menu = Instance();
        // Mode numbers count challenge rows from 1: number 1 reads row 0, whose first step is 12
        // by default, and number 0 gives row -1, which is turned away below.
        const int row = ModeNumber(mode) - 1;
        if (menu == nullptr || row < 0 ||
            row >= static_cast<int>(menu->levelChallengeUnlock.size()) ||
            menu->levelChallengeUnlock[static_cast<std::size_t>(row)].empty()) {
            return kNeverReached;
        }
        return menu->levelChallengeUnlock[static_cast<std::size_t>(row)].front();
    };
    hooks.setIqPack = [](int pack) {
        if (Controller* menu = Instance()) {
            menu->iqPack = pack;
        }
    };
    hooks.isTest = [] {
        const Controller* menu = Instance();
        return menu != nullptr && menu->isTest;
    };
    hooks.setUpLevel = [](int level, GameMode mode) {
        GameController* run = GameController::Instance();
        if (run == nullptr) {
            return false;
        }
        // Starts the level at once, without the opening clip and delay that PrepareLevel adds.
        run->SetUp(level, mode, false, false);
        return true;
    };
    hooks.isStarting = [] {
        const Controller* menu = Instance();
        return menu != nullptr && menu->isPreparingLevel();
    };
    hooks.markRandomPlay = [] {
        if (GameController* run = GameController::Instance()) {
            run->isPlayRandom = true;
        }
    };
}

void Controller::PlayChallenge(int level, GameMode mode) {
    eng::Log::Info("LEVEL: {} {}", level, ModeName(mode));
    if (isPreparingLevel()) {
        // A second tap while the first level is still opening would start two runs.
        eng::Log::Info("Controller: a level is already starting; {} {} ignored", level,
                       ModeName(mode));
        return;
    }
    Home* home = HomeScreen();
    // Tested before the music stops or home is marked as started. With 40 levels in total, level
    // 41 shows the message and brings home back.
    if (GetTotalLevel(mode) < level) {
        if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance()) {
            panel->SetUp(eng::Localization::Shared().Get(kComingSoonKey, kComingSoonFallback));
        }
        if (home != nullptr) {
            home->SetUp();
            home->Active();
            home->isStarted = false;
        }
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
    }
    if (home != nullptr) {
        home->isStarted = true;
    }
    PrepareLevel(level, mode);
    if (home != nullptr) {
        home->Hide();
    }
}

// Plays the opening clip and leaves the level itself to a delayed routine. The handle is kept
// because isPreparingLevel reads it. Nothing here stops a second start; PlayChallenge makes that
// check first.
void Controller::PrepareLevel(int level, GameMode mode) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string(kOpenGameClip), kOpenGameVolume);
    }
    preparing_ = StartRoutine(DoPrepareLevel(level, mode));
}

bool Controller::isPreparingLevel() const {
    return IsRunning(preparing_);
}

eng::Routine Controller::DoPrepareLevel(int level, GameMode mode) {
    co_await eng::WaitSeconds{kOpenGameDelaySeconds};
    // Looked up after the wait, since the game controller may have gone in the meantime.
    if (GameController* run = GameController::Instance()) {
        run->SetUp(level, mode, false, true);
    }
}

int Controller::GetTotalLevel(GameMode mode) const {
    GameController* run = GameController::Instance();
    LevelManager* levels = run != nullptr ? run->Levels() : LevelManager::Instance();
    if (levels != nullptr) {
        return levels->GetTotalLevel(mode);
    }
    // With no level manager in reach the built-in totals answer, and a mode outside that table has
    // 0 levels.
    auto index = static_cast<std::size_t>(mode);
    return index < std::size(LevelManager::kDefaultTotalLevels)
               ? LevelManager::kDefaultTotalLevels[index]
               : 0;
}

int Controller::GetMaxNormalLevel() const {
    // The unlocked level is the one still to be played, hence the minus one: 13 unlocked out of 60
    // gives 12.
    return std::min(UnlockedNormalLevel(), GetTotalLevel(GameMode::Block)) - 1;
}

int Controller::GetMaxLevel(GameMode mode) const {
    int row = ModeNumber(mode) - 1;
    if (row < 0 || row >= kChallengeRows) {
        return GetTotalLevel(mode);
    }
    // Content may supply fewer rows than there are challenge modes; a mode without its row has
    // nothing open.
    if (row >= static_cast<int>(levelChallengeUnlock.size())) {
        return 0;
    }
    int unlocked = UnlockedNormalLevel();
    const std::vector<int>& steps = levelChallengeUnlock[static_cast<std::size_t>(row)];
    auto opened =
        std::count_if(steps.begin(), steps.end(), [unlocked](int step) { return step < unlocked; });
    return std::min(kLevelsPerChallengeStep * static_cast<int>(opened), GetTotalLevel(mode));
}

int Controller::IsAtUnlockLevel(int currentLevel, bool& isFirst, int& index) const {
    if (!levelChallengeUnlock.empty()) {
        const std::vector<int>& steps = levelChallengeUnlock[kFirstChallengeRow];
        // Searches from the right, so a level listed twice reports its last column. In the default
        // row, level 24 gives index 2 with isFirst true, and level 30 gives index 3 with isFirst
        // false.
        for (int column = static_cast<int>(steps.size()) - 1; column >= 0; --column) {
            if (steps[static_cast<std::size_t>(column)] == currentLevel) {
                index = column;
                isFirst = column % 2 == 0;
                return kFirstChallengeRow;
            }
        }
    }
    // Both outputs are written on a miss too, so callers do not read leftovers.
    index = -1;
    isFirst = false;
    return -1;
}

void Controller::ShowLoading() {
    StartRoutine(DoShowLoading());
}

eng::Routine Controller::DoShowLoading() {
    if (loading) {
        loading->SetActive(true);
    }
    float alpha = 0.0f;
    while (alpha < 1.0f) {
        loadingAlpha = alpha;
        SetCoverAlpha(loading.Get(), loadingAlpha);
        // At 2 per second the cover is opaque after half a second. It is left active at full
        // opacity; this routine does not take it down.
        alpha += kShowLoadingAlphaPerSecond * time().deltaTime();
        co_await eng::NextFrame{};
    }
    loadingAlpha = 1.0f;
    SetCoverAlpha(loading.Get(), loadingAlpha);
}

void Controller::SetCoverAlpha(eng::GameObject* cover, float alpha) {
    if (cover == nullptr) {
        return;
    }
    eng::CanvasGroup* group = cover->GetComponent<eng::CanvasGroup>();
    if (group == nullptr) {
        group = cover->AddComponent<eng::CanvasGroup>();
    }
    group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void Controller::QuickSkip() {
    if (!testLevel || !isTest) {
        return;
    }
    // Skipping waits while one of these panels is open, so that a new level does not start
    // underneath it.
    if (IsPanelOpen<FinishEndlessPanel>() || IsPanelOpen<NewChallengePanel>() ||
        IsPanelOpen<RatePanel>()) {
        return;
    }
    if (GameController* run = GameController::Instance()) {
        run->QuickSkip();
    }
}

}  // namespace tovarra
