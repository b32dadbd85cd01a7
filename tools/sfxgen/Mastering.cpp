/*
 * Brings a rendered sound to a common loudness and converts it to 16-bit samples. The offset is
 * removed and one-shots are faded first, so peak and loudness are measured on the signal that will
 * be output. A single gain then scales the whole sound, which leaves its dynamics unchanged. Empty
 * or silent input ends in a ParamError.
 */
#include "sfxgen/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "sfxgen/ParamReader.h"
#include "sfxgen/SoundParams.h"

namespace sfxgen {
namespace {

constexpr double kRmsWindowSeconds = 0.02;
constexpr double kAudibleRangeFactor = 0.1;  // 20 dB below the loudest window
constexpr double kDcBlockerPole = 0.995;     // corner near 35 Hz

void RemoveDcByMean(std::vector<double>& samples) {
    double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (double& sample : samples) {
        sample -= mean;
    }
}

void BlockDc(std::vector<double>& samples) {
    double previousInput = 0.0;
    double previousOutput = 0.0;
    for (double& sample : samples) {
        // Each output is the change in input plus a slowly decaying share of the last output, so a
        // constant offset dies away while quick changes pass.
        double output = sample - previousInput + kDcBlockerPole * previousOutput;
        previousInput = sample;
        previousOutput = output;
        sample = output;
    }
}

void FadeEnds(std::vector<double>& samples) {
    auto ramp = [](double fraction) { return 0.5 - 0.5 * std::cos(std::numbers::pi * fraction); };
    std::size_t fadeIn =
        std::min(samples.size(), static_cast<std::size_t>(kFadeInSeconds * kSampleRate));
    std::size_t fadeOut =
        std::min(samples.size(), static_cast<std::size_t>(kFadeOutSeconds * kSampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= ramp(static_cast<double>(i) / static_cast<double>(fadeIn));
    }
    // Counts back from the end, so the last sample is multiplied by 0. In a sound shorter than
    // both fades together, the ramps overlap and multiply.
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *=
            ramp(static_cast<double>(i) / static_cast<double>(fadeOut));
    }
}

double Peak(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

}  // namespace

double AudibleRms(const std::vector<double>& samples) {
    const std::size_t window = static_cast<std::size_t>(kRmsWindowSeconds * kSampleRate);
    std::vector<double> meanSquares;
    for (std::size_t begin = 0; begin < samples.size(); begin += window) {
        std::size_t end = std::min(samples.size(), begin + window);
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            sum += samples[i] * samples[i];
        }
        meanSquares.push_back(sum / static_cast<double>(end - begin));
    }
    double loudest =
        meanSquares.empty() ? 0.0 : *std::max_element(meanSquares.begin(), meanSquares.end());
    // Squared because it is compared with mean squares: a loudest window of RMS 0.5 has mean
    // square 0.25, giving a threshold of 0.0025, or RMS 0.05.
    double threshold = loudest * kAudibleRangeFactor * kAudibleRangeFactor;
    double sum = 0.0;
    int counted = 0;
    for (double meanSquare : meanSquares) {
        if (meanSquare >= threshold) {
            sum += meanSquare;
            ++counted;
        }
    }
    return counted == 0 ? 0.0 : std::sqrt(sum / counted);
}

std::vector<int16_t> Master(std::vector<double> samples, const MasteringOptions& options) {
    if (samples.empty()) {
        throw ParamError("the sound has no samples");
    }
    if (options.seamlessLoop) {
        RemoveDcByMean(samples);
    } else {
        // The DC blocker goes first; run after the fades, it could move the ends off zero again.
        BlockDc(samples);
        FadeEnds(samples);
    }
    double peak = Peak(samples);
    double rms = AudibleRms(samples);
    if (peak <= 1e-9 || rms <= 1e-12) {
        throw ParamError("the sound renders to silence");
    }
    // The lower gain wins: at volume 1, RMS 0.1 asks for 2.0 but peak 0.5 allows only 1.78, so
    // that sound stays below the loudness target.
    double gain = std::min(kLoudnessTargetRms * options.volume / rms, kPeakCeiling / peak);
    // Catches a peak smaller than one 16-bit step, as with volume 0, where the gain is 0.
    if (peak * gain * 32767.0 < 1.0) {
        throw ParamError("the sound renders to silence (volume 0?)");
    }
    std::vector<int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double scaled = std::round(samples[i] * gain * 32767.0);
        pcm[i] = static_cast<int16_t>(std::clamp(scaled, -32767.0, 32767.0));
    }
    return pcm;
}

}  // namespace sfxgen
