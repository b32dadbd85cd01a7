/*
 * Sets up an electric barrier between two poles and kills heroes that touch it. Awake places the
 * poles from level data, and Start then reads their positions to stretch both the bolt and the
 * trigger edge, so that order matters. The humming loop follows the sound setting through
 * OnSoundChanged, while the zap is played once per hit.
 */
#include "level/ElectricTrap.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/HazardSound.h"
#include "level/LightningEffect.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ElectricTrap);

void ElectricTrap::Reflect(eng::Archive& archive) {
    archive.Field("lightningEffect", lightningEffect);
    archive.Field("left", left);
    archive.Field("right", right);
    archive.Field("zap", zap);
    archive.Field("audio", audio);
    archive.Field("points", points);
}

void ElectricTrap::Awake() {
    PlacePoles();
    SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { OnSoundChanged(soundOn); });
}

void ElectricTrap::PlacePoles() {
    eng::GameObject* from = left.Get();
    eng::GameObject* to = right.Get();
    // Only an exact pair of points moves the poles; with one point or three, both stay where they
    // were.
    if (points.size() != 2 || from == nullptr || to == nullptr) {
        return;
    }
    from->SetLocalPosition(points[0]);
    to->SetLocalPosition(points[1]);
}

void ElectricTrap::Start() {
    eng::GameObject* from = left.Get();
    eng::GameObject* to = right.Get();
    if (from == nullptr || to == nullptr) {
        return;
    }
    if (LightningEffect* bolt = lightningEffect.Get()) {
        // The bolt takes world positions, while the edge below takes the poles' local ones.
        bolt->Active(from->position(), to->position());
    }
    if (auto* edge = GetComponent<eng::EdgeCollider2D>()) {
        edge->SetPoints({from->localPosition(), to->localPosition()});
    }
    if (!audio) {
        audio = GetComponent<eng::AudioSource>();
    }
    // The subscription only reports later changes, so the current setting is applied once here.
    OnSoundChanged(SettingPanel::isSFXEnabled);
}

void ElectricTrap::OnSoundChanged(bool soundOn) {
    HazardSound::ApplyLoop(audio.Get(), soundOn);
}

void ElectricTrap::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    // The tagged collider may sit on a child of the hero, so the controller is looked up through
    // the parents.
    PlayerController* hero = other.gameObject().GetComponentInParent<PlayerController>();
    if (hero == nullptr) {
        return;
    }
    // A missing sound manager or clip only skips the sound; the hero still dies.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && zap) {
        sound->PlaySFX(zap);
    }
    // Electricity logs no death event of its own.
    hero->Die(kDeathAnimation);
}

}  // namespace tovarra
