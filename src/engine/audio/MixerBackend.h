#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PcmConversion.h"

namespace eng {

// Sound through SDL_mixer: every voice on a mixer channel, music on channels kept for it so a
// burst of effects cannot take them.
//
// SDL_mixer has no pitch control, so a pitched voice plays a resampled copy of its clip
// (quantised to kPitchStep, cached per clip). Starting part-way into a clip plays a view of the
// converted samples from that point; a looping voice started that way goes back to the whole
// clip once the view has played out, which can leave a gap of up to one frame at that seam.
class MixerBackend final : public AudioBackend {
public:
    static constexpr float kPitchStep = 0.05f;
    static constexpr int kMusicChannels = 2;
    static constexpr int kInitialChannels = 24;
    static constexpr int kMostChannels = 64;

    // Opens the default output device; nullptr and the reason when it cannot.
    static std::unique_ptr<MixerBackend> Open(std::string& error);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::string_view name() const override { return "sdl_mixer"; }
    void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceMix& mix,
               double position) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double position) override;
    void SetVolume(VoiceId voice, float volume, float gain) override;
    void SetPitch(VoiceId voice, float pitch, double position) override;
    void SetLoop(VoiceId voice, bool loop, double position) override;
    void Seek(VoiceId voice, double position) override;
    void Update(double clockSeconds) override;

    const DeviceFormat& deviceFormat() const { return device_; }
    // The mixer channel a voice sounds on, or -1.
    int ChannelOf(VoiceId voice) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    struct Buffer {
        AudioClipPtr clip;  // keeps the key's address from being reused
        std::vector<uint8_t> bytes;
        ChunkPtr chunk;
    };
    struct Voice {
        AudioClipPtr clip;
        VoiceMix mix;
        int channel = -1;
        bool paused = false;
        int pitchKey = 0;
        Buffer* buffer = nullptr;
        ChunkPtr view;
        bool loopsAfterView = false;
    };
    struct Retired {
        int channel;
        ChunkPtr view;
    };

    explicit MixerBackend(const DeviceFormat& device);
    Buffer* BufferFor(const AudioClipPtr& clip, int pitchKey);
    void Launch(VoiceId id, Voice& voice, double position);
    int ClaimChannel(AudioCategory category);
    bool Owns(VoiceId id, const Voice& voice) const;
    void ApplyHold(VoiceId id, const Voice& voice);
    void Forget(VoiceId id, bool halt);

    DeviceFormat device_;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Buffer>> buffers_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwners_;
    std::vector<Retired> retired_;
    bool warnedNoChannel_ = false;
};

}  // namespace eng
