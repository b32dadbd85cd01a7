#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The sample layout the opened device mixes in.
struct DeviceFormat {
    int frequency = 44100;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
    int frameBytes() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }
};

// Plays `samples` `pitch` times faster by linear interpolation: the cheap way to pitch a sound
// for a mixer that cannot (the length changes with it, as a tape would).
std::vector<int16_t> ResampleForPitch(const std::vector<int16_t>& samples, double pitch);

// Mono 16-bit at `sampleRate` into the device's layout; empty with `error` set on failure.
std::vector<uint8_t> ConvertForDevice(const std::vector<int16_t>& samples, int sampleRate,
                                      const DeviceFormat& device, std::string& error);

}  // namespace eng
