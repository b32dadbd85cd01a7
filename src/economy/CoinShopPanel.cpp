/*
 * Offers a coin pack for a rewarded video while the game's time scale is held at zero. SetUp saves
 * the scale, opens the panel and shows the card, whose buttons lead to WatchVideo or Close. Close
 * puts the saved scale back.
 */
#include "economy/CoinShopPanel.h"

#include "economy/CoinManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CoinShopPanel);

void CoinShopPanel::SetUp() {
    // Calling SetUp on an open shop only shows the card again. Saving the scale a second time
    // would record 0, and Close would then leave the game frozen.
    if (!isOpen()) {
        timeScaleBefore_ = world().time().timeScale;
        world().time().timeScale = 0.0f;
        Open();
    }
    ShowOffer();
}

void CoinShopPanel::Close() {
    // A Close without an open shop would write an old saved scale over the current one.
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    world().time().timeScale = timeScaleBefore_;
}

void CoinShopPanel::ShowOffer() {
    ChoiceCard* shown = Card();
    if (shown == nullptr) {
        return;
    }
    shown->Show(CardText::Entry("/Shop/CoinShopTitle", "More coins"), CardText([] {
                    return eng::Localization::Shared().Get("/Shop/CoinVideoText",
                                                           "Watch a video for") +
                           " " + std::to_string(kVideoCoins) + "<sprite=0>";
                }),
                {{kWatchIcon, CardText::Entry("/Ads/WatchText", "Watch"), [this] { WatchVideo(); }},
                 {kCloseIcon, CardText::Entry("/Common/CloseText", "Close"), [this] { Close(); }}},
                kPicture);
}

void CoinShopPanel::WatchVideo() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        ShowOffer();
        return;
    }
    eng::Handle<CoinShopPanel> self(this);
    master->ShowRewardedAd([self](bool paid) {
        if (paid) {
            // Paid before the panel is looked up, so the coins arrive even if the shop is gone by
            // then.
            CoinManager::AddCoin(kVideoCoins);
            AnalyticsManager::LogEvent(kVideoEvent);
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySFX(kCollectSFX);
            }
        }
        // The card hid when its button was pressed; the offer stays for another go or Close.
        if (CoinShopPanel* panel = self.Get(); panel != nullptr && panel->isOpen()) {
            panel->ShowOffer();
        }
    });
}

}  // namespace tovarra
