/*
 * Bobs a key's picture on a sine wave, and on collection hides the key and plays its sound.
 */
#include "level/Key.h"

#include <cmath>
#include <numbers>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Key);

void Key::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("sfx", sfx);
    archive.Field("look", look);
}

float Key::FloatOffset(double seconds) {
    // One wave lasts 1.6 seconds: at 0.4 the phase is a quarter turn and the offset +0.08, at 1.2
    // it is -0.08.
    const double phase = 2.0 * std::numbers::pi * seconds / kFloatPeriodSeconds;
    return kFloatAmplitudeUnits * static_cast<float>(std::sin(phase));
}

void Key::Update() {
    if (look) {
        look->SetLocalPosition({0.0f, FloatOffset(time().time)});
    }
}

void Key::OnCollected(PlayerController& /*hero*/) {
    gameObject().SetActive(false);
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sfx.empty()) {
        sound->PlaySFX(sfx);
    }
}

}  // namespace tovarra
