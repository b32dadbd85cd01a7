/*
 * Opens one challenge mode's level grid over the home screen, either as playable tiles or as a
 * locked notice. SetUp claims the home screen, fixes the mode and page, writes the texts, then
 * fills one of the two states before opening. The mode has to be stored first, because the base
 * class asks gridMode() for its totals. Page turns come back through PrepareButton, and a tapped
 * tile or the locked state's button closes the grid before starting a level.
 */
#include "ui/LevelChallengePanel.h"

#include <algorithm>

#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/LevelButton.h"

namespace tovarra {
namespace {

// Hides before showing, so if both handles name the same object it ends up visible. Empty handles
// are skipped.
void ShowOnly(const eng::Handle<eng::GameObject>& shown,
              const eng::Handle<eng::GameObject>& hidden) {
    if (eng::GameObject* object = hidden.Get()) {
        object->SetActive(false);
    }
    if (eng::GameObject* object = shown.Get()) {
        object->SetActive(true);
    }
}

// Mode numbers count from 1 and the list from 0, so mode number 3 reads slot 2. A list too short
// for the mode gives null, and the caller then leaves the image as it is.
const eng::AssetPath* SpriteOf(const std::vector<eng::AssetPath>& sprites, GameMode mode) {
    const int index = ModeNumber(mode) - 1;
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        return nullptr;
    }
    return &sprites[static_cast<std::size_t>(index)];
}

// Works on its own copy of the text. A translation without the placeholder comes back unchanged,
// and a second "{0}" would stay in place.
std::string ReplaceFirstPlaceholder(std::string text, const std::string& value) {
    constexpr std::string_view kPlaceholder = "{0}";
    if (const std::size_t at = text.find(kPlaceholder); at != std::string::npos) {
        text.replace(at, kPlaceholder.size(), value);
    }
    return text;
}

// Caps the unlocked count at the campaign's size: 61 unlocked of 60 gives 60. With no known total
// the count is used uncapped.
int ReachedNormalLevel() {
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    const std::optional<int> total = LevelMenu::TotalLevel(GameMode::Block);
    return total ? std::min(unlocked, *total) : unlocked;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(LevelChallengePanel);

void LevelChallengePanel::Reflect(eng::Archive& archive) {
    LevelGridPanel::Reflect(archive);
    archive.Field("modeNameText", modeNameText);
    archive.Field("lockText", lockText);
    archive.Field("normalLevelText", normalLevelText);
    archive.Field("unlockObj", unlockObj);
    archive.Field("lockObj", lockObj);
    archive.Field("playNormalBtn", playNormalBtn);
    archive.Field("modeSprites", modeSprites);
    archive.Field("modeDisableSprites", modeDisableSprites);
    archive.Field("modePreviewImg", modePreviewImg);
    archive.Field("modeNamePanel", modeNamePanel);
    archive.Field("modePreviewImg2", modePreviewImg2);
    archive.Field("currentMode", currentMode);
}

void LevelChallengePanel::PostInit() {
    LevelGridPanel::PostInit();
    if (eng::Button* play = playNormalBtn.Get()) {
        play->onClick.Add(*this, [this] { PlayNormalLevel(); });
    }
    ClaimInstance(*this);
    // Labels hold finished strings, so an open grid has to write them again in the new language. A
    // closed one can wait, since SetUp writes them at the next opening.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (!isOpen()) {
            return;
        }
        SetText();
        if (!isUnlocked) {
            ShowLocked();
        }
    });
}

bool LevelChallengePanel::OpenChallengeGrid(GameMode mode) {
    LevelChallengePanel* grid = Instance();
    if (grid == nullptr) {
        return false;
    }
    // SetUp reports nothing itself, so the open state tells whether it went through. A grid that
    // was already open keeps its mode and also gives true.
    grid->SetUp(mode);
    return grid->isOpen();
}

void LevelChallengePanel::SetUp(GameMode mode) {
    // The open check comes first, so a second call on an open grid does not try to claim the home
    // screen again.
    if (isOpen() || !ClaimHome()) {
        return;
    }
    currentMode = mode;
    // The page of the level the player is at, as the campaign grid opens.
    current = LevelPage::PageOf(PrefInfo::GetTotalUnlockedLevel(mode), TotalLevels(), levelPerPage);
    // Needs currentMode and current set already, since it prints the page number and picks the
    // mode's name and preview.
    SetText();
    if (LevelMenu::GetMaxLevel(mode) > 0 || LevelMenu::IsTest()) {
        // Also what CanSwipe returns, so swipes turn pages only in the unlocked state.
        isUnlocked = true;
        PrepareButton();
        ShowOnly(unlockObj, lockObj);
    } else {
        isUnlocked = false;
        ShowLocked();
    }
    Open();
}

void LevelChallengePanel::SetText() {
    ShowPaging();
    if (eng::Label* name = modeNameText.Get()) {
        name->SetText(LevelMenu::ModeName(currentMode));
        name->font.clear();  // the current language's font
    }
    const bool open = LevelMenu::GetMaxLevel(currentMode) >= 1;
    const eng::AssetPath* preview = SpriteOf(open ? modeSprites : modeDisableSprites, currentMode);
    for (const eng::Handle<eng::Image>& image : {modePreviewImg, modePreviewImg2}) {
        if (eng::Image* shown = image.Get(); shown != nullptr && preview != nullptr) {
            shown->SetSprite(preview->path);
        }
    }
}

void LevelChallengePanel::ShowLocked() {
    ShowOnly(lockObj, unlockObj);
    const eng::Localization& texts = eng::Localization::Shared();
    if (eng::Label* label = normalLevelText.Get()) {
        label->SetText(texts.Get(kLevelTextKey, "Level") + " " +
                       std::to_string(ReachedNormalLevel()));
    }
    if (eng::Label* label = lockText.Get()) {
        const int opensAt = LevelMenu::FirstUnlockLevel(currentMode);
        label->SetText(ReplaceFirstPlaceholder(texts.Get(kLockTextKey, kLockTextFallback),
                                               std::to_string(opensAt)));
    }
}

// Tiles are reused for each page. With 12 per page, page index 2 starts at level number 25, and in
// a mode of 30 levels the tiles from the seventh on are hidden. Both limits bound what is
// playable: reached 28 and a maximum of 27 leaves 25 to 27 unlocked, 27 selected and 28 to 30
// locked.
void LevelChallengePanel::PrepareButton() {
    const int total = TotalLevels();
    const int reached = std::min(PrefInfo::GetTotalUnlockedLevel(currentMode), total);
    const int playable = std::min(reached, LevelMenu::GetMaxLevel(currentMode));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int index = static_cast<int>(i) + levelPerPage * current;
        const int number = index + 1;
        if (LevelButton* tile = ShowTile(buttons[i], number <= total)) {
            tile->SetUp(index, currentMode, number == playable, number <= playable);
        }
    }
}

void LevelChallengePanel::OnSelected(const LevelButton& button) {
    // A finger lifted over a tile at the end of a sweep turns the page and must not start a level
    // as well.
    if (!isOpen() || isSwiping()) {
        return;
    }
    // Tiles are set up with a zero-based index, while levels are started by number: index 12 is
    // level 13.
    const int level = button.level + 1;
    Close();
    LevelMenu::PlayChallenge(level, currentMode);
}

void LevelChallengePanel::PlayNormalLevel() {
    if (!isOpen()) {
        return;
    }
    Close();
    LevelMenu::PlayChallenge(ReachedNormalLevel(), GameMode::Block);
}

}  // namespace tovarra
