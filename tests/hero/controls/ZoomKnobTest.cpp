/*
 * Exercises the zoom knob, first by calling the key handler directly and then by feeding touches
 * through the input state. Zoom starts a hold and stops the camera's follow; the first OnDrag
 * fixes where the drag begins, and later ones move the knob. ReleaseZoom puts the knob back and
 * resumes the follow. The knob travels at most 80 units, and the camera's pan, currentDragPoint
 * minus zoomTouchPos, obeys the same limit.
 */
#include <ostream>
#include <string>

#include "ControlsFixture.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerManager.h"

namespace tovarra::test {
namespace {

// Where a drag ends, from where it began, and where the knob goes.
struct DragCase {
    std::string name;
    eng::Vec2 drag;
    eng::Vec2 knobOffset;
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class ZoomKnobDragTest : public ControlsFixture, public ::testing::WithParamInterface<DragCase> {
protected:
    eng::RectTransform& Knob() const { return *Control("Zoom").GetComponent<eng::RectTransform>(); }
};

TEST_P(ZoomKnobDragTest, KnobFollowsTheDragUpToItsReach) {
    Play(4);
    eng::Vec2 start = CentreOf("Zoom");
    Keys().Zoom();
    // This first drag sets the origin. Made at the knob's centre, it leaves the knob at rest, so
    // the offsets below are measured from zero.
    Keys().OnDrag(start);
    ASSERT_FALSE(Keys().isFirstDrag);
    eng::Vec2 rest = Keys().defaultZoomPos;
    EXPECT_NEAR(Knob().anchoredPosition.x, rest.x, 1e-3f) << "grabbed at its centre";
    EXPECT_NEAR(Knob().anchoredPosition.y, rest.y, 1e-3f);

    Keys().OnDrag(start + GetParam().drag);
    eng::Vec2 expected = rest + GetParam().knobOffset;
    EXPECT_NEAR(Knob().anchoredPosition.x, expected.x, 1e-3f);
    EXPECT_NEAR(Knob().anchoredPosition.y, expected.y, 1e-3f);
    eng::Vec2 pan = Keys().currentDragPoint - Keys().zoomTouchPos;
    EXPECT_NEAR(pan.x, GetParam().knobOffset.x, 1e-3f) << "the camera pans by the knob's offset";
    EXPECT_NEAR(pan.y, GetParam().knobOffset.y, 1e-3f);

    Keys().ReleaseZoom();
    // Compared exactly: the release puts the knob back in the same call, with no easing over later
    // frames.
    EXPECT_EQ(Knob().anchoredPosition, rest);
    EXPECT_TRUE(Keys().isFirstDrag);
    EXPECT_EQ(Keys().currentDragPoint, Keys().zoomTouchPos)
        << "the next hold does not pan before its own drag";
}

// Short is sqrt(30² + 40²) = 50 units long and passes unchanged. FarDiagonal is 500 long, so it is
// scaled by 80 / 500 = 0.16 to (-48, 64), which keeps its direction.
INSTANTIATE_TEST_SUITE_P(
    Drags, ZoomKnobDragTest,
    ::testing::Values(DragCase{"Short", {30.0f, 40.0f}, {30.0f, 40.0f}},
                      DragCase{"ExactlyInReach", {0.0f, -80.0f}, {0.0f, -80.0f}},
                      DragCase{"FarRight", {200.0f, 0.0f}, {80.0f, 0.0f}},
                      DragCase{"FarDiagonal", {-300.0f, 400.0f}, {-48.0f, 64.0f}}),
    [](const auto& info) { return info.param.name; });

// A TEST_F on a parameterised fixture runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(ZoomKnobDragTest, ZoomingStopsTheFollowAndReleaseResumesIt) {
    Play(4);
    Keys().Zoom();
    EXPECT_TRUE(Keys().isZooming);
    EXPECT_FALSE(Manager().isFollow);
    Keys().ReleaseZoom();
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Manager().isFollow);
}

TEST_F(ZoomKnobDragTest, FingerOnTheKnobZoomsDragsAndLetsGo) {
    Play(4);
    Steps(2);
    eng::Vec2 centre = CentreOf("Zoom");
    // Touches come in output pixels from the top-left, as the device reports them.
    auto device = [](eng::Vec2 screen) { return eng::Vec2{screen.x, 1920.0f - screen.y}; };
    input().BeginTouch(1, device(centre));
    Steps(1);
    ASSERT_TRUE(Keys().isZooming) << "the finger pressed the knob";
    // The first move is where the drag begins; the knob jumps under the finger.
    input().MoveTouch(1, device(centre + eng::Vec2{2.0f, 0.0f}));
    Steps(1);
    input().MoveTouch(1, device(centre + eng::Vec2{202.0f, 0.0f}));
    Steps(1);
    // The origin lies 2 units right of the centre, and the finger then goes 200 further, which is
    // cut to 80. The knob therefore ends at 2 + 80 = 82 from rest.
    EXPECT_NEAR(Knob().anchoredPosition.x, Keys().defaultZoomPos.x + 2.0f + 80.0f, 1e-3f);
    EXPECT_NEAR(Knob().anchoredPosition.y, Keys().defaultZoomPos.y, 1e-3f);
    input().EndTouch(1, device(centre + eng::Vec2{202.0f, 0.0f}));
    Steps(1);
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Manager().isFollow);
    EXPECT_EQ(Knob().anchoredPosition, Keys().defaultZoomPos);
}

TEST_F(ZoomKnobDragTest, HidingTheHeldKnobReleasesIt) {
    Play(4);
    Steps(2);
    eng::Vec2 centre = CentreOf("Zoom");
    input().BeginTouch(1, {centre.x, 1920.0f - centre.y});
    Steps(1);
    ASSERT_TRUE(Keys().isZooming);
    // The touch is still down and no frame follows, so the hiding itself has to end the hold.
    Keys().HideSwitchZoom();
    EXPECT_FALSE(Keys().isZooming);
    EXPECT_TRUE(Manager().isFollow);
}

}  // namespace
}  // namespace tovarra::test
