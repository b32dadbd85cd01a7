/*
 * Stateless helpers for enemies that strike: HeroOf turns a touched collider into a hero, Kill
 * ends a living hero once, and the sound helpers play nothing while effects are off.
 */
#include "enemies/HeroKill.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

PlayerController* HeroKill::HeroOf(const eng::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<PlayerController>();
}

bool HeroKill::Kill(PlayerController& hero, std::string_view animation,
                    const eng::GameObject& cause) {
    if (hero.isDead) {
        return false;
    }
    // False when the hero shrugs the strike off (a revive in progress); only a real death is
    // logged.
    return hero.Die(animation, cause.name);
}

void HeroKill::PlaySFX(const std::string& clip, float volume) {
    if (clip.empty() || !SettingPanel::isSFXEnabled) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(clip, volume);
    }
}

void HeroKill::PlayRandomSFX(const std::vector<std::string>& clips, eng::Random& random,
                             float volume) {
    // Returning here keeps an empty list from reaching the index below, which would have no valid
    // element.
    if (clips.empty()) {
        return;
    }
    // One number is drawn even while effects are off, since that setting is tested only inside
    // PlaySFX.
    PlaySFX(clips[static_cast<std::size_t>(random.Range(0, static_cast<int>(clips.size())))],
            volume);
}

}  // namespace tovarra
