/*
 * Checks the game's built sound files against the parameter files they come from. Each JSON file
 * is rendered again in memory and compared with its built WAV file byte for byte, then the WAV is
 * decoded and its samples are tested for level, length and clean ends. Other tests check that the
 * expected names have parameters and that clips load by name from the generated folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "sfxgen/EffectRenderer.h"
#include "sfxgen/ParamReader.h"
#include "sfxgen/SongRenderer.h"
#include "sfxgen/WavFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Both folders come from macros the build defines. Parameters are split into sfx and music, while
// the generated WAV files share one folder, so an effect and a song must not have the same name.
const fs::path kParameters = fs::path(TOVARRA_DEFAULT_ASSETS_DIR) / "sounds";
const fs::path kGenerated = fs::path(TOVARRA_GENERATED_DIR) / "sounds";

// A file that cannot be opened gives an empty vector, not an error, because the stream iterator is
// at its end at once. Callers have to test for empty.
std::vector<uint8_t> ReadSoundBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> ParameterFiles(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kParameters / folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order. Sorting makes the files run, and fail, in the same
    // order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Renders from the parameters alone, with the random seed taken from the file name without its
// extension. The byte comparison depends on the build seeding in the same way, so renaming a
// parameter file can change its sound.
std::vector<int16_t> RenderFile(const fs::path& parameters, bool song) {
    std::ifstream file(parameters);
    auto document = nlohmann::json::parse(file);
    uint32_t seed = sfxgen::SeedFromName(parameters.stem().string());
    return song ? sfxgen::RenderSong(sfxgen::ReadSong(document, seed))
                : sfxgen::RenderEffect(sfxgen::ReadEffect(document, seed));
}

// The sounds the game plays by name; each must have a parameter file.
const char* const kExpectedEffects[] = {
    "jump",       "land",     "coin",     "gem",     "click",          "door_open",  "door_close",
    "key_pick",   "die",      "electric", "splash",  "freeze",         "win",        "lose",
    "switch",     "lever",    "whoosh",   "spring",  "portal",         "laser",      "break",
    "fire",       "saw",      "heart",    "reward",  "unlock",         "pop",        "swap_hero",
    "push",       "buzz",     "cheer",    "clap",    "countdown_tick", "popup_open", "popup_close",
    "game_start", "firework", "purchase", "correct", "wrong"};

TEST(GeneratedSounds, EveryNamedEffectHasParameters) {
    for (const char* name : kExpectedEffects) {
        EXPECT_TRUE(fs::exists(kParameters / "sfx" / (std::string(name) + ".json"))) << name;
    }
    EXPECT_TRUE(fs::exists(kParameters / "music" / "menu_theme.json"));
    EXPECT_TRUE(fs::exists(kParameters / "music" / "game_theme.json"));
}

TEST(GeneratedSounds, BuiltFilesMatchTheirParametersAndAreClean) {
    // One pass for effects and one for songs: the flag picks the folder, the renderer and the
    // checks on the ends of the sound.
    for (bool song : {false, true}) {
        for (const fs::path& parameters : ParameterFiles(song ? "music" : "sfx")) {
            const std::string name = parameters.stem().string();
            SCOPED_TRACE(name);
            std::vector<uint8_t> built = ReadSoundBytes(kGenerated / (name + ".wav"));
            // An assertion leaves the whole test, so one missing file also hides the results of
            // the files after it.
            ASSERT_FALSE(built.empty()) << "not generated";
            // Byte-equal to a fresh render: the build is reproducible and up to date.
            EXPECT_EQ(built, sfxgen::EncodeWav(RenderFile(parameters, song)));

            std::string error;
            std::optional<PcmSound> sound = ReadWav(built, error);
            ASSERT_TRUE(sound.has_value()) << error;
            EXPECT_EQ(sound->sampleRate, 44100);
            const auto& samples = sound->samples;
            int peak = 0;
            for (int16_t sample : samples) {
                // Widened to int because the magnitude of -32768 does not fit in 16 bits.
                peak = std::max(peak, std::abs(static_cast<int>(sample)));
            }
            // The limit is strict, so even one sample at either end of the 16-bit range counts as
            // clipping.
            EXPECT_LT(peak, 32767) << "clipped";
            EXPECT_GT(peak, 3000) << "too quiet to hear";
            if (song) {
                // Loops join up: the seam is no bigger a step than the music itself makes.
                int seam = std::abs(samples.front() - samples.back());
                // The allowed step scales with loudness: with a peak of 20000 the jump from last
                // sample to first must stay below 5000.
                EXPECT_LT(seam, peak / 4);
            } else {
                // An effect starts from and returns to silence, so its ends must be exactly zero
                // or playback would click.
                EXPECT_EQ(samples.front(), 0);
                EXPECT_EQ(samples.back(), 0);
                EXPECT_LT(samples.size(), 3u * 44100u) << "effects are short";
            }
        }
    }
}

TEST(GeneratedSounds, ClipsLoadByName) {
    // Has to come before the loads below, which find their files by bare name in this folder.
    AudioClip::SetFolder(kGenerated);
    AudioClipPtr jump = AudioClip::Load("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->name(), "jump");
    EXPECT_GT(jump->length(), 0.05);
    EXPECT_LT(jump->length(), 1.0);
    // Compares pointers, not contents: both spellings must lead to the same cached clip object.
    EXPECT_EQ(AudioClip::Load("jump.wav"), jump) << "cached, with or without the extension";
    AudioClipPtr menu = AudioClip::Load("menu_theme");
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->length(), 10.0);
}

}  // namespace
}  // namespace eng
