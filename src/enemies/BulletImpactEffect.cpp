#include "enemies/BulletImpactEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "level/EffectParticles.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BulletImpactEffect);

void BulletImpactEffect::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
    archive.Field("otherPS", otherPS);
}

void BulletImpactEffect::Awake() {
    audioSource = GetComponent<eng::AudioSource>();
}

void BulletImpactEffect::Active(eng::Vec2 pos) {
    ShowAt(pos);
    EffectParticles::Restart(ps, otherPS);
    time_ = time().time;
    if (eng::AudioSource* source = audioSource.Get();
        source != nullptr && SettingPanel::isSFXEnabled) {
        source->Play();
    }
}

void BulletImpactEffect::Active(eng::GameObject& parent) {
    gameObject().SetParent(&parent, false);
    gameObject().SetLocalPosition({0.0f, 0.0f});
    gameObject().SetActive(true);
    EffectParticles::Restart(ps, otherPS);
}

void BulletImpactEffect::Active(eng::SpriteRenderer& sr) {
    gameObject().SetActive(true);
    EffectParticles::EmitOver(sr, ps, otherPS);
    EffectParticles::Restart(ps, otherPS);
}

bool BulletImpactEffect::IsUsing() const {
    return gameObject().activeInHierarchy() && time().time - time_ < kInUseSeconds;
}

}  // namespace tovarra
