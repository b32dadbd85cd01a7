/*
 * Runs one row of the special skins list, showing one of four buttons: coming soon, watch a video,
 * wear, or worn. SetUp copies the item, and Refresh works out the button from Wardrobe each time
 * instead of storing a state, so a change in ownership or in the worn skin needs a Refresh to be
 * seen. A paid video is counted in Wardrobe, and CheckUnlock hands over the skin once the count
 * reaches the price.
 */
#include "economy/SpecialSkinButton.h"

#include "economy/SkinOfferParts.h"
#include "economy/SpecialSkinPromotePanel.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialSkinButton);

void SpecialSkinButton::Reflect(eng::Archive& archive) {
    archive.Field("adCountText", adCountText);
    archive.Field("icon", icon);
    archive.Field("adBtn", adBtn);
    archive.Field("selectBtn", selectBtn);
    archive.Field("selectedBtn", selectedBtn);
    archive.Field("comingSoonBtn", comingSoonBtn);
}

void SpecialSkinButton::Awake() {
    SkinOfferParts::Bind(*this, adBtn, [this] { ShowAd(); });
    SkinOfferParts::Bind(*this, selectBtn, [this] { Select(); });
}

void SpecialSkinButton::SetUp(const Item& shown) {
    item = shown;
    Refresh();
}

void SpecialSkinButton::Refresh() {
    const bool unlocked = Wardrobe::IsUnlocked(item.id);
    // A sales list shows what each skin looks like, owned or not; only one still to come hides.
    SkinOfferParts::Picture(icon, item.isActive ? item.previewIcon : item.disableIcon);
    // This comes before ownership is considered, so an inactive skin shows only the coming-soon
    // button even if it is unlocked.
    if (!item.isActive) {
        SkinOfferParts::Show(adBtn, false);
        SkinOfferParts::Show(selectBtn, false);
        SkinOfferParts::Show(selectedBtn, false);
        SkinOfferParts::Show(comingSoonBtn, true);
        return;
    }
    const bool equipped = Wardrobe::EquippedSkin() == item.id;
    // The three conditions exclude each other, so one button shows. A locked skin keeps its video
    // button even while it is the equipped one.
    SkinOfferParts::Show(adBtn, !unlocked);
    SkinOfferParts::Show(selectBtn, unlocked && !equipped);
    SkinOfferParts::Show(selectedBtn, unlocked && equipped);
    SkinOfferParts::Show(comingSoonBtn, false);
    if (!unlocked) {
        SkinOfferParts::Write(adCountText, SkinOfferParts::AdCount(item));
    }
}

void SpecialSkinButton::ShowAd() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !item.isActive || Wardrobe::IsUnlocked(item.id)) {
        return;
    }
    const eng::Handle<SpecialSkinButton> self(this);
    const int asked = item.id;
    master->ShowRewardedAd([self, asked](bool paid) {
        SpecialSkinButton* button = self.Get();
        // The row may have been given another item while the video played. If skin 12 was asked
        // for and the row now holds 15, the video is not counted towards 15.
        if (!paid || button == nullptr || button->item.id != asked) {
            return;
        }
        // The count must go up before CheckUnlock reads it, and Refresh comes last so that the row
        // shows the new count or the new owner's button.
        Wardrobe::CountAd(button->item, button->item.type);
        button->CheckUnlock();
        button->Refresh();
    });
}

void SpecialSkinButton::CheckUnlock() {
    // The price is a number of videos: at a price of 3 the first two return here and the third
    // unlocks. The ownership check keeps the purchase sound, notice and event from repeating.
    if (Wardrobe::AdsWatched(item, item.type) < item.price || Wardrobe::IsUnlocked(item.id)) {
        return;
    }
    // Owning the skin ends a trial of it, so no expired-trial offer can sell it again.
    Wardrobe::Unlock(item.id);
    AnalyticsManager::LogEvent("SHOPSPECIAL_BUY_HERO_" + std::to_string(item.id));
    SkinOfferParts::PlayPurchase();
    SkinOfferParts::NotifyNewSkin(item.id);
    if (SpecialSkinPromotePanel* panel = SpecialSkinPromotePanel::Instance()) {
        panel->Refresh();
    }
}

void SpecialSkinButton::Select() {
    if (!Wardrobe::IsUnlocked(item.id)) {
        return;
    }
    eng::Log::Info("SpecialSkinButton.Select {}", item.id);
    Wardrobe::Wear(item.id);
    if (SpecialSkinPromotePanel* panel = SpecialSkinPromotePanel::Instance()) {
        // Wearing this skin takes the worn mark from another row, so the whole panel is refreshed
        // and not just this button.
        panel->Refresh();
    }
}

}  // namespace tovarra
