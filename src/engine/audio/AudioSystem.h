#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentBackend;
class World;

struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool muted = false;
    AudioCategory category = AudioCategory::Sfx;
};

// A playing sound as the system sees it.
struct VoiceState {
    VoiceId id = kNoVoice;
    AudioClipPtr clip;
    VoiceSettings settings;
    bool paused = false;
    double position = 0.0;  // seconds into the clip
};

// Every sound of one world. Voices run on unscaled time, so a paused game (time scale 0) keeps
// its music; their clocks advance at the start of each frame by the frame's real time times the
// pitch. The backend decides whether anything is heard.
class AudioSystem final : public FrameSystem {
public:
    enum class Output { Device, Silent };
    // Pitches at or below this hold a voice still.
    static constexpr float kStillPitch = 0.01f;
    static constexpr float kHighestPitch = 4.0f;

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The sound device when asked for and available; otherwise (logged) silent.
    static std::unique_ptr<AudioSystem> Create(Output output);
    // The world's audio system; a silent one is added when the world has none yet.
    static AudioSystem& Of(World& world);

    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings,
                 double startSeconds = 0.0);
    void Stop(VoiceId voice);
    void StopAll();
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetMuted(VoiceId voice, bool muted);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void Seek(VoiceId voice, double seconds);

    // A voice is active from Play until it is stopped or plays to its end; paused ones count.
    bool IsActive(VoiceId voice) const { return voices_.contains(voice); }
    bool IsPaused(VoiceId voice) const;
    double Position(VoiceId voice) const;
    const VoiceState* Find(VoiceId voice) const;
    std::vector<VoiceState> voices() const;

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    float CategoryVolume(AudioCategory category) const;
    void SetCategoryVolume(AudioCategory category, float volume);

    AudioBackend& backend() { return *backend_; }
    // The recording backend of a headless run, or nullptr when sound goes to a device.
    SilentBackend* silentBackend() const;
    double clock() const { return clock_; }

    // Moves every voice's clock on by `realSeconds`, ending voices that reach their end.
    void Advance(double realSeconds);

    void BeginFrame(World& world) override;
    int Order() const override { return kOrder; }

private:
    static constexpr int kOrder = -500;  // after input, before everything that draws

    VoiceMix MixOf(const VoiceState& voice) const;
    float GainOf(const VoiceSettings& settings) const;
    void ReapplyGains();

    std::unique_ptr<AudioBackend> backend_;
    std::map<VoiceId, VoiceState> voices_;
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1.0f;
    std::array<float, 2> categoryVolumes_{1.0f, 1.0f};
    double clock_ = 0.0;
};

}  // namespace eng
