#pragma once

namespace eng {
class AudioSource;
}

namespace tovarra {

// The sound switch as hazards hear it. Their own audio sources bypass the sound manager, so
// each start asks the switch first, and a loop pauses (not just mutes) while sound is off.
class HazardSound {
public:
    // Starts `source` from the top, only while sound effects are on.
    static void Play(eng::AudioSource* source);
    // A looping hum: on sets full volume and resumes (or starts) it, off silences and pauses it.
    static void ApplyLoop(eng::AudioSource* source, bool soundOn);
    // A one-shot already playing stops when sound is switched off.
    static void StopIfOff(eng::AudioSource* source, bool soundOn);
};

}  // namespace tovarra
