/*
 * Passes a hero's touch to a hook shared by all boxes, then plays the collect sound.
 */
#include "level/GiftBox.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GiftBox);

GiftBox::Hooks& GiftBox::hooks() {
    // Created on first use, so the hook can be installed before any box exists.
    static Hooks installed;
    return installed;
}

void GiftBox::Reflect(eng::Archive& archive) {
    archive.Field("collectSFX", collectSFX);
    archive.Field("giftType", type);
}

void GiftBox::OnTriggerEnter2D(eng::Collider2D& other) {
    // An inactive box ignores contacts, so it can't open the gift again.
    if (!gameObject().activeInHierarchy() || !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    if (hooks().open) {
        hooks().open(gameObject(), type);
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !collectSFX.empty()) {
        sound->PlaySFX(collectSFX);
    }
}

}  // namespace tovarra
