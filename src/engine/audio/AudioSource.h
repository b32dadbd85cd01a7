#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"

namespace eng {

class AudioSystem;

// A sound player on an object: one clip that can loop, pause and seek, plus any number of
// overlapping one-shots. Playback runs on the world's AudioSystem (a silent one is added if the
// world has none). Disabling or destroying the source stops everything it plays.
//
// Pitch changes speed and tone together, as a resampled tape would; 0 holds the sound still.
class AudioSource final : public Component {
    TOVARRA_COMPONENT(AudioSource)

public:
    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the current one.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    AudioCategory category() const { return category_; }
    void SetCategory(AudioCategory category);
    // Starts the clip when the source is enabled.
    bool playOnAwake = true;

    // Plays the clip from the start (or from a time set while stopped); restarts a playing one.
    void Play();
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Fire and forget, at this source's volume times `volumeScale`; does not touch the clip.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (paused ones are not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    double time() const;
    void SetTime(double seconds);

    void Reflect(Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    AudioSystem& audio() const;
    void PruneOneShots();
    void PushSettings();
    template <typename Action>
    void ForEachVoice(Action action);

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    AudioCategory category_ = AudioCategory::Sfx;

    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
    double startTime_ = 0.0;
    bool paused_ = false;
};

}  // namespace eng
