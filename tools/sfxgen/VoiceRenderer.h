#pragma once

#include <cstdint>
#include <vector>

#include "sfxgen/SoundParams.h"

namespace sfxgen {

// Renders one voice from its first sample to the end of its envelope. `pitchScale` multiplies
// every frequency (repeats and tracker notes); `seed` drives the noise.
std::vector<double> RenderVoice(const Voice& voice, double pitchScale, uint32_t seed);

}  // namespace sfxgen
