/*
 * Gathers the mode tiles under the home screen's row and shows or hides that row. SetShown calls
 * SetUp first, so the tiles are collected by the first showing, and Awake ties the campaign button
 * to its level grid.
 */
#include "ui/ModeButtonManager.h"

#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/ModeButton.h"
#include "ui/SelectLevelPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ModeButtonManager);

void ModeButtonManager::Reflect(eng::Archive& archive) {
    archive.Field("holder", holder);
    archive.Field("levelsBtn", levelsBtn);
}

void ModeButtonManager::Awake() {
    ClaimInstance(*this);
    if (eng::Button* levels = levelsBtn.Get()) {
        levels->onClick.Add(*this, [] { SelectLevelPanel::OpenCampaignGrid(); });
    }
}

void ModeButtonManager::SetUp() {
    // A filled list is kept, so tiles added later are not picked up; an empty one is searched for
    // again on the next call.
    if (!buttons.empty()) {
        return;
    }
    eng::GameObject* row = holder.Get();
    if (row == nullptr) {
        return;
    }
    // Only direct children are examined, and those without a ModeButton are passed over.
    for (const std::unique_ptr<eng::GameObject>& child : row->children()) {
        if (ModeButton* tile = child->GetComponent<ModeButton>()) {
            buttons.emplace_back(tile);
        }
    }
}

void ModeButtonManager::SetShown(bool shown) {
    SetUp();
    if (eng::GameObject* row = holder.Get()) {
        // Enabling reads every tile's progress again.
        row->SetActive(false);
        row->SetActive(shown);
    }
}

void ModeButtonManager::OnSelected(GameMode mode) {
    LevelMenu::PlayChallenge(PrefInfo::GetTotalUnlockedLevel(mode), mode);
}

}  // namespace tovarra
