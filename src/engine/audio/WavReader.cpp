/*
 * Turns the bytes of a WAV file into mono 16-bit samples. SDL parses the container, then the
 * format is checked before the samples are copied or averaged into the result. Each failure
 * returns nothing and sets the error text.
 */
#include "engine/audio/WavReader.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace eng {
namespace {

constexpr int kMaxChannels = 2;
// A file whose data chunk claims more bytes than it holds is broken, not a shorter sound.
constexpr const char* kRefuseTruncated = "verystrict";

}  // namespace

std::optional<PcmSound> ReadWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "not a RIFF/WAVE file: it is empty";
        return std::nullopt;
    }
    // Hints are global to SDL and read during loading, so this must come before the load.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, kRefuseTruncated);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure too, so no path here frees it.
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    // SDL also loads other layouts, such as 8-bit or float, whose bytes must not be read as
    // int16_t below.
    if (format.format != AUDIO_S16LSB || format.channels < 1 || format.channels > kMaxChannels ||
        format.freq <= 0) {
        error = "only 16-bit PCM in mono or stereo is supported";
        return std::nullopt;
    }
    const std::size_t channels = format.channels;
    // Integer division drops an incomplete frame at the end.
    const std::size_t frames = length / (sizeof(int16_t) * channels);
    const auto* samples = reinterpret_cast<const int16_t*>(buffer);
    PcmSound sound;
    sound.sampleRate = format.freq;
    sound.samples.resize(frames);
    if (channels == 1) {
        // Mono clips are most of the game's sounds; they need no mixing down.
        std::memcpy(sound.samples.data(), samples, frames * sizeof(int16_t));
        return sound;
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Summed as int because two samples can exceed 16 bits: 30000 + 32000 = 62000, halved to
        // 31000.
        int sum = 0;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            sum += samples[frame * channels + channel];
        }
        sound.samples[frame] = static_cast<int16_t>(sum / static_cast<int>(channels));
    }
    return sound;
}

}  // namespace eng
