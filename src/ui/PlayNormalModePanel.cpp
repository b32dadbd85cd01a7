/*
 * Shows a two-button card that leads back to the Block mode. SetUp and SetUpNormal differ only in
 * their message; both pass through ShowWith, whose first button starts a level and whose second
 * just closes.
 */
#include "ui/PlayNormalModePanel.h"

#include <algorithm>

#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/i18n/Localization.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PlayNormalModePanel);

void PlayNormalModePanel::SetUp() {
    ShowWith(kEarnMoreGemKey, "Play the normal mode to earn more gems");
}

void PlayNormalModePanel::SetUpNormal() {
    ShowWith(kMarchKey, "Onward with the normal mode!");
}

void PlayNormalModePanel::ShowWith(const std::string& key, const std::string& fallback) {
    const eng::Localization& texts = eng::Localization::Shared();
    text = texts.Get(key, fallback);
    Open();
    if (ChoiceCard* card = Card()) {
        card->Show(
            LevelMenu::ModeName(GameMode::Block), text,
            {{kPlayIcon, texts.Get("/Common/PlayText", "Play"), [this] { PlayNormalLevel(); }},
             {kCloseIcon, texts.Get("/Common/CloseText", "Close"), [this] { Close(); }}});
    }
}

void PlayNormalModePanel::PlayNormalLevel() {
    // Close comes first below, so a repeated click finds the panel shut and starts nothing.
    if (!isOpen()) {
        return;
    }
    Close();
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // An unknown total falls back to the unlocked count. With 50 levels and 51 unlocked, level 50
    // starts.
    const int total = LevelMenu::TotalLevel(GameMode::Block).value_or(unlocked);
    LevelMenu::SetUpLevel(std::min(total, unlocked), GameMode::Block);
}

}  // namespace tovarra
