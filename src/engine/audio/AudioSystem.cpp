/*
 * Keeps the table of active voices with a clock for each, and mirrors changes to a backend that
 * may or may not make them heard. Calls on a voice look it up by id and do nothing if it has
 * ended; setters also skip a value that is already set. Advance, run by BeginFrame with unscaled
 * time, moves the clocks and ends voices that ran out, so this table and not the backend decides
 * what is playing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"

namespace eng {

// backend_ is used without a null check elsewhere, so a null one is replaced.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) {
        backend_ = std::make_unique<SilentBackend>();
    }
}

AudioSystem::~AudioSystem() {
    StopAll();
}

std::unique_ptr<AudioSystem> AudioSystem::Create(Output output) {
    if (output == Output::Device) {
        std::string error;
        if (std::unique_ptr<MixerBackend> mixer = MixerBackend::Open(error)) {
            return std::make_unique<AudioSystem>(std::move(mixer));
        }
        Log::Warn("Audio device could not be opened ({}); sound stays silent", error);
    }
    return std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
}

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* existing = world.GetSystem<AudioSystem>()) {
        return *existing;
    }
    Log::Info("No audio system in this world yet; adding a silent one");
    world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentBackend>()));
    return *world.GetSystem<AudioSystem>();
}

SilentBackend* AudioSystem::silentBackend() const {
    return dynamic_cast<SilentBackend*>(backend_.get());
}

float AudioSystem::CategoryVolume(AudioCategory category) const {
    // The enum value is the index: Sfx 0, Music 1. A new category needs a larger array.
    return categoryVolumes_[static_cast<std::size_t>(category)];
}

// Volume 0.5 in a category at 0.8 with a master of 0.5 gives 0.2. The volume is cut to 1 before
// the product, so a volume of 2 cannot make up for a low master.
float AudioSystem::GainOf(const VoiceSettings& settings) const {
    if (settings.muted) {
        return 0.0f;
    }
    return Clamp01(settings.volume) * CategoryVolume(settings.category) * masterVolume_;
}

VoiceMix AudioSystem::MixOf(const VoiceState& voice) const {
    const VoiceSettings& settings = voice.settings;
    return VoiceMix{settings.volume, GainOf(settings), settings.pitch, settings.loop,
                    settings.category};
}

// Ids count up from 1, so until the 32-bit counter wraps an id kept from an ended voice does not
// reach a newer one. A start past the end is clamped to the length, and a non-looping voice then
// ends at the next Advance that moves it.
VoiceId AudioSystem::Play(const AudioClipPtr& clip, const VoiceSettings& settings,
                          double startSeconds) {
    if (!clip) {
        return kNoVoice;
    }
    VoiceState voice;
    voice.id = nextVoice_++;
    voice.clip = clip;
    voice.settings = settings;
    voice.settings.pitch = std::clamp(settings.pitch, 0.0f, kHighestPitch);
    voice.position = std::clamp(startSeconds, 0.0, std::max(0.0, clip->length()));
    backend_->Start(voice.id, clip, MixOf(voice), voice.position);
    VoiceId id = voice.id;
    voices_.emplace(id, std::move(voice));
    return id;
}

// An ended voice is gone from the map, so the backend gets either one Stop or one Release for each
// Start.
void AudioSystem::Stop(VoiceId voice) {
    if (voices_.erase(voice) > 0) {
        backend_->Stop(voice);
    }
}

// Stop erases from the map, so the first entry is fetched anew each time.
void AudioSystem::StopAll() {
    while (!voices_.empty()) {
        Stop(voices_.begin()->first);
    }
}

void AudioSystem::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) {
        return;
    }
    it->second.paused = paused;
    backend_->SetPaused(voice, paused, it->second.position);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.settings.volume == volume) {
        return;
    }
    it->second.settings.volume = volume;
    backend_->SetVolume(voice, volume, GainOf(it->second.settings));
}

// Muting only brings the gain to 0; the volume stays stored, so unmuting gives the old loudness
// back.
void AudioSystem::SetMuted(VoiceId voice, bool muted) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.settings.muted == muted) {
        return;
    }
    it->second.settings.muted = muted;
    backend_->SetVolume(voice, it->second.settings.volume, GainOf(it->second.settings));
}

void AudioSystem::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    // Clamped before the comparison, so asking for 9 twice reaches the backend at most once, as 4.
    pitch = std::clamp(pitch, 0.0f, kHighestPitch);
    if (it == voices_.end() || it->second.settings.pitch == pitch) {
        return;
    }
    it->second.settings.pitch = pitch;
    backend_->SetPitch(voice, pitch, it->second.position);
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.settings.loop == loop) {
        return;
    }
    it->second.settings.loop = loop;
    backend_->SetLoop(voice, loop, it->second.position);
}

void AudioSystem::Seek(VoiceId voice, double seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    it->second.position = std::clamp(seconds, 0.0, std::max(0.0, it->second.clip->length()));
    backend_->Seek(voice, it->second.position);
}

bool AudioSystem::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

double AudioSystem::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

// The pointer holds until this voice is stopped or ends; other voices coming and going do not move
// map entries.
const VoiceState* AudioSystem::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<VoiceState> AudioSystem::voices() const {
    std::vector<VoiceState> all;
    for (const auto& [id, voice] : voices_) {
        all.push_back(voice);
    }
    return all;
}

void AudioSystem::ReapplyGains() {
    for (const auto& [id, voice] : voices_) {
        backend_->SetVolume(id, voice.settings.volume, GainOf(voice.settings));
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
    ReapplyGains();
}

void AudioSystem::SetCategoryVolume(AudioCategory category, float volume) {
    categoryVolumes_[static_cast<std::size_t>(category)] = Clamp01(volume);
    ReapplyGains();
}

void AudioSystem::Advance(double realSeconds) {
    clock_ += realSeconds;
    std::vector<VoiceId> finished;
    for (auto& [id, voice] : voices_) {
        // The backend has to hold voices at the same kStillPitch, or what is heard drifts from
        // this clock.
        if (voice.paused || voice.settings.pitch <= kStillPitch) {
            continue;
        }
        const double length = voice.clip->length();
        voice.position += realSeconds * voice.settings.pitch;
        if (voice.position < length) {
            continue;
        }
        // A 2 s loop that reaches 2.4 goes on at 0.4, so no time is lost at the seam. A loop
        // without length ends instead, as fmod by 0 gives NaN.
        if (voice.settings.loop && length > 0.0) {
            voice.position = std::fmod(voice.position, length);
        } else {
            // Erasing here would break the loop over the map, so endings wait until after it.
            finished.push_back(id);
        }
    }
    for (VoiceId id : finished) {
        voices_.erase(id);
        // Release and not Stop: the device may still be playing the last moments.
        backend_->Release(id);
    }
    backend_->Update(clock_);
}

void AudioSystem::BeginFrame(World& world) {
    Advance(world.time().unscaledDeltaTime);
}

}  // namespace eng
