#include "services/AudioSourceSmall.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(AudioSourceSmall);

void AudioSourceSmall::Awake() {
    // Held for the component's whole life, hidden or not: a hidden object must still hear the
    // sound coming back on. The signal drops the listener once this component is destroyed.
    SettingPanel::onSoundChanged().Add(*this, [this](bool enabled) { OnSoundChanged(enabled); });
}

void AudioSourceSmall::Start() {
    if (!SettingPanel::isSFXEnabled) {
        OnSoundChanged(false);
    }
}

void AudioSourceSmall::OnSoundChanged(bool enabled) {
    if (!enabled && gameObject().activeSelf()) {
        hiddenBySound_ = true;
        gameObject().SetActive(false);
    } else if (enabled && hiddenBySound_) {
        hiddenBySound_ = false;
        gameObject().SetActive(true);
    }
}

void AudioSourceSmall::PlaySFX(const eng::AudioClipPtr& clip) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(clip, 1.0f, 0.0f);
    }
}

}  // namespace tovarra
