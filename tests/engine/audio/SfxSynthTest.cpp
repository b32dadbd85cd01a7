/*
 * Tests the effect generator from JSON parameters to samples and WAV bytes. A table of effects
 * goes through one set of checks on repeatability, length, level and fade-out, while separate
 * tests measure pitch by counting zero crossings. Others cover the seed, the volume limit, the
 * errors for bad parameters and the WAV header. Nearly all of them render through one helper that
 * reads and renders in a single step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "sfxgen/EffectRenderer.h"
#include "sfxgen/Mastering.h"
#include "sfxgen/ParamReader.h"
#include "sfxgen/WavFile.h"

namespace sfxgen {
namespace {

using nlohmann::json;

// Largest positive 16-bit sample. Peaks are compared with fractions of it.
constexpr int kFullScale = 32767;

// The fixed default seed makes noise effects repeatable. Errors from reading and from rendering
// both come out of this call as exceptions.
std::vector<int16_t> Render(const char* parameters, uint32_t seed = 7) {
    return RenderEffect(ReadEffect(json::parse(parameters), seed));
}

// Largest magnitude in [begin, end). The end is cut to the sample count, so the default covers
// everything from begin on.
int PeakOf(const std::vector<int16_t>& samples, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = begin; i < std::min(end, samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

double Seconds(std::size_t samples) {
    return static_cast<double>(samples) / kSampleRate;
}

struct EffectCase {
    const char* name;
    const char* parameters;
    // Two lengths are less plain than a sum of envelopes. Five repeats 0.1 s apart last 4 * 0.1 +
    // 0.035 = 0.435 s, plus 0.02 s of room for time jitter, 0.455 s. The 0.001 s effect is still
    // expected to last 0.005 s, so there is a shortest length below which effects do not go.
    double expectedSeconds;
};

// Durations worked out by hand from each envelope (attack + sustain + decay, offsets, repeats
// and echoes), so a change in how long sounds last is caught.
const EffectCase kEffectCases[] = {
    {"square slide", R"({"waveform":"square","frequency":{"start":260,"end":560},
        "envelope":{"attack":0.01,"sustain":0.05,"decay":0.14}})",
     0.2},
    {"sine with vibrato", R"({"waveform":"sine","frequency":440,"vibrato":{"depth":1,"rate":8},
        "envelope":{"attack":0.02,"sustain":0.3,"decay":0.2}})",
     0.52},
    {"noise through a sweeping low-pass", R"({"waveform":"noise","frequency":44100,
        "lowPass":{"cutoff":400,"end":4000,"resonance":2},"envelope":{"attack":0.1,"sustain":0.1,"decay":0.2}})",
     0.4},
    {"triangle arpeggio",
     R"({"waveform":"triangle","frequency":880,"arpeggio":{"steps":[0,4,7,12],"step":0.05},
        "envelope":{"attack":0.002,"sustain":0.2,"decay":0.2}})",
     0.402},
    {"saw with punch and duty sweep",
     R"({"waveform":"saw","frequency":110,"duty":{"start":0.5,"end":0.1},
        "envelope":{"attack":0.005,"sustain":0.1,"decay":0.1,"punch":1.5}})",
     0.205},
    {"second layer starts late", R"({"layers":[
        {"waveform":"square","frequency":700,"envelope":{"attack":0.001,"sustain":0.01,"decay":0.03}},
        {"waveform":"square","frequency":1050,"offset":0.2,"envelope":{"attack":0.001,"sustain":0.01,"decay":0.05}}]})",
     0.261},
    {"repeats with jitter", R"({"waveform":"noise","frequency":44100,"highPass":900,
        "envelope":{"attack":0.001,"sustain":0.004,"decay":0.03},
        "repeat":{"count":5,"interval":0.1,"timeJitter":0.02,"volumeJitter":0.5}})",
     0.455},
    {"echo tail",
     R"({"waveform":"sine","frequency":1000,"envelope":{"attack":0.001,"sustain":0.05,"decay":0.05},
        "echo":{"delay":0.1,"feedback":0.0,"mix":0.5}})",
     0.201},
    {"loud and very short", R"({"waveform":"square","frequency":2000,"volume":4,
        "envelope":{"attack":0,"sustain":0,"decay":0.001}})",
     0.005},
};

class EffectTable : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTable, IsDeterministicUnclippedTheExpectedLengthAndFadesOut) {
    const EffectCase& effect = GetParam();
    std::vector<int16_t> first = Render(effect.parameters);
    std::vector<int16_t> second = Render(effect.parameters);
    // Compares the encoded files, since identical bytes are what a reproducible build needs.
    EXPECT_EQ(EncodeWav(first), EncodeWav(second)) << "same parameters, different bytes";

    // Allows one and a half samples, enough for rounding seconds to whole samples but not for a
    // missing stage.
    EXPECT_NEAR(Seconds(first.size()), effect.expectedSeconds, 1.5 / kSampleRate);

    int peak = PeakOf(first);
    EXPECT_GT(peak, kFullScale / 20) << "nearly silent";
    // The extra 1 leaves room for rounding to an integer sample.
    EXPECT_LE(peak, static_cast<int>(kPeakCeiling * kFullScale) + 1) << "above the peak ceiling";

    EXPECT_EQ(first.front(), 0) << "starts with a click";
    EXPECT_EQ(first.back(), 0) << "ends with a click";
    // One millisecond is 44 samples. The shortest effect in the table has about 220, so the
    // subtraction cannot wrap below zero.
    const std::size_t lastMillisecond = first.size() - kSampleRate / 1000;
    EXPECT_LT(PeakOf(first, lastMillisecond), peak / 10) << "does not fade out";
}

// GoogleTest does not accept spaces or hyphens in parameter names, so other characters become
// underscores: "square slide" turns into square_slide. The names must still differ after that.
INSTANTIATE_TEST_SUITE_P(Effects, EffectTable, ::testing::ValuesIn(kEffectCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

// Counts sign changes between neighbouring samples, with zero taken as positive. A steady tone
// crosses twice per cycle, so the count over a known time gives its frequency. Unlike PeakOf it
// does not cut end to the sample count, so callers must stay within the sound.
int ZeroCrossings(const std::vector<int16_t>& samples, std::size_t begin, std::size_t end) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            ++crossings;
        }
    }
    return crossings;
}

TEST(SfxSynth, ToneHasTheAskedFrequencyAndArpeggioStepsMoveIt) {
    // 0.5 s of 441 Hz, then an octave up half-way through: crossings double.
    auto samples =
        Render(R"({"waveform":"sine","frequency":441,"arpeggio":{"steps":[0,12],"step":0.25},
        "envelope":{"attack":0.001,"sustain":0.498,"decay":0.001}})");
    // A quarter of a second, 11025 samples, which is also the length of one arpeggio step.
    const std::size_t quarter = kSampleRate / 4;
    // Two crossings per cycle for 0.25 s give 220 at 441 Hz. Twelve semitones up doubles that to
    // 441 in the next quarter. The margin of 3 absorbs the envelope's ends and the phase at the
    // cut.
    EXPECT_NEAR(ZeroCrossings(samples, 0, quarter), 2 * 441 / 4, 3);
    EXPECT_NEAR(ZeroCrossings(samples, quarter, 2 * quarter), 2 * 882 / 4, 3);
}

TEST(SfxSynth, SlideReachesItsEndFrequencyAtTheSlideTime) {
    auto samples = Render(R"({"waveform":"sine","frequency":{"start":200,"end":800,"slide":0.1},
        "envelope":{"attack":0.001,"sustain":0.4,"decay":0.001}})");
    // After the slide the tone holds at 800 Hz.
    const std::size_t from = kSampleRate / 5, to = kSampleRate * 2 / 5;
    // The window runs from 0.2 s to 0.4 s, well after the 0.1 s slide. At 800 Hz that is 160
    // cycles or 320 crossings; a tone still sliding through it would give fewer.
    EXPECT_NEAR(ZeroCrossings(samples, from, to), 2 * 800 / 5, 3);
}

TEST(SfxSynth, NoiseFollowsTheSeed) {
    const char* noise = R"({"waveform":"noise","frequency":44100,"envelope":{"sustain":0.1}})";
    // Equal seeds must repeat the noise exactly and different ones must change it, or the seed
    // would have no effect.
    EXPECT_EQ(Render(noise, 1), Render(noise, 1));
    EXPECT_NE(Render(noise, 1), Render(noise, 2));
    // Seeds come from effect names, so two noise effects with different names need not share the
    // same noise.
    EXPECT_NE(SeedFromName("splash"), SeedFromName("fire"));
}

TEST(SfxSynth, VolumeSetsLoudnessUntilThePeakCeilingStopsIt) {
    const char* quiet =
        R"({"waveform":"sine","frequency":500,"volume":0.5,"envelope":{"sustain":0.3}})";
    const char* normal =
        R"({"waveform":"sine","frequency":500,"volume":1,"envelope":{"sustain":0.3}})";
    const char* huge =
        R"({"waveform":"sine","frequency":500,"volume":4,"envelope":{"sustain":0.3}})";
    // Half the volume gives half the peak, which holds only because both sounds stay below the
    // ceiling.
    EXPECT_NEAR(static_cast<double>(PeakOf(Render(quiet))) / PeakOf(Render(normal)), 0.5, 0.01);
    // Volume 4 would go beyond full scale, so the peak must settle on the ceiling itself, within
    // two sample units.
    EXPECT_NEAR(PeakOf(Render(huge)), kPeakCeiling * kFullScale, 2.0);
}

struct BadCase {
    const char* parameters;
    const char* messagePart;
};

// Each entry breaks one rule, and the expected text gives the path to the field: nested objects
// are joined with dots and layers are counted from 0, so layers[1].duty is the second layer's.
// Unknown fields are errors too, which catches misspellings.
const BadCase kBadCases[] = {
    {R"({"waveform":"square","frequncy":440})", "frequncy: unknown field"},
    {R"({"waveform":"organ"})", "unknown waveform 'organ'"},
    {R"({"envelope":{"attack":-1}})", "envelope.attack"},
    {R"({"frequency":{"start":"high"}})", "frequency.start: expected a number"},
    {R"({"layers":[{"waveform":"sine","envelope":{"sustain":0.1}},{"duty":2}]})", "layers[1].duty"},
    {R"({"arpeggio":{"step":0.1}})", "arpeggio.steps"},
    {R"({"envelope":{"attack":0,"sustain":0,"decay":0}})", "no length"},
    {R"({"echo":{"delay":0.1,"feedback":1.5}})", "echo.feedback"},
};

TEST(SfxSynth, BrokenParametersNameTheField) {
    for (const BadCase& bad : kBadCases) {
        try {
            ReadEffect(json::parse(bad.parameters), 1);
            ADD_FAILURE() << bad.parameters << " was accepted";
        } catch (const ParamError& error) {
            // Looks for a part of the message only, so the wording around the field path may
            // change freely.
            EXPECT_NE(std::string(error.what()).find(bad.messagePart), std::string::npos)
                << error.what() << " should mention " << bad.messagePart;
        }
    }
}

TEST(SfxSynth, SilenceIsRefusedRatherThanWritten) {
    // An effect that renders to nothing is reported as a parameter error, so a mistake in the
    // volume cannot pass as a silent file.
    EXPECT_THROW(Render(R"({"waveform":"sine","frequency":440,"volume":0})"), ParamError);
}

TEST(SfxSynth, WavHeaderDescribesMono16BitAt44100) {
    std::vector<uint8_t> bytes = EncodeWav({1, -1, 300});
    // A 44-byte header and three samples of two bytes. The assertion also keeps the fixed offsets
    // below inside the vector.
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(bytes[22], 1);                                             // channels
    // Numbers in a WAV header are little endian, so the low byte comes first. 44100 fits in the
    // three bytes joined here.
    EXPECT_EQ(bytes[24] | (bytes[25] << 8) | (bytes[26] << 16), 44100);  // sample rate
    EXPECT_EQ(bytes[34], 16);                                            // bits per sample
    EXPECT_EQ(bytes[40], 6);                                             // data bytes
    // The second sample starts two bytes into the data.
    EXPECT_EQ(bytes[44 + 2], 0xFF);                                      // -1, little endian
}

}  // namespace
}  // namespace sfxgen
