/*
 * Trades a rewarded video for hearts. The button leads to Collect, which asks MasterControl for
 * the video; its callback stores the hearts first and then lets OnRewarded play the sounds and the
 * sparkle.
 */
#include "economy/HeartIconAd.h"

#include "economy/HeartManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HeartIconAd);

void HeartIconAd::Reflect(eng::Archive& archive) {
    archive.Field("collectSFX", collectSFX);
    archive.Field("sfxs", sfxs);
    archive.Field("target", target);
}

void HeartIconAd::Start() {
    if (auto* button = gameObject().GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [this] { Collect(); });
    }
}

void HeartIconAd::Collect() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        return;
    }
    // The callback holds a handle, not a bare pointer, because this object may be gone when the
    // video ends. The hearts are paid either way; only the effects need the object.
    eng::Handle<HeartIconAd> self(this);
    master->ShowRewardedAd([self](bool paid) {
        if (paid) {
            HeartManager::AddHeart(kVideoHearts);
            AnalyticsManager::LogEvent(kRewardEvent);
        }
        if (HeartIconAd* offer = self.Get()) {
            offer->OnRewarded(paid);
        }
    });
}

void HeartIconAd::OnRewarded(bool paid) {
    SoundManager* sound = SoundManager::Instance();
    if (!paid || sound == nullptr) {
        return;
    }
    if (!collectSFX.empty()) {
        sound->PlaySFX(collectSFX);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Show(kSparkleEffect, gameObject().position());
    }
    // An empty list has nothing to pick from, so no random index is drawn for it.
    if (!sfxs.empty()) {
        const int pick = world().looksRandom().Range(0, static_cast<int>(sfxs.size()));
        sound->PlaySFX(sfxs[static_cast<std::size_t>(pick)]);
    }
}

}  // namespace tovarra
