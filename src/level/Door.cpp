#include "level/Door.h"

#include "core/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Door);

void Door::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("doorOpenSFX", doorOpenSFX);
    archive.Field("doorCloseSFX", doorCloseSFX);
    archive.Field("ps", ps);
}

void Door::Start() {
    if (!ps) {
        ps = GetComponentInChildren<eng::ParticleSystem>(true);
    }
}

void Door::OnActivated(eng::GameObject& /*hero*/) {
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    PlaySFX(doorOpenSFX);
}

void Door::OnReleased(eng::GameObject& /*hero*/) {
    if (!isTriggered) {
        return;
    }
    isTriggered = false;
    GameController* run = GameController::Instance();
    if (run != nullptr && run->isLevelDone) {
        return;
    }
    PlaySFX(doorCloseSFX);
}

void Door::PlayPS() {
    if (ps) {
        ps->Play();
    }
}

void Door::PlaySFX(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

}  // namespace tovarra
