/*
 * Keeps a journal of requests instead of making sound. Start stores a voice's clip name and mix,
 * the setters change that copy, and Record joins it to the request and the clock last given to
 * Update. TakeRequests reads the journal incrementally through taken_, while Find searches all
 * that is still kept.
 */
#include "engine/audio/SilentBackend.h"

namespace eng {

// Settings are read from voices_ at this moment, so setters must update the voice before calling.
// An unknown voice is still recorded, with default settings.
void SilentBackend::Record(AudioRequestKind kind, VoiceId voice, double position) {
    AudioRequest request;
    request.kind = kind;
    request.voice = voice;
    if (auto it = voices_.find(voice); it != voices_.end()) {
        request.clip = it->second.clip;
        request.volume = it->second.mix.volume;
        request.gain = it->second.mix.gain;
        request.pitch = it->second.mix.pitch;
        request.loop = it->second.mix.loop;
        request.category = it->second.mix.category;
    }
    request.position = position;
    request.time = clock_;
    if (requests_.size() >= kMostRequests) {
        requests_.erase(requests_.begin());
        // Erasing the front shifts every index down by one, so the read mark follows: with 4096
        // held and taken_ at 4000, it becomes 3999 and the same requests stay unread.
        taken_ = taken_ > 0 ? taken_ - 1 : 0;
    }
    requests_.push_back(std::move(request));
}

void SilentBackend::Start(VoiceId voice, const AudioClipPtr& clip, const VoiceMix& mix,
                          double position) {
    // A null clip is recorded under an empty name, and restarting a known id replaces its
    // settings.
    voices_[voice] = Known{clip ? clip->name() : std::string(), mix};
    Record(AudioRequestKind::Start, voice, position);
}

void SilentBackend::Stop(VoiceId voice) {
    // Recorded before the erase, as Record needs the entry to fill in the clip and mix.
    Record(AudioRequestKind::Stop, voice, 0.0);
    voices_.erase(voice);
}

void SilentBackend::Release(VoiceId voice) {
    voices_.erase(voice);
}

void SilentBackend::SetPaused(VoiceId voice, bool paused, double position) {
    Record(paused ? AudioRequestKind::Pause : AudioRequestKind::Resume, voice, position);
}

void SilentBackend::SetVolume(VoiceId voice, float volume, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.mix.volume = volume;
        it->second.mix.gain = gain;
    }
    Record(AudioRequestKind::Volume, voice, 0.0);
}

void SilentBackend::SetPitch(VoiceId voice, float pitch, double position) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.mix.pitch = pitch;
    }
    Record(AudioRequestKind::Pitch, voice, position);
}

void SilentBackend::SetLoop(VoiceId voice, bool loop, double position) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.mix.loop = loop;
    }
    Record(AudioRequestKind::Loop, voice, position);
}

void SilentBackend::Seek(VoiceId voice, double position) {
    Record(AudioRequestKind::Seek, voice, position);
}

std::vector<AudioRequest> SilentBackend::TakeRequests() {
    // Copies the unread tail and leaves the journal whole, so Find still sees requests already
    // taken.
    std::vector<AudioRequest> fresh(requests_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                    requests_.end());
    taken_ = requests_.size();
    return fresh;
}

std::vector<AudioRequest> SilentBackend::Find(AudioRequestKind kind, std::string_view clip) const {
    std::vector<AudioRequest> found;
    for (const AudioRequest& request : requests_) {
        if (request.kind == kind && (clip.empty() || request.clip == clip)) {
            found.push_back(request);
        }
    }
    return found;
}

}  // namespace eng
