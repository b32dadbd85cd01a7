/*
 * Runs the overlay of a level from its set-up to its result. SetUp clears what the previous run
 * left open, stores the new level and mode and fills the display; ShowResult or ShowResultFail
 * later hides it and hands over to a result screen. The members isActive and level are shared
 * state that button actions and the delayed ad callback test before they act. Hero events arrive
 * through listeners joined in Awake, and a hero switch is animated step by step from Update.
 */
#include "ui/GameUI.h"

#include <fmt/format.h>

#include "core/common/CurrentRun.h"
#include "economy/CoinPanel.h"
#include "economy/FreePurchaseSkinPanel.h"
#include "economy/HeartIcon.h"
#include "economy/RewardEffect.h"
#include "economy/SkinTrialPanel.h"
#include "economy/TrialExpriredPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerManager.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRHandler.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"
#include "ui/ContinuePanel.h"
#include "ui/KeyPanel.h"
#include "ui/LevelProgressPanel.h"
#include "ui/MagnetIcon.h"
#include "ui/PausePanel.h"
#include "ui/ResultPanelFail.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GameUI);

void GameUI::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("resultPanel", resultPanel);
    archive.Field("clapSFX", clapSFX);
    archive.Field("view", view);
    archive.Field("levelText", levelText);
    archive.Field("pauseBtn", pauseBtn);
    archive.Field("quickMessagePanel", quickMessagePanel);
    archive.Field("messageText", messageText);
    archive.Field("pauseButton", pauseButton);
    archive.Field("retryButton", retryButton);
    archive.Field("homeButton", homeButton);
    archive.Field("skipButton", skipButton);
    archive.Field("keyPanel", keyPanel);
    archive.Field("levelProgressPanel", levelProgressPanel);
    archive.Field("retrySFX", retrySFX);
    archive.Field("switchSprites", switchSprites);
    archive.Field("switchImg", switchImg);
    archive.Field("controlBtns", controlBtns);
    archive.Field("blueColor", blueColor);
    archive.Field("redColor", redColor);
    archive.Field("magnetIcon", magnetIcon);
    archive.Field("coinPanel", coinPanel);
    archive.Field("heartIcon", heartIcon);
    archive.Field("heartIconTransform", heartIconTransform);
}

// The instance is claimed first so that others can find the HUD. The view then stays hidden until
// SetUp or Active shows it. Collecting the control keys is left to Start, because it reads the
// instance of another component.
void GameUI::Awake() {
    ClaimInstance(*this);
    // The HUD lives outside the panel manager and starts itself.
    Init();
    BindButtons();
    ConnectHeroes();
    SetViewShown(false);
}

// RegisterFlyTargets offers plain game objects, but a reward flight is registered with a layout
// rectangle to land on, so a target without one is left out.
void GameUI::Start() {
    TakeControlButtons();
    RegisterFlyTargets([](int index, eng::GameObject& target) {
        if (eng::RectTransform* place = target.GetComponent<eng::RectTransform>()) {
            RewardEffect::RegisterTarget(index, place);
        }
    });
}

void GameUI::ConnectHeroes() {
    // Tied to the HUD, so heroes of a later level never reach a HUD that is gone.
    PlayerManager::onHeroSwitched().Add(*this, [this](int heroIndex) { Switch(heroIndex); });
    PlayerManager::onMagnetIconShown().Add(*this, [this](bool shown) { SetMagnetIcon(shown); });
    // The level label is written when a level starts; a language switch writes it again.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (eng::Label* label = levelText.Get()) {
            label->SetText(LevelLabel(level));
        }
    });
    PlayerManager::onMagnetSecondsShown().Add(*this, [this](int seconds) {
        if (MagnetIcon* icon = magnetIcon.Get()) {
            icon->Count(seconds);
        }
    });
}

// Keys listed in the content win: nothing is collected when controlBtns already has an entry.
// Otherwise the images of the left, right, jump and switch keys are taken, and a key without an
// image is passed over, so the list can end up shorter than four.
void GameUI::TakeControlButtons() {
    const OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance();
    if (!controlBtns.empty() || controls == nullptr) {
        return;
    }
    for (const eng::Handle<eng::GameObject>& key :
         {controls->leftBtn, controls->rightBtn, controls->jumpBtn, controls->switchBtn}) {
        if (eng::GameObject* object = key.Get()) {
            if (eng::Image* image = object->GetComponent<eng::Image>()) {
                controlBtns.emplace_back(image);
            }
        }
    }
}

// Sets the indicator's picture at once, then animates its rotation and the key tint. Hero 0 goes
// to 0 degrees and blueColor; another index goes to 180 degrees and redColor. An index with no
// entry in switchSprites keeps the old picture but still turns.
void GameUI::Switch(int heroIndex) {
    eng::Image* indicator = switchImg.Get();
    if (indicator != nullptr && heroIndex >= 0 &&
        static_cast<std::size_t>(heroIndex) < switchSprites.size()) {
        indicator->SetSprite(switchSprites[static_cast<std::size_t>(heroIndex)]);
    }
    // A new switch takes over from a running one, turning on from wherever it got to.
    switchC_ = SwitchAnimation{
        .isRunning = true,
        .hero = heroIndex,
        .elapsed = 0.0f,
        .degrees = indicator != nullptr ? indicator->gameObject().localRotation() : 0.0f,
        .targetDegrees = heroIndex != 0 ? kSwitchedDegrees : 0.0f,
        .targetTint = heroIndex != 0 ? redColor : blueColor,
    };
    if (!gameObject().activeInHierarchy()) {
        // Nothing would step it: settle at once.
        switchC_.isRunning = false;
        ShowSwitchStep(switchC_.targetDegrees, switchC_.targetTint);
        return;
    }
    StepSwitch();
}

// Elapsed time decides when the animation ends, while StepSwitch moves by a share per frame. At 60
// frames a second a turn of 180 degrees still has about 18 degrees to go when the 0.23 seconds are
// up, which the final ShowSwitchStep closes.
void GameUI::Update() {
    if (!switchC_.isRunning) {
        return;
    }
    switchC_.elapsed += time().deltaTime();
    if (switchC_.elapsed < kSwitchSeconds) {
        StepSwitch();
        return;
    }
    // Whatever the frame rate, the indicator and the keys end exactly on the hero's side.
    switchC_.isRunning = false;
    ShowSwitchStep(switchC_.targetDegrees, switchC_.targetTint);
}

// Closes 15 percent of the remaining distance per call, so it slows down as it nears the target:
// from 0 towards 180 the first calls give 27, then 49.95 degrees. The angle is kept in switchC_,
// whereas the tint moves on from the colour the image has now.
void GameUI::StepSwitch() {
    switchC_.degrees += (switchC_.targetDegrees - switchC_.degrees) * kSwitchStep;
    if (eng::Image* indicator = switchImg.Get()) {
        indicator->gameObject().SetLocalRotation(switchC_.degrees);
    }
    for (const eng::Handle<eng::Image>& key : controlBtns) {
        if (eng::Image* image = key.Get()) {
            image->color = eng::Color::Lerp(image->color, switchC_.targetTint, kSwitchStep);
        }
    }
}

void GameUI::ShowSwitchStep(float degrees, eng::Color tint) {
    if (eng::Image* indicator = switchImg.Get()) {
        indicator->gameObject().SetLocalRotation(degrees);
    }
    for (const eng::Handle<eng::Image>& key : controlBtns) {
        if (eng::Image* image = key.Get()) {
            image->color = tint;
        }
    }
}

void GameUI::SetMagnetIcon(bool active) {
    if (MagnetIcon* icon = magnetIcon.Get()) {
        icon->SetActive(active);
    }
}

// One helper gives the four buttons the same order of work: the cover check, then the click sound,
// then the action. A tap on a covered HUD therefore makes no click either.
void GameUI::BindButtons() {
    // Tied to the HUD: a button that outlives it by a frame cannot reach it then.
    const auto bind = [this](const eng::Handle<eng::Button>& handle, void (GameUI::*press)()) {
        if (eng::Button* button = handle.Get()) {
            button->onClick.Add(*this, [this, press] {
                // A panel over the HUD (the pause menu) takes the taps meant for it.
                if (IsCovered()) {
                    return;
                }
                PlayClick();
                (this->*press)();
            });
        }
    };
    bind(pauseButton, &GameUI::OpenPause);
    bind(retryButton, &GameUI::Retry);
    bind(homeButton, &GameUI::ToHome);
    bind(skipButton, &GameUI::Skip);
}

// No controller or an empty stack counts as uncovered, and so does the HUD itself on top. The HUD
// can sit in the stack, so comparing with this keeps it from blocking its own buttons.
bool GameUI::IsCovered() const {
    const BackButtonController* back = BackButtonController::Instance();
    const Panel* top = back != nullptr ? back->Top() : nullptr;
    return top != nullptr && top != this;
}

void GameUI::PlayClick() const {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
    }
}

// The number is padded to at least three digits and not cut: with the fallback text level 7 reads
// LEVEL 007 and level 1234 reads LEVEL 1234.
std::string GameUI::LevelLabel(int shownLevel) {
    const std::string label = eng::Localization::Shared().Get(kLevelTextKey, kLevelTextFallback);
    return fmt::format("{} {:03d}", label, shownLevel);
}

void GameUI::HidePrompt() {
    if (ResultPanelFail* fail = ResultPanelFail::Instance(); fail != nullptr && fail->isOpen()) {
        fail->Close();
    }
}

void GameUI::SetViewShown(bool shown) {
    if (eng::GameObject* shownView = view.Get()) {
        shownView->SetActive(shown);
    }
}

void GameUI::CloseLastResult() {
    // A run started from anywhere (a level button, the driver) replaces the last one's result,
    // with the skin offers it opened.
    auto closeOpen = [](Panel* panel) {
        if (panel != nullptr && panel->isOpen()) {
            panel->Close();
        }
    };
    closeOpen(SkinTrialPanel::Instance());
    closeOpen(FreePurchaseSkinPanel::Instance());
    closeOpen(TrialExpriredPanel::Instance());
    // The assigned panel is preferred over the shared instance, by the same choice DoShowResult
    // makes, so the card closed here is the one that was opened there.
    closeOpen(resultPanel ? resultPanel.Get() : ResultPanel::Instance());
}

// The pending result routine is stopped first; otherwise a result still in its delay could open
// over the new run. The last run's panels are closed before level and mode change, and the label,
// pause button and progress bar are filled after, because they use the new level.
void GameUI::SetUp(int newLevel, GameMode newMode) {
    StopRoutine(result_);
    CloseLastResult();
    level = newLevel;
    mode = newMode;
    isActive = true;
    shownResult.reset();
    shownResultFail.reset();
    HidePrompt();
    // An offer still open was for the heroes of the run this one replaces.
    if (ContinuePanel* offer = ContinuePanel::Instance()) {
        offer->Dismiss();
    }
    SetViewShown(true);
    Open();
    if (eng::GameObject* message = quickMessagePanel.Get()) {
        message->SetActive(false);
    }
    if (eng::GameObject* pause = pauseBtn.Get()) {
        pause->SetActive(level != kLevelWithoutPause);
    }
    if (eng::Label* label = levelText.Get()) {
        label->SetText(LevelLabel(level));
    }
    // Key slots belong to Block mode; in another mode the panel is switched off so that slots from
    // an earlier Block run do not stay on screen.
    if (KeyPanel* keys = keyPanel.Get()) {
        if (mode == GameMode::Block) {
            keys->SetUp();
        } else {
            keys->SetActive(false);
        }
    }
    if (LevelProgressPanel* progress = levelProgressPanel.Get()) {
        progress->SetUp(level);
    }
    eng::Log::Info("GameUI.SetUp level={} mode={}", level, ModeName(mode));
}

void GameUI::Active() {
    isActive = true;
    SetViewShown(true);
    eng::Log::Info("GameUI.Active");
}

void GameUI::Deactive() {
    isActive = false;
    HidePrompt();
    SetViewShown(false);
    Panel::Close();
    eng::Log::Info("GameUI.Deactive");
}

void GameUI::Close() {
    isActive = false;
    HidePrompt();
    SetViewShown(false);
    // The base class has to be named here: a plain Close() would call this override again without
    // end.
    Panel::Close();
    eng::Log::Info("GameUI.Close");
}

void GameUI::OnBack() {
    // The HUD stays on the stack under the pause menu; it only leaves with its run.
    const bool inPlay = isActive && CurrentRun::IsLive() && !CurrentRun::IsLevelDone();
    if (!inPlay) {
        return;
    }
    const ContinuePanel* offer = ContinuePanel::Instance();
    if (offer != nullptr && offer->isOpen()) {
        return;
    }
    if (PausePanel* pause = PausePanel::Instance()) {
        pause->SetUp();
    }
}

// The record and the count are taken at once, while the card opens later from the routine. A
// second call within the delay stops the first routine, so one card opens with the newer numbers
// although resultCount has gone up twice.
void GameUI::ShowResult(int resultLevel, int coin, int gem) {
    shownResult = Shown{resultLevel, coin, gem};
    ++resultCount;
    eng::Log::Info("GameUI.ShowResult level={} coin={} gem={}", resultLevel, coin, gem);
    StopRoutine(result_);
    result_ = StartRoutine(DoShowResult(resultLevel, coin, gem));
    if (GDPRHandler* consent = GDPRHandler::Instance()) {
        consent->CheckReloadCMP();
    }
}

eng::Routine GameUI::DoShowResult(int resultLevel, int coin, int gem) {
    co_await eng::WaitSeconds{kResultDelaySeconds};
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(clapSFX, 1.0f);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    SetViewShown(false);
    // This is the base close, which skips what GameUI::Close adds, so isActive stays set here;
    // Retry, OpenPause and Skip rely on IsLevelDone to refuse a finished level.
    Panel::Close();
    if (ResultPanel* result = resultPanel ? resultPanel.Get() : ResultPanel::Instance()) {
        result->SetUp(resultLevel, coin, gem);
    }
    if (eng::GameObject* content = CurrentRun::MapContent()) {
        content->SetActive(false);
    }
}

void GameUI::ShowResultFail(int resultLevel, int coin) {
    shownResultFail = Shown{resultLevel, coin, 0};
    ++resultFailCount;
    eng::Log::Info("GameUI.ShowResultFail level={} coin={}", resultLevel, coin);
    SetViewShown(false);
    if (ResultPanelFail* fail = ResultPanelFail::Instance()) {
        fail->SetUp(resultLevel);
    } else {
        // Without a failure screen the run would end where the player cannot leave it.
        eng::Log::Error("GameUI: no failure screen; back to the home screen");
        CurrentRun::Close();
    }
}

void GameUI::ShowQuickMessage(const std::string& message) {
    if (eng::GameObject* panel = quickMessagePanel.Get()) {
        panel->SetActive(true);
    }
    if (eng::Label* text = messageText.Get()) {
        text->SetText(message);
    }
}

void GameUI::Retry() {
    if (!isActive || CurrentRun::IsLevelDone()) {
        return;
    }
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowInterstitialAd();
    }
    CurrentRun::Retry();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(retrySFX), kRetryVolume);
    }
}

// Carries none of the checks Retry and OpenPause make, so leaving is possible after the level is
// done too.
void GameUI::ToHome() {
    CurrentRun::Close();
}

void GameUI::OpenPause() {
    if (!isActive || CurrentRun::IsLevelDone()) {
        return;
    }
    if (PausePanel* pause = PausePanel::Instance()) {
        pause->SetUp();
    }
}

void GameUI::Skip() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !isActive || CurrentRun::IsLevelDone()) {
        return;
    }
    // The debug switch moves straight on, with no ad and no win recorded.
    if (MasterControl::testAd()) {
        CurrentRun::NextLevel();
        return;
    }
    // The level is copied now because the member may have changed by the time the video ends.
    // Pressed on level 12 and paid while the HUD is on 13, the comparison fails and nothing is
    // skipped. The handle lets the callback notice a HUD that no longer exists.
    const int skipped = level;
    eng::Handle<GameUI> self = this;
    master->ShowRewardedAd([self, skipped](bool paid) {
        // A video that pays after the player left the level skips nothing.
        GameUI* hud = self.Get();
        if (!paid || hud == nullptr || !hud->isActive || hud->level != skipped ||
            CurrentRun::IsLevelDone()) {
            return;
        }
        if (CurrentRun::SkipWin()) {
            AnalyticsManager::LogEvent(
                fmt::format("{}{}", kSkipEventPrefix, AnalyticsManager::GetLevel(skipped)));
        }
    });
}

// Without its own icon the coin panel's object serves as target 0. Hearts have no such fallback,
// so target 1 is not registered when heartIconTransform is empty.
void GameUI::RegisterFlyTargets(
    const std::function<void(int index, eng::GameObject& target)>& registerTarget) const {
    constexpr int kCoinTarget = 0;
    constexpr int kHeartTarget = 1;
    if (const CoinPanel* coins = coinPanel.Get()) {
        eng::GameObject* icon = coins->coinTransform.Get();
        registerTarget(kCoinTarget, icon != nullptr ? *icon : coins->gameObject());
    }
    if (eng::GameObject* hearts = heartIconTransform.Get()) {
        registerTarget(kHeartTarget, *hearts);
    }
}

// A missing part leaves its default value in the result. The quick message is reported while its
// panel is active, not merely while the label still holds text, and progressCurrent is worked out
// from level instead of being read from the bar.
GameUI::Counters GameUI::counters() const {
    Counters shown;
    if (const eng::Label* label = levelText.Get()) {
        shown.levelLabel = label->text;
    }
    if (const KeyPanel* keys = keyPanel.Get()) {
        shown.keysShown = keys->ShownKeyCount();
    }
    if (const LevelProgressPanel* progress = levelProgressPanel.Get()) {
        shown.progressFill = progress->fill();
        shown.progressCurrent = LevelProgressPanel::CurrentIcon(level);
    }
    const eng::GameObject* pause = pauseBtn.Get();
    shown.isPauseShown = pause != nullptr && pause->activeInHierarchy();
    const eng::GameObject* message = quickMessagePanel.Get();
    const eng::Label* messageLabel = messageText.Get();
    if (message != nullptr && message->activeInHierarchy() && messageLabel != nullptr) {
        shown.quickMessage = messageLabel->text;
    }
    shown.switchHero = switchC_.hero;
    if (const MagnetIcon* magnet = magnetIcon.Get()) {
        shown.isMagnetShown = magnet->gameObject().activeInHierarchy();
        shown.magnetText = magnet->shownText();
    }
    if (const CoinPanel* coins = coinPanel.Get(); coins != nullptr && coins->coinText) {
        shown.coinText = coins->coinText->PlainText();
    }
    if (const HeartIcon* hearts = heartIcon.Get(); hearts != nullptr && hearts->amountText) {
        shown.heartText = hearts->amountText->PlainText();
    }
    const eng::GameObject* shownView = view.Get();
    shown.isShown = shownView != nullptr && shownView->activeInHierarchy();
    return shown;
}

}  // namespace tovarra
