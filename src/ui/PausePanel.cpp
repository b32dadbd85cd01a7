/*
 * Stops the game behind a menu and restores its speed on the way out. SetUp saves the time scale,
 * sets it to 0, opens the panel and fills the card with three answers. Resume, Retry, BackHome and
 * OpenSettings each begin with Close, which puts the scale back before anything else happens.
 */
#include "ui/PausePanel.h"

#include <fmt/format.h>

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "services/MasterControl.h"
#include "services/SettingPanel.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PausePanel);

CardText PausePanel::LevelText(int level) {
    // Level 4 gives 3 / 4 + 1 = chapter 1 and level 5 gives chapter 2. The level number does not
    // restart in a chapter, so level 5 reads "Chapter 2-Level 5".
    return CardText::Formatted(
        kChapterLevelKey, kChapterLevelFallback,
        {std::to_string((level - 1) / kLevelsPerChapter + 1), std::to_string(level)});
}

void PausePanel::Awake() {
    ClaimInstance(*this);
    if (eng::GameObject* gear = gameObject().Find(std::string(kSettingsButton) + "/Settings")) {
        if (eng::Button* button = gear->GetComponent<eng::Button>()) {
            button->onClick.Add(*this, [this] { OpenSettings(); });
        }
    }
}

void PausePanel::ShowSettingsButton(bool shown) {
    if (eng::GameObject* gear = gameObject().FindChild(kSettingsButton)) {
        gear->SetActive(shown);
    }
}

void PausePanel::OpenSettings() {
    Close();
    if (SettingPanel* settings = SettingPanel::Instance()) {
        settings->SetUp(true);
    }
}

void PausePanel::SetUp() {
    // A second call while open would save the scale of 0 as the one to restore.
    if (isOpen()) {
        return;
    }
    timeScaleBefore_ = world().time().timeScale;
    world().time().timeScale = 0.0f;
    Open();
    ShowSettingsButton(true);
    ChoiceCard* shown = Card();
    if (shown == nullptr) {
        return;
    }
    shown->Show(
        CardText::Entry("/Pause/PausedText", "Paused"), LevelText(CurrentRun::Level()),
        {{kResumeIcon, CardText::Entry("/Pause/ResumeText", "Resume"), [this] { Resume(); }},
         {kRetryIcon, CardText::Entry("/Result/ReplayText", "Replay"), [this] { Retry(); }},
         {kHomeIcon, CardText::Entry("/Common/HomeText", "Home"), [this] { BackHome(); }}});
}

void PausePanel::Resume() {
    Close();
}

void PausePanel::Retry() {
    Close();
    CurrentRun::Retry();
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowInterstitialAd();
    }
}

void PausePanel::BackHome() {
    Close();
    CurrentRun::Close();
}

void PausePanel::Close() {
    // Without this check, closing a panel that is not open would overwrite the current time scale
    // with an old one.
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    ShowSettingsButton(false);
    // A saved scale of 0 would leave the game standing still after the menu closes, so it is
    // replaced by normal speed.
    world().time().timeScale = timeScaleBefore_ > 0.0f ? timeScaleBefore_ : 1.0f;
}

}  // namespace tovarra
