#include "sfxgen/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {

// Correction around a step of the waveform at phase 0; t and increment are in cycles.
double PolyBlep(double t, double increment) {
    if (t < increment) {
        double x = t / increment;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - increment) {
        double x = (t - 1.0) / increment;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

double Oscillator::Next(double frequency, double duty) {
    double increment = std::clamp(frequency / kSampleRate, 0.0, 0.5);
    if (waveform_ == Waveform::Noise) {
        return NextNoise(frequency / kSampleRate);
    }
    double t = phase_;
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Triangle:
            value = 1.0 - 4.0 * std::abs(t - 0.5);
            break;
        case Waveform::Saw:
            value = 2.0 * t - 1.0 - PolyBlep(t, increment);
            break;
        case Waveform::Square:
            value = (t < duty ? 1.0 : -1.0) + PolyBlep(t, increment) -
                    PolyBlep(Wrap(t - duty + 1.0), increment);
            break;
        case Waveform::Noise:
            break;
    }
    phase_ = Wrap(phase_ + increment);
    return value;
}

// Sample-and-hold noise: a new random level every cycle, so the frequency sets its colour,
// from a low rumble to a bright hiss.
double Oscillator::NextNoise(double increment) {
    phase_ += increment;
    if (phase_ >= 1.0) {
        phase_ = Wrap(phase_);
        noiseValue_ = random_.Signed();
    }
    return noiseValue_;
}

}  // namespace sfxgen
