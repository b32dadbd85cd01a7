/*
 * Offers one locked skin, drawn at random, as a trial in return for a rewarded video. SetUp stores
 * the drawn skin and opens the card, and it must run first because OnTry does nothing while the
 * card is closed. The ad's answer starts the trial and closes the card, while the skip button and
 * the back action only close it.
 */
#include "economy/SkinTrialPanel.h"

#include "core/common/HeroSkins.h"
#include "economy/Item.h"
#include "economy/ItemList.h"
#include "economy/SkinCatalog.h"
#include "economy/SkinOfferParts.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SkinTrialPanel);

void SkinTrialPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("redAnim", redAnim);
    archive.Field("blueAnim", blueAnim);
    archive.Field("rewardSFX", rewardSFX);
    archive.Field("skipText", skipText);
    archive.Field("iconImg", iconImg);
    archive.Field("tryBtn", tryBtn);
    archive.Field("skipBtn", skipBtn);
    archive.Field("skin", skin);
}

void SkinTrialPanel::Awake() {
    ClaimInstance(*this);
    SkinOfferParts::Bind(*this, tryBtn, [this] { OnTry(); });
    SkinOfferParts::Bind(*this, skipBtn, [this] { NoThanks(); });
}

bool SkinTrialPanel::SetUp() {
    const std::vector<int> locked = SkinCatalog::LockedSkins();
    if (locked.empty()) {
        return false;
    }
    // Pick needs a list with something in it, hence the early return above. The id stays in `skin`
    // because the ad's answer is checked against it later.
    skin = random().Pick(locked);
    Open();
    if (const Item* item = ItemList::FindSkin(skin)) {
        SkinOfferParts::Picture(iconImg, item->previewIcon);
    }
    SkinOfferParts::Dress(blueAnim, redAnim, skin);
    AnalyticsManager::LogEvent("Mone_Endgame_TryNewSkin");
    return true;
}

void SkinTrialPanel::OnTry() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !isOpen()) {
        return;
    }
    const eng::Handle<SkinTrialPanel> self(this);
    const int offered = skin;
    master->ShowRewardedAd([self, offered](bool paid) {
        SkinTrialPanel* panel = self.Get();
        // The answer may come after the card was closed, destroyed or set up again. If skin 7 was
        // offered and `skin` is now 9, the paid answer starts no trial.
        if (!paid || panel == nullptr || !panel->isOpen() || panel->skin != offered) {
            return;
        }
        SkinCatalog::StartTrial(offered);
        panel->Close();
        AnalyticsManager::LogEvent("Mone_Endgame_TryNewSkin_Success");
    });
}

void SkinTrialPanel::NoThanks() {
    eng::Log::Info("SkinTrialPanel.NoThanks");
    Close();
}

}  // namespace tovarra
