/*
 * Fills a fixed set of rows with the special skins, mixes their order, and opens the list with a
 * banner that Close hides again. The order inside SetUp matters: rows are switched on or off
 * first, because PlaceRows counts only active ones, and shuffled before placing, because positions
 * follow the order under `content`. Rows call back into Refresh when a skin is bought or worn.
 */
#include "economy/SpecialSkinPromotePanel.h"

#include "economy/ItemList.h"
#include "economy/SkinOfferParts.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/MasterControl.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialSkinPromotePanel);

void SpecialSkinPromotePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("buttons", buttons);
    archive.Field("content", content);
    archive.Field("closeBtn", closeBtn);
}

void SpecialSkinPromotePanel::Awake() {
    ClaimInstance(*this);
    SkinOfferParts::Bind(*this, closeBtn, [this] { Close(); });
}

void SpecialSkinPromotePanel::SetUp() {
    const std::vector<Item> items = ItemList::SpecialSkins().Get(0);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SpecialSkinButton* button = buttons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // With 6 buttons and 4 skins the last two rows are hidden; skins beyond the number of
        // buttons get no row.
        const bool shown = i < items.size();
        button->gameObject().SetActive(shown);
        if (shown) {
            button->SetUp(items[i]);
        }
    }
    Shuffle();
    PlaceRows();
    if (eng::GameObject* list = content.Get()) {
        if (auto* rect = list->GetComponent<eng::RectTransform>()) {
            // Brings the list back to its start, as an earlier opening may have left it scrolled.
            rect->anchoredPosition = {0.0f, 0.0f};
        }
    }
    Open();
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowBanner();
    }
    eng::Log::Info("SpecialSkinPromotePanel.SetUp {} skins", items.size());
}

void SpecialSkinPromotePanel::Shuffle() {
    if (buttons.empty()) {
        return;
    }
    // Five buttons give 0 to 4 moves, and the same button may be picked twice. Only the order
    // under `content` changes; `buttons` keeps its own, so the row-to-skin pairing made in SetUp
    // holds.
    const int moves = random().Range(0, static_cast<int>(buttons.size()));
    for (int i = 0; i < moves; ++i) {
        if (SpecialSkinButton* button = random().Pick(buttons).Get()) {
            button->gameObject().SetSiblingIndex(0);
        }
    }
}

void SpecialSkinPromotePanel::PlaceRows() {
    eng::GameObject* list = content.Get();
    if (list == nullptr) {
        return;
    }
    int row = 0;
    for (const auto& child : list->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* rect = child->GetComponent<eng::RectTransform>()) {
            // The first row sits at -160, the next at -460, then -760. Hidden children are skipped
            // without using up a row, so no gaps appear.
            rect->anchoredPosition = {0.0f, kFirstRowY - kRowHeight * static_cast<float>(row)};
        }
        ++row;
    }
}

void SpecialSkinPromotePanel::Refresh() {
    for (const eng::Handle<SpecialSkinButton>& handle : buttons) {
        if (SpecialSkinButton* button = handle.Get();
            button != nullptr && button->gameObject().activeSelf()) {
            button->Refresh();
        }
    }
}

void SpecialSkinPromotePanel::Close() {
    if (MasterControl* master = MasterControl::Instance()) {
        master->HideBanner();
    }
    CardPanel::Close();
}

}  // namespace tovarra
