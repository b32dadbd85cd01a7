/*
 * Announces newly opened challenge levels and carries out the player's choice. SetUp stores the
 * mode, plays the sound and fireworks if their managers exist, picks the texts, opens the panel
 * and gives the card two answers. PlayNow starts a level of the stored mode, while
 * ContinueNormalMode moves on to the next level of the run.
 */
#include "ui/NewChallengePanel.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(NewChallengePanel);

void NewChallengePanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("currentMode", currentMode);
    archive.Field("previewSprites", previewSprites);
    archive.Field("clip", clip);
}

std::string NewChallengePanel::PreviewSprite() const {
    // The list starts with mode number 1 at entry 0; a mode without an entry gives an empty path.
    const int index = ModeNumber(currentMode) - 1;
    if (index < 0 || index >= static_cast<int>(previewSprites.size())) {
        return {};
    }
    return previewSprites[static_cast<std::size_t>(index)].path;
}

void NewChallengePanel::SetUp(GameMode mode) {
    // This must be set before the card is filled, because PreviewSprite reads it, as do both
    // answers later.
    currentMode = mode;
    eng::Log::Info("NewChallengePanel.SetUp mode={}", ModeName(mode));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(clip), kClipVolume);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    const eng::Localization& texts = eng::Localization::Shared();
    modeText = LevelMenu::ModeName(mode);
    // With 5 levels open the text announces a new mode; from 6 on it announces more levels.
    messageText = LevelMenu::GetMaxLevel(mode) < kFirstStepLevels
                      ? texts.Get(kNewModeKey, "New mode unlocked!")
                      : texts.Get(kMoreLevelsKey, "More levels unlocked!");
    Open();
    if (ChoiceCard* card = Card()) {
        card->Show(
            modeText, messageText,
            {{kPlayIcon, texts.Get("/Common/PlayNowText", "Play now"), [this] { PlayNow(); }},
             {kContinueIcon, texts.Get("/Common/PlayNormalModeText", "Play Normal mode"),
              [this] { ContinueNormalMode(); }}},
            PreviewSprite());
    }
}

void NewChallengePanel::PlayNow() {
    // A second tap after the panel has closed must not start the level again.
    if (!isOpen()) {
        return;
    }
    Close();
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(currentMode);
    const int total = LevelMenu::TotalLevel(currentMode).value_or(unlocked);
    // The level is held to the last one that exists: 12 unlocked of 10 starts level 10. When the
    // total is unknown, the unlocked figure is used as it is.
    LevelMenu::SetUpLevel(std::min(unlocked, total), currentMode);
    AnalyticsManager::LogEvent("NEWCHALLENGEPANEL_" + std::string(ModeName(currentMode)) +
                               "_PLAYNOW");
}

void NewChallengePanel::ContinueNormalMode() {
    if (!isOpen()) {
        return;
    }
    Close();
    CurrentRun::NextLevel();
    AnalyticsManager::LogEvent("NEWCHALLENGEPANEL_" + std::string(ModeName(currentMode)) +
                               "_CONTINUENORMALMODE");
}

}  // namespace tovarra
