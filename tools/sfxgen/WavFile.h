#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sfxgen {

// 16-bit mono PCM at the synth's sample rate, in the canonical 44-byte-header layout.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);

// Writes through a temporary file and renames it, so an interrupted build never leaves a
// truncated sound that looks up to date. Returns false with a message on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                         std::string& error);

}  // namespace sfxgen
