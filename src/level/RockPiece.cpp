/*
 * Breaks the rock piece once, on its first contact with a hero or the ground: sound, buzz and
 * shake, then the piece is hidden and dust appears in its place.
 */
#include "level/RockPiece.h"

#include "core/common/GameTags.h"
#include "core/common/IEffectPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "hero/CameraShake.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RockPiece);

void RockPiece::Reflect(eng::Archive& archive) {
    archive.Field("breakSFX", breakSFX);
}

void RockPiece::OnCollisionEnter2D(const eng::Collision2D& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (broken_ || other == nullptr ||
        !(other->CompareTag(tags::kHero) || other->CompareTag(tags::kGround))) {
        return;
    }
    // Set ahead of the effects so that a second contact, such as hero and ground together, is
    // turned away above. Nothing here clears it, so a piece switched on again would not break a
    // second time.
    broken_ = true;
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !breakSFX.empty()) {
        sound->PlaySFX(breakSFX, kBreakVolume);
    }
    Vibration::Vibrate(kBuzzMilliseconds);
    if (CameraShake* camera = CameraShake::Instance()) {
        camera->Shake(kShakePower, kShakeSeconds);
    }
    const eng::Vec2 at = gameObject().position();
    gameObject().SetActive(false);
    if (IEffectPool* effects = IEffectPool::Live()) {
        effects->Show(kShatterEffect, at);
    }
}

}  // namespace tovarra
