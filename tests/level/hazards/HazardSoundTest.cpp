/*
 * Checks that hazard sounds obey the global sound switch, both when a sound would start and while
 * it is playing. Each test sets the switch, opens a SoundLog on the world, places a hazard and
 * steps it, then compares the number of times a clip was started or asks the audio source whether
 * it still plays. HumTest runs one such check for both looping hums.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/ArrowTrap.h"
#include "level/ElectricTrap.h"
#include "level/FlameThrower.h"
#include "level/Saw.h"
#include "services/SettingPanel.h"
#include "support/SoundLog.h"

namespace tovarra::test {
namespace {

class HazardSoundTest : public HazardFixture {
public:
    // The switch is static and outlives the test, so a test that ends with sound off would silence
    // the ones after it in the same process.
    void TearDown() override {
        if (!SettingPanel::isSFXEnabled) {
            SettingPanel::SFXToggle();
        }
        HazardFixture::TearDown();
    }
    void SoundOff() {
        // The panel is used here through a toggle alone, so the current value is looked at first;
        // a blind second call would turn sound back on.
        if (SettingPanel::isSFXEnabled) {
            SettingPanel::SFXToggle();
        }
    }
    void SoundOn() {
        if (!SettingPanel::isSFXEnabled) {
            SettingPanel::SFXToggle();
        }
    }
};

// The looping hums: the saw's and the barrier's.
struct HumCase {
    const char* prefab;
    const char* clip;
};

class HumTest : public HazardSoundTest, public ::testing::WithParamInterface<HumCase> {
public:
    eng::AudioSource& Hum(eng::GameObject& hazard) {
        if (Saw* saw = hazard.GetComponent<Saw>()) {
            return *saw->audio;
        }
        return *hazard.GetComponent<ElectricTrap>()->audio;
    }
};

TEST_P(HumTest, StaysSilentWhileSoundIsOffAndFollowsTheSwitch) {
    SoundOff();
    // The log is opened before the hazard is placed, so a hum begun on its very first frame is
    // counted too.
    test_support::SoundLog sounds(*world);
    eng::GameObject& hazard = Place(GetParam().prefab, {0.0f, 3.0f}, "Hazard");
    Steps(5);
    EXPECT_EQ(sounds.Count(GetParam().clip), 0) << "the hum started with sound off";
    SoundOn();
    Steps(1);
    EXPECT_EQ(sounds.Count(GetParam().clip), 1);
    EXPECT_TRUE(Hum(hazard).isPlaying());
    SoundOff();
    Steps(1);
    EXPECT_FALSE(Hum(hazard).isPlaying()) << "the hum went on after sound was switched off";
}

INSTANTIATE_TEST_SUITE_P(Hums, HumTest,
                         ::testing::Values(HumCase{"Saw", "saw_hum"},
                                           HumCase{"ElectricTrap", "electric_hum"}));

TEST_F(HazardSoundTest, AVolleyWithSoundOffMakesNoSound) {
    SoundOff();
    test_support::SoundLog sounds(*world);
    Place("ArrowTrap", {0.0f, 0.5f}, "Trap", -90.0f);
    Seconds(1.5f);
    EXPECT_EQ(sounds.Count("arrow"), 0);
}

TEST_F(HazardSoundTest, AVolleyWithSoundOnWhooshesForEveryArrow) {
    test_support::SoundLog sounds(*world);
    ArrowTrap& trap = *Place("ArrowTrap", {0.0f, 0.5f}, "Trap", -90.0f).GetComponent<ArrowTrap>();
    // Long enough for one whole volley: with the first arrow after a second and a tenth between
    // arrows, three are away by about 1.2 s.
    Seconds(1.5f);
    EXPECT_EQ(sounds.Count("arrow"), static_cast<int>(trap.arrows.size()));
}

TEST_F(HazardSoundTest, AFlameWithSoundOffIsSilentAndSwitchingOffMidBurstStopsItsRoar) {
    SoundOff();
    test_support::SoundLog sounds(*world);
    FlameThrower& flame =
        *Place("FlameThrower", {0.0f, 0.2f}, "Flame").GetComponent<FlameThrower>();
    RunUntil([&] { return flame.state() == FlameThrower::State::Burning; }, 3.0f);
    Seconds(0.5f);
    EXPECT_EQ(sounds.Count("fire"), 0);
    EXPECT_EQ(sounds.Count("flame_roar"), 0);
    // The next burst starts with sound on; sound goes off in the middle of it.
    SoundOn();
    // The burst under way began with sound off, so it is left to end first; waiting for Burning at
    // once would return inside that same burst.
    RunUntil([&] { return flame.state() == FlameThrower::State::Waiting; }, 3.0f);
    RunUntil([&] { return flame.state() == FlameThrower::State::Burning; }, 3.0f);
    Seconds(0.5f);
    // Asserted first because a roar that never started would let the final check pass without
    // testing anything.
    ASSERT_TRUE(flame.audioSource2->isPlaying()) << "the roar did not start with sound on";
    SoundOff();
    Steps(1);
    EXPECT_FALSE(flame.audioSource2->isPlaying());
}

}  // namespace
}  // namespace tovarra::test
