/*
 * Carries one gift from its offer to its payment. The panel calls SetUp, which picks a skin for
 * the two skin gifts and logs the offer. Claim asks for a rewarded video, and a paid answer goes
 * through Pay to the method for this gift's type, which gives the reward and ends in Finish.
 * Finish logs the success, has the panel close and hides the gift box. `skin_` ties the steps
 * together: PickSkin sets it, and PaySkin or PayTrial uses it.
 */
#include "economy/SpecialGiftView.h"

#include <vector>

#include "core/common/PrefInfo.h"
#include "economy/CoinManager.h"
#include "economy/FlyEffect.h"
#include "economy/HeartManager.h"
#include "economy/ItemList.h"
#include "economy/RewardEffect.h"
#include "economy/RewardPanel.h"
#include "economy/SkinCatalog.h"
#include "economy/SpecialGiftPanel.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialGiftView);

void SpecialGiftView::Reflect(eng::Archive& archive) {
    archive.Field("gift", gift);
    archive.Field("claimBtn", claimBtn);
    archive.Field("picture", picture);
    archive.Field("skinImg", skinImg);
    archive.Field("collectSFX", collectSFX);
    archive.Field("heartSFX", heartSFX);
    archive.Field("rewardSFX", rewardSFX);
}

void SpecialGiftView::Awake() {
    if (eng::Button* button = claimBtn.Get()) {
        button->onClick.Add(*this, [this] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
            }
            Claim();
        });
    }
}

// These words become the tail of the offer's event name, so changing one changes what analytics
// receives.
std::string SpecialGiftView::GiftName(GiftType gift) {
    switch (gift) {
        case GiftType::Coin:
            return "Coin";
        case GiftType::Heart:
            return "Heart";
        case GiftType::SkinPurchase:
            return "FreeSkin";
        case GiftType::SkinVip:
            return "TrialSkin";
    }
    return "Coin";
}

void SpecialGiftView::SetUp() {
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance();
    if (panel == nullptr) {
        return;
    }
    const bool inLevel = panel->isInLevel();
    if (gift == GiftType::SkinPurchase || gift == GiftType::SkinVip) {
        if (!PickSkin()) {
            // Nothing left to give: the gift turns into coins or hearts.
            panel->SetUp(static_cast<GiftType>(world().looksRandom().Range(0, 2)));
            return;
        }
    }
    if (inLevel) {
        // A coin gift from a box logs nothing when offered; only its success is logged, in Finish.
        if (gift != GiftType::Coin) {
            AnalyticsManager::LogEvent("Mone_FreeGiftInGame_" + GiftName(gift));
        }
    } else {
        AnalyticsManager::LogEvent(panel->HomePrefix() + GiftName(gift));
    }
}

bool SpecialGiftView::PickSkin() {
    std::vector<int> candidates = gift == GiftType::SkinPurchase ? SkinCatalog::LockedFreeSkins()
                                                                 : SkinCatalog::LockedSkins();
    // A skin already on trial is no gift, so it leaves the list: candidates 4, 7 and 9 with 7 on
    // trial become 4 and 9. This can empty the list, which is why the check follows it.
    std::erase(candidates, PrefInfo::GetTrialSkin());
    if (candidates.empty()) {
        skin_ = kNoSkin;
        return false;
    }
    // The upper bound is exclusive, so three candidates give an index from 0 to 2.
    skin_ = candidates[static_cast<std::size_t>(
        world().looksRandom().Range(0, static_cast<int>(candidates.size())))];
    const Item* item = ItemList::Skins().GetItemByID(skin_);
    if (eng::Image* image = skinImg.Get(); image != nullptr && item != nullptr) {
        image->SetSprite(item->previewIcon.empty() ? item->icon : item->previewIcon);
    }
    return true;
}

void SpecialGiftView::Claim() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        return;
    }
    // The answer arrives later, when this view may be gone, so the callback holds a handle and
    // looks the panel up again instead of keeping pointers.
    eng::Handle<SpecialGiftView> self = this;
    master->ShowRewardedAd([self](bool paid) {
        SpecialGiftView* view = self.Get();
        SpecialGiftPanel* panel = SpecialGiftPanel::Instance();
        // A late answer finds its gift no longer shown and pays nothing.
        if (!paid || view == nullptr || panel == nullptr || panel->shownView() != view) {
            return;
        }
        view->Pay();
    });
}

void SpecialGiftView::Pay() {
    const SpecialGiftPanel* panel = SpecialGiftPanel::Instance();
    // Read before paying, while the panel still holds the box; Finish lets go of it.
    const bool inLevel = panel != nullptr && panel->isInLevel();
    switch (gift) {
        case GiftType::Coin:
            PayCoins(inLevel);
            break;
        case GiftType::Heart:
            PayHearts(inLevel);
            break;
        case GiftType::SkinPurchase:
            PaySkin();
            break;
        case GiftType::SkinVip:
            PayTrial();
            break;
    }
}

void SpecialGiftView::PayCoins(bool inLevel) {
    CoinManager::AddCoin(kGiftCoins);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(collectSFX), 1.0f);
    }
    const SpecialGiftPanel* panel = SpecialGiftPanel::Instance();
    EffectManager* effects = EffectManager::Instance();
    // In a level the burst and the text "3000" appear where the box stands. At home, or when the
    // box or the effects are unavailable, coin pictures fly from `picture` to the counter instead.
    // The coins are already added, so having neither effect costs the player nothing.
    if (const eng::GameObject* box = panel ? panel->giftBox.Get() : nullptr;
        inLevel && box != nullptr && effects != nullptr) {
        effects->Show(kBurstEffect, box->position());
        effects->Show(kAmountEffect, box->position(), std::to_string(kGiftCoins));
    } else if (RewardEffect* flight = RewardEffect::Instance();
               flight != nullptr && picture.Get() != nullptr) {
        flight->SetUp(kCoinPictures, *picture.Get(), false, RewardEffect::kCoinCounter, 0.0f,
                      RewardEffect::kCoinSprite);
    }
    Finish("Mone_Play_FreeGift_Coin", "Coin_Success");
}

void SpecialGiftView::PayHearts(bool /*inLevel*/) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(collectSFX), 1.0f);
        sound->PlaySFX(std::string_view(heartSFX), 1.0f);
    }
    FlyEffect* flight = FlyEffect::Instance();
    // FlyHearts stores the hearts as well as showing them, so AddHeart belongs only in the other
    // branch. Calling both would give 6 hearts instead of 3.
    if (flight != nullptr && picture.Get() != nullptr) {
        // Stored now; the pictures only show them arriving.
        flight->FlyHearts(kGiftHearts, FlyEffect::OfElement(*picture.Get()), kGiftHearts);
    } else {
        HeartManager::AddHeart(kGiftHearts);
    }
    Finish("Mone_Play_FreeGift_Heart", "Heart_Success");
}

void SpecialGiftView::PaySkin() {
    // Needs a skin from PickSkin; without one nothing is unlocked and Finish is not reached.
    if (skin_ == kNoSkin) {
        return;
    }
    Wardrobe::Unlock(skin_);
    if (RewardPanel* notice = RewardPanel::Instance()) {
        notice->SetUp_Notify(skin_);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(rewardSFX), 1.0f);
    }
    Finish("Mone_Play_FreeGift_FreeSkin", "FreeSkin_Success");
}

void SpecialGiftView::PayTrial() {
    if (skin_ == kNoSkin) {
        return;
    }
    // Starts a trial where PaySkin unlocks for good, so the skin stays among the locked ones, and
    // no fireworks play.
    SkinCatalog::StartTrial(skin_);
    if (RewardPanel* notice = RewardPanel::Instance()) {
        notice->SetUp_Notify(skin_);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(rewardSFX), 1.0f);
    }
    Finish("Mone_Play_FreeGift_TrialSkin", "TrialSkin_Success");
}

void SpecialGiftView::Finish(const std::string& levelEvent, const std::string& homeEvent) {
    SpecialGiftPanel* panel = SpecialGiftPanel::Instance();
    if (panel == nullptr) {
        return;
    }
    // The order matters: isInLevel depends on the box that HideGiftBox lets go of, so the event is
    // chosen first. A level event is logged as given, while a home event gets the prefix, so
    // "Coin_Success" on the first return home becomes "Mone_OpenGame_Coin_Success".
    AnalyticsManager::LogEvent(panel->isInLevel() ? levelEvent : panel->HomePrefix() + homeEvent);
    panel->CloseAfterAd();
    panel->HideGiftBox();
}

}  // namespace tovarra
