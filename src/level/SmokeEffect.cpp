/*
 * Shows a particle puff at a point, under a parent object or over a sprite, and restarts its
 * particles each time. No flag marks it as busy: IsUsing asks the particles themselves, so it
 * becomes free when they stop.
 */
#include "level/SmokeEffect.h"

#include "engine/ComponentRegistry.h"
#include "level/EffectParticles.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SmokeEffect);

void SmokeEffect::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
    archive.Field("otherPS", otherPS);
}

void SmokeEffect::Awake() {
    audioSource = GetComponent<eng::AudioSource>();
}

void SmokeEffect::Active(eng::Vec2 pos) {
    ShowAt(pos);
    EffectParticles::Restart(ps, otherPS);
    // The setting is read at each call; of the three overloads here, this one alone plays the
    // sound.
    if (eng::AudioSource* source = audioSource.Get();
        source != nullptr && SettingPanel::isSFXEnabled) {
        source->Play();
    }
}

void SmokeEffect::Active(eng::GameObject& parent) {
    gameObject().SetParent(&parent, false);
    gameObject().SetLocalPosition({0.0f, 0.0f});
    gameObject().SetActive(true);
    EffectParticles::Restart(ps, otherPS);
}

void SmokeEffect::Active(eng::SpriteRenderer& sr) {
    gameObject().SetActive(true);
    EffectParticles::EmitOver(sr, ps, otherPS);
    EffectParticles::Restart(ps, otherPS);
}

bool SmokeEffect::IsUsing() const {
    // A hidden effect counts as free whatever its particles report.
    return gameObject().activeInHierarchy() && EffectParticles::AnyPlaying(ps, otherPS);
}

}  // namespace tovarra
