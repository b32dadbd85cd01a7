#pragma once

#include <cstdint>

namespace sfxgen {

// xorshift32: the same seed gives the same noise on every machine, so builds are reproducible.
class DeterministicRandom {
public:
    explicit DeterministicRandom(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(NextBits() >> 8) / static_cast<double>(1u << 24); }
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

private:
    uint32_t state_;
};

}  // namespace sfxgen
