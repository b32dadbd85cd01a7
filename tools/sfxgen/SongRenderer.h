#pragma once

#include <cstdint>
#include <vector>

#include "sfxgen/SoundParams.h"

namespace sfxgen {

// Samples in one pass of the song; a looping song is exactly this long.
std::size_t SongLengthSamples(const Song& song);

// Plays every channel's notes on its instrument. In a looping song the tails of the last notes
// wrap round to the start, so the file loops without a seam.
std::vector<double> RenderSongMix(const Song& song);

std::vector<int16_t> RenderSong(const Song& song);

}  // namespace sfxgen
