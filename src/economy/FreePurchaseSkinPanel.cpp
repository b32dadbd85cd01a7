/*
 * Offers one random free skin that the player does not own yet, in exchange for a rewarded video.
 * SetUp picks the skin, shows it on both characters and opens the panel; Claim starts the video
 * and unlocks the skin when it is paid, while Skip just closes. The `skin` field ties these
 * together, as the video's answer counts only while the same offer is still showing.
 */
#include "economy/FreePurchaseSkinPanel.h"

#include "economy/Item.h"
#include "economy/ItemList.h"
#include "economy/SkinCatalog.h"
#include "economy/SkinOfferParts.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FreePurchaseSkinPanel);

void FreePurchaseSkinPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("redAnim", redAnim);
    archive.Field("blueAnim", blueAnim);
    archive.Field("rewardSFX", rewardSFX);
    archive.Field("getBtn", getBtn);
    archive.Field("skipBtn", skipBtn);
    archive.Field("skipText", skipText);
    archive.Field("iconImg", iconImg);
    archive.Field("skin", skin);
}

void FreePurchaseSkinPanel::Awake() {
    ClaimInstance(*this);
    SkinOfferParts::Bind(*this, getBtn, [this] { Claim(); });
    SkinOfferParts::Bind(*this, skipBtn, [this] { Skip(); });
}

bool FreePurchaseSkinPanel::SetUp() {
    const std::vector<int> locked = SkinCatalog::LockedFreeSkins();
    // False tells the caller that no skin is left and the panel stayed closed. It also keeps Pick
    // from being given an empty list.
    if (locked.empty()) {
        return false;
    }
    skin = random().Pick(locked);
    Open();
    if (const Item* item = ItemList::FindSkin(skin)) {
        SkinOfferParts::Picture(iconImg, item->previewIcon);
    }
    SkinOfferParts::Dress(blueAnim, redAnim, skin);
    AnalyticsManager::LogEvent("Mone_Endgame_GetFreeSkin");
    return true;
}

void FreePurchaseSkinPanel::Claim() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !isOpen()) {
        return;
    }
    const eng::Handle<FreePurchaseSkinPanel> self(this);
    // Copied because `skin` may hold another offer by the time the video ends.
    const int offered = skin;
    master->ShowRewardedAd([self, offered](bool paid) {
        FreePurchaseSkinPanel* panel = self.Get();
        // The answer must match the open offer: if skin 4 was offered and the panel now shows 7,
        // or has been closed, nothing is unlocked.
        if (!paid || panel == nullptr || !panel->isOpen() || panel->skin != offered) {
            return;
        }
        SkinOfferParts::Dress(panel->blueAnim, panel->redAnim, offered, kCelebrateAnimation);
        // Owned and worn at once, ending any trial, before the celebration plays.
        Wardrobe::Unlock(offered);
        if (EffectManager* effects = EffectManager::Instance()) {
            effects->PlayFireWork2();
        }
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySFX(std::string_view(panel->rewardSFX), kRewardVolume);
        }
        // Closed only after the unlock, since the check above needs the panel open.
        panel->Close();
        AnalyticsManager::LogEvent("Mone_Endgame_GetFreeSkin_Success");
    });
}

void FreePurchaseSkinPanel::Skip() {
    eng::Log::Info("FreePurchaseSkinPanel.Skip");
    Close();
}

}  // namespace tovarra
