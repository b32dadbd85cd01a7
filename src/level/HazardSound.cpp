/*
 * Applies the sound switch to a hazard's audio source, and does nothing for a null source. Play
 * reads the setting itself; the other two are told the state by their caller.
 */
#include "level/HazardSound.h"

#include "engine/audio/AudioSource.h"
#include "services/SettingPanel.h"

namespace tovarra {

void HazardSound::Play(eng::AudioSource* source) {
    if (source != nullptr && SettingPanel::isSFXEnabled) {
        source->Play();
    }
}

void HazardSound::ApplyLoop(eng::AudioSource* source, bool soundOn) {
    if (source == nullptr) {
        return;
    }
    if (soundOn) {
        // The off branch leaves the volume at zero, so it must be restored before the loop
        // resumes.
        source->SetVolume(1.0f);
        if (source->isPaused()) {
            source->UnPause();
        }
        // A loop paused before it ever started has no voice to resume.
        if (!source->isPlaying() && source->isActiveAndEnabled()) {
            source->Play();
        }
    } else {
        source->SetVolume(0.0f);
        source->Pause();
    }
}

void HazardSound::StopIfOff(eng::AudioSource* source, bool soundOn) {
    if (source != nullptr && !soundOn) {
        source->Stop();
    }
}

}  // namespace tovarra
