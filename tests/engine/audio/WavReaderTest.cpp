/*
 * Tests ReadWav on files built in memory. EncodeWav supplies a good mono file, and the tests then
 * patch single header bytes or insert a chunk to reach the other cases. A successful read yields
 * mono samples, while a refused one yields no value and a reason in the error string.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavReader.h"
#include "sfxgen/WavFile.h"

namespace eng {
namespace {

// Turns a mono file into a stereo one by rewriting the header alone. The sample bytes need no
// change, as stereo data is simply left and right in turn, so the input must hold an even number
// of samples.
std::vector<uint8_t> StereoWav(const std::vector<int16_t>& interleaved) {
    std::vector<uint8_t> bytes = sfxgen::EncodeWav(interleaved);
    bytes[22] = 2;     // channels
    bytes[32] = 4;     // block align
    bytes[28] = 0x10;  // byte rate 44100 * 4 = 0x02B110
    bytes[29] = 0xB1;
    bytes[30] = 0x02;
    return bytes;
}

TEST(WavReader, ReadsWhatTheGeneratorWrites) {
    std::string error;
    auto sound = ReadWav(sfxgen::EncodeWav({0, 1200, -32767, 5}), error);
    ASSERT_TRUE(sound.has_value()) << error;
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{0, 1200, -32767, 5}));
}

TEST(WavReader, MixesStereoDownAndSkipsUnknownChunks) {
    std::vector<uint8_t> bytes = StereoWav({1000, 3000, -200, -400});
    // A "LIST" chunk before the data, as editors write them.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 lies between the 24-byte format chunk, which follows the 12-byte RIFF header, and
    // the data chunk. The inserted chunk claims 3 bytes but carries a fourth as padding, since
    // chunks start on even offsets. A reader that skips only 3 would miss the data chunk.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    // The size grows from 44 to 56 and still fits the lowest byte, so nothing carries over.
    bytes[4] = static_cast<uint8_t>(bytes[4] + list.size());  // the RIFF size counts it too
    std::string error;
    auto sound = ReadWav(bytes, error);
    ASSERT_TRUE(sound.has_value()) << error;
    // Each pair is averaged: (1000 + 3000) / 2 = 2000 and (-200 - 400) / 2 = -300.
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{2000, -300}));
}

TEST(WavReader, RefusesWhatItCannotPlayWithAReason) {
    std::vector<uint8_t> good = sfxgen::EncodeWav({1, 2, 3});
    // Block align and byte rate are changed along with the sample size so that the header stays
    // consistent and the bit depth is the only ground for refusal.
    std::vector<uint8_t> eightBit = good;
    eightBit[34] = 8;     // bits per sample
    eightBit[32] = 1;     // block align
    eightBit[28] = 0x44;  // byte rate 44100 = 0xAC44
    eightBit[29] = 0xAC;
    eightBit[30] = 0;
    // Cuts four of the six data bytes while the header still announces all six.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 4);
    std::vector<uint8_t> notWave = good;
    notWave[8] = 'X';
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    for (const Case& c : {Case{eightBit, "16-bit"}, Case{truncated, "data chunk"},
                          Case{notWave, "WAVE"}, Case{{}, "RIFF"}}) {
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
