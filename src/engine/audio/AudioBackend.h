#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"

namespace eng {

// Where the AudioSystem's voices are heard. The system keeps the playback clock of every voice
// itself (so a headless run and a device run agree on positions and endings); a backend only
// carries out the requests. Positions are in seconds of the clip.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    virtual void Start(VoiceId voice, const AudioClipPtr& clip, const VoiceMix& mix,
                       double position) = 0;
    // Asked to stop: silence it at once.
    virtual void Stop(VoiceId voice) = 0;
    // Played to its end: nothing is left to silence, but the voice is forgotten.
    virtual void Release(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused, double position) = 0;
    virtual void SetVolume(VoiceId voice, float volume, float gain) = 0;
    // A pitch of 0 holds the voice still, as the clock does.
    virtual void SetPitch(VoiceId voice, float pitch, double position) = 0;
    virtual void SetLoop(VoiceId voice, bool loop, double position) = 0;
    virtual void Seek(VoiceId voice, double position) = 0;
    // Once per frame, with the system's clock (unscaled seconds since it started).
    virtual void Update(double clockSeconds) = 0;
};

}  // namespace eng
