/*
 * Follows the on-screen tutorials through the key handler and checks at each stage which controls
 * are visible, which can be reached and which one pulses. Visibility is a control's own active
 * flag, while reachability is the handler's answer, so a key can be shown and still be blocked
 * under the Touch Filter. A tutorial started by a level or a door sets a flag in the profile,
 * which keeps it from playing again. Handler calls are mixed with simulated frames, because much
 * of what a call changes on screen is checked only a frame or two later.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerManager.h"

namespace tovarra::test {
namespace {

// The highlighted key swings around its normal size by this much, so its scale runs from about
// 0.933 to 1.067.
constexpr float kPulseAmplitude = 1.0f / 15.0f;
// Level 1 hides the controls until both heroes have walked in.
constexpr float kWalkInSeconds = 2.5f;

class TutorialTest : public ControlsFixture {
protected:
    bool Shown(const std::string& name) const { return Control(name).activeSelf(); }
    bool Reachable(const std::string& name) const {
        eng::Handle<eng::GameObject> control = &Control(name);
        return Keys().IsReachable(control);
    }
    float ScaleOf(const std::string& name) const { return Control(name).localScale().x; }
    // The scale of `name` over the next `frames` frames.
    std::vector<float> PulseOver(const std::string& name, int frames) {
        std::vector<float> scales;
        for (int frame = 0; frame < frames; ++frame) {
            Steps(1);
            scales.push_back(ScaleOf(name));
        }
        return scales;
    }
    // Samples 120 frames, which is two full pulses, so both extremes must turn up and the second
    // half must repeat the first. The call moves the game on by those 120 frames, which matters to
    // whatever the caller checks next.
    void ExpectPulsing(const std::string& name) {
        std::vector<float> scales = PulseOver(name, 120);
        auto [low, high] = std::minmax_element(scales.begin(), scales.end());
        // The scale is read once a frame and may miss the exact peak, so the bounds allow a small
        // difference.
        EXPECT_NEAR(*high, 1.0f + kPulseAmplitude, 0.002f) << name;
        EXPECT_NEAR(*low, 1.0f - kPulseAmplitude, 0.002f) << name;
        // Adding 60 to the index, rather than subtracting it from the size, keeps the unsigned
        // arithmetic from wrapping on a short list. With 120 samples, i runs from 0 to 59.
        for (std::size_t i = 0; i + 60 < scales.size(); ++i) {
            ASSERT_NEAR(scales[i], scales[i + 60], 1e-4f) << name << ": one pulse every 60 frames";
        }
    }
    // Zoom is left out because callers expect different things of it: it stays hidden after the
    // switch tutorials and is shown on a replayed level.
    void ExpectPlayKeysShown() {
        for (const char* key : {"Left", "Right", "Jump", "Switch"}) {
            EXPECT_TRUE(Shown(key)) << key;
            EXPECT_TRUE(Reachable(key)) << key;
        }
        EXPECT_FALSE(Shown("Touch Filter"));
    }
};

TEST_F(TutorialTest, MoveTutorialHighlightsTheRightKeyUntilItIsUsed) {
    Play(1);
    Seconds(kWalkInSeconds);
    // The flag is already stored while the tutorial still waits, so it records the showing and not
    // the completion.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kMoveTut, 0), 1);
    ASSERT_TRUE(Keys().isMoveTut);
    EXPECT_TRUE(Shown("Right"));
    EXPECT_TRUE(Reachable("Right"));
    for (const char* hidden : {"Left", "Jump", "Switch", "Zoom"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
        EXPECT_FALSE(Reachable(hidden)) << hidden;
    }
    EXPECT_TRUE(Shown("Touch Filter"));
    EXPECT_TRUE(Shown("Move Text"));
    EXPECT_TRUE(Shown("Move Pointer"));
    EXPECT_GT(Control("Move Text").SiblingIndex(), Control("Touch Filter").SiblingIndex())
        << "the hint and its pointer draw over the filter";
    ExpectPulsing("Right");

    Keys().OnRightDown();
    Steps(2);
    EXPECT_FALSE(Keys().isMoveTut) << "the first frame of the right key ends the wait";
    EXPECT_FALSE(Shown("Touch Filter"));
    EXPECT_FALSE(Shown("Move Pointer"));
    EXPECT_TRUE(Shown("Move Text"));
    // The wait and the highlight end separately: the first press removes the filter and the
    // pointer, while the text and the pulse go on.
    ExpectPulsing("Right");

    // Clearing isActive ends the highlight. The scale must then return to exactly 1, not stay
    // wherever the pulse had got to.
    Keys().isActive = false;
    Steps(2);
    EXPECT_FALSE(Shown("Move Text"));
    EXPECT_FLOAT_EQ(ScaleOf("Right"), 1.0f);
}

// Walks through a chain of three stages, switch, jump and move. Between stages isActive drops and
// a pause passes before the next key is highlighted, so each wait below has to outlast its pause
// before the next stage can be asserted.
TEST_F(TutorialTest, FirstSwitchTutorialTeachesSwitchThenJumpThenTheWayHome) {
    Play(1);
    Seconds(kWalkInSeconds);
    Keys().OnRightDown();
    Steps(2);
    // The key goes up before the hero is put at its door, so no held direction carries over into
    // the switch stage.
    Keys().RightUp();

    EnterDoor(0);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kSwitchTut, 0), 1);
    Steps(1);
    EXPECT_FALSE(Keys().isActive) << "a short pause first";
    EXPECT_FALSE(Shown("Move Text")) << "the pause ends the move tutorial";
    Seconds(0.5f);
    ASSERT_TRUE(Keys().isActive);
    ASSERT_TRUE(Keys().isSwitchTut);
    EXPECT_TRUE(Reachable("Switch"));
    EXPECT_TRUE(Shown("Switch Text"));
    EXPECT_FALSE(Shown("Left"));
    EXPECT_FALSE(Shown("Right"));
    EXPECT_FALSE(Shown("Zoom"));
    EXPECT_FALSE(Reachable("Jump")) << "under the filter";

    Keys().Switch();
    // The selection changes within the call, while the filter, the text and the scale are checked
    // after two more frames.
    EXPECT_EQ(Manager().SelectedIndex(), 1);
    Steps(2);
    EXPECT_FALSE(Shown("Touch Filter"));
    EXPECT_FALSE(Shown("Switch Text"));
    EXPECT_FALSE(Keys().isActive);
    EXPECT_FLOAT_EQ(ScaleOf("Switch"), 1.0f);
    Seconds(0.85f);
    ASSERT_TRUE(Keys().isJumpTut);
    EXPECT_TRUE(Keys().isActive);
    EXPECT_TRUE(Reachable("Jump"));
    EXPECT_TRUE(Shown("Jump Text"));
    for (const char* hidden : {"Left", "Right", "Switch"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }

    // The wait and its text end inside JumpDown itself; isActive is checked one frame later.
    Keys().JumpDown();
    EXPECT_FALSE(Keys().isJumpTut);
    EXPECT_FALSE(Shown("Jump Text"));
    Steps(1);
    EXPECT_FALSE(Keys().isActive);
    Seconds(1.05f);
    // The last stage reuses isMoveTut but has a text and pointer of its own, so the flag alone
    // does not tell which of the two move hints is showing.
    ASSERT_TRUE(Keys().isMoveTut);
    EXPECT_TRUE(Keys().isActive);
    EXPECT_TRUE(Reachable("Right"));
    EXPECT_TRUE(Shown("Final Text"));
    EXPECT_TRUE(Shown("Final Move Pointer"));
    EXPECT_FALSE(Reachable("Jump")) << "shown under the filter";

    Keys().OnRightDown();
    Steps(2);
    Keys().RightUp();
    EXPECT_FALSE(Keys().isMoveTut);
    EXPECT_FALSE(Shown("Touch Filter"));
    EXPECT_FALSE(Shown("Final Move Pointer"));
    // As in the first move tutorial, the text outlives the pointer; here it is gone once the
    // second hero has entered its door.
    EXPECT_TRUE(Shown("Final Text"));

    EnterDoor(1);  // the level is won and the controls go quiet
    Seconds(1.5f);
    EXPECT_FALSE(Keys().isActive);
    EXPECT_FALSE(Shown("Final Text"));
    ExpectPlayKeysShown();
    EXPECT_FALSE(Shown("Zoom")) << "level 1 never shows the zoom knob";
}

TEST_F(TutorialTest, SecondSwitchTutorialKeepsTheZoomKnobHidden) {
    Play(2);
    // The knob has to be visible beforehand, or finding it hidden later would say nothing about
    // the tutorial.
    ASSERT_TRUE(Shown("Zoom"));
    EnterDoor(0);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kSwitchTut2, 0), 1);
    // The wait is flagged straight after the door, while the highlight is checked only after the
    // pause that follows.
    EXPECT_TRUE(Keys().isSwitchTut);
    Seconds(0.6f);
    EXPECT_TRUE(Keys().isActive);
    EXPECT_TRUE(Reachable("Switch"));
    EXPECT_FALSE(Shown("Jump"));
    EXPECT_FALSE(Shown("Zoom"));
    ExpectPulsing("Switch");

    Keys().Switch();
    Steps(2);
    ExpectPlayKeysShown();
    EXPECT_FALSE(Shown("Zoom"));
    EXPECT_FALSE(Shown("Switch Text"));
    // No further stage follows here, and isActive stays set after the switch, unlike on level 1,
    // where it drops before the jump stage.
    EXPECT_TRUE(Keys().isActive);
    EXPECT_FLOAT_EQ(ScaleOf("Switch"), 1.0f);
}

TEST_F(TutorialTest, ZoomTutorialWaitsForTheKnob) {
    Play(3);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kZoomTut, 0), 1);
    ASSERT_TRUE(Keys().isZoomTut);
    for (const char* hidden : {"Left", "Right", "Jump", "Switch"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    EXPECT_TRUE(Reachable("Zoom"));
    EXPECT_TRUE(Shown("Zoom Text"));
    Seconds(0.5f);
    EXPECT_TRUE(Keys().isActive);
    ExpectPulsing("Zoom");

    Keys().ShowZoomTut();  // a second request while it waits changes nothing
    Keys().Zoom();
    // Zoom ends the wait within the call; the text and the scale are checked a frame later.
    EXPECT_FALSE(Keys().isZoomTut);
    Steps(1);
    EXPECT_FALSE(Shown("Zoom Text"));
    EXPECT_FLOAT_EQ(ScaleOf("Zoom"), 1.0f);
    ExpectPlayKeysShown();
    // Frames run on after the release because a tutorial started by the second request would bring
    // the filter back.
    Keys().ReleaseZoom();
    Steps(2);
    EXPECT_FALSE(Shown("Touch Filter")) << "no second tutorial was started";
}

// Which tutorial a level starts on its first play, and the profile flag that remembers it.
struct LevelTutorialCase {
    std::string name;
    int level;
    // A view does not own its characters, so the key it is given must outlive the case.
    std::string_view flag;
    // Reads the handler flag that belongs to this case. Being a plain function pointer, it accepts
    // only lambdas without captures.
    bool (*waits)(const OnScreenKeyHandler&);
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const LevelTutorialCase& c, std::ostream* os) { *os << c.name; }
};

class LevelTutorialTest : public TutorialTest,
                          public ::testing::WithParamInterface<LevelTutorialCase> {
protected:
    // Level 1 needs this wait for its walk-in; level 3 gets the same one so both cases can share
    // the test body.
    void PlayUntilControlsShow(int level) {
        Play(level);
        Seconds(kWalkInSeconds);
    }
};

TEST_P(LevelTutorialTest, TutorialPlaysOnceAndItsFlagIsStored) {
    const LevelTutorialCase& tutorial = GetParam();
    // Without a clear flag at the start, the tutorial would not play and the test would fail for
    // the wrong reason.
    ASSERT_EQ(PrefInfo::GetInt(tutorial.flag, 0), 0);
    PlayUntilControlsShow(tutorial.level);
    EXPECT_TRUE(tutorial.waits(Keys()));
    EXPECT_EQ(PrefInfo::GetInt(tutorial.flag, 0), 1);

    PlayUntilControlsShow(tutorial.level);
    EXPECT_FALSE(tutorial.waits(Keys())) << "not again once stored";
    ExpectPlayKeysShown();
    EXPECT_TRUE(Shown("Zoom"));
    EXPECT_FALSE(Shown("Zoom Text"));
    EXPECT_FALSE(Shown("Move Text"));
}

// The last argument turns each case's name into the test's suffix, such as "/Move", so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTutorialTest,
    ::testing::Values(LevelTutorialCase{"Move", 1, pref_keys::kMoveTut,
                                        [](const OnScreenKeyHandler& k) { return k.isMoveTut; }},
                      LevelTutorialCase{"Zoom", 3, pref_keys::kZoomTut,
                                        [](const OnScreenKeyHandler& k) { return k.isZoomTut; }}),
    [](const auto& info) { return info.param.name; });

// A hero reaching its door on a level, with the switch tutorial flags as stored before.
struct DoorTutorialCase {
    std::string name;
    int level;
    int switchTut;
    int switchTut2;
    // Whether the switch tutorial is expected to wait once the hero is at its door.
    bool tutorial;
    friend void PrintTo(const DoorTutorialCase& c, std::ostream* os) { *os << c.name; }
};

class DoorTutorialTest : public TutorialTest,
                         public ::testing::WithParamInterface<DoorTutorialCase> {};

TEST_P(DoorTutorialTest, SwitchTutorialStartsOnlyOnItsLevelUntilItsFlagIsStored) {
    const DoorTutorialCase& c = GetParam();
    PrefInfo::SetInt(pref_keys::kSwitchTut, c.switchTut);
    PrefInfo::SetInt(pref_keys::kSwitchTut2, c.switchTut2);
    // Marks the move tutorial as seen, so that on level 1 it cannot take the controls before the
    // door does.
    PrefInfo::SetInt(pref_keys::kMoveTut, 1);
    Play(c.level);
    Seconds(kWalkInSeconds);
    EnterDoor(0);
    Seconds(0.6f);
    EXPECT_EQ(Keys().isSwitchTut, c.tutorial);
    EXPECT_EQ(Shown("Switch Text"), c.tutorial);
    // The flag of the played level ends at 1 whatever it was before, and the other keeps its
    // value: for LevelOneFirstTime, kSwitchTut goes from 0 to 1 while kSwitchTut2 stays 0.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kSwitchTut, 0), c.level == 1 ? 1 : c.switchTut);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kSwitchTut2, 0), c.level == 2 ? 1 : c.switchTut2);
}

// LevelTwoFirstTime has the level 1 flag set and still expects the tutorial, which shows that the
// two flags are independent. OtherLevel has both clear and expects none.
INSTANTIATE_TEST_SUITE_P(Doors, DoorTutorialTest,
                         ::testing::Values(DoorTutorialCase{"LevelOneFirstTime", 1, 0, 0, true},
                                           DoorTutorialCase{"LevelOneAgain", 1, 1, 0, false},
                                           DoorTutorialCase{"LevelTwoFirstTime", 2, 1, 0, true},
                                           DoorTutorialCase{"LevelTwoAgain", 2, 1, 1, false},
                                           DoorTutorialCase{"OtherLevel", 4, 0, 0, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tovarra::test
