/*
 * Prepares mono 16-bit sound for a device in two independent steps. One makes a faster or slower
 * copy by reading the source at fractional positions, so its length changes with the pitch. The
 * other has SDL turn samples into the device's rate, format and channel count.
 */
#include "engine/audio/PcmConversion.h"

#include <cmath>
#include <cstring>

namespace eng {

std::vector<int16_t> ResampleForPitch(const std::vector<int16_t>& samples, double pitch) {
    if (samples.empty() || pitch <= 0.0) {
        return {};
    }
    // Rounding down keeps reads inside the source: 1000 samples at pitch 1.5 give 666, the last
    // read at 665 * 1.5 = 997.5.
    const auto length =
        static_cast<std::size_t>(std::floor(static_cast<double>(samples.size()) / pitch));
    std::vector<int16_t> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        double source = static_cast<double>(i) * pitch;
        auto index = static_cast<std::size_t>(source);
        double fraction = source - static_cast<double>(index);
        double a = samples[index];
        // Past the last sample the blend runs towards silence.
        double b = index + 1 < samples.size() ? samples[index + 1] : 0.0;
        out[i] = static_cast<int16_t>(std::lround(a + (b - a) * fraction));
    }
    return out;
}

std::vector<uint8_t> ConvertForDevice(const std::vector<int16_t>& samples, int sampleRate,
                                      const DeviceFormat& device, std::string& error) {
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 1, sampleRate, device.format,
                          static_cast<Uint8>(device.channels), device.frequency) < 0) {
        error = SDL_GetError();
        return {};
    }
    const std::size_t sourceBytes = samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the source.
    std::vector<uint8_t> buffer(sourceBytes *
                                static_cast<std::size_t>(std::max(1, conversion.len_mult)));
    std::memcpy(buffer.data(), samples.data(), sourceBytes);
    if (conversion.needed == 0) {
        buffer.resize(sourceBytes);
        return buffer;
    }
    conversion.buf = buffer.data();
    conversion.len = static_cast<int>(sourceBytes);
    if (SDL_ConvertAudio(&conversion) != 0) {
        error = SDL_GetError();
        return {};
    }
    buffer.resize(static_cast<std::size_t>(conversion.len_cvt));
    return buffer;
}

}  // namespace eng
