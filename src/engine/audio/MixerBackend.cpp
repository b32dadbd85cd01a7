/*
 * Plays voices on SDL_mixer channels. Start, seeks, loop changes and pitch changes that need other
 * samples go through Launch, which gets samples prepared for the pitch and device, claims a
 * channel and starts it at the right offset. A channel can pass to another voice once it falls
 * silent, so Owns is checked before a voice's channel is touched. Chunks point into cached buffers
 * without copying, so a buffer must outlive them. A loop started midway relies on Update to go
 * from its partial first pass to the whole clip.
 */
#include "engine/audio/MixerBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace eng {
namespace {

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;  // about 23 ms: short enough for taps to feel immediate
constexpr int kChannelsAddedAtOnce = 8;

// SDL_mixer has one global device, so only one MixerBackend can be open at a time; the destructor
// clears this.
bool gDeviceOpen = false;

// Pitches are rounded to whole steps so that near ones share a buffer. A still pitch uses the key
// of pitch 1, giving the voice a buffer to be held on. The lower limit of 1 matters because Launch
// divides by the pitch.
int PitchKey(float pitch) {
    if (pitch <= AudioSystem::kStillPitch) {
        return static_cast<int>(std::lround(1.0f / MixerBackend::kPitchStep));
    }
    return std::max(1, static_cast<int>(std::lround(pitch / MixerBackend::kPitchStep)));
}

int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
    if (gDeviceOpen) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer stamps a pause with SDL_GetTicks() and treats a stamp of 0 as "not paused", so
    // a pause in the first millisecond after SDL starts would be lost.
    while (SDL_GetTicks64() == 0) {
        SDL_Delay(1);
    }
    DeviceFormat device;
    int channels = 0;
    // The device may not run at the requested format, so buffers are converted to what the mixer
    // reports.
    Mix_QuerySpec(&device.frequency, &device.format, &channels);
    device.channels = channels;
    Mix_AllocateChannels(kInitialChannels);
    gDeviceOpen = true;
    Log::Info("Audio: {} Hz, {} channels, mixing on {} voices", device.frequency, device.channels,
              kInitialChannels);
    return std::unique_ptr<MixerBackend>(new MixerBackend(device));
}

MixerBackend::MixerBackend(const DeviceFormat& device)
    : device_(device), channelOwners_(static_cast<std::size_t>(kInitialChannels), kNoVoice) {}

MixerBackend::~MixerBackend() {
    // All channels are silenced first, as the mixer reads from the chunks freed next. Views go
    // before the buffers they point into, and both before the mixer closes.
    Mix_HaltChannel(-1);
    voices_.clear();
    retired_.clear();
    buffers_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

MixerBackend::Buffer* MixerBackend::BufferFor(const AudioClipPtr& clip, int pitchKey) {
    auto key = std::make_pair(clip.get(), pitchKey);
    if (auto it = buffers_.find(key); it != buffers_.end()) {
        return it->second.get();
    }
    const bool unpitched = pitchKey == PitchKey(1.0f);
    std::vector<int16_t> resampled;
    if (!unpitched) {
        resampled = ResampleForPitch(clip->samples(), pitchKey * kPitchStep);
    }
    std::string error;
    auto buffer = std::make_unique<Buffer>();
    // Keeps the clip's address, half of the key, from being reused by another clip while this
    // buffer is cached.
    buffer->clip = clip;
    buffer->bytes = ConvertForDevice(unpitched ? clip->samples() : resampled, clip->sampleRate(),
                                     device_, error);
    if (!buffer->bytes.empty()) {
        // The chunk does not copy: bytes must neither move nor change while it exists.
        buffer->chunk.reset(
            Mix_QuickLoad_RAW(buffer->bytes.data(), static_cast<Uint32>(buffer->bytes.size())));
    }
    if (!buffer->chunk) {
        Log::Error("Sound '{}' cannot be prepared for the device: {}", clip->name(),
                   error.empty() ? Mix_GetError() : error);
        buffers_.emplace(key, nullptr);  // do not retry (and log) on every play
        return nullptr;
    }
    Buffer* raw = buffer.get();
    buffers_.emplace(key, std::move(buffer));
    return raw;
}

// A voice may keep its channel number after another voice has taken the channel over, so the owner
// table has the last word.
bool MixerBackend::Owns(VoiceId id, const Voice& voice) const {
    return voice.channel >= 0 && static_cast<std::size_t>(voice.channel) < channelOwners_.size() &&
           channelOwners_[static_cast<std::size_t>(voice.channel)] == id;
}

int MixerBackend::ChannelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Owns(voice, it->second) ? it->second.channel : -1;
}

// The first kMusicChannels channels are for music alone; music that finds them taken shares the
// rest with effects. When none is free the pool grows, say from 16 to 24, and the old count, 16,
// is the first new channel.
int MixerBackend::ClaimChannel(AudioCategory category) {
    auto isFree = [&](int channel) {
        // A paused channel counts as playing, so a held voice keeps its channel.
        if (Mix_Playing(channel) != 0) {
            return false;
        }
        // A loop between its starting view and the whole clip is silent for a moment; keep it.
        auto owner = voices_.find(channelOwners_[static_cast<std::size_t>(channel)]);
        return owner == voices_.end() || !owner->second.loopsAfterView;
    };
    const int allocated = static_cast<int>(channelOwners_.size());
    if (category == AudioCategory::Music) {
        for (int channel = 0; channel < kMusicChannels; ++channel) {
            if (isFree(channel)) {
                return channel;
            }
        }
    }
    for (int channel = kMusicChannels; channel < allocated; ++channel) {
        if (isFree(channel)) {
            return channel;
        }
    }
    if (allocated >= kMostChannels) {
        return -1;
    }
    const int grown = std::min(kMostChannels, allocated + kChannelsAddedAtOnce);
    Mix_AllocateChannels(grown);
    channelOwners_.resize(static_cast<std::size_t>(grown), kNoVoice);
    return allocated;
}

// Pause and a still pitch hold a voice independently, so both are checked: unpausing a voice at
// pitch 0 leaves it still.
void MixerBackend::ApplyHold(VoiceId id, const Voice& voice) {
    if (!Owns(id, voice)) {
        return;
    }
    if (voice.paused || voice.mix.pitch <= AudioSystem::kStillPitch) {
        Mix_Pause(voice.channel);
    } else {
        Mix_Resume(voice.channel);
    }
}

void MixerBackend::Launch(VoiceId id, Voice& voice, double position) {
    Buffer* buffer = BufferFor(voice.clip, voice.pitchKey);
    if (buffer == nullptr) {
        return;
    }
    const double pitch = voice.pitchKey * kPitchStep;
    const auto frameBytes = static_cast<std::size_t>(device_.frameBytes());
    // Pitch shortens the buffer, so the clip position is divided by it: 3 s at pitch 1.5 is 2 s
    // into the buffer, which at 44100 Hz and 4 bytes a frame is byte 352800. The cast comes before
    // the multiplication to land on a whole frame.
    std::size_t offset =
        static_cast<std::size_t>(position / pitch * device_.frequency) * frameBytes;
    if (offset >= buffer->bytes.size()) {
        offset = 0;
    }
    ChunkPtr view;
    Mix_Chunk* chunk = buffer->chunk.get();
    int loops = voice.mix.loop ? -1 : 0;
    // The mixer loops only the chunk it is given, so a view of the rest of the buffer plays once
    // and Update then starts the full loop. If no view can be made, the whole buffer plays from
    // its start.
    if (offset > 0) {
        view.reset(Mix_QuickLoad_RAW(buffer->bytes.data() + offset,
                                     static_cast<Uint32>(buffer->bytes.size() - offset)));
        if (view) {
            chunk = view.get();
            loops = 0;
        }
    }
    int channel = Owns(id, voice) ? voice.channel : ClaimChannel(voice.mix.category);
    if (channel < 0) {
        // Logged once per backend. The voice stays known without a channel, so a later Launch
        // tries again.
        if (!warnedNoChannel_) {
            Log::Warn("Audio: all {} mixer channels are busy; '{}' is not heard", kMostChannels,
                      voice.clip->name());
            warnedNoChannel_ = true;
        }
        voice.channel = -1;
        return;
    }
    Mix_HaltChannel(channel);  // before the old view is freed
    voice.view = std::move(view);
    voice.loopsAfterView = voice.view != nullptr && voice.mix.loop;
    voice.buffer = buffer;
    // Set before playing, or the first samples could come out at the channel's previous volume.
    Mix_Volume(channel, MixerVolume(voice.mix.gain));
    if (Mix_PlayChannel(channel, chunk, loops) < 0) {
        Log::Warn("Audio: '{}' could not start: {}", voice.clip->name(), Mix_GetError());
        voice.channel = -1;
        return;
    }
    channelOwners_[static_cast<std::size_t>(channel)] = id;
    voice.channel = channel;
    // Playing a channel clears its pause, so a seek while paused would be heard without this.
    ApplyHold(id, voice);
}

void MixerBackend::Start(VoiceId id, const AudioClipPtr& clip, const VoiceMix& mix,
                         double position) {
    if (!clip || clip->samples().empty()) {
        return;
    }
    Voice& voice = voices_[id];
    voice.clip = clip;
    voice.mix = mix;
    voice.pitchKey = PitchKey(mix.pitch);
    Launch(id, voice, position);
}

// With halt the channel goes quiet before the erase frees the view. Without it the end may still
// be sounding, so a view moves to retired_ to stay alive; a whole chunk needs no such care, as
// buffers_ holds it.
void MixerBackend::Forget(VoiceId id, bool halt) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    Voice& voice = it->second;
    if (Owns(id, voice)) {
        channelOwners_[static_cast<std::size_t>(voice.channel)] = kNoVoice;
        if (halt) {
            Mix_HaltChannel(voice.channel);
        } else if (voice.view) {
            retired_.push_back(Retired{voice.channel, std::move(voice.view)});  // let it ring out
        }
    }
    voices_.erase(it);
}

void MixerBackend::Stop(VoiceId id) {
    Forget(id, true);
}

void MixerBackend::Release(VoiceId id) {
    Forget(id, false);
}

void MixerBackend::SetPaused(VoiceId id, bool paused, double) {
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.paused = paused;
        ApplyHold(id, it->second);
    }
}

void MixerBackend::SetVolume(VoiceId id, float, float gain) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    it->second.mix.gain = gain;
    if (Owns(id, it->second)) {
        Mix_Volume(it->second.channel, MixerVolume(gain));
    }
}

void MixerBackend::SetPitch(VoiceId id, float pitch, double position) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        return;
    }
    Voice& voice = it->second;
    voice.mix.pitch = pitch;
    // Going from pitch 1 to 0 and back only pauses and resumes, as pitchKey stays the same. A new
    // step needs another buffer, and so a restart at the given position.
    if (pitch > AudioSystem::kStillPitch && PitchKey(pitch) != voice.pitchKey) {
        voice.pitchKey = PitchKey(pitch);
        Launch(id, voice, position);
        return;
    }
    ApplyHold(id, voice);
}

void MixerBackend::SetLoop(VoiceId id, bool loop, double position) {
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.mix.loop = loop;
        // The mixer takes the loop count when a channel starts, so a change needs a restart.
        Launch(id, it->second, position);
    }
}

void MixerBackend::Seek(VoiceId id, double position) {
    if (auto it = voices_.find(id); it != voices_.end()) {
        Launch(id, it->second, position);
    }
}

void MixerBackend::Update(double) {
    for (auto& [id, voice] : voices_) {
        if (!voice.loopsAfterView || !Owns(id, voice) || Mix_Playing(voice.channel) != 0) {
            continue;
        }
        // The view has played out, so the whole clip takes over and loops. The view is freed only
        // after the channel has left it.
        Mix_PlayChannel(voice.channel, voice.buffer->chunk.get(), -1);
        voice.view.reset();
        voice.loopsAfterView = false;
        ApplyHold(id, voice);
    }
    // A retired view is freed once its channel is silent or has gone on to another chunk.
    std::erase_if(retired_, [](const Retired& retired) {
        return Mix_Playing(retired.channel) == 0 ||
               Mix_GetChunk(retired.channel) != retired.view.get();
    });
}

}  // namespace eng
