/*
 * Tests the path from a song's JSON to its samples: note names become frequencies, ReadSong turns
 * bars of text into timed notes, and RenderSongMix or RenderSong turns those into sound. Most
 * songs come from one helper with a fixed tempo and two instruments, so that only the channels
 * differ. The loop tests compare two renderings sample by sample, which works because both are
 * read with the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "sfxgen/NoteName.h"
#include "sfxgen/ParamReader.h"
#include "sfxgen/SongRenderer.h"

namespace sfxgen {
namespace {

using nlohmann::json;

// A song at 120 beats per minute with four steps a beat: a step is 0.125 s.
json SongWith(json channels, bool loops = true) {
    // The two instruments behave differently on purpose. The pluck ignores the note's length and
    // rings for its whole envelope, 0.312 s or about two and a half steps, so it can outlast the
    // song's end. The organ's sound follows the note it plays.
    return json{
        {"tempo", 120},
        {"stepsPerBeat", 4},
        {"loop", loops},
        {"instruments",
         {{"pluck",
           {{"waveform", "triangle"},
            {"followNoteLength", false},
            {"envelope", {{"attack", 0.002}, {"sustain", 0.01}, {"decay", 0.3}}}}},
          {"organ", {{"waveform", "sine"}, {"envelope", {{"attack", 0.01}, {"decay", 0.05}}}}}}},
        {"channels", std::move(channels)}};
}

TEST(SfxSong, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hertz;
    };
    // Frequencies count semitones from A4: C4 is nine below, 440 * 2^(-9/12) = 261.6256 Hz. Sharps
    // and flats are both covered.
    for (Case c : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.6256},
                   Case{"F#3", 184.9972}, Case{"Bb2", 116.5409}, Case{"C0", 16.3516}}) {
        auto frequency = NoteFrequency(c.name);
        ASSERT_TRUE(frequency.has_value()) << c.name;
        EXPECT_NEAR(*frequency, c.hertz, 0.001) << c.name;
    }
    // Refused names include letters beyond G, a lower-case letter, a missing octave, an octave of
    // two digits and a negative one.
    for (const char* bad : {"H2", "C", "C10", "c#", "Cb", "A-1", ""}) {
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
    }
}

TEST(SfxSong, HoldsExtendNotesAcrossBarsAndRestsEndThem) {
    Song song = ReadSong(
        SongWith(json::array({{{"instrument", "organ"}, {"bars", {"C4 - . - E4", "- - G4 ."}}}})),
        1);
    ASSERT_EQ(song.channels.size(), 1u);
    const Channel& channel = song.channels[0];
    // Five steps in the first bar and four in the second. Bars need not be equally long, and steps
    // are counted on from bar to bar.
    EXPECT_EQ(channel.lengthSteps, 9);
    ASSERT_EQ(channel.notes.size(), 3u);
    EXPECT_EQ(channel.notes[0].step, 0);
    EXPECT_EQ(channel.notes[0].lengthSteps, 2);  // the "-" after the rest holds nothing
    EXPECT_EQ(channel.notes[1].step, 4);
    // E4 begins on step 4 and the two holds that open the second bar add steps 5 and 6.
    EXPECT_EQ(channel.notes[1].lengthSteps, 3);  // held into the next bar
    EXPECT_EQ(channel.notes[2].step, 7);
    EXPECT_NEAR(channel.notes[2].frequency, 391.995, 0.001);
}

TEST(SfxSong, LoopLastsExactlyItsStepsAndShortChannelsRepeat) {
    const std::string rests = ". . . . . . . . . . . . . . . .";
    // The organ plays only rests, so it adds no sound but sets the song's length to 16 steps. The
    // four-step pluck channel has to repeat four times to fill it.
    json repeated = SongWith(json::array({{{"instrument", "organ"}, {"bars", {rests}}},
                                          {{"instrument", "pluck"}, {"bars", {"C5 . E5 ."}}}}));
    json writtenOut = SongWith(json::array(
        {{{"instrument", "organ"}, {"bars", {rests}}},
         {{"instrument", "pluck"}, {"bars", {"C5 . E5 . C5 . E5 . C5 . E5 . C5 . E5 ."}}}}));
    Song song = ReadSong(repeated, 3);
    EXPECT_EQ(song.lengthSteps(), 16);
    // 16 steps of 0.125 s are exactly 2 s.
    EXPECT_EQ(SongLengthSamples(song), 2u * kSampleRate);
    std::vector<double> mix = RenderSongMix(song);
    EXPECT_EQ(mix.size(), 2u * kSampleRate);
    // Compares doubles for exact equality: a repeated channel must give the very samples of the
    // same notes written out in full.
    EXPECT_EQ(mix, RenderSongMix(ReadSong(writtenOut, 3)));
}

TEST(SfxSong, TailsOfTheLastNotesWrapRoundSoTheLoopHasNoSeam) {
    // The only note starts on the last of eight steps, at 0.875 s of a 1 s song. Its 0.312 s pluck
    // therefore runs about 0.187 s past the end.
    json lastStepOnly = json::array({{{"instrument", "pluck"}, {"bars", {". . . . . . . C4"}}}});
    std::vector<double> loop = RenderSongMix(ReadSong(SongWith(lastStepOnly, true), 1));
    std::vector<double> once = RenderSongMix(ReadSong(SongWith(lastStepOnly, false), 1));
    const std::size_t length = SongLengthSamples(ReadSong(SongWith(lastStepOnly), 1));
    EXPECT_EQ(loop.size(), length);
    // Also protects the loop bound below, an unsigned subtraction that would wrap to a huge count
    // if the one-shot song were not longer.
    ASSERT_GT(once.size(), length) << "a song that does not loop keeps its tail after the end";
    // The tail the one-shot song has past its end is what the loop plays at its start.
    for (std::size_t i = 0; i < once.size() - length; i += 97) {
        ASSERT_DOUBLE_EQ(loop[i], once[length + i]) << "sample " << i;
    }
    // Makes sure the compared stretch holds sound, as two silent renderings would match as well.
    EXPECT_NE(loop[100], 0.0);
}

TEST(SfxSong, MasteredLoopDoesNotClip) {
    // Two channels at volume 4, multiplied again by a song volume of 4, push the raw mix far past
    // full scale, so mastering has to bring it down.
    json loud = SongWith(
        json::array({{{"instrument", "organ"}, {"volume", 4}, {"bars", {"C4 E4 G4 C5"}}},
                     {{"instrument", "organ"}, {"volume", 4}, {"bars", {"E4 G4 C5 E5"}}}}));
    loud["volume"] = 4;
    std::vector<int16_t> samples = RenderSong(ReadSong(loud, 1));
    int peak = 0;
    for (int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_LT(peak, 32767);
    // The lower bound shows that the mix is brought just under the limit and not merely made
    // quiet.
    EXPECT_GT(peak, 20000);
}

TEST(SfxSong, BrokenSongsNameTheChannelAndBar) {
    struct Case {
        json channels;
        const char* messagePart;
    };
    // Each case holds one mistake and the part of the message that locates it. Channels and bars
    // are counted from 0, so the first bar of the first channel is channels[0].bars[0].
    const Case cases[] = {
        {json::array({{{"instrument", "harp"}, {"bars", {"C4"}}}}), "no instrument named 'harp'"},
        {json::array({{{"instrument", "organ"}, {"bars", {"C4 H4"}}}}),
         "channels[0].bars[0]: 'H4'"},
        {json::array({{{"instrument", "organ"}, {"bars", {"x . x ."}}}}), "'x' is not a note"},
        {json::array({{{"instrument", "organ"}, {"bars", json::array()}}}), "channels[0].bars"},
        {json::array({{{"instrument", "organ"}, {"note", "Q"}, {"bars", {"x"}}}}),
         "channels[0].note"},
    };
    for (const Case& c : cases) {
        try {
            ReadSong(SongWith(c.channels), 1);
            // Reached only when ReadSong returned without throwing. An exception of another type
            // is not caught here and fails the test too.
            ADD_FAILURE() << c.channels.dump() << " was accepted";
        } catch (const ParamError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace sfxgen
