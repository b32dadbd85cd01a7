#pragma once

#include <cstdint>
#include <vector>

#include "sfxgen/SoundParams.h"

namespace sfxgen {

// Seconds from the first sample to the end of the last layer's (or echo's) tail.
double EffectDuration(const Effect& effect);

// Mixes every layer with its repeats and the echo, unscaled; Master() sets the final level.
std::vector<double> RenderEffectMix(const Effect& effect);

// The finished effect as 16-bit samples.
std::vector<int16_t> RenderEffect(const Effect& effect);

}  // namespace sfxgen
