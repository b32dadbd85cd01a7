/*
 * Checks when effects, hums and ambience are heard and when the sound switch silences them.
 * Requests go through the fixture's sound manager, and the sound log records what actually starts;
 * looping sources are checked by whether they are playing. Time moves only when a test steps
 * frames, so delays can be tested just before and just after they run out.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "services/AudioSourceSmall.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra::test {
namespace {

struct DelayCase {
    const char* what;
    float volume;
    float delay;
    float heardVolume;
};

TEST_F(SoundTest, ADelayedEffectWaitsAndPlaysALittleLouder) {
    // A delayed effect is heard 0.15 louder than asked: 1.0 becomes 1.15 and 0.5 becomes 0.65.
    // Without a delay the volume is left as it is.
    const DelayCase cases[] = {
        {"at once", 1.0f, 0.0f, 1.0f},
        {"result coin", 1.0f, 0.4f, 1.15f},
        {"second result coin", 0.5f, 0.45f, 0.65f},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.Clear();
        sound->PlaySFX(Clip("coin"), c.volume, c.delay);
        if (c.delay > 0.0f) {
            // The two waits bracket the delay. For 0.4 s the effect must be silent after 0.35 s
            // (21 frames) and heard by 0.45 s (6 frames more).
            Seconds(c.delay - 0.05f);
            EXPECT_EQ(sounds.Count("coin"), 0) << "played before its delay";
            Seconds(0.1f);
        }
        const eng::AudioRequest* played = sounds.Last("coin");
        ASSERT_NE(played, nullptr);
        EXPECT_NEAR(played->volume, c.heardVolume, 1e-5f);
        EXPECT_EQ(sounds.Count("coin"), 1);
    }
}

TEST_F(SoundTest, TextNamesReachTheRegistryFirstThenTheGeneratedSounds) {
    // "popUpOpen" and "openGame" are registry names that lead to the clips popup_open and
    // game_start, while "door_open" is the name of a generated sound itself. An unknown name
    // starts nothing, which leaves three sounds from four calls.
    sound->PlaySFX("popUpOpen", 0.5f);
    sound->PlaySFX("door_open");
    sound->PlaySFX("no_such_sound");
    sound->PlaySFX("openGame", 0.6f);
    EXPECT_EQ(sounds.Count("popup_open"), 1);
    EXPECT_EQ(sounds.Count("door_open"), 1);
    EXPECT_EQ(sounds.Count("game_start"), 1);
    EXPECT_EQ(sounds.Started().size(), 3u);
}

// A looping hum of its own, as a fan or a saw would carry.
eng::GameObject& MakeHum(eng::World& world) {
    eng::GameObject& hum = world.CreateObject("Hum");
    auto* source = hum.AddComponent<eng::AudioSource>();
    source->SetLoop(true);
    source->SetClip(eng::AudioClip::Load("buzz"));
    source->Play();  // added before its clip, so it could not start on enable
    hum.AddComponent<AudioSourceSmall>();
    return hum;
}

TEST_F(SoundTest, SwitchingSoundOffMidLevelSilencesEffectsAndHumsAtOnce) {
    eng::GameObject& hum = MakeHum(world);
    sound->PlayLavaSource();
    sound->PlayAmbience(Clip("lava_loop"), 0.5f);
    Frames(2);
    ASSERT_TRUE(hum.GetComponent<eng::AudioSource>()->isPlaying());
    ASSERT_TRUE(sound->lavaSource->isPlaying());
    ASSERT_TRUE(sound->ambiencePlayer->isPlaying());

    EXPECT_FALSE(SettingPanel::SFXToggle());
    EXPECT_FALSE(SettingPanel::isSFXEnabled);
    EXPECT_FALSE(hum.activeSelf()) << "the hum's object hides";
    EXPECT_FALSE(hum.GetComponent<eng::AudioSource>()->isPlaying());
    EXPECT_FALSE(sound->lavaSource->isPlaying());
    EXPECT_FALSE(sound->ambiencePlayer->isPlaying());
    // Forgets what started before the switch, so that anything in the log afterwards was started
    // with sound off.
    sounds.Clear();
    sound->PlaySFX("jump");
    sound->PlayLavaSource();
    sound->PlayAmbience(Clip("lava_loop"), 0.5f);
    Frames(2);
    // The message is evaluated only when the check fails, and then the list has a first entry, so
    // front() is valid.
    EXPECT_TRUE(sounds.Started().empty()) << sounds.Started().front().clip;

    EXPECT_TRUE(SettingPanel::SFXToggle());
    EXPECT_EQ(sounds.Count("click"), 1) << "switching on is heard";
    EXPECT_TRUE(hum.activeSelf());
    EXPECT_TRUE(hum.GetComponent<eng::AudioSource>()->isPlaying()) << "the hum comes back";
    // The same clip was playing when sound went off. The manager must not take it for still
    // running and ignore the request.
    sound->PlayAmbience(Clip("lava_loop"), 0.5f);
    EXPECT_TRUE(sound->ambiencePlayer->isPlaying()) << "the same ambience can start again";
}

TEST_F(SoundTest, AHumCreatedWhileSoundIsOffStartsHidden) {
    // Setting the flag directly bypasses the toggle, so the hum has to find sound already off when
    // it starts instead of reacting to a switch. TearDown sets the flag back.
    SettingPanel::isSFXEnabled = false;
    eng::GameObject& hum = MakeHum(world);
    Frames(1);
    EXPECT_FALSE(hum.activeSelf());
    EXPECT_FALSE(hum.GetComponent<eng::AudioSource>()->isPlaying());
}

TEST_F(SoundTest, ADelayedEffectStaysSilentWhenSoundGoesOffWhileItWaits) {
    sound->PlaySFX(Clip("coin"), 1.0f, 0.4f);
    // The effect was accepted while sound was on, so the switch has to matter at the moment of
    // playing too. The 0.5 s wait runs past the 0.4 s delay.
    SettingPanel::SFXToggle();
    Seconds(0.5f);
    EXPECT_EQ(sounds.Count("coin"), 0);
}

}  // namespace
}  // namespace tovarra::test
