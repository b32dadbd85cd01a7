/*
 * Checks which track a level's theme plays and how clip and volume move from one track to the
 * next. The track follows from the level and the number of tracks in the sound prefab; ChangeMusic
 * then either swaps at once or cross-fades, fading the old track out, changing the clip and fading
 * the new one in. isChanging guards a cross-fade, so a second one waits its turn. The tests start
 * a change, step time with Seconds or Frames, and read clip, volume and guard in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "core/GameController.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "services/SoundPrefab.h"

namespace tovarra::test {
namespace {

constexpr float kThemeVolume = 0.34f;

// A cross-fade logs one such line when it starts, telling whether another was already running, so
// the list gives both their number and their overlap. Lines still held from an earlier test would
// be counted too.
std::vector<std::string> FadeLogLines() {
    std::vector<std::string> lines;
    for (const eng::LogLine& line : eng::Log::Captured()) {
        if (line.text.starts_with("ISISIS:")) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

struct BandCase {
    int level;
    int tracks;
    int track;
};

TEST(MusicBandTest, EveryEightLevelsTheMusicMovesOnAndCycles) {
    // The expected index is (level - 1) / 8, modulo the number of tracks: level 275 gives 274 / 8
    // = 34, and 34 % 3 = 1. Level 8 still gives 0 and level 9 gives 1. No tracks, or a level below
    // 1, gives kNoTrack instead of a division by zero or a negative index.
    const BandCase cases[] = {
        {1, 2, 0},
        {8, 2, 0},
        {9, 2, 1},
        {16, 2, 1},
        {17, 2, 0},
        {24, 3, 2},
        {25, 3, 0},
        {32, 3, 0},
        {33, 3, 1},
        {275, 3, 1},
        {1, 1, 0},
        {100, 1, 0},
        {5, 0, SoundManager::kNoTrack},
        {0, 3, SoundManager::kNoTrack},
        {-20, 3, SoundManager::kNoTrack},
    };
    for (const BandCase& c : cases) {
        EXPECT_EQ(SoundManager::MusicTrackOf(c.level, c.tracks), c.track)
            << "level " << c.level << " of " << c.tracks << " tracks";
    }
}

TEST_F(SoundTest, TheLevelThemeIsTheTrackOfTheLevelsBand) {
    sound->soundPrefab = PrefabWithTracks({"game_theme", "game_theme_2", "game_theme_3"});
    const std::pair<int, const char*> cases[] = {
        {1, "game_theme"},    {8, "game_theme"},  {9, "game_theme_2"}, {16, "game_theme_2"},
        {17, "game_theme_3"}, {25, "game_theme"}, {32, "game_theme"},
    };
    for (const auto& [level, track] : cases) {
        run->currentLevel = level;
        // With true as third argument the clip changes within the call, so it is read without
        // stepping time; false asks for a cross-fade.
        sound->ChangeMusic(SFX::theme, kThemeVolume, true, false);
        EXPECT_EQ(MusicClip(), track) << "level " << level;
        EXPECT_TRUE(sound->IsMusicPlaying());
    }
}

TEST_F(SoundTest, WithoutLevelTracksTheThemeChangesNothing) {
    sound->PlayMusic(Clip("menu_theme"), 1.0f);
    sound->soundPrefab = PrefabWithTracks({});
    run->currentLevel = 12;
    sound->ChangeMusic(SFX::theme, kThemeVolume, false, false);
    sound->ChangeMusic(SFX::theme, kThemeVolume, true, false);
    // Longer than a whole cross-fade of one second, so one started by mistake would have shown by
    // now.
    Seconds(1.5f);
    EXPECT_EQ(MusicClip(), "menu_theme");
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    EXPECT_FALSE(sound->isChanging());
}

TEST_F(SoundTest, ACrossFadeTakesHalfASecondOutAndHalfASecondIn) {
    sound->PlayMusic(Clip("menu_theme"), 0.5f);
    run->currentLevel = 9;
    sound->ChangeMusic(SFX::theme, kThemeVolume, false, false);
    EXPECT_TRUE(sound->isChanging());
    Seconds(0.25f);
    EXPECT_EQ(MusicClip(), "menu_theme");
    // Half of the half second is gone, so 0.5 has dropped to about 0.25; the tolerance covers the
    // step of a frame.
    EXPECT_NEAR(MusicVolume(), 0.25f, 0.02f) << "half-way out";
    Seconds(0.25f);
    EXPECT_EQ(MusicClip(), "game_theme_2") << "the new track starts after half a second";
    EXPECT_LT(MusicVolume(), 0.03f);
    Seconds(0.25f);
    EXPECT_NEAR(MusicVolume(), kThemeVolume / 2.0f, 0.03f) << "half-way in";
    EXPECT_TRUE(sound->isChanging());
    // A little more than the last quarter second, so the frame that sets the exact volume and
    // clears the guard has run.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(), kThemeVolume);
    EXPECT_FALSE(sound->isChanging());
    EXPECT_EQ(FadeLogLines(), std::vector<std::string>{"ISISIS:False"});
}

TEST_F(SoundTest, ASecondChangeWaitsForTheFirstToFinish) {
    sound->PlayMusic(Clip("menu_theme"), 0.5f);
    sound->StartRoutine(sound->FadeChangeMusic(Clip("game_theme_2"), kThemeVolume));
    sound->StartRoutine(sound->FadeChangeMusic(Clip("game_theme_3"), 0.8f));
    EXPECT_EQ(FadeLogLines(), (std::vector<std::string>{"ISISIS:False", "ISISIS:True"}));
    int secondStarted = -1;
    int thirdStarted = -1;
    float loudestSecond = 0.0f;
    // Half a second is 30 frames, so two full changes need about 120; the limit of 180 ends the
    // loop if one of them never finishes.
    for (int frame = 0; frame < 180 && (thirdStarted < 0 || sound->isChanging()); ++frame) {
        Frames(1);
        if (MusicClip() == "game_theme_2") {
            secondStarted = secondStarted < 0 ? frame : secondStarted;
            loudestSecond = std::max(loudestSecond, MusicVolume());
        } else if (MusicClip() == "game_theme_3" && thirdStarted < 0) {
            thirdStarted = frame;
        }
    }
    ASSERT_GE(secondStarted, 0);
    ASSERT_GE(thirdStarted, 0);
    EXPECT_NEAR(secondStarted, 30, 2) << "the first fade-out takes half a second";
    EXPECT_FLOAT_EQ(loudestSecond, kThemeVolume) << "the first track is faded fully in";
    // The clip changes in the middle of a cross-fade: 30 frames fade the second track in, then 30
    // fade it out.
    EXPECT_NEAR(thirdStarted - secondStarted, 60, 3)
        << "the second change fades in full, out and in, after the first";
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    EXPECT_FALSE(sound->isChanging());
}

TEST_F(SoundTest, ACrossFadeGoesOnWhileTheGameIsPaused) {
    sound->PlayMusic(Clip("menu_theme"), 0.5f);
    // Scaled time stands still at 0, so the fade has to run on unscaled time to finish.
    world.time().timeScale = 0.0f;
    sound->StartRoutine(sound->FadeChangeMusic(Clip("game_theme_2"), kThemeVolume));
    Seconds(1.1f);
    EXPECT_EQ(MusicClip(), "game_theme_2");
    EXPECT_FLOAT_EQ(MusicVolume(), kThemeVolume);
    EXPECT_FALSE(sound->isChanging());
}

TEST_F(SoundTest, FadingTheAmbienceOutLeavesAMusicCrossFadeRunning) {
    sound->PlayMusic(Clip("menu_theme"), 0.5f);
    sound->PlayAmbience(Clip("lava_loop"), 0.5f);
    sound->StartRoutine(sound->FadeChangeMusic(Clip("game_theme_2"), kThemeVolume));
    Seconds(0.2f);
    // The cross-fade is still fading out here. If stopping the ambience stopped the music's
    // routine as well, isChanging would stay true and the later cross-fade below would wait for
    // good.
    sound->StopFadeAmbience();
    sound->StopFadeAmbience();  // a second call restarts only the ambience fade
    Seconds(0.9f);
    EXPECT_EQ(MusicClip(), "game_theme_2");
    EXPECT_FLOAT_EQ(MusicVolume(), kThemeVolume);
    EXPECT_FALSE(sound->isChanging()) << "the cross-fade's guard must clear";
    EXPECT_FALSE(sound->ambiencePlayer->isPlaying()) << "the ambience faded out and stopped";

    sound->StartRoutine(sound->FadeChangeMusic(Clip("game_theme_3"), kThemeVolume));
    Seconds(1.1f);
    EXPECT_EQ(MusicClip(), "game_theme_3") << "a later cross-fade is not held up";
}

TEST_F(SoundTest, WithMusicOffALevelLoadsItsThemePausedAndMusicOnResumesIt) {
    PrefInfo::SetFlag(pref_keys::kMusicOn, false);
    sound->PlayMusic("theme", kThemeVolume);
    EXPECT_EQ(MusicClip(), "game_theme");
    // Paused rather than stopped: the clip and its volume are already set, so switching music on
    // has just to resume it.
    EXPECT_TRUE(sound->musicPlayer->isPaused());
    EXPECT_FALSE(sound->IsMusicPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(sound->IsMusicPlaying());

    EXPECT_TRUE(SettingPanel::MusicToggle());
    EXPECT_TRUE(sound->IsMusicPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), kThemeVolume);

    EXPECT_FALSE(SettingPanel::MusicToggle()) << "switching it off again mid-level";
    EXPECT_FALSE(sound->IsMusicPlaying());
    EXPECT_TRUE(sound->musicPlayer->isPaused());
}

TEST_F(SoundTest, AFinishedLevelDucksItsMusicAndTheNextLevelRaisesItAgain) {
    sound->PlayMusic("theme", kThemeVolume);
    sound->StopMusic();
    EXPECT_TRUE(sound->IsMusicPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), SoundManager::kDuckedMusicVolume);
    // The clip is the same, so the volume is back within the call, with no time stepped.
    sound->PlayMusic("theme", kThemeVolume);
    EXPECT_EQ(MusicClip(), "game_theme");
    EXPECT_FLOAT_EQ(MusicVolume(), kThemeVolume);
    EXPECT_FALSE(sound->isChanging()) << "the same track is not cross-faded";
}

}  // namespace
}  // namespace tovarra::test
