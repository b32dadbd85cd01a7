/*
 * Renders a song by giving each note its own copy of the channel's instrument voice, adding the
 * result at the sample where the note's step starts, and mastering the finished mix to 16-bit
 * samples. Noise seeds are drawn from one generator, one per note played, so changing the order of
 * channels or notes changes the sound.
 */
#include "sfxgen/SongRenderer.h"

#include <algorithm>
#include <cmath>

#include "sfxgen/DeterministicRandom.h"
#include "sfxgen/Mastering.h"
#include "sfxgen/VoiceRenderer.h"

namespace sfxgen {
namespace {

// Rounds from the absolute step so that errors don't add up: at tempo 110 with 4 steps per beat a
// step is 6013.64 samples, so step 2 starts at 12027, not at 2 * 6014.
std::size_t StepStart(const Song& song, int step) {
    return static_cast<std::size_t>(std::llround(step * song.stepSeconds() * kSampleRate));
}

const Instrument& FindInstrument(const Song& song, const std::string& name) {
    for (const auto& [instrumentName, instrument] : song.instruments) {
        if (instrumentName == name) {
            return instrument;
        }
    }
    return song.instruments.front().second;  // the reader already refused unknown names
}

Voice VoiceForNote(const Song& song, const Instrument& instrument, const Note& note) {
    Voice voice = instrument.voice;
    voice.frequencyStart *= note.frequency;
    voice.frequencyEnd *= note.frequency;
    if (instrument.followsNoteLength) {
        double held = note.lengthSteps * song.stepSeconds();
        // The fall begins when the held time ends and rings on past it. A note shorter than the
        // rise gets no sustain.
        voice.envelope.sustain = std::max(0.0, held - voice.envelope.rise());
    }
    return voice;
}

void MixNote(std::vector<double>& mix, const std::vector<double>& part, std::size_t start,
             double gain, bool wraps) {
    const std::size_t length = mix.size();
    if (!wraps && start + part.size() > length) {
        mix.resize(start + part.size(), 0.0);
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::size_t at = start + i;
        // In a loop of 1000 samples, position 1010 is added to sample 10.
        mix[wraps ? at % length : at] += part[i] * gain;
    }
}

}  // namespace

std::size_t SongLengthSamples(const Song& song) {
    return StepStart(song, song.lengthSteps());
}

std::vector<double> RenderSongMix(const Song& song) {
    const int songSteps = song.lengthSteps();
    std::vector<double> mix(SongLengthSamples(song), 0.0);
    DeterministicRandom random(song.seed);
    for (const Channel& channel : song.channels) {
        const Instrument& instrument = FindInstrument(song, channel.instrument);
        // A channel's lengthSteps must be above zero, or this loop never advances.
        for (int firstStep = 0; firstStep < songSteps; firstStep += channel.lengthSteps) {
            for (const Note& note : channel.notes) {
                int step = firstStep + note.step;
                // Relies on notes sorted by step: the first one past the song's end drops the rest
                // of the pass.
                if (step >= songSteps) {
                    break;
                }
                std::vector<double> part =
                    RenderVoice(VoiceForNote(song, instrument, note), 1.0, random.NextBits());
                MixNote(mix, part, StepStart(song, step), channel.volume, song.loops);
            }
        }
    }
    return mix;
}

std::vector<int16_t> RenderSong(const Song& song) {
    return Master(RenderSongMix(song), MasteringOptions{song.volume, song.loops});
}

}  // namespace sfxgen
