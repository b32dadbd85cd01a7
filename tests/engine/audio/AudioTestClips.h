#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::test {

// A clip of `seconds` of a quiet square wave, made in memory so tests do not depend on files.
inline AudioClipPtr MakeClip(std::string name, double seconds, int sampleRate = 44100) {
    std::vector<int16_t> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>((i / 50) % 2 == 0 ? 2000 : -2000);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace eng::test
