/*
 * Runs the offer made once a trial skin has run out: buy it with coins or videos, or watch one
 * video to wear it again. SetUp fixes the skin and its shop item, and the button handlers work
 * from those stored values. Video results arrive later through callbacks, which recheck the panel
 * before changing anything. Both ways of buying end in Keep, while another trial or a refusal just
 * closes the panel.
 */
#include "economy/TrialExpriredPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/PrefInfo.h"
#include "economy/ItemList.h"
#include "economy/SkinCatalog.h"
#include "economy/SkinOfferParts.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(TrialExpriredPanel);

// coinPrices and currentItem are left out because SetUp fills them afresh for each offer.
void TrialExpriredPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("redAnim", redAnim);
    archive.Field("blueAnim", blueAnim);
    archive.Field("rewardSFX", rewardSFX);
    archive.Field("adCountText", adCountText);
    archive.Field("priceText", priceText);
    archive.Field("iconImg", iconImg);
    archive.Field("adButton", adButton);
    archive.Field("coinBtn", coinBtn);
    archive.Field("tryBtn", tryBtn);
    archive.Field("tryBtn2", tryBtn2);
    archive.Field("closeBtn", closeBtn);
    archive.Field("skin", skin);
}

void TrialExpriredPanel::Awake() {
    ClaimInstance(*this);
    SkinOfferParts::Bind(*this, adButton, [this] { OnPurchaseAd(); });
    SkinOfferParts::Bind(*this, coinBtn, [this] { OnPurchaseCoin(); });
    SkinOfferParts::Bind(*this, tryBtn, [this] { OnTry(); });
    SkinOfferParts::Bind(*this, tryBtn2, [this] { OnTry(); });
    SkinOfferParts::Bind(*this, closeBtn, [this] { NoThank(); });
}

// The count is clamped to the list, so with 18 prices a count of 2 gives 60000 and a count of 25
// gives the last, 120000. Until SetUp has filled the list, the price comes straight from Wardrobe.
int TrialExpriredPanel::CoinPrice() const {
    if (coinPrices.empty()) {
        return Wardrobe::RandomPrice(Wardrobe::BuyCount());
    }
    const int last = static_cast<int>(coinPrices.size()) - 1;
    return coinPrices[static_cast<std::size_t>(std::clamp(Wardrobe::BuyCount(), 0, last))];
}

void TrialExpriredPanel::SetUp() {
    coinPrices.assign(Wardrobe::kPrices.begin(), Wardrobe::kPrices.end());
    skin = PrefInfo::GetTrialSkin();
    SkinOfferParts::Show(closeBtn, false);
    const Item* item = ItemList::FindSkin(skin);
    currentItem = item != nullptr ? *item : Item{};
    // A skin missing from the list still gets its id, because CountAd stores the watched videos
    // under it.
    currentItem.id = skin;
    SkinOfferParts::Picture(iconImg, currentItem.previewIcon);
    SkinOfferParts::Write(adCountText, SkinOfferParts::AdCount(currentItem));
    const int tab = currentItem.type;
    SkinOfferParts::Write(priceText, fmt::format("{}<sprite=0>", CoinPrice()));
    // The coin tab shows the coin and try buttons, the video tab the ad and try buttons, and the
    // progress tab only the second try button, so its skin can't be bought here.
    SkinOfferParts::Show(coinBtn, tab == kCoinTab);
    SkinOfferParts::Show(adButton, tab == kVideoTab);
    SkinOfferParts::Show(tryBtn, tab != kProgressTab);
    SkinOfferParts::Show(tryBtn2, tab == kProgressTab);
    Open();
    SkinOfferParts::Dress(blueAnim, redAnim, skin);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(rewardSFX), kOpenVolume);
    }
    // A timer left from an earlier SetUp would bring the close button up too soon for this offer.
    StopRoutine(showClose_);
    showClose_ = Invoke([this] { ShowClose(); }, kCloseDelaySeconds, true);
    eng::Log::Info("TrialExpriredPanel.SetUp skin={} tab={}", skin, tab);
}

void TrialExpriredPanel::ShowClose() {
    SkinOfferParts::Show(closeBtn, true);
}

void TrialExpriredPanel::OnBack() {
    // Until the close button shows, the back key waits with it.
    if (SkinOfferParts::IsShown(closeBtn)) {
        NoThank();
    }
}

void TrialExpriredPanel::Keep() {
    Wardrobe::Unlock(skin);
    SkinOfferParts::PlayPurchase();
    SkinOfferParts::NotifyNewSkin(skin);
    Close();
}

void TrialExpriredPanel::OnPurchaseCoin() {
    if (!isOpen()) {
        return;
    }
    // Taken before CountPurchase, which raises the count that picks the price: a first purchase
    // costs 20000 and the next one 40000. A balance equal to the price is enough.
    const int price = CoinPrice();
    if (Wardrobe::Balance() < price) {
        SkinOfferParts::OpenCoinShop();
        return;
    }
    Wardrobe::Spend(price);
    AnalyticsManager::LogEvent("Mone_TrialExpired_" + AnalyticsManager::GetLevel(skin));
    Wardrobe::CountPurchase();
    AnalyticsManager::LogEvent("Mone_Endgame_ReTrial_Buy");
    Keep();
}

void TrialExpriredPanel::OnPurchaseAd() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !isOpen()) {
        return;
    }
    const eng::Handle<TrialExpriredPanel> self(this);
    const int offered = skin;
    // The video ends later, when the panel may be gone, closed or set up for another skin; the
    // handle and the captured skin number catch these cases, and such a video isn't counted.
    master->ShowRewardedAd([self, offered](bool paid) {
        TrialExpriredPanel* panel = self.Get();
        if (!paid || panel == nullptr || !panel->isOpen() || panel->skin != offered) {
            return;
        }
        const int watched = Wardrobe::CountAd(panel->currentItem, panel->currentItem.type);
        // Here price is a number of videos: at 3, the first two only refresh the label and the
        // third keeps the skin.
        if (watched < panel->currentItem.price) {
            SkinOfferParts::PlayPurchase();
            SkinOfferParts::Write(panel->adCountText, SkinOfferParts::AdCount(panel->currentItem));
            return;
        }
        panel->Keep();
    });
}

void TrialExpriredPanel::OnTry() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !isOpen() || skin == PrefInfo::kNoSkin) {
        return;
    }
    const eng::Handle<TrialExpriredPanel> self(this);
    const int tried = skin;
    master->ShowRewardedAd([self, tried](bool paid) {
        TrialExpriredPanel* panel = self.Get();
        if (!paid || panel == nullptr || !panel->isOpen() || panel->skin != tried) {
            return;
        }
        // The trial check cleared the trial already, so the skin to come back to is taken anew.
        SkinCatalog::StartTrial(tried);
        panel->Close();
        AnalyticsManager::LogEvent("Mone_Endgame_ReTrial_Continue");
    });
}

void TrialExpriredPanel::NoThank() {
    AnalyticsManager::LogEvent("Mone_Endgame_ReTrial_Nothank");
    // This can be called before the close button has appeared, and the timer must not fire on a
    // closed panel.
    StopRoutine(showClose_);
    Close();
}

}  // namespace tovarra
