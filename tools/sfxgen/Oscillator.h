#pragma once

#include "sfxgen/DeterministicRandom.h"
#include "sfxgen/SoundParams.h"

namespace sfxgen {

// One waveform at a changing frequency. Square and saw edges are smoothed with polyBLEP so high
// notes do not fold back into harsh inharmonic whistles.
class Oscillator {
public:
    Oscillator(Waveform waveform, uint32_t seed) : waveform_(waveform), random_(seed) {}

    // Advances one sample at `frequency` Hz; `duty` is the high part of a square's period.
    double Next(double frequency, double duty);

private:
    double NextNoise(double increment);

    Waveform waveform_;
    DeterministicRandom random_;
    double phase_ = 0.0;
    double noiseValue_ = 0.0;
};

}  // namespace sfxgen
