// Crystal beams: how they bounce off mirrors, which receivers they hold, and where they end.
#include <cmath>
#include <string>
#include <vector>

#include "LaserTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/Crystal.h"
#include "level/CrystalReceiver.h"
#include "level/MirrorControlBar.h"
#include "level/RotateMirror.h"

namespace tovarra::test {
namespace {

// atan2 measures counterclockwise from +x and stays between -180 and 180, so a beam heading
// straight down reads -90 and not 270. The expected angles in the cases below are written in that
// range.
float DirectionDegrees(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 d = to - from;
    return std::atan2(d.y, d.x) * eng::kRadToDeg;
}

// The incoming beam travels along +x, so it leaves at twice the mirror's angle, wrapped into the
// range of DirectionDegrees. A mirror at 60 sends it to 120, while one at 157.5 gives 315, which
// is written as -45.
struct MirrorCase {
    float mirrorDegrees;
    float outgoingDegrees;
};

class MirrorAngleTest : public LaserTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorAngleTest, ABeamLeavesAMirrorAtTheAngleItCameIn) {
    const MirrorCase c = GetParam();
    Crystal& crystal = MakeCrystal({0.0f, 1.0f}, 0.0f);
    MakeMirror({4.0f, 1.0f}, c.mirrorDegrees);
    WarmUp();
    const std::vector<eng::Vec2>& points = crystal.Beam().path().points;
    // Fatal on purpose, because the checks below index points 1 and 2.
    ASSERT_EQ(points.size(), 3u) << "origin, mirror, far end";
    EXPECT_NEAR(points[1].y, 1.0f, 1e-3f);
    EXPECT_NEAR(points[1].x, 4.0f, 0.2f) << "the beam meets the mirror's face";
    // The direction is taken between the two traced points, so the loose tolerance on where the
    // beam meets the face does not weaken the check of the angle.
    EXPECT_NEAR(DirectionDegrees(points[1], points[2]), c.outgoingDegrees, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Angles, MirrorAngleTest,
                         ::testing::Values(MirrorCase{45.0f, 90.0f}, MirrorCase{135.0f, -90.0f},
                                           MirrorCase{22.5f, 45.0f}, MirrorCase{157.5f, -45.0f},
                                           MirrorCase{60.0f, 120.0f}));

class ReceiverTest : public LaserTest {
protected:
    // The mirror tests aim along y = 1 at x = 4, so the beam goes up to Upper or down to Lower.
    // The two differ in colour and each has a listener of its own colour in the same room, which
    // lets the journal tell which receiver switched and in what order.
    void SetUp() override {
        LaserTest::SetUp();
        room = &MakeGroup("Room");
        // Receivers stand above and below the mirror; their colliders are centred on the beam.
        upper = &MakeReceiver("Upper", {3.915f, 3.6f}, ColorType::Red, room);
        lower = &MakeReceiver("Lower", {3.915f, -3.4f}, ColorType::Blue, room);
        MakeListener("Red Gate", ColorType::Red, room, {10.0f, 0.0f});
        MakeListener("Blue Gate", ColorType::Blue, room, {12.0f, 0.0f});
    }
    eng::GameObject* room = nullptr;
    CrystalReceiver* upper = nullptr;
    CrystalReceiver* lower = nullptr;
};

// Turning the mirror from 45 to 135 degrees flips the outgoing beam from 90 to -90 in one go, so
// there is no moment in the open in which the first receiver could be let go separately.
TEST_F(ReceiverTest, ABeamSweptStraightFromOneReceiverToAnotherLightsTheSecondAndFreesTheFirst) {
    Crystal& crystal = MakeCrystal({0.0f, 1.0f}, 0.0f);
    RotateMirror& mirror = MakeMirror({4.0f, 1.0f}, 45.0f);
    WarmUp();
    ASSERT_TRUE(upper->isTriggered);
    EXPECT_EQ(crystal.HeldReceiver(), upper);
    // One entry after the whole warm-up also shows that a beam resting on a receiver does not
    // report it again frame after frame.
    EXPECT_EQ(journal, (Journal{"Red Gate on Upper"}));

    journal.clear();
    // Rotate takes a share of the full sweep, not degrees, hence the division.
    mirror.Rotate(135.0f / RotateMirror::kSweepDegrees);
    Frames(2);
    EXPECT_FALSE(upper->isTriggered);
    EXPECT_TRUE(lower->isTriggered);
    EXPECT_EQ(crystal.HeldReceiver(), lower);
    // The journal is compared in order: the receiver that lost the beam has to report off before
    // the new one reports on.
    EXPECT_EQ(journal, (Journal{"Red Gate off Upper", "Blue Gate on Lower"}));
}

// Both beams are aimed at Upper's collider, which lies about 0.4 above the object's position: one
// comes along y = 3.6 + 0.4 = 4, the other straight down x = 3.915. Switching a crystal's object
// off is what takes its beam away here.
TEST_F(ReceiverTest, AReceiverHeldByTwoBeamsStaysLitUntilBothHaveLeft) {
    Crystal& fromLeft = MakeCrystal({0.0f, 4.0f}, 0.0f);
    Crystal& fromAbove = MakeCrystal({3.915f, 8.0f}, -90.0f);
    WarmUp();
    ASSERT_TRUE(upper->isTriggered);
    EXPECT_EQ(upper->BeamCount(), 2);

    fromLeft.gameObject().SetActive(false);
    Frames(2);
    EXPECT_TRUE(upper->isTriggered) << "the beam from above still holds it";
    EXPECT_EQ(upper->BeamCount(), 1);

    fromAbove.gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(upper->isTriggered);
    // Two beams came and two left, yet there is one on and one off: listeners hear of the first
    // arrival and the last departure, not of each beam.
    EXPECT_EQ(journal, (Journal{"Red Gate on Upper", "Red Gate off Upper"}));
}

// The beam runs from (0, -6) to (8, -6), where a 45 degree mirror turns 0 into 90. At (8, 6) the
// second one turns 90 back into 0, and the beam heads for x = 14.
TEST_F(ReceiverTest, TheThirdHitLightsAReceiverButAThirdMirrorEndsTheBeam) {
    // Up off the first mirror, right off the second, onto what stands at the third spot.
    Crystal& crystal = MakeCrystal({0.0f, -6.0f}, 0.0f);
    MakeMirror({8.0f, -6.0f}, 45.0f);
    MakeMirror({8.0f, 6.0f}, 45.0f);
    CrystalReceiver& far = MakeReceiver("Far", {14.0f, 6.0f - 0.4f}, ColorType::Red, room);
    WarmUp();
    EXPECT_TRUE(far.isTriggered);
    // The count includes the receiver: two mirrors and the final hit make 3.
    EXPECT_EQ(crystal.Beam().path().bounce, 3);

    // The receiver has to leave first, since the third mirror goes on the same spot.
    far.gameObject().SetActive(false);
    MakeMirror({14.0f, 6.0f}, 135.0f);
    Frames(2);
    EXPECT_EQ(crystal.Beam().path().bounce, 3);
    // Four points are the origin and the three mirrors; a ray leaving the last mirror would add a
    // fifth.
    EXPECT_EQ(crystal.Beam().path().points.size(), 4u) << "no ray leaves the third mirror";
    EXPECT_EQ(crystal.HeldReceiver(), nullptr);
}

TEST_F(LaserTest, ABeamIntoTheOpenEndsItsLineAndSparkleAtTheEndOfItsReach) {
    Crystal& crystal = MakeCrystal({2.0f, 3.0f}, 0.0f);
    WarmUp();
    const eng::GameObject* sparkle = crystal.beam.sparkleTransform.Get();
    ASSERT_NE(sparkle, nullptr);
    const eng::Vec2 end = crystal.Beam().path().end();
    // The reach counts from the start of the ray, which is kRayLift ahead of the emitter, so both
    // lengths add to the crystal's x of 2.
    EXPECT_NEAR(end.x, 2.0f + BeamPath::kRayLift + BeamPath::kRayLength, 1e-3f);
    EXPECT_NEAR(end.y, 3.0f, 1e-4f);
    EXPECT_NEAR(sparkle->position().x, end.x, 1e-3f);
    EXPECT_NEAR(sparkle->position().y, end.y, 1e-3f) << "not at the world origin";
}

TEST_F(LaserTest, ASwitchFiringDuringTheWarmUpDoesNotCutItShort) {
    eng::GameObject& room = MakeGroup("Room");
    Crystal& crystal = MakeCrystal({0.0f, 1.0f}, 0.0f, &room);
    eng::GameObject& plate = MakeGroup("Plate", &room);
    Frames(2);
    // Proves that the call below really lands inside the warm-up; with a crystal already powered
    // the test would show nothing.
    ASSERT_FALSE(crystal.isPower());
    crystal.OnActivated(plate);
    Seconds(0.5f);
    EXPECT_TRUE(crystal.isPower()) << "the warm-up ran to its end";
    EXPECT_GE(crystal.Beam().path().points.size(), 2u) << "and the beam is traced";
}

// The receiver comes straight from PlacePrefab because MakeReceiver turns snapToGround off, and
// this test needs it on. It starts at y = 2.3, well over the beam at 0.55, and is then moved into
// it.
TEST_F(LaserTest, AReceiverLitBeforeItHasSettledStillSettlesOntoTheGround) {
    MakeGround();
    eng::GameObject& room = MakeGroup("Room");
    MakeCrystal({0.0f, 0.55f}, 0.0f);
    WarmUp();
    // Placed a little above the ground, as a level editor leaves it, while the beam shines.
    eng::GameObject& object =
        PlacePrefab("CrystalReceiver", {3.0f, 2.3f}, eng::Json::object(), &room);
    auto& receiver = *object.GetComponent<CrystalReceiver>();
    MakeListener("Gate", ColorType::Red, &room, {8.0f, 0.0f});
    Frames(2);
    ASSERT_FALSE(receiver.isTriggered);
    // Carried into the beam once its start-up work has begun.
    object.SetPosition({3.0f, 0.3f});
    Frames(3);
    ASSERT_TRUE(receiver.isTriggered) << "lit before it has settled";
    // Guards the order the test is about: being lit has to come while settling is still under way,
    // or the final height would prove nothing.
    ASSERT_TRUE(receiver.IsSettling());
    Seconds(0.5f);
    EXPECT_NEAR(object.position().y, 0.0f, 1e-4f);
    // Settled at y = 0, the collider still reaches the beam at 0.55, so dropping to the ground
    // must not put the receiver out.
    EXPECT_TRUE(receiver.isTriggered);
}

// The slot runs from x = -2 to 2 and maps evenly onto 0 to 180 degrees. A handle at -1 is a
// quarter of the way along, (-1 + 2) / 4, which gives 45. The case at -3.5 lies outside and has to
// count as the left end, giving 0.
struct BarCase {
    float handleX;
    float mirrorDegrees;
};

class MirrorBarTest : public LaserTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MirrorBarTest, TheHandlesPlaceInTheSlotSetsTheMirrorsAngle) {
    const BarCase c = GetParam();
    MakeGround();
    RotateMirror& mirror = MakeMirror({0.0f, 3.0f}, 0.0f);
    eng::GameObject& barObject = PlacePrefab("MirrorControlBar", {0.0f, 0.0f});
    auto* bar = barObject.GetComponent<MirrorControlBar>();
    bar->rotateMirror = &mirror;
    Frames(1);
    Place(*bar->barRB, {c.handleX, 0.3f});
    Frames(2);
    EXPECT_NEAR(mirror._transform->rotation(), c.mirrorDegrees, 0.5f);
    // The body itself must be back inside the slot, not just the share worked out from it; the
    // case at -3.5 is the one that tests this.
    EXPECT_GE(bar->barRB->position().x, -2.0f - 1e-4f);
    EXPECT_LE(bar->barRB->position().x, 2.0f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Slot, MirrorBarTest,
                         ::testing::Values(BarCase{0.0f, 90.0f}, BarCase{-1.0f, 45.0f},
                                           BarCase{1.0f, 135.0f}, BarCase{-2.0f, 0.0f},
                                           BarCase{-3.5f, 0.0f}));

}  // namespace
}  // namespace tovarra::test

namespace tovarra::test {
namespace {

TEST_F(LaserTest, AMirrorBarWithNoLengthTurnsNothingInsteadOfDividingByZero) {
    MakeGround();
    RotateMirror& mirror = MakeMirror({0.0f, 3.0f}, 30.0f);
    eng::GameObject& barObject = PlacePrefab("MirrorControlBar", {0.0f, 0.0f});
    auto* bar = barObject.GetComponent<MirrorControlBar>();
    bar->rotateMirror = &mirror;
    // Both ends now share one spot, so the slot is 0 long and a share of it would be a division by
    // zero. This is done before the first frame, so the bar never runs with a proper slot.
    bar->right->SetLocalPosition(bar->left->localPosition());
    Frames(3);
    EXPECT_TRUE(std::isfinite(mirror._transform->rotation()));
    // A share of 0 would normally mean 0 degrees. Finding 30 shows that the bar leaves the mirror
    // alone instead of applying that share.
    EXPECT_NEAR(mirror._transform->rotation(), 30.0f, 1e-3f) << "left as the level placed it";
    EXPECT_FLOAT_EQ(bar->HandleShare(), 0.0f);
}

}  // namespace
}  // namespace tovarra::test
