// Switch-driven platforms, placed from the shipped prefab the way a level places them.
#include <nlohmann/json.hpp>
#include <string>

#include "../switches/SwitchTestSupport.h"
#include "engine/SceneIO.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "level/MoveablePlatform.h"

namespace tovarra::test {
namespace {

// Sends platforms along their way by calling OnActivated and OnReleased with the object that acts
// as the switch, then checks where the body ends up. SetUp puts one platform, two plates and a
// lever under the same room. A plate holds the platform out until it is released, while a lever
// turns it round on each activation. With these constants the platform rests at (4, 1) and its far
// end is at (4, 4). Calls alone move nothing, so each test runs the clock before it measures.
constexpr eng::Vec2 kRest{4.0f, 1.0f};
// An offset from the resting place, not a position, so the far end is always written as kRest +
// kTravel.
constexpr eng::Vec2 kTravel{0.0f, 3.0f};
constexpr float kNearUnits = 0.02f;

class MoveablePlatformTest : public SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        // The room comes first because the platform, the plates and the lever are all created as
        // its children.
        room = &MakeGroup("Room");
        platform = PlacePlatform({{"MoveablePlatform.travel", {kTravel.x, kTravel.y}}});
        plateA = &MakeGroup("PlateA", room);
        plateB = &MakeGroup("PlateB", room);
        lever = &MakeGroup("Lever", room);
        // Apart from its name, the tag is all that sets the lever apart from the plates, and the
        // platform is handed nothing but the object.
        lever->tag = "Lever";
        Frames(2);
    }

    // Gives null when the prefab does not load or has no MoveablePlatform, so a test that places
    // its own platform asserts the result before using it.
    MoveablePlatform* PlacePlatform(eng::Json overrides) {
        eng::Json node = {{"name", "Lift"},
                          {"prefab", "MoveablePlatform"},
                          {"position", {kRest.x, kRest.y}},
                          {"active", true},
                          {"overrides", std::move(overrides)}};
        eng::GameObject* object = eng::SceneIO::ReadTree(world, node, room, "test level");
        return object != nullptr ? object->GetComponent<MoveablePlatform>() : nullptr;
    }

    // Reads the rigid body, which is the part that travels, and not the object that holds the
    // component.
    eng::Vec2 At() const { return platform->platformRB->position(); }
    float DistanceTo(eng::Vec2 point) const { return eng::Vec2::Distance(At(), point); }
    // Long enough for the 3-unit trip in either direction, so afterwards the platform should stand
    // at one end.
    void TravelFully() { Seconds(4.0f); }

    eng::GameObject* room = nullptr;
    MoveablePlatform* platform = nullptr;
    eng::GameObject* plateA = nullptr;
    eng::GameObject* plateB = nullptr;
    eng::GameObject* lever = nullptr;
};

// The level gives only an offset, and the platform turns it into world positions: wps[0] is (4, 1)
// and wps[1] is (4, 4). The rail has to end at that same second point.
TEST_F(MoveablePlatformTest, ThePrefabPlacesItsWaypointsFromTheLevelsTravel) {
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(platform->wps.size(), 2u);
    EXPECT_LT(eng::Vec2::Distance(platform->wps[0], kRest), kNearUnits);
    EXPECT_LT(eng::Vec2::Distance(platform->wps[1], kRest + kTravel), kNearUnits);
    EXPECT_LT(DistanceTo(kRest), kNearUnits) << "the platform starts at rest";
    eng::LineRenderer* rail = platform->line.Get();
    ASSERT_NE(rail, nullptr);
    ASSERT_EQ(rail->positionCount(), 2);
    EXPECT_LT(eng::Vec2::Distance(rail->positions[1], kRest + kTravel), kNearUnits)
        << "the rail shows the way";
}

TEST_F(MoveablePlatformTest, APlateHoldsItOutAndReleasingHalfwayTurnsItBackFromWhereItIs) {
    platform->OnActivated(*plateA);
    // After 0.8 s the height must lie between 1.5 and 3.5, clear of both ends, or the release
    // would not test a turn in mid-trip.
    Seconds(0.8f);
    const eng::Vec2 halfway = At();
    EXPECT_GT(halfway.y, kRest.y + 0.5f);
    EXPECT_LT(halfway.y, kRest.y + kTravel.y - 0.5f);
    platform->OnReleased(*plateA);
    Frames(3);
    // Three frames later it may be at most 0.1 above the turning point, which leaves room for a
    // small overshoot but not for travelling on.
    EXPECT_LT(At().y, halfway.y + 0.1f) << "it turns at once, it does not finish the trip first";
    TravelFully();
    EXPECT_LT(DistanceTo(kRest), kNearUnits);
    EXPECT_FALSE(platform->IsTravelling());
}

TEST_F(MoveablePlatformTest, TwoHoldersKeepItOutUntilBothLetGo) {
    platform->OnActivated(*plateA);
    platform->OnActivated(*plateB);
    TravelFully();
    EXPECT_LT(DistanceTo(kRest + kTravel), kNearUnits);
    platform->OnReleased(*plateA);
    // A full trip's time passes before the second holder lets go, so a platform that left on the
    // first release would already be back at rest.
    TravelFully();
    EXPECT_LT(DistanceTo(kRest + kTravel), kNearUnits) << "one holder is still there";
    platform->OnReleased(*plateA);  // a second release of the same plate changes nothing
    platform->OnReleased(*plateB);
    TravelFully();
    EXPECT_LT(DistanceTo(kRest), kNearUnits);
}

TEST_F(MoveablePlatformTest, EachLeverFlipSendsItTheOtherWay) {
    const struct {
        eng::Vec2 target;
        // IsActive is expected to read false after a flip that sends the platform out and true
        // after one that brings it back.
        bool activeAfter;
    } flips[] = {{kRest + kTravel, false}, {kRest, true}, {kRest + kTravel, false}};
    for (const auto& flip : flips) {
        platform->OnActivated(*lever);
        EXPECT_TRUE(platform->triggerObjs.empty()) << "a lever never holds the platform";
        EXPECT_EQ(platform->IsActive(), flip.activeAfter);
        // Each flip waits for the whole trip, so the next one starts from an end and its direction
        // is not in doubt.
        TravelFully();
        EXPECT_LT(DistanceTo(flip.target), kNearUnits);
    }
}

// The counts add up over the test. The way out gives one start and one arrival sound; the way back
// adds only an arrival, leaving 1 and 2.
TEST_F(MoveablePlatformTest, TheArrivalSoundPlaysOncePerTrip) {
    platform->OnActivated(*plateA);
    TravelFully();
    EXPECT_EQ(SoundCount(platform->moveSFX), 1);
    EXPECT_EQ(SoundCount(platform->arriveSFX), 1);
    platform->OnReleased(*plateA);
    TravelFully();
    EXPECT_EQ(SoundCount(platform->moveSFX), 1) << "the way back starts without a sound";
    EXPECT_EQ(SoundCount(platform->arriveSFX), 2);
}

TEST_F(MoveablePlatformTest, ABoxRidingTheRisingPlatformIsCarriedUp) {
    eng::Rigidbody2D& box = MakeBody("Box", "Box", kRest + eng::Vec2{0.0f, 0.6f}, true);
    // The box drops onto the platform and comes to rest first. Measuring the rise from there makes
    // the result independent of the box's size.
    Seconds(0.5f);
    const float restingY = box.position().y;
    platform->OnActivated(*plateA);
    TravelFully();
    EXPECT_NEAR(box.position().y, restingY + kTravel.y, 0.1f);
}

TEST_F(MoveablePlatformTest, ASideWayPlatformSlidesAtItsFixedSpeedAndKeepsItsHeight) {
    MoveablePlatform* slider = PlacePlatform(
        {{"MoveablePlatform.travel", {6.0f, 0.0f}}, {"MoveablePlatform.isSideWay", true}});
    ASSERT_NE(slider, nullptr);
    eng::Rigidbody2D& body = *slider->platformRB;
    // A body sent at 6 units per second crosses the 2-unit gap in about a third of a second, so it
    // meets the slider within the measured second. Speed, height and rotation must not change from
    // the push.
    eng::Rigidbody2D& pusher = MakeBody("Pusher", "Box", body.position() + eng::Vec2{-2.0f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(slider->speed, MoveablePlatform::kSideWaySpeed);
    const float startY = body.position().y;
    pusher.SetVelocity({6.0f, 0.0f});
    slider->OnActivated(*plateA);
    Seconds(1.0f);
    const float unitsPerSecond = MoveablePlatform::kSideWaySpeed * eng::Time::kFixedDeltaSeconds;
    // Exactly one second has passed, so the distance covered and the speed in units per second are
    // the same number.
    EXPECT_NEAR(body.position().x - kRest.x, unitsPerSecond, 0.25f);
    EXPECT_FLOAT_EQ(body.position().y, startY);
    EXPECT_FLOAT_EQ(body.rotation(), 0.0f);
}

TEST_F(MoveablePlatformTest, ALevelsSizeReshapesTheBodyAndOneWayStaysOnlyForSliders) {
    MoveablePlatform* wide = PlacePlatform({{"MoveablePlatform.size", {5.0f, 0.4f}}});
    ASSERT_NE(wide, nullptr);
    auto* box = wide->platformRB->GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size().x, 5.0f);
    EXPECT_FLOAT_EQ(box->size().y, 0.4f);

    for (bool sideWay : {false, true}) {
        MoveablePlatform* other = PlacePlatform({{"MoveablePlatform.isSideWay", sideWay}});
        ASSERT_NE(other, nullptr);
        // The effector is added after the platform was placed, so Start is called by hand to make
        // it decide again with the effector present. It stays enabled on a side-way platform and
        // is switched off on an upright one.
        auto* oneWay = other->platformRB->gameObject().AddComponent<eng::PlatformEffector2D>();
        other->Start();
        EXPECT_EQ(oneWay->enabled(), sideWay) << (sideWay ? "side-way" : "upright");
    }
}

}  // namespace
}  // namespace tovarra::test
