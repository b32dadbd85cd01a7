/*
 * Handles a hero's touch on a coin: it checks the amount, plays a sound, shows two effects, counts
 * the coins into the run and hides the coin. A touch whose amount fails the check changes nothing
 * here.
 */
#include "level/Coin.h"

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"
#include "level/PickupAmount.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Coin);

void Coin::Reflect(eng::Archive& archive) {
    archive.Field("sfxs", sfxs);
    archive.Field("amount", amount);
}

void Coin::OnTriggerEnter2D(eng::Collider2D& other) {
    // The coin hides itself once taken, so a second hero's touch reported afterwards is not
    // counted again.
    if (!gameObject().activeInHierarchy() || !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    if (!PickupAmount::Check(gameObject(), TypeName(), amount, PickupAmount::kMostCoins)) {
        return;
    }
    PlayPickSound();
    const eng::Vec2 at = gameObject().position();
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* sparkle = effects->Get(kSparkleEffect)) {
            sparkle->Active(at);
        }
        if (EffectAbstract* burst = effects->Get(kBurstEffect)) {
            // An amount of 5 shows 500 on a first play and 5 on a replay, while EarnCoin below
            // receives the plain 5.
            burst->Active(at,
                          (CurrentRun::IsReplayLevel() ? kReplayWorth : kFirstPlayWorth) * amount);
        }
    }
    CurrentRun::EarnCoin(amount);
    gameObject().SetActive(false);
}

void Coin::PlayPickSound() {
    SoundManager* sound = SoundManager::Instance();
    // An empty list makes the pickup silent but does not stop it.
    if (sound == nullptr || sfxs.empty()) {
        return;
    }
    const int pick = world().looksRandom().Range(0, static_cast<int>(sfxs.size()));
    sound->PlaySFX(sfxs[static_cast<std::size_t>(pick)]);
}

}  // namespace tovarra
