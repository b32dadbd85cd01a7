// A machine's hum stops when sound is switched off mid-level and starts again when it is on.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "level/HumLoop.h"
#include "level/lasers/LaserTestSupport.h"
#include "services/SettingPanel.h"

namespace tovarra::test {
namespace {

class HumLoopTest : public LaserTest {
protected:
    void SetUp() override {
        LaserTest::SetUp();
        eng::GameObject& machine = world.CreateObject("Fan");
        source = machine.AddComponent<eng::AudioSource>();
        // With this off the source does not start by itself, so any hum the tests hear was started
        // by HumLoop.
        source->playOnAwake = false;
        source->SetLoop(true);
        source->SetClip(eng::AudioClip::Load("saw_hum"));
        loop = machine.AddComponent<HumLoop>();
        Frames(1);
    }
    void TearDown() override {
        // The switch is static and outlives the test, so sound is put back on for whichever test
        // runs next.
        SetSound(true);
        LaserTest::TearDown();
    }
    static void SetSound(bool on) {
        // SFXToggle only flips the switch, so it is called just when the state differs; asking for
        // the current state does nothing.
        if (SettingPanel::isSFXEnabled != on) {
            SettingPanel::SFXToggle();
        }
    }

    eng::AudioSource* source = nullptr;
    HumLoop* loop = nullptr;
};

TEST_F(HumLoopTest, FollowsTheSoundSwitchMidLevel) {
    ASSERT_TRUE(source->isPlaying()) << "a running machine hums";
    SetSound(false);
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "the hum went on after sound was switched off";
    SetSound(true);
    Frames(1);
    EXPECT_TRUE(source->isPlaying()) << "the hum did not come back with the sound";
}

TEST_F(HumLoopTest, AStoppedMachineStaysQuietWhenSoundComesBack) {
    // SetRunning must act at once: the source is checked with no frame in between.
    loop->SetRunning(false);
    EXPECT_FALSE(source->isPlaying());
    // Switched off and on within one frame, the sound must not wake a machine that was stopped.
    SetSound(false);
    SetSound(true);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    loop->SetRunning(true);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace tovarra::test
