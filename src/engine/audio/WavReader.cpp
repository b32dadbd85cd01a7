#include "engine/audio/WavReader.h"

#include <cstring>

namespace eng {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

uint16_t ReadU16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool TagIs(const std::vector<uint8_t>& bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Format {
    uint16_t code = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

}  // namespace

std::optional<PcmSound> ReadWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = ReadU32(bytes, at + 4);
        std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (TagIs(bytes, at, "fmt ") && size >= 16) {
            format = Format{ReadU16(bytes, body), ReadU16(bytes, body + 2),
                            ReadU32(bytes, body + 4), ReadU16(bytes, body + 14)};
        } else if (TagIs(bytes, at, "data")) {
            if (!format) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            bool pcm = format->code == kFormatPcm || format->code == kFormatExtensible;
            if (!pcm || format->bitsPerSample != 16 || format->channels < 1 ||
                format->channels > 2 || format->sampleRate == 0) {
                error = "only 16-bit PCM in mono or stereo is supported";
                return std::nullopt;
            }
            const std::size_t frameBytes = 2u * format->channels;
            const std::size_t frames = size / frameBytes;
            PcmSound sound;
            sound.sampleRate = static_cast<int>(format->sampleRate);
            sound.samples.resize(frames);
            if (format->channels == 1) {
                for (std::size_t frame = 0; frame < frames; ++frame) {
                    sound.samples[frame] = static_cast<int16_t>(ReadU16(bytes, body + frame * 2));
                }
                return sound;
            }
            for (std::size_t frame = 0; frame < frames; ++frame) {
                int sum = 0;
                for (std::size_t channel = 0; channel < format->channels; ++channel) {
                    sum += static_cast<int16_t>(
                        ReadU16(bytes, body + frame * frameBytes + channel * 2));
                }
                sound.samples[frame] = static_cast<int16_t>(sum / format->channels);
            }
            return sound;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    error = "no data chunk";
    return std::nullopt;
}

}  // namespace eng
