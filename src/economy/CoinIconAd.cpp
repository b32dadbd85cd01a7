/*
 * Pays coins for a rewarded video started from the button on its own object. Start binds that
 * button to Collect, which asks for the video. The callback credits the wallet first and then lets
 * OnRewarded play the sound and sparkle, if the component still exists.
 */
#include "economy/CoinIconAd.h"

#include "economy/CoinManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CoinIconAd);

void CoinIconAd::Reflect(eng::Archive& archive) {
    archive.Field("collectSFX", collectSFX);
    archive.Field("sfxs", sfxs);
}

void CoinIconAd::Start() {
    // Without a Button on the object nothing is bound, and Collect runs only when called directly.
    if (auto* button = gameObject().GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [this] { Collect(); });
    }
}

void CoinIconAd::Collect() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        return;
    }
    // The component may be gone when the video ends, so the callback looks it up through a handle.
    eng::Handle<CoinIconAd> self(this);
    master->ShowRewardedAd([self](bool paid) {
        if (paid) {
            // The coins are the player's whether or not the offer is still on screen.
            CoinManager::AddCoin(kVideoCoins);
            AnalyticsManager::LogEvent(kRewardEvent);
        }
        if (CoinIconAd* offer = self.Get()) {
            offer->OnRewarded(paid);
        }
    });
}

void CoinIconAd::OnRewarded(bool paid) {
    if (!paid) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !collectSFX.empty()) {
        sound->PlaySFX(collectSFX);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Show(kSparkleEffect, gameObject().position());
    }
}

}  // namespace tovarra
