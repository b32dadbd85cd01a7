/*
 * Gives a hero's touch a sparkle and a sound, then hides the object; it adds nothing to the run's
 * earnings.
 */
#include "level/CoinPickup.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CoinPickup);

void CoinPickup::Reflect(eng::Archive& archive) {
    archive.Field("pickSFX", pickSFX);
}

void CoinPickup::OnTriggerEnter2D(eng::Collider2D& other) {
    // Hiding the object at the end makes this test fail for later touches, so the sparkle and
    // sound are not repeated.
    if (!gameObject().activeInHierarchy() || !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* effect = effects->Get(kSparkleEffect)) {
            effect->Active(gameObject().position());
        }
    }
    // An empty clip name means a silent pickup.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !pickSFX.empty()) {
        sound->PlaySFX(pickSFX);
    }
    gameObject().SetActive(false);
}

}  // namespace tovarra
