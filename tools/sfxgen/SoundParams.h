#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

inline constexpr int kSampleRate = 44100;

enum class Waveform { Square, Saw, Sine, Noise, Triangle };

// Amplitude over one voice's life: a rise, a hold (optionally starting with a "punch" above
// full level) and a fall to silence. Seconds.
struct Envelope {
    double attack = 0.005;
    double sustain = 0.1;
    double decay = 0.2;
    double punch = 0.0;

    // A voice that starts or stops in a single sample clicks, so edges are never shorter than
    // these.
    static constexpr double kShortestAttack = 0.001;
    static constexpr double kShortestDecay = 0.004;
    double rise() const { return attack < kShortestAttack ? kShortestAttack : attack; }
    double fall() const { return decay < kShortestDecay ? kShortestDecay : decay; }
    double total() const { return rise() + sustain + fall(); }
    // Level at `t` seconds: 0 to 1 (plus punch), reaching 0 exactly at total().
    double LevelAt(double t) const;
};

// A resonant filter whose cutoff glides exponentially from `cutoff` to `cutoffEnd` over the
// voice. A cutoff of 0 leaves the filter out.
struct FilterSweep {
    double cutoff = 0.0;
    double cutoffEnd = 0.0;
    double resonance = 0.707;
    bool enabled() const { return cutoff > 0.0; }
};

// Copies of a voice struck one after another, each nudged in time, pitch and level, for
// crackles, claps and crowds.
struct Repeat {
    int count = 1;
    double interval = 0.1;
    double timeJitter = 0.0;
    double pitchJitter = 0.0;   // fraction of the frequency, both ways
    double volumeJitter = 0.0;  // fraction of the level, downwards
};

// One synthesised tone or noise.
struct Voice {
    Waveform waveform = Waveform::Square;
    double frequencyStart = 440.0;  // Hz, or a ratio of the note for tracker instruments
    double frequencyEnd = 440.0;
    double slideSeconds = 0.0;  // 0: the glide lasts the whole voice
    Envelope envelope;
    double vibratoDepth = 0.0;     // semitones
    double vibratoRate = 0.0;      // Hz
    double vibratoDelay = 0.0;     // seconds before the vibrato sets in
    std::vector<double> arpeggio;  // semitone offsets, one per step
    double arpeggioStep = 0.05;    // seconds per step
    bool arpeggioLoops = false;
    double dutyStart = 0.5;
    double dutyEnd = 0.5;
    double volume = 1.0;
    FilterSweep lowPass;
    FilterSweep highPass;
    double offset = 0.0;  // seconds from the start of the effect
    Repeat repeat;

    double duration() const { return envelope.total(); }
};

struct Echo {
    double delay = 0.0;  // seconds; 0 leaves the echo out
    double feedback = 0.3;
    double mix = 0.3;
    bool enabled() const { return delay > 0.0; }
};

// One sound effect file.
struct Effect {
    std::vector<Voice> layers;
    double volume = 1.0;
    Echo echo;
    uint32_t seed = 1;
};

// A tracker note: a pitch struck at a step and held for a number of steps.
struct Note {
    int step = 0;
    int lengthSteps = 1;
    double frequency = 0.0;
};

struct Channel {
    std::string instrument;
    double volume = 1.0;
    std::vector<Note> notes;
    int lengthSteps = 0;  // shorter channels repeat to fill the song
};

struct Instrument {
    Voice voice;
    bool followsNoteLength = true;  // false: percussion keeps its own envelope
};

// One music loop.
struct Song {
    double tempo = 110.0;  // beats per minute
    int stepsPerBeat = 4;
    bool loops = true;
    double volume = 1.0;
    std::vector<std::pair<std::string, Instrument>> instruments;
    std::vector<Channel> channels;
    uint32_t seed = 1;

    double stepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
    int lengthSteps() const;
};

}  // namespace sfxgen
