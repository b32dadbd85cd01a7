/*
 * Fills in the card for a lost level and carries out whichever button the player presses. SetUp
 * starts a showing: it resets the state, writes the level lines for the current mode, opens the
 * card and poses the two figures. Awake binds the buttons once, and each way out checks that the
 * card is open, closes it and then hands over to CurrentRun. The skip finishes later, in the
 * video's callback, so showing_ ties that callback to the showing that asked for it.
 */
#include "ui/ResultPanelFail.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ResultPanelFail);

void ResultPanelFail::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("levelText", levelText);
    archive.Field("levelText2", levelText2);
    archive.Field("challengeLevelText", challengeLevelText);
    archive.Field("modeLevelText", modeLevelText);
    archive.Field("priceText", priceText);
    archive.Field("skipBtn", skipBtn);
    archive.Field("retryBtn", retryBtn);
    archive.Field("retrySmall", retrySmall);
    archive.Field("playNormalBtn", playNormalBtn);
    archive.Field("homeBtn", homeBtn);
    archive.Field("redAnim", redAnim);
    archive.Field("blueAnim", blueAnim);
    archive.Field("woohooSFXs", woohooSFXs);
}

void ResultPanelFail::Awake() {
    ClaimInstance(*this);
    BindButtons();
    // The level lines are composed here, not by a localized label: write them again.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (isOpen()) {
            ShowLevels(shownLevel_, CurrentRun::Mode());
        }
    });
}

// Each holder is the button's game object, and the Button component is looked up on it. A missing
// object or one without a Button is passed over, so the remaining buttons still get bound. The
// click sound plays before the action, since the action may close the card.
void ResultPanelFail::BindButtons() {
    const auto bind = [this](const eng::Handle<eng::GameObject>& holder,
                             void (ResultPanelFail::*press)()) {
        eng::GameObject* object = holder.Get();
        eng::Button* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        if (button == nullptr) {
            return;
        }
        button->onClick.Add(*this, [this, press] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
            }
            (this->*press)();
        });
    };
    bind(skipBtn, &ResultPanelFail::FreeGift);
    bind(retryBtn, &ResultPanelFail::Retry);
    bind(retrySmall, &ResultPanelFail::Retry);
    bind(playNormalBtn, &ResultPanelFail::PlayNormalMode);
    bind(homeBtn, &ResultPanelFail::Home);
}

std::string ResultPanelFail::LevelLabel() {
    return eng::Localization::Shared().Get(kLevelTextKey, kLevelTextFallback);
}

// Needs CurrentRun to be on the lost run already, because the mode is read from there and not
// passed in.
void ResultPanelFail::SetUp(int level) {
    canClick_ = true;
    shownLevel_ = level;
    ++showing_;
    // ShowLevels turns the two challenge buttons on but never off. Without this reset, a campaign
    // loss following a challenge loss would still show them.
    for (const eng::Handle<eng::GameObject>* button :
         {&skipBtn, &playNormalBtn, &retrySmall, &retryBtn}) {
        SetShown(*button, false);
    }
    ShowLevels(level, CurrentRun::Mode());
    Open();
    SetShown(skipBtn, true);
    SetShown(retryBtn, true);
    PlayLoseFigures();
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !woohooSFXs.empty()) {
        // The pick is used directly as an index, so the upper bound has to be exclusive: two clips
        // give 0 or 1. The empty list is ruled out above, as it has no valid index.
        const int pick = random().Range(0, static_cast<int>(woohooSFXs.size()));
        sound->PlaySFX(std::string_view(woohooSFXs[static_cast<std::size_t>(pick)]), kWoohooVolume);
    }
    eng::Log::Info("ResultPanelFail.SetUp level={}", level);
}

// Also called by the language listener while the card is open, so running it twice for the same
// level must do no harm.
void ResultPanelFail::ShowLevels(int level, GameMode mode) {
    const std::string label = LevelLabel();
    if (mode == GameMode::Block) {
        if (eng::Label* text = levelText.Get()) {
            // Padded to at least three digits: level 7 reads "LEVEL 007" with the fallback label,
            // and level 1234 stays whole.
            text->SetText(fmt::format("{} {:03d}", label, level));
        }
        return;
    }
    // The unlocked count can run past the last level, so it is capped: 51 unlocked with 50 levels
    // in total shows 50.
    const int campaign = std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block),
                                  CurrentRun::TotalLevels(GameMode::Block));
    if (eng::Label* text = levelText2.Get()) {
        text->SetText(label + " " + AnalyticsManager::GetLevel(campaign));
    }
    SetShown(playNormalBtn, true);
    SetShown(retrySmall, true);
    if (eng::Label* text = challengeLevelText.Get()) {
        text->SetText(label + " " + AnalyticsManager::GetLevel(level));
    }
    // SetUp calls this before Open, so an exception escaping from the mode name would keep the
    // card from opening. Caught here, it costs just this one label.
    try {
        if (eng::Label* text = modeLevelText.Get()) {
            text->SetText(std::string(ModeName(mode)));
        }
    } catch (const std::exception& failure) {
        eng::Log::Error("ResultPanelFail: no name for mode {}: {}", ModeNumber(mode),
                        failure.what());
    }
}

void ResultPanelFail::PlayLoseFigures() {
    // Gives 1 to 4, so both figures play the same one of "lose1" to "lose4". They differ by skin
    // suffix: with skin 7, redAnim wears "7_2" and blueAnim "7_1".
    const int pick = random().Range(1, kLoseAnimations + 1);
    const std::string animation = fmt::format("lose{}", pick);
    const int skin = PrefInfo::GetCurrentSkin(PrefInfo::kSkinType);
    const auto dress = [&animation](const eng::Handle<eng::SkeletonAnimation>& figure,
                                    const std::string& skinName) {
        if (eng::SkeletonAnimation* shown = figure.Get()) {
            shown->skeleton().SetSkin(skinName);
            shown->SetAnimation(animation, true);
        }
    };
    dress(redAnim, fmt::format("{}_2", skin));
    dress(blueAnim, fmt::format("{}_1", skin));
}

// The back key comes through here too. canClick_ drops before Close and Retry run and stays down
// until the next SetUp.
void ResultPanelFail::Retry() {
    if (!canClick_ || !isOpen()) {
        return;
    }
    canClick_ = false;
    Close();
    CurrentRun::Retry();
}

void ResultPanelFail::Home() {
    if (!isOpen()) {
        return;
    }
    Close();
    CurrentRun::Close();
}

void ResultPanelFail::PlayNormalMode() {
    if (!isOpen()) {
        return;
    }
    Close();
    // Capped at the last campaign level, then raised to at least 1, so a count of 0 still starts
    // level 1.
    const int level = std::min(CurrentRun::TotalLevels(GameMode::Block),
                               PrefInfo::GetTotalUnlockedLevel(GameMode::Block));
    CurrentRun::Start(std::max(1, level), GameMode::Block);
}

void ResultPanelFail::FreeGift() {
    MasterControl* master = MasterControl::Instance();
    if (!isOpen() || master == nullptr) {
        return;
    }
    // The video outlives this call, so the callback holds a handle and a copy of the showing
    // number instead of relying on the panel still being there.
    eng::Handle<ResultPanelFail> self = this;
    const int showing = showing_;
    master->ShowRewardedAd([self, showing](bool paid) {
        ResultPanelFail* panel = self.Get();
        // An open card is not enough: if the video was asked for in showing 3 and the card has
        // since reopened as showing 4, the payment must not skip the new loss.
        if (!paid || panel == nullptr || !panel->isOpen() || panel->showing_ != showing) {
            return;
        }
        panel->Close();
        // Both events are logged after a successful skip, with the level CurrentRun reports at
        // that point.
        if (!CurrentRun::QuickSkip2()) {
            return;
        }
        const std::string level = AnalyticsManager::GetLevel(CurrentRun::Level());
        AnalyticsManager::LogEvent(kSkipEvent + level);
        AnalyticsManager::LogEvent(kSkipEndEvent + level);
    });
}

void ResultPanelFail::SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* button = object.Get()) {
        button->SetActive(shown);
    }
}

}  // namespace tovarra
