#include "level/Key.h"

#include "engine/ComponentRegistry.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Key);

void Key::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("sfx", sfx);
}

void Key::OnCollected(PlayerController& /*hero*/) {
    gameObject().SetActive(false);
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sfx.empty()) {
        sound->PlaySFX(sfx);
    }
}

}  // namespace tovarra
