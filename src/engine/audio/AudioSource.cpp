/*
 * Turns a component's settings into voices on the world's AudioSystem and remembers their ids: one
 * for the clip, a list for one-shots. Setters store the value and then pass it to the voices, so
 * it also holds for the next Play. The system ends voices without telling the source, so a
 * remembered id may be stale; IsActive is asked where that matters, and the system ignores ids it
 * no longer knows.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(AudioSource);

AudioSystem& AudioSource::audio() const {
    return AudioSystem::Of(world());
}

// The action gets a volume scale with each voice: 1 for the clip, the shot's own for a one-shot.
template <typename Action>
void AudioSource::ForEachVoice(Action action) {
    if (voice_ == kNoVoice && oneShots_.empty()) {
        return;  // nothing to reach, so no audio system is conjured up (teardown included)
    }
    AudioSystem& system = audio();
    if (voice_ != kNoVoice) {
        action(system, voice_, 1.0f);
    }
    for (const OneShot& shot : oneShots_) {
        action(system, shot.voice, shot.volumeScale);
    }
}

// Without this the list would grow with every one-shot, as finished ones are not reported back.
void AudioSource::PruneOneShots() {
    if (oneShots_.empty()) {
        return;
    }
    AudioSystem& system = audio();
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !system.IsActive(shot.voice); });
}

void AudioSource::PushSettings() {
    ForEachVoice([&](AudioSystem& system, VoiceId voice, float scale) {
        system.SetVolume(voice, volume_ * scale);
        system.SetPitch(voice, pitch_);
        system.SetMuted(voice, mute_);
    });
    // One-shots never loop, so only the clip's voice is told.
    if (voice_ != kNoVoice) {
        audio().SetLoop(voice_, loop_);
    }
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) {
        return;
    }
    if (voice_ != kNoVoice) {
        audio().Stop(voice_);
        voice_ = kNoVoice;
    }
    clip_ = std::move(clip);
    startTime_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
    // No upper limit here, as AudioSystem limits the product: volume 2 with a one-shot scale of
    // 0.25 asks for 0.5.
    volume_ = std::max(0.0f, volume);
    ForEachVoice([&](AudioSystem& system, VoiceId voice, float scale) {
        system.SetVolume(voice, volume_ * scale);
    });
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(0.0f, pitch);
    ForEachVoice(
        [&](AudioSystem& system, VoiceId voice, float) { system.SetPitch(voice, pitch_); });
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != kNoVoice) {
        audio().SetLoop(voice_, loop_);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ForEachVoice([&](AudioSystem& system, VoiceId voice, float) { system.SetMuted(voice, mute_); });
}

void AudioSource::SetCategory(AudioCategory category) {
    if (category == category_) {
        return;
    }
    category_ = category;
    // The category decides the mixer channels too, so a playing clip restarts where it was.
    if (voice_ != kNoVoice && audio().IsActive(voice_)) {
        // Read before Play, which stops the voice that knows the position. Play starts from
        // startTime_ and clears the pause, so the pause is put back afterwards. One-shots already
        // sounding keep their old category.
        double at = time();
        bool wasPaused = paused_;
        startTime_ = at;
        Play();
        if (wasPaused) {
            Pause();
        }
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warn("'{}': cannot play a disabled or inactive audio source", gameObject().Path());
        return;
    }
    AudioSystem& system = audio();
    if (voice_ != kNoVoice) {
        system.Stop(voice_);
        voice_ = kNoVoice;
    }
    paused_ = false;
    if (!clip_) {
        return;
    }
    VoiceSettings settings{volume_, pitch_, loop_, mute_, category_};
    voice_ = system.Play(clip_, settings, startTime_);
    // Used once: the next Play starts at 0 unless a new time is set.
    startTime_ = 0.0;
}

void AudioSource::Stop() {
    // The voices are stopped before their ids are dropped; a second Stop then finds nothing to do.
    ForEachVoice([](AudioSystem& system, VoiceId voice, float) { system.Stop(voice); });
    voice_ = kNoVoice;
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0.0;
}

void AudioSource::Pause() {
    paused_ = true;
    ForEachVoice([](AudioSystem& system, VoiceId voice, float) { system.SetPaused(voice, true); });
}

void AudioSource::UnPause() {
    paused_ = false;
    ForEachVoice([](AudioSystem& system, VoiceId voice, float) { system.SetPaused(voice, false); });
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warn("'{}': cannot play a disabled or inactive audio source", gameObject().Path());
        return;
    }
    PruneOneShots();
    // Loop is false even on a looping source, so a one-shot ends by itself.
    VoiceSettings settings{volume_ * volumeScale, pitch_, false, mute_, category_};
    VoiceId voice = audio().Play(clip, settings);
    if (voice != kNoVoice) {
        oneShots_.push_back(OneShot{voice, volumeScale});
    }
}

bool AudioSource::isPlaying() const {
    if (paused_ || (voice_ == kNoVoice && oneShots_.empty())) {
        return false;
    }
    AudioSystem& system = audio();
    if (voice_ != kNoVoice && system.IsActive(voice_)) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return system.IsActive(shot.voice); });
}

// A clip that played to its end reads as the stored start time, which Play reset to 0, and not as
// its length.
double AudioSource::time() const {
    if (voice_ == kNoVoice) {
        return startTime_;
    }
    if (audio().IsActive(voice_)) {
        return audio().Position(voice_);
    }
    return startTime_;
}

void AudioSource::SetTime(double seconds) {
    // Without a clip the length is 0, so the time becomes 0.
    double length = clip_ ? clip_->length() : 0.0;
    seconds = std::clamp(seconds, 0.0, length);
    if (voice_ != kNoVoice && audio().IsActive(voice_)) {
        audio().Seek(voice_, seconds);
    } else {
        startTime_ = seconds;
    }
}

void AudioSource::Reflect(Archive& archive) {
    archive.Field("clip", clip_);
    archive.Field("volume", volume_);
    archive.Field("pitch", pitch_);
    archive.Field("loop", loop_);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("mute", mute_);
    archive.Field("category", category_);
    if (archive.isReading()) {
        // The fields are read past the setters, so the setters' limits are applied here before
        // live voices get the values.
        volume_ = std::max(0.0f, volume_);
        pitch_ = std::max(0.0f, pitch_);
        PushSettings();
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
