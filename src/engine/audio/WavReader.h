#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct PcmSound {
    std::vector<int16_t> samples;  // mono
    int sampleRate = 0;
};

// Reads 16-bit PCM WAV data (mono, or stereo mixed down to mono) through SDL, which skips the
// chunks it does not need. Returns nothing and a reason for anything else.
std::optional<PcmSound> ReadWav(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace eng
