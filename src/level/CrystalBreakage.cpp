/*
 * Sounds, shows and hides a breaking crystal; a missing manager, an empty clip or no effect skips
 * that part, and the object still hides.
 */
#include "level/CrystalBreakage.h"

#include "engine/GameObject.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"
#include "services/SoundManager.h"

namespace tovarra {

void BreakCrystal(eng::GameObject& crystal, const std::string& clip) {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* effect = effects->Get(kCrystalBreakEffect)) {
            effect->Active(crystal.position());
        }
    }
    // Hiding a Crystal also runs its OnDisable, which releases the receiver it holds.
    crystal.SetActive(false);
}

}  // namespace tovarra
