/*
 * Checks how the on-screen keys behave around their isActive flag: a press is dropped while the
 * flag is false, but a release still goes through. Two parameterised suites drive the controls
 * through function objects, so one test body serves several controls; the plain tests cover death,
 * Clear() and a held direction. Each test starts a level with Play(), calls the handler from
 * Keys() directly, advances physics with Steps() where motion matters, and then reads the state of
 * the hero, the manager and the keys.
 */
#include <functional>
#include <ostream>
#include <string>

#include "ControlsFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"

namespace tovarra::test {
namespace {

class ControlGatingTest : public ControlsFixture {};

// A press of one control, and what it would have changed had the controls been active.
struct PressCase {
    std::string name;
    // Called straight on the handler, with no pointer event in between, so the outcome depends on
    // the handler and its isActive flag.
    std::function<void(OnScreenKeyHandler&)> press;
    // The test asks this twice and needs false after the ignored press and true after the accepted
    // one, so it must not already hold in an untouched level.
    std::function<bool(ControlsFixture&)> acted;
    // GoogleTest finds this through argument-dependent lookup and prints the case name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class IgnoredPressTest : public ControlsFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(IgnoredPressTest, PressActsOnlyWhileTheControlsAreActive) {
    Play(4);
    Steps(30);  // on the ground, past the spacing between jumps
    Keys().isActive = false;
    GetParam().press(Keys());
    Steps(3);
    EXPECT_FALSE(GetParam().acted(*this)) << "ignored while inactive";

    Keys().isActive = true;
    GetParam().press(Keys());
    // Three steps are 0.06 s: long enough for the press to show in the velocity, and short enough
    // that a jump still rises faster than 1.0.
    Steps(3);
    EXPECT_TRUE(GetParam().acted(*this)) << "the same press acts once active";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, IgnoredPressTest,
    ::testing::Values(
        PressCase{"Left", [](OnScreenKeyHandler& k) { k.OnLeftDown(); },
                  [](ControlsFixture& f) {
                      // Left is negative x. The key flag and the motion must both be there, so a
                      // flag that never reaches the hero does not count as acting.
                      return f.Keys().isLeftDown() && f.Hero(0).GetRB()->velocity().x < -0.5f;
                  }},
        PressCase{"Right", [](OnScreenKeyHandler& k) { k.OnRightDown(); },
                  [](ControlsFixture& f) {
                      return f.Keys().isRightDown() && f.Hero(0).GetRB()->velocity().x > 0.5f;
                  }},
        PressCase{"Jump", [](OnScreenKeyHandler& k) { k.JumpDown(); },
                  [](ControlsFixture& f) { return f.Hero(0).GetRB()->velocity().y > 1.0f; }},
        PressCase{"Switch", [](OnScreenKeyHandler& k) { k.Switch(); },
                  [](ControlsFixture& f) { return f.Manager().SelectedIndex() == 1; }},
        PressCase{"Zoom", [](OnScreenKeyHandler& k) { k.Zoom(); },
                  [](ControlsFixture& f) { return f.Keys().isZooming && !f.Manager().isFollow; }}),
    [](const auto& info) { return info.param.name; });

// A control held while the controls were active, let go after they turned inactive.
struct ReleaseCase {
    std::string name;
    std::function<void(OnScreenKeyHandler&)> hold;
    std::function<void(OnScreenKeyHandler&)> release;
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class ReleaseWhileInactiveTest : public ControlsFixture,
                                 public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseWhileInactiveTest, ReleaseAlwaysLetsGo) {
    Play(4);
    Steps(30);
    // The hold must come while isActive is still true; a press made afterwards would be ignored
    // and leave the release with nothing to undo.
    GetParam().hold(Keys());
    Steps(10);
    Keys().isActive = false;  // a death or a tutorial pause
    GetParam().release(Keys());
    Steps(10);

    // The full list is checked for each case, though a case disturbs only part of it. For Left,
    // the zoom checks show that letting go of a direction leaves the zoom state alone.
    EXPECT_FALSE(Keys().isLeftDown());
    EXPECT_FALSE(Keys().isRightDown());
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Manager().isFollow) << "the camera follows again";
    EXPECT_FALSE(Hero(0).isMoving);
    EXPECT_NEAR(Hero(0).GetRB()->velocity().x, 0.0f, 1e-3f) << "the hero does not walk on";
    auto* knob = Control("Zoom").GetComponent<eng::RectTransform>();
    EXPECT_EQ(knob->anchoredPosition, Keys().defaultZoomPos) << "the knob is back at rest";
    EXPECT_TRUE(Keys().isFirstDrag);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ReleaseWhileInactiveTest,
    ::testing::Values(ReleaseCase{"Left", [](OnScreenKeyHandler& k) { k.OnLeftDown(); },
                                  [](OnScreenKeyHandler& k) { k.LeftUp(); }},
                      ReleaseCase{"Right", [](OnScreenKeyHandler& k) { k.OnRightDown(); },
                                  [](OnScreenKeyHandler& k) { k.RightUp(); }},
                      ReleaseCase{"ZoomKnob",
                                  [](OnScreenKeyHandler& k) {
                                      k.Zoom();
                                      k.OnDrag(k.defaultZoomPos);
                                      // The pointer ends 60 units to the right of the rest
                                      // position, so the release has to bring the knob back.
                                      k.OnDrag(k.defaultZoomPos + eng::Vec2{60.0f, 0.0f});
                                  },
                                  [](OnScreenKeyHandler& k) { k.ReleaseZoom(); }}),
    [](const auto& info) { return info.param.name; });

// The zoom begins before the death and is released after it. If ReleaseZoom() were gated like the
// presses, isZooming would stay true and the camera would not follow again.
TEST_F(ControlGatingTest, DeathWhileZoomedDoesNotLeaveTheCameraZoomedOut) {
    Play(4);
    Keys().Zoom();
    Hero(0).Die("die");
    ASSERT_FALSE(Keys().isActive) << "a death turns the controls off";
    Keys().ReleaseZoom();
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Manager().isFollow);
}

TEST_F(ControlGatingTest, ClearLetsGoOfEverythingAndTurnsTheControlsOn) {
    Play(4);
    // Both presses come before isActive is cleared, since they would be ignored after it. Clear()
    // then has a held key, a zoom and two flags to put back.
    Keys().OnLeftDown();
    Keys().Zoom();
    Keys().isActive = false;
    Keys().isFirstDrag = false;
    Keys().Clear();
    EXPECT_FALSE(Keys().isLeftDown());
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Keys().isActive);
    EXPECT_TRUE(Keys().isFirstDrag);
}

TEST_F(ControlGatingTest, HeldDirectionRepeatsTheMoveEveryFrame) {
    Play(4);
    Steps(30);
    Keys().OnLeftDown();
    Steps(30);
    // Hero 0 starts at x = -2.0, so it has to get past -2.3; hero 1 stands well out of the way at
    // -6.0.
    EXPECT_LT(Hero(0).GetPos().x, kHeroX[0] - 0.3f) << "half a second of running left";
    Keys().LeftUp();
    // Read right after LeftUp() with no step in between, so the 0.05 tolerance takes in any slide
    // during the next 30 steps.
    float stopped = Hero(0).GetPos().x;
    Steps(30);
    EXPECT_NEAR(Hero(0).GetPos().x, stopped, 0.05f);
}

}  // namespace
}  // namespace tovarra::test
