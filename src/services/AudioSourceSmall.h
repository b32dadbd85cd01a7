#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace tovarra {

// Marks an object whose own audio source loops a small hum (a fan, a saw): the object hides
// while sound effects are off, so the hum falls silent with every other effect, and shows
// again when they come back on.
class AudioSourceSmall : public eng::Component {
    TOVARRA_COMPONENT(AudioSourceSmall)
public:
    void Awake() override;
    void Start() override;

    // For animation events: a one-shot through the sound manager.
    void PlaySFX(const eng::AudioClipPtr& clip);

    bool isHiddenBySound() const { return hiddenBySound_; }

private:
    void OnSoundChanged(bool enabled);

    bool hiddenBySound_ = false;
};

}  // namespace tovarra
