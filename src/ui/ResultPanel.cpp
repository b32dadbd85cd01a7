/*
 * Shows the result of a won level, pays its coins and leads on to whatever comes next. SetUp
 * resets the state of the previous result, chooses the multiplier, pays, and then fills either the
 * normal or the challenge layout. The navigation buttons pass through TakeClick, so one of them
 * acts per result, while the multiplier waits for a rewarded ad and pays only the difference. The
 * texts are written from stored fields, which lets a language change repeat them while the panel
 * is open.
 */
#include "ui/ResultPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/HeroSkins.h"
#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/CoinManager.h"
#include "economy/DailyRewardPanel.h"
#include "economy/FreePurchaseSkinPanel.h"
#include "economy/RandomCratePanel.h"
#include "economy/RewardEffect.h"
#include "economy/RewardPanel.h"
#include "economy/SkinCatalog.h"
#include "economy/SkinTrialPanel.h"
#include "economy/TrialExpriredPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "hero/CameraShake.h"
#include "hero/OnScreenKeyHandler.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppTrackingListenner.h"
#include "services/Config.h"
#include "services/MasterControl.h"
#include "services/SFX.h"
#include "services/SocialManager.h"
#include "services/SoundManager.h"
#include "ui/MessagePanel.h"
#include "ui/SpinPanel.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra {
namespace {

constexpr const char* kLevelTextKey = "/Common/LevelText";
constexpr const char* kLevelTextFallback = "LEVEL";
constexpr const char* kRandomLevelKey = "/Common/RandomLevelText2";
constexpr const char* kNewLevelsKey = "/Result/NewLevelsAreUnlockedText";
constexpr const char* kNewLevelsFallback = "New levels are unlocked!";

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void SetText(const eng::Handle<eng::Label>& label, const std::string& text) {
    if (eng::Label* target = label.Get()) {
        target->SetText(text);
    }
}

std::string Plus(int amount) {
    return fmt::format("+{}", amount);
}

// Pads to three digits: with the fallback text, level 7 reads "LEVEL 007".
std::string LevelLabel(int level) {
    return fmt::format("{} {:03d}",
                       eng::Localization::Shared().Get(kLevelTextKey, kLevelTextFallback), level);
}

// A panel without an instance counts as closed, so DoNext can't wait forever on a skin offer that
// doesn't exist in the scene.
template <typename PanelType>
bool IsOpen() {
    const PanelType* panel = PanelType::Instance();
    return panel != nullptr && panel->isOpen();
}

bool AnySkinOfferOpen() {
    return IsOpen<TrialExpriredPanel>() || IsOpen<FreePurchaseSkinPanel>() ||
           IsOpen<SkinTrialPanel>();
}

void PlaySound(std::string_view clip, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(clip, volume);
    }
}

// Makes the object the last child of its parent: among five children it gets index 4. An object
// without a parent has no siblings and stays put.
void BringToFront(eng::GameObject* object) {
    if (object != nullptr && object->parent() != nullptr) {
        object->SetSiblingIndex(static_cast<int>(object->parent()->childCount()) - 1);
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(ResultPanel);

void ResultPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("levelText", levelText);
    archive.Field("nextLevelText", nextLevelText);
    archive.Field("normalLevelTextSmall", normalLevelTextSmall);
    archive.Field("normalLevelTextBig", normalLevelTextBig);
    archive.Field("challengeLevelText", challengeLevelText);
    archive.Field("modeLevelText", modeLevelText);
    archive.Field("earnedCoinText", earnedCoinText);
    archive.Field("earnedGemText", earnedGemText);
    archive.Field("multiEarnedCoinText", multiEarnedCoinText);
    archive.Field("multiEarnedCoinText2", multiEarnedCoinText2);
    archive.Field("multiEarnedCoinText3", multiEarnedCoinText3);
    archive.Field("multiEarnedCoinText4", multiEarnedCoinText4);
    archive.Field("newChallengeLevelText", newChallengeLevelText);
    archive.Field("topBtnNormal", topBtnNormal);
    archive.Field("topBtnChallenge", topBtnChallenge);
    archive.Field("nextSmall", nextSmall);
    archive.Field("challengeBig", challengeBig);
    archive.Field("playNormalModeSmall", playNormalModeSmall);
    archive.Field("playNormalModeBig", playNormalModeBig);
    archive.Field("x2Normal", x2Normal);
    archive.Field("x2Grey", x2Grey);
    archive.Field("x3Normal", x3Normal);
    archive.Field("x3Grey", x3Grey);
    archive.Field("doubleObj", doubleObj);
    archive.Field("doubleObj2", doubleObj2);
    archive.Field("tripleObj", tripleObj);
    archive.Field("tripleObj2", tripleObj2);
    archive.Field("handObj", handObj);
    archive.Field("spinBtn", spinBtn);
    archive.Field("handSpinObj", handSpinObj);
    archive.Field("blurSpinTut", blurSpinTut);
    archive.Field("dailyGiftBtn", dailyGiftBtn);
    archive.Field("handDailyGiftObj", handDailyGiftObj);
    archive.Field("blurDailyGiftTut", blurDailyGiftTut);
    archive.Field("cratesBtn", cratesBtn);
    archive.Field("stage", stage);
    archive.Field("stageTitle", stageTitle);
    archive.Field("heroAnim", heroAnim);
    archive.Field("hero2Anim", hero2Anim);
    archive.Field("nextSFX", nextSFX);
    archive.Field("woohooSFXs", woohooSFXs);
    archive.Field("coinSFX", coinSFX);
    archive.Field("nextButton", nextButton);
    archive.Field("nextSmallButton", nextSmallButton);
    archive.Field("retryButton", retryButton);
    archive.Field("homeButton", homeButton);
    archive.Field("retryChallengeButton", retryChallengeButton);
    archive.Field("homeChallengeButton", homeChallengeButton);
    archive.Field("x2Button", x2Button);
    archive.Field("x3Button", x3Button);
    archive.Field("challengeButton", challengeButton);
    archive.Field("playNormalSmallButton", playNormalSmallButton);
    archive.Field("playNormalBigButton", playNormalBigButton);
    archive.Field("spinButton", spinButton);
    archive.Field("dailyGiftButton", dailyGiftButton);
    archive.Field("shareButton", shareButton);
    archive.Field("cratesButton", cratesButton);
}

void ResultPanel::PostInit() {
    ClaimInstance(*this);
    BindButtons();
    // The listener's id is kept for OnDestroy, which takes it off again. A closed panel skips the
    // work, since SetUp dresses the heroes through PlayWin.
    skinListener_ = SkinCatalog::onSkinChanged().Add(*this, [this] {
        if (isOpen()) {
            UpdateHero();
        }
    });
    // A skin won on the reward panel over this result dresses the celebrating heroes at once.
    rewardSkinListener_ = RewardPanel::onSkinChanged().Add(*this, [this](int) {
        if (isOpen()) {
            UpdateHero();
        }
    });
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (isOpen()) {
            WriteLevelTexts();
        }
    });
}

void ResultPanel::OnDestroy() {
    SkinCatalog::onSkinChanged().Remove(skinListener_);
    RewardPanel::onSkinChanged().Remove(rewardSkinListener_);
    ReleaseInstance(*this);
}

void ResultPanel::BindButtons() {
    // A layout may leave out buttons: an empty handle is skipped. The big and small variants of a
    // button share one action, and so do the normal and challenge ones.
    auto bind = [this](const eng::Handle<eng::Button>& button, auto action) {
        if (eng::Button* target = button.Get()) {
            target->onClick.Add(*this, action);
        }
    };
    bind(nextButton, [this] { Next(); });
    bind(nextSmallButton, [this] { Next(); });
    bind(retryButton, [this] { Retry(); });
    bind(retryChallengeButton, [this] { Retry(); });
    bind(homeButton, [this] { ToHome(); });
    bind(homeChallengeButton, [this] { ToHome(); });
    bind(x2Button, [this] { MultiplyCoin(2); });
    bind(x3Button, [this] { MultiplyCoin(3); });
    bind(challengeButton, [this] { PlayChallengeMode(); });
    bind(playNormalSmallButton, [this] { PlayNormalMode(); });
    bind(playNormalBigButton, [this] { PlayNormalMode(); });
    bind(spinButton, [this] { OpenSpin(); });
    bind(dailyGiftButton, [this] { OpenDailyGift(); });
    bind(shareButton, [this] { Share(); });
    bind(cratesButton, [this] { OpenCrates(); });
}

// Order matters throughout: the state is reset first, the multiplier is chosen before anything
// that depends on rate_, and the hints come after the buttons they point at. The level comes from
// CurrentRun, not from the argument.
void ResultPanel::SetUp(int /*level*/, int coins, int gems) {
    const int shown = CurrentRun::Level();
    level_ = shown;
    mode_ = CurrentRun::Mode();
    // Whatever held the previous result is gone with it; holds from now on belong to this one.
    StopRoutine(next_);
    holds_ = 0;
    // Marks navigation as taken while the result is being built; it is lowered again once the
    // coins are paid and their texts written.
    hasNavigated_ = true;
    hasMultiplied_ = false;

    EndTrialOrOfferSkin(shown);
    SetShown(topBtnChallenge, mode_ != GameMode::Block);
    SetShown(topBtnNormal, mode_ == GameMode::Block);
    world().time().timeScale = 1.0f;

    // Kept beyond this call: DoNext checks it to decide whether coins fly, and OnMultiplyCoin
    // works out the extra from it.
    earnedCoin = coins;
    SetText(earnedCoinText, Plus(coins));
    SetText(earnedGemText, Plus(gems));
    // Must run before AdBig, MultiButton and MultiGrey are used, because they choose between the
    // x2 and x3 objects by rate_.
    ChooseMultiplier(shown);

    ShowStage(true);
    Open();
    // The level's coins are paid here, before any button is pressed, so leaving by any route keeps
    // them. The multiplier later adds only what is missing.
    if (coins > 0) {
        CoinManager::AddCoin(coins);
    }
    ShowMultiplierTexts(coins);
    // Navigation opens only now: the gauge and any offer opened above hold it from here on.
    hasNavigated_ = false;

    // Levels count from 1 and places in a band from 0, so level 1 and level kLevelsPerBand + 1
    // both sit at place 0. The first kPlainBandLevels places keep the offer still; the rest move
    // it.
    const bool movingOffer = (shown - 1) % kLevelsPerBand >= kPlainBandLevels;
    if (eng::Animator* animator = ani.Get()) {
        // The level with the hand takes its own state even if its place in the band would move the
        // offer.
        animator->Play(shown == kLevelWithHand ? kFirstLevelState
                       : movingOffer           ? kMovingOfferState
                                               : kStillOfferState);
    }
    if (movingOffer) {
        AnalyticsManager::LogEvent(fmt::format("Mone_X{}Reward_Move", rate_));
    }

    // Everything optional goes off first, because the two branches below mostly switch things on
    // and would otherwise leave the previous result's buttons visible.
    SetShown(nextSmall, false);
    SetShown(challengeBig, false);
    SetShown(playNormalModeSmall, false);
    SetShown(playNormalModeBig, false);
    if (eng::GameObject* offer = AdBig()) {
        offer->SetActive(false);
    }
    // Cleared before the branches: WriteLevelTexts writes the banner text whenever a challenge is
    // stored here.
    newChallenge_.reset();
    if (mode_ != GameMode::Block) {
        ShowChallengeResult(shown);
    } else {
        ShowNormalResult(shown);
    }

    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(SFX::firework, kFireworkVolume);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    // Comes after the branches, since either of them may have shown the offer; on this level it is
    // hidden again and the hand is shown instead.
    if (shown == kLevelWithHand) {
        if (eng::GameObject* offer = AdBig()) {
            offer->SetActive(false);
        }
        SetShown(handObj, true);
    } else {
        SetShown(handObj, false);
    }
    // Undoes what OnMultiplyCoin did to this pair. Only the pair of the current rate is reset; the
    // other one is reset when its rate is chosen again.
    if (eng::Button* multiply = MultiButton()) {
        multiply->interactable = true;
    }
    if (eng::GameObject* grey = MultiGrey()) {
        grey->SetActive(false);
    }
    SetShown(spinBtn, shown > kSpinButtonAfterLevel);
    SetShown(dailyGiftBtn, shown > kDailyGiftAfterLevel);
    // Shown on multiples of kCratesEveryLevels, and only in the Block mode.
    SetShown(cratesBtn, mode_ == GameMode::Block && shown % kCratesEveryLevels == 0);
    SetShown(handSpinObj, false);
    SetShown(blurSpinTut, false);
    SetShown(handDailyGiftObj, false);
    SetShown(blurDailyGiftTut, false);
    // ShowHint raises a button but doesn't switch it on, so the visibility of the spin and gift
    // buttons has to be settled before this. The hint objects are switched off above because
    // ShowHints only ever turns them on.
    ShowHints(shown);
    PlayWin();
    if (!woohooSFXs.empty()) {
        PlaySound(random().Pick(woohooSFXs), 1.0f);
    }
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowInterstitialAd();
    }
    eng::Log::Info("ResultPanel.SetUp level={} coin={} gem={} rate={}", shown, coins, gems, rate_);
}

// Opens at most one skin panel. Nothing is offered when EndRunOutTrial returns true or a trial
// skin is still stored, and otherwise only on levels that are multiples of kSkinOfferEvery.
void ResultPanel::EndTrialOrOfferSkin(int shownLevel) {
    if (SkinCatalog::EndRunOutTrial() || PrefInfo::GetTrialSkin() != PrefInfo::kNoSkin) {
        return;
    }
    if (shownLevel % kSkinOfferEvery != 0) {
        return;
    }
    auto offerFree = [] {
        FreePurchaseSkinPanel* panel = FreePurchaseSkinPanel::Instance();
        return panel != nullptr && panel->SetUp();
    };
    auto offerTrial = [] {
        SkinTrialPanel* panel = SkinTrialPanel::Instance();
        return panel != nullptr && panel->SetUp();
    };
    // The draw decides only which offer is tried first: above kFreeSkinFirstChance the free skin,
    // otherwise the trial. The second is tried only if the first has no panel or its SetUp returns
    // false.
    if (random().Value() > kFreeSkinFirstChance) {
        if (!offerFree()) {
            offerTrial();
        }
    } else if (!offerTrial()) {
        offerFree();
    }
}

void ResultPanel::ChooseMultiplier(int shownLevel) {
    SetShown(x2Normal, false);
    SetShown(x2Grey, false);
    SetShown(x3Normal, false);
    SetShown(x3Grey, false);
    const bool plainBand = (shownLevel - 1) % kLevelsPerBand < kPlainBandLevels;
    // The condition groups as (plainBand || draw) ? 2 : 3. A plain level is fixed at 2 without
    // using up a random number; elsewhere a draw below kDoubleChance gives 2 and the rest give 3.
    rate_ = plainBand || random().Value() < kDoubleChance ? 2 : 3;
}

// Writes both the x2 and the x3 texts, whichever is on show: 40 coins give +80 and +120. At
// kBonusThreshold or below, a multiple would be small, so all four texts show the fixed bonus and
// the multiplier marks are hidden. The bonusCoin set here also tells OnMultiplyCoin to pay the
// bonus in place of a multiple.
void ResultPanel::ShowMultiplierTexts(int coins) {
    for (const auto* mark : {&doubleObj, &doubleObj2, &tripleObj, &tripleObj2}) {
        SetShown(*mark, true);
    }
    SetText(multiEarnedCoinText, Plus(2 * coins));
    SetText(multiEarnedCoinText2, Plus(2 * coins));
    SetText(multiEarnedCoinText3, Plus(3 * coins));
    SetText(multiEarnedCoinText4, Plus(3 * coins));
    bonusCoin = 0;
    if (coins <= kBonusThreshold) {
        bonusCoin = kBonusCoin;
        for (const auto* mark : {&doubleObj, &doubleObj2, &tripleObj, &tripleObj2}) {
            SetShown(*mark, false);
        }
        for (const auto* text : {&multiEarnedCoinText, &multiEarnedCoinText2, &multiEarnedCoinText3,
                                 &multiEarnedCoinText4}) {
            SetText(*text, Plus(kBonusCoin));
        }
    }
}

void ResultPanel::ShowChallengeResult(int shownLevel) {
    // Stored before writing, because WriteLevelTexts takes no argument and reads this field again
    // on a language change.
    textLevel_ = shownLevel;
    WriteLevelTexts();
    // Up to this step the big button back to the normal mode stands alone, without the next button
    // or the coin offer.
    if (LevelMenu::GetMaxLevel(mode_) <= kFirstChallengeStep) {
        SetShown(playNormalModeBig, true);
        return;
    }
    SetShown(nextSmall, true);
    SetShown(playNormalModeSmall, true);
    if (eng::GameObject* offer = AdBig()) {
        offer->SetActive(true);
    }
}

// Works from mode_, textLevel_ and newChallenge_ alone, so the language listener can call it at
// any time while the panel is open.
void ResultPanel::WriteLevelTexts() {
    const eng::Localization& texts = eng::Localization::Shared();
    if (mode_ != GameMode::Block) {
        const std::optional<int> total = LevelMenu::TotalLevel(GameMode::Block);
        const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
        // The unlocked count can run past the last level: 51 unlocked out of 50 writes 50. With no
        // known total the count is used as it is.
        const int normal = total ? std::min(unlocked, *total) : unlocked;
        const std::string label = texts.Get(kLevelTextKey, kLevelTextFallback);
        SetText(normalLevelTextSmall, label + " " + AnalyticsManager::GetLevel(normal));
        SetText(normalLevelTextBig, label + " " + AnalyticsManager::GetLevel(normal));
        SetText(challengeLevelText, label + " " + AnalyticsManager::GetLevel(textLevel_));
        SetText(modeLevelText, LevelMenu::ModeName(mode_));
    } else if (CurrentRun::IsPlayRandom()) {
        // A random play has no meaningful next number, so both labels carry the same text.
        const std::string random = texts.Get(kRandomLevelKey, kRandomLevelText);
        SetText(levelText, random);
        SetText(nextLevelText, random);
    } else {
        SetText(levelText, LevelLabel(textLevel_));
        SetText(nextLevelText, LevelLabel(textLevel_ + 1));
    }
    if (newChallenge_) {
        SetText(newChallengeLevelText, LevelMenu::ModeName(*newChallenge_) + "- " +
                                           texts.Get(kNewLevelsKey, kNewLevelsFallback));
    }
}

// Chooses between the coin offer and the banner for newly opened challenge levels. The banner
// appears at an unlock level, once per unlock step, and only while the challenge has something
// left to play; in the other cases the coin offer is shown.
void ResultPanel::ShowNormalResult(int shownLevel) {
    textLevel_ = shownLevel;
    WriteLevelTexts();
    const LevelMenu::UnlockStep step = LevelMenu::IsAtUnlockLevel(shownLevel);
    eng::Log::Info("NEXT: {} {}", step.row, step.index);
    eng::GameObject* offer = AdBig();
    if (step.row == -1) {
        if (offer != nullptr) {
            offer->SetActive(true);
        }
        return;
    }
    // The row counts from 0 and the mode's value is one higher, so row 0 stands for the mode with
    // value 1. PlayChallengeMode uses the same mapping.
    const auto challenge = static_cast<GameMode>(step.row + 1);
    const std::string shownKey = PrefInfo::DidShowKey(step.row, step.index);
    const std::optional<int> total = LevelMenu::TotalLevel(challenge);
    // An unknown total counts as 0, which leaves no open levels to advertise.
    const int open = std::min(LevelMenu::GetMaxLevel(challenge), total.value_or(0));
    // With 10 open levels, an unlocked count of 10 leaves one to play (9 < 10), while 11 means all
    // are done (10 < 10 fails).
    const bool hasUnplayed = PrefInfo::GetTotalUnlockedLevel(challenge) - 1 < open;
    if (PrefInfo::GetInt(shownKey, 0) == 0 && hasUnplayed) {
        // Stored as soon as the banner is chosen, so winning this level again brings the coin
        // offer instead.
        PrefInfo::SetInt(shownKey, 1);
        if (offer != nullptr) {
            offer->SetActive(false);
        }
        SetShown(challengeBig, true);
        // The first WriteLevelTexts ran with this empty and wrote no banner, hence the second call
        // after it is set.
        newChallenge_ = challenge;
        WriteLevelTexts();
        return;
    }
    if (offer != nullptr) {
        offer->SetActive(true);
    }
    SetShown(challengeBig, false);
}

// Gives at most one hint per result, the spin before the daily gift. Each has its own stored flag
// and is considered once.
void ResultPanel::ShowHints(int shownLevel) {
    if (shownLevel <= kSpinButtonAfterLevel) {
        return;
    }
    if (Config::spinTut && PrefInfo::GetInt(pref_keys::kFirstSpinTut, 0) == 0) {
        // The flag is set before the time check, so a player who spun recently uses up the hint
        // without seeing it.
        PrefInfo::SetInt(pref_keys::kFirstSpinTut, 1);
        const int64_t since = PrefInfo::Now().ToSeconds() - PrefInfo::GetLastSpinTime().ToSeconds();
        // Compared in seconds, with the hours widened to 64 bits before multiplying; two hours
        // would be 7200.
        if (since >= int64_t{kSpinHintHours} * 3600) {
            ShowHint(blurSpinTut.Get(), spinBtn.Get(), handSpinObj.Get());
        }
        // Returns even when the spin hint wasn't shown, which leaves the daily gift hint for a
        // later result.
        return;
    }
    if (shownLevel > kDailyGiftAfterLevel && Config::dailyRewardTut &&
        PrefInfo::GetInt(pref_keys::kFirstDailyGiftTut, 0) == 0) {
        PrefInfo::SetInt(pref_keys::kFirstDailyGiftTut, 1);
        // No hint if the last reward was taken today, though the flag above is already spent.
        if (!DailyRewardPanel::IsSameDay(PrefInfo::Now(), PrefInfo::GetLastRewardTime())) {
            ShowHint(blurDailyGiftTut.Get(), dailyGiftBtn.Get(), handDailyGiftObj.Get());
        }
    }
}

void ResultPanel::ShowHint(eng::GameObject* blur, eng::GameObject* button, eng::GameObject* hand) {
    if (hand != nullptr) {
        hand->SetActive(true);
    }
    if (blur != nullptr) {
        blur->SetActive(true);
    }
    // Each call moves its object to the end, so this order puts the blur below the button and the
    // button below the hand when they share a parent.
    BringToFront(blur);
    BringToFront(button);
    BringToFront(hand);
}

void ResultPanel::PlayWin() {
    UpdateHero();
    for (const auto* hero : {&heroAnim, &hero2Anim}) {
        if (eng::SkeletonAnimation* skeleton = hero->Get()) {
            // The range's upper end is exclusive, so the names run from win1 to win followed by
            // kWinAnimations. Each hero draws separately and the two may differ.
            skeleton->SetAnimation(fmt::format("win{}", random().Range(1, kWinAnimations + 1)),
                                   true);
        }
    }
}

// Both heroes wear the same stored skin; the last argument tells Dress which of the pair it is
// handling. PlayWin and the two skin listeners all come through here.
void ResultPanel::UpdateHero() {
    const int skin = PrefInfo::GetCurrentSkin(PrefInfo::kSkinType);
    if (eng::SkeletonAnimation* hero = heroAnim.Get()) {
        HeroSkins::Dress(*hero, skin, 0);
    }
    if (eng::SkeletonAnimation* hero = hero2Anim.Get()) {
        HeroSkins::Dress(*hero, skin, 1);
    }
}

// SetUp calls this with true and Close with false, so the on-screen keys come back whenever the
// result closes. The title and the camera are touched only when the stage is shown.
void ResultPanel::ShowStage(bool shown) {
    SetShown(stage, shown);
    // Nothing to steer on a result: the on-screen keys would only sit under its buttons.
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance()) {
        keys->gameObject().SetActive(!shown);
    }
    if (shown) {
        SetShown(stageTitle, false);
        // The stage is laid out for the camera at rest, wherever the level left it.
        if (CameraShake* camera = CameraShake::Instance()) {
            camera->Restore();
        }
    }
}

// Like the two getters below, this treats any rate other than 3 as double. The result may be null,
// which the callers check.
eng::GameObject* ResultPanel::AdBig() const {
    return (rate_ == 3 ? x3Normal : x2Normal).Get();
}

eng::Button* ResultPanel::MultiButton() const {
    return (rate_ == 3 ? x3Button : x2Button).Get();
}

eng::GameObject* ResultPanel::MultiGrey() const {
    return (rate_ == 3 ? x3Grey : x2Grey).Get();
}

void ResultPanel::HoldNavigation() {
    ++holds_;
}

void ResultPanel::ReleaseNavigation() {
    // Stays at zero if a release arrives after SetUp has cleared the holds; a negative count would
    // swallow the next hold.
    holds_ = std::max(holds_ - 1, 0);
}

// The common gate of the buttons that leave the result. The first accepted click marks navigation
// as taken before its action runs, which matters most for Next, where the panel stays open while
// the coins fly. SetUp lowers the mark for the next result.
bool ResultPanel::TakeClick() {
    if (!isOpen() || !canClick()) {
        return false;
    }
    hasNavigated_ = true;
    return true;
}

void ResultPanel::Next() {
    if (!TakeClick()) {
        return;
    }
    // Kept so that SetUp can stop a routine still waiting from the previous result.
    next_ = StartRoutine(DoNext());
}

// Without earned coins the routine skips its waits and goes straight to the next level. Otherwise
// it first waits for the skin offer that SetUp may have opened over the result, then lets the
// coins fly.
eng::Routine ResultPanel::DoNext() {
    if (earnedCoin > 0) {
        co_await eng::WaitUntil{[] { return !AnySkinOfferOpen(); }};
        FlyCoins(kNextFlyCoins);
        PlaySound(coinSFX, kCoinClipVolume);
        co_await eng::WaitSeconds{kNextCoinWaitSeconds};
    }
    PlaySound(nextSFX, 1.0f);
    Close();
    // Follows Close, so the on-screen keys and the back button are restored before the next level
    // is requested.
    CurrentRun::NextLevel();
    AppTrackingListenner::ShowPopUp();
}

void ResultPanel::Retry() {
    if (!TakeClick()) {
        return;
    }
    Close();
    CurrentRun::Retry();
}

void ResultPanel::ToHome() {
    if (!TakeClick()) {
        return;
    }
    Close();
    CurrentRun::Close();
}

void ResultPanel::MultiplyCoin(int multiplier) {
    if (hasMultiplied_ || !isOpen()) {
        return;
    }
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        return;
    }
    // Copied for the callback, so the event sent after the ad is judged by the level shown at the
    // click.
    const int shownLevel = level_;
    master->ShowRewardedAd([this, multiplier, shownLevel](bool paid) {
        // The checks are repeated because the ad takes time: by the time it ends the panel may
        // have closed or the coins may already be multiplied.
        if (!paid || hasMultiplied_ || !isOpen()) {
            return;
        }
        OnMultiplyCoin(multiplier);
        AnalyticsManager::LogEvent("REWARDAD_DOUBLECOIN");
        if ((shownLevel - 1) % kLevelsPerBand >= kPlainBandLevels) {
            AnalyticsManager::LogEvent(fmt::format("Mone_X{}Reward_Move_Success", multiplier));
        }
    });
}

void ResultPanel::OnMultiplyCoin(int multiplier) {
    if (hasMultiplied_) {
        return;
    }
    hasMultiplied_ = true;
    eng::Log::Info("MULTI {}", multiplier);
    // SetUp has already paid the coins once, so only the rest is due: 40 coins at x3 add 80 and
    // the label reads +120. With a bonus the multiple is dropped: the wallet gains bonusCoin and
    // the label shows earnedCoin plus bonusCoin.
    const int extra = bonusCoin < 1 ? earnedCoin * (multiplier - 1) : 0;
    SetText(earnedCoinText, Plus(earnedCoin + extra + bonusCoin));
    FlyCoins(kMultiplyFlyCoins);
    CoinManager::AddCoin(bonusCoin + extra);
    PlaySound(coinSFX, kCoinClipVolume);
    if (eng::Button* multiply = MultiButton()) {
        multiply->interactable = false;
    }
    if (eng::GameObject* grey = MultiGrey()) {
        grey->SetActive(true);
    }
}

void ResultPanel::FlyCoins(int pictures) {
    RewardEffect* effect = RewardEffect::Instance();
    eng::Label* from = earnedCoinText.Get();
    auto* start = from != nullptr ? from->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    // With no effect or no label to start from, only the pictures are skipped; the payment doesn't
    // depend on them.
    if (effect == nullptr || start == nullptr) {
        return;
    }
    // The coins are in the wallet already: the pictures only show them arriving.
    effect->SetUp(pictures, *start, /*quick=*/true, RewardEffect::kResultCoins, 0.0f,
                  RewardEffect::kCoinSprite);
}

void ResultPanel::PlayNormalMode() {
    if (!TakeClick()) {
        return;
    }
    Close();
    const std::optional<int> total = LevelMenu::TotalLevel(GameMode::Block);
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // Starts the furthest unlocked level, capped by the total: 51 unlocked out of 50 starts level
    // 50.
    CurrentRun::Start(total ? std::min(*total, unlocked) : unlocked, GameMode::Block);
    AnalyticsManager::LogEvent("ENDGAMEWIN_Block_PLAYNORMALMODE");
}

void ResultPanel::PlayChallengeMode() {
    if (!TakeClick()) {
        return;
    }
    Close();
    // Looks up the step again from the stored level, which yields the same challenge that
    // ShowNormalResult announced.
    const LevelMenu::UnlockStep step = LevelMenu::IsAtUnlockLevel(level_);
    if (step.row == -1) {
        // Nowhere to go from a banner that should not have shown: home, never a dead end.
        CurrentRun::Close();
        return;
    }
    const auto challenge = static_cast<GameMode>(step.row + 1);
    // An unlocked count of 0 still starts level 1.
    CurrentRun::Start(std::max(PrefInfo::GetTotalUnlockedLevel(challenge), 1), challenge);
    AnalyticsManager::LogEvent(fmt::format("ENDGAMEWIN_{}_PLAYCHALLENGEMODE", ModeName(challenge)));
}

// Every way out of the result goes through here. A back button that was blocked is given back
// first, then the stage goes and the on-screen keys return.
void ResultPanel::Close() {
    if (BackButtonController* back = BackButtonController::Instance(); back && !back->canBack) {
        back->SetBack();
    }
    ShowStage(false);
    Panel::Close();
}

void ResultPanel::SkipEndGame() {
    CoinManager::AddCoin(earnedCoin);
    eng::Log::Info("ResultPanel.SkipEndGame coin={}", earnedCoin);
}

void ResultPanel::Share() {
    AnalyticsManager::LogEvent("SHARE");
    if (SocialManager* social = SocialManager::Instance()) {
        social->ShareLink();
    }
}

// Opens over the result without TakeClick, as do the daily gift and the crates, so the player can
// still navigate afterwards.
void ResultPanel::OpenSpin() {
    if (SpinPanel* spin = SpinPanel::Instance()) {
        spin->SetUp();
    }
}

void ResultPanel::OpenDailyGift() {
    if (DailyRewardPanel* daily = DailyRewardPanel::Instance()) {
        daily->SetUp();
    }
}

void ResultPanel::OpenCrates() {
    RandomCratePanel* crates = RandomCratePanel::Instance();
    if (!isOpen() || crates == nullptr) {
        return;
    }
    // Hidden before the crates open, so they can be opened once per result; SetUp decides anew for
    // the next one. If the crate panel is missing, the button stays.
    SetShown(cratesBtn, false);
    crates->SetUp();
}

}  // namespace tovarra
