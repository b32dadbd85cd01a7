#pragma once

#include <cstdint>
#include <vector>

namespace sfxgen {

// Loudness every effect is scaled to at volume 1, as RMS over its audible part, and the peak no
// sample may pass. Effects then sit at a similar level whatever their waveform.
inline constexpr double kLoudnessTargetRms = 0.2;
inline constexpr double kPeakCeiling = 0.89;  // about -1 dBFS
inline constexpr double kFadeInSeconds = 0.002;
inline constexpr double kFadeOutSeconds = 0.012;

struct MasteringOptions {
    double volume = 1.0;
    // A loop keeps its ends as they are (they join up) and loses its DC by subtracting the mean;
    // a one-shot gets short fades and a DC blocker.
    bool seamlessLoop = false;
};

// Returns 16-bit samples; throws ParamError when the input is silent.
std::vector<int16_t> Master(std::vector<double> samples, const MasteringOptions& options);

// RMS of the windows within 20 dB of the loudest one.
double AudibleRms(const std::vector<double>& samples);

}  // namespace sfxgen
