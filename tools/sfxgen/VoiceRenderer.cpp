/*
 * Synthesises one voice sample by sample: glide, arpeggio and vibrato set the pitch, the
 * oscillator makes the wave, the low-pass and then the high-pass filter shape it, and the envelope
 * scales it last. Oscillator and filters carry state from one sample to the next, so samples must
 * be made in order. The voice's offset and repeat settings are not applied here.
 */
#include "sfxgen/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/Biquad.h"
#include "sfxgen/Oscillator.h"

namespace sfxgen {
namespace {

constexpr int kFilterRetuneSamples = 16;
constexpr double kVibratoFadeInSeconds = 0.1;

// Moves by equal ratios, which the ear hears as an even slide: halfway from 400 to 100 is 200, not
// 250. A ratio needs both ends above zero, so otherwise the glide is linear.
double ExponentialGlide(double from, double to, double progress) {
    if (from <= 0.0 || to <= 0.0) {
        return from + (to - from) * progress;
    }
    return from * std::pow(to / from, progress);
}

double ArpeggioSemitones(const Voice& voice, double t) {
    if (voice.arpeggio.empty()) {
        return 0.0;
    }
    auto step = static_cast<std::size_t>(t / voice.arpeggioStep);
    std::size_t count = voice.arpeggio.size();
    // With three offsets and 0.05 s steps, t = 0.22 is step 4: a looping arpeggio plays index 1, a
    // non-looping one holds index 2.
    std::size_t index = voice.arpeggioLoops ? step % count : std::min(step, count - 1);
    return voice.arpeggio[index];
}

double VibratoSemitones(const Voice& voice, double t) {
    if (voice.vibratoDepth <= 0.0 || t < voice.vibratoDelay) {
        return 0.0;
    }
    // Counting from the end of the delay starts the sine at zero, so the pitch doesn't jump when
    // vibrato sets in.
    double since = t - voice.vibratoDelay;
    double fadeIn = std::min(1.0, since / kVibratoFadeInSeconds);
    return voice.vibratoDepth * fadeIn *
           std::sin(2.0 * std::numbers::pi * voice.vibratoRate * since);
}

class FilterStage {
public:
    FilterStage(const FilterSweep& sweep, Biquad::Kind kind) : sweep_(sweep), filter_(kind) {}

    double Process(double input, int sample, double progress) {
        if (!sweep_.enabled()) {
            return input;
        }
        // Sample 0 always passes this test, so an enabled filter is tuned before its first use.
        if (sample % kFilterRetuneSamples == 0) {
            filter_.Tune(ExponentialGlide(sweep_.cutoff, sweep_.cutoffEnd, progress),
                         sweep_.resonance);
        }
        return filter_.Process(input);
    }

private:
    // Held by reference, so the voice must outlive the stage.
    const FilterSweep& sweep_;
    Biquad filter_;
};

}  // namespace

double Envelope::LevelAt(double t) const {
    // The rise ends where the next part begins: at 1 + punch if there is a hold, or at 1 if the
    // fall follows directly. Over the hold the punch fades to nothing, so a punch of 0.5 gives
    // 1.25 halfway through.
    double peak = sustain > 0.0 ? 1.0 + punch : 1.0;
    if (t < 0.0) {
        return 0.0;
    }
    if (t < rise()) {
        return peak * t / rise();
    }
    t -= rise();
    if (t < sustain) {
        return 1.0 + punch * (1.0 - t / sustain);
    }
    t -= sustain;
    if (t < fall()) {
        double remaining = 1.0 - t / fall();
        return remaining * remaining;  // a squared fall sounds like a natural ring-out
    }
    return 0.0;
}

std::vector<double> RenderVoice(const Voice& voice, double pitchScale, uint32_t seed) {
    const double duration = voice.duration();
    // The default envelope lasts 0.305 s, or 13450.5 samples, which rounds up to 13451.
    const int count = static_cast<int>(std::ceil(duration * kSampleRate));
    const double slide = voice.slideSeconds > 0.0 ? voice.slideSeconds : duration;
    std::vector<double> samples(static_cast<std::size_t>(count));
    Oscillator oscillator(voice.waveform, seed);
    FilterStage lowPass(voice.lowPass, Biquad::Kind::LowPass);
    FilterStage highPass(voice.highPass, Biquad::Kind::HighPass);
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double progress = t / duration;
        // Once the slide is over, the pitch stays at frequencyEnd.
        double glide = std::min(1.0, t / slide);
        double frequency = ExponentialGlide(voice.frequencyStart, voice.frequencyEnd, glide);
        double semitones = ArpeggioSemitones(voice, t) + VibratoSemitones(voice, t);
        frequency *= pitchScale * std::pow(2.0, semitones / 12.0);
        double duty = voice.dutyStart + (voice.dutyEnd - voice.dutyStart) * progress;
        double value = oscillator.Next(frequency, duty);
        value = lowPass.Process(value, i, progress);
        value = highPass.Process(value, i, progress);
        samples[static_cast<std::size_t>(i)] = value * voice.envelope.LevelAt(t) * voice.volume;
    }
    return samples;
}

}  // namespace sfxgen
