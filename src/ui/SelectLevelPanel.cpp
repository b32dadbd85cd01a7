/*
 * Opens the campaign grid from home, fills its tiles and starts the level that is tapped. SetUp
 * picks the page from the player's unlocked level before PrepareButton fills the tiles, because
 * their numbers derive from `current`. OnSelected closes the grid before starting play.
 */
#include "ui/SelectLevelPanel.h"

#include <algorithm>

#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "services/AnalyticsManager.h"
#include "ui/LevelButton.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SelectLevelPanel);

bool SelectLevelPanel::OpenCampaignGrid() {
    SelectLevelPanel* grid = Instance();
    if (grid == nullptr) {
        return false;
    }
    grid->SetUp();
    return grid->isOpen();
}

void SelectLevelPanel::SetUp() {
    // Home is claimed only when the grid is not open yet, so a repeated call claims nothing.
    if (isOpen() || !ClaimHome()) {
        return;
    }
    const int total = TotalLevels();
    current =
        LevelPage::PageOf(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), total, levelPerPage);
    ShowPaging();
    PrepareButton();
    Open();
    AnalyticsManager::LogEvent(kOpenEvent);
}

void SelectLevelPanel::PrepareButton() {
    const int total = TotalLevels();
    // Capped, so a player past the last level still has that level marked as the current one.
    const int reached = std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), total);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Pages count from 0: with 20 tiles a page, the first tile of page 1 has index 20 and
        // shows level 21.
        const int index = static_cast<int>(i) + levelPerPage * current;
        const int number = index + 1;
        if (LevelButton* tile = ShowTile(buttons[i], number <= total)) {
            tile->SetUp(index, GameMode::Block, number == reached, reached >= number);
        }
    }
}

void SelectLevelPanel::OnSelected(const LevelButton& button) {
    if (!isOpen() || isSwiping()) {
        // A second tile tapped in the same moment (the first one already leaves), or a swipe.
        return;
    }
    const int level = button.level + 1;
    Close();
    LevelMenu::PlayChallenge(level, GameMode::Block);
}

}  // namespace tovarra
