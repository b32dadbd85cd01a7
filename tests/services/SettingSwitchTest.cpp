// The settings' switches against the sound they govern.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/audio/AudioSource.h"
#include "services/SFX.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"

namespace tovarra::test {
namespace {

constexpr float kSwitchThemeVolume = 0.7f;

TEST_F(SoundTest, MusicSwitchedOffInTheMiddleOfACrossFadeStaysOff) {
    sound->PlayMusic(Clip("menu_theme"), 0.5f);
    // The cross-fade runs as a routine that the world steps along with its frames, so the 0.25 s
    // wait below (15 frames) leaves it unfinished when the switch is tapped.
    sound->StartRoutine(sound->FadeChangeMusic(Clip("game_theme_2"), kSwitchThemeVolume));
    Seconds(0.25f);
    // Each toggle returns the state it has just switched to, so false here means music is now off.
    EXPECT_FALSE(SettingPanel::MusicToggle());
    // Another second lets the fade run to its end with music off. The routine must still finish
    // and load the new track, or isChanging() would stay true.
    Seconds(1.0f);
    EXPECT_EQ(MusicClip(), "game_theme_2") << "the new track is loaded";
    EXPECT_FALSE(sound->IsMusicPlaying()) << "but it waits, paused, for music on";
    EXPECT_FALSE(sound->isChanging());
    // No PlayMusic call follows: the switch alone has to resume the loaded track.
    EXPECT_TRUE(SettingPanel::MusicToggle());
    EXPECT_TRUE(sound->IsMusicPlaying());
}

TEST_F(SoundTest, SoundOffSilencesEffectsAndHumsAtOnceAndOnPlaysTheClick) {
    std::vector<bool> heard;
    // The listener captures a local vector by reference, so its token is kept and removed at the
    // end of the test. Left registered, it would write into a dead vector on a later toggle.
    const auto token =
        SettingPanel::onSoundChanged().Add([&heard](bool on) { heard.push_back(on); });
    sound->PlayLavaSource();
    sounds.Clear();
    EXPECT_FALSE(SettingPanel::SFXToggle());
    EXPECT_FALSE(SettingPanel::isSFXEnabled);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check too. The reads after switching on use 0 for the same reason.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kSoundOn, 1), 0);
    EXPECT_FALSE(sound->lavaSource->isPlaying()) << "the lava loop stops at once";
    sound->PlaySFX(SFX::popUpOpen, 1.0f);
    Frames(2);
    EXPECT_EQ(sounds.Count("popup_open"), 0) << "no effect is heard while sound is off";

    EXPECT_TRUE(SettingPanel::SFXToggle());
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kSoundOn, 0), 1);
    Frames(1);
    EXPECT_EQ(sounds.Count("click"), 1) << "the switch is heard";
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    SettingPanel::onSoundChanged().Remove(token);
}

TEST_F(SoundTest, VibrationAndRandomSwitchesWriteThroughAndTheBuzzFollows) {
    // The count is static and carries over between tests, so the checks compare against its value
    // at the start.
    const int before = Vibration::requestCount();
    Vibration::Vibrate(20);
    EXPECT_EQ(Vibration::requestCount(), before + 1);
    EXPECT_FALSE(SettingPanel::VibrationToggle());
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kVibration, 1), 0);
    Vibration::Vibrate(20);
    EXPECT_EQ(Vibration::requestCount(), before + 1) << "vibration off buzzes nothing";
    EXPECT_TRUE(SettingPanel::VibrationToggle());
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kVibration, 0), 1);

    int changes = 0;
    const auto token = SettingPanel::onChangedListener().Add([&changes] { ++changes; });
    EXPECT_FALSE(SettingPanel::RandomlevelToggle());
    EXPECT_FALSE(SettingPanel::isRandom);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kRandomLevel, 1), 0);
    EXPECT_TRUE(SettingPanel::RandomlevelToggle());
    EXPECT_TRUE(SettingPanel::isRandom);
    EXPECT_EQ(changes, 2);
    SettingPanel::onChangedListener().Remove(token);
}

TEST(SettingDebugLevel, AnEnteredLevelIsClampedToTheModesLevels) {
    struct Case {
        const char* entered;
        int total;
        std::optional<int> level;
    };
    // Numbers are pulled into 1..total: with 40 levels "400" gives 40, while "0" and "-3" give 1.
    // Text that is no number, or one too large for an int, gives no level at all. With a total of
    // 0 there is no range to clamp into, so even "5" gives none.
    const Case cases[] = {
        {"7", 40, 7}, {"400", 40, 40},         {"0", 40, 1}, {"-3", 40, 1}, {"abc", 40, {}},
        {"", 40, {}}, {"99999999999", 40, {}}, {"5", 0, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(SettingPanel::DebugLevel(c.entered, c.total), c.level) << c.entered;
    }
}

}  // namespace
}  // namespace tovarra::test
