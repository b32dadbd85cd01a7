/*
 * Derives normalised second-order coefficients from a cutoff and a resonance and applies them to
 * one sample at a time, keeping the last two inputs and outputs between calls.
 */
#include "sfxgen/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/SoundParams.h"

namespace sfxgen {

void Biquad::Tune(double cutoffHz, double resonance) {
    constexpr double kHighestCutoffFraction = 0.45;  // of the sample rate, below Nyquist
    // Staying below Nyquist keeps omega under pi, so the sine and alpha are positive for a
    // positive resonance.
    double cutoff = std::clamp(cutoffHz, 10.0, kSampleRate * kHighestCutoffFraction);
    double omega = 2.0 * std::numbers::pi * cutoff / kSampleRate;
    double alpha = std::sin(omega) / (2.0 * resonance);
    double cosine = std::cos(omega);
    double a0 = 1.0 + alpha;
    if (kind_ == Kind::LowPass) {
        b0_ = (1.0 - cosine) / 2.0 / a0;
        b1_ = (1.0 - cosine) / a0;
    } else {
        b0_ = (1.0 + cosine) / 2.0 / a0;
        b1_ = -(1.0 + cosine) / a0;
    }
    b2_ = b0_;
    a1_ = -2.0 * cosine / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double input) {
    double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first; the reverse order would lose them.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace sfxgen
