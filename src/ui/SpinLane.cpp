/*
 * Fills one wheel segment from a reward entry, writing its label and picture and then making the
 * segment visible.
 */
#include "ui/SpinLane.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpinLane);

void SpinLane::Reflect(eng::Archive& archive) {
    archive.Field("rewardText", rewardText);
    archive.Field("rewardIcon", rewardIcon);
    archive.Field("panelImg", panelImg);
    archive.Field("panelSprite", panelSprite);
    archive.Field("selectPanelSprite", selectPanelSprite);
}

void SpinLane::SetUp(const RewardData& entry) {
    if (eng::Label* text = rewardText.Get()) {
        // 50 coins read "+50"; a skin's amount is its number, not a quantity, so its label stays
        // blank.
        text->SetText(entry.currency == Currency::Skin ? std::string{}
                                                       : "+" + std::to_string(entry.amount));
    }
    if (eng::Image* icon = rewardIcon.Get()) {
        // The segment's box keeps every picture the same size, whatever its own size.
        icon->SetSprite(entry.icon);
    }
    // SpinPanel hides segments that have no entry, so a refilled one must be switched back on.
    gameObject().SetActive(true);
}

}  // namespace tovarra
