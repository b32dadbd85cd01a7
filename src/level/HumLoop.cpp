/*
 * Drives one looping source from two inputs, the sound switch and the `running` flag. OnEnable,
 * SetRunning and each notice from the switch all end in Apply, which weighs both.
 */
#include "level/HumLoop.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HumLoop);

void HumLoop::Reflect(eng::Archive& archive) {
    archive.Field("hum", hum);
    archive.Field("running", running);
}

eng::AudioSource* HumLoop::Source() const {
    if (eng::AudioSource* set = hum.Get()) {
        return set;
    }
    return gameObject().GetComponent<eng::AudioSource>();
}

void HumLoop::OnEnable() {
    // The returned id is kept so that OnDisable can remove this listener; otherwise each new
    // enabling would add another.
    listener_ = SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { Apply(soundOn); });
    Apply(SettingPanel::isSFXEnabled);
}

void HumLoop::OnDisable() {
    SettingPanel::onSoundChanged().Remove(listener_);
    if (eng::AudioSource* source = Source()) {
        source->Stop();
    }
}

void HumLoop::SetRunning(bool runs) {
    running = runs;
    Apply(SettingPanel::isSFXEnabled);
}

void HumLoop::Apply(bool soundOn) const {
    eng::AudioSource* source = Source();
    if (source == nullptr) {
        return;
    }
    // A machine at rest is stopped whatever the switch says; only a running one reaches the pause
    // and resume in ApplyLoop.
    if (!running) {
        source->Stop();
        return;
    }
    HazardSound::ApplyLoop(source, soundOn);
}

}  // namespace tovarra
