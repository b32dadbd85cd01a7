#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

enum class AudioRequestKind { Start, Stop, Pause, Resume, Volume, Pitch, Loop, Seek };

// One thing a voice was asked to do, with the voice's settings after it and the audio clock
// when it was asked.
struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Start;
    VoiceId voice = kNoVoice;
    std::string clip;
    float volume = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioCategory category = AudioCategory::Sfx;
    double position = 0.0;
    double time = 0.0;
};

// Plays nothing and writes down every request, for headless runs: tests and the automation
// driver read back what would have been heard.
class SilentBackend final : public AudioBackend {
public:
    // Oldest requests are dropped beyond this, so a long headless run cannot grow without bound.
    static constexpr std::size_t kMostRequests = 4096;

    std::string_view name() const override { return "silent"; }
    void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceMix& mix,
               double position) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double position) override;
    void SetVolume(VoiceId voice, float volume, float gain) override;
    void SetPitch(VoiceId voice, float pitch, double position) override;
    void SetLoop(VoiceId voice, bool loop, double position) override;
    void Seek(VoiceId voice, double position) override;
    void Update(double clockSeconds) override { clock_ = clockSeconds; }

    const std::vector<AudioRequest>& requests() const { return requests_; }
    // Requests since the previous call.
    std::vector<AudioRequest> TakeRequests();
    // Requests of one kind for one clip ("" for any clip).
    std::vector<AudioRequest> Find(AudioRequestKind kind, std::string_view clip = {}) const;

private:
    struct Known {
        std::string clip;
        VoiceMix mix;
    };
    void Record(AudioRequestKind kind, VoiceId voice, double position);

    std::map<VoiceId, Known> voices_;
    std::vector<AudioRequest> requests_;
    std::size_t taken_ = 0;
    double clock_ = 0.0;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::AudioRequestKind, "start", "stop", "pause", "resume", "volume", "pitch",
                   "loop", "seek");
