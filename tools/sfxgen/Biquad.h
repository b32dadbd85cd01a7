#pragma once

namespace sfxgen {

// Second-order filter (the usual audio-cookbook low and high pass). Coefficients are set from
// outside so a sweep can change them as it goes.
class Biquad {
public:
    enum class Kind { LowPass, HighPass };

    explicit Biquad(Kind kind) : kind_(kind) {}
    void Tune(double cutoffHz, double resonance);
    double Process(double input);

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace sfxgen
