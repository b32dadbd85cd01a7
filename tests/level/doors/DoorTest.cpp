// The exit door: its look by level band, settling on the ground, the card light and the
// sliding leaves.
#include <string>

#include "DoorsTestSupport.h"
#include "core/GameController.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Door.h"

namespace tovarra::test {
namespace {

struct LookCase {
    int level;
    int lookCount;
    int expected;
};

// LookIndex is static, so these cases need no world and use a plain parameterised test instead of
// the level fixture.
class DoorLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(DoorLookTest, EachBandOfTenLevelsSharesALookAndTheLooksCycle) {
    const LookCase c = GetParam();
    EXPECT_EQ(Door::LookIndex(c.level, c.lookCount), c.expected)
        << "level " << c.level << " with " << c.lookCount << " looks";
}

// The expected values follow (level - 1) / 10 % lookCount: level 10 gives 0, level 11 gives 1, and
// level 275 gives 27 % 3 = 0. With no looks at all the answer must be 0, not a division by zero.
INSTANTIATE_TEST_SUITE_P(Bands, DoorLookTest,
                         ::testing::Values(LookCase{1, 3, 0}, LookCase{10, 3, 0},
                                           LookCase{11, 3, 1}, LookCase{20, 3, 1},
                                           LookCase{21, 3, 2}, LookCase{31, 3, 0},
                                           LookCase{275, 3, 0}, LookCase{7, 0, 0}));

class DoorTest : public LevelElementTest {
protected:
    // Throws instead of asserting, because GoogleTest's fatal assertions only work in functions
    // returning void. The tests below dereference the leaves and the card light without checking
    // them again.
    Door& SpawnDoor(eng::Vec2 at = {3.0f, 0.4f}) {
        eng::GameObject& object = Spawn("Door", at);
        Door* door = object.GetComponent<Door>();
        if (door == nullptr || !door->doorLeft || !door->doorRight || !door->cardSR) {
            throw std::runtime_error("the door prefab lacks its leaves or card light");
        }
        return *door;
    }
    // Leaf positions are local to the door, so the door's own settling does not show up as
    // sliding.
    static float LeftX(const Door& door) { return door.doorLeft->localPosition().x; }
    static float RightX(const Door& door) { return door.doorRight->localPosition().x; }
    // Each call creates a new object, so the hero that releases a door below is not the one that
    // activated it.
    eng::GameObject& hero() { return world.CreateObject("Hero"); }
};

TEST_F(DoorTest, SettlesJustIntoTheGroundAndWearsItsLevelsLook) {
    MakeGround();
    // Set before the door is spawned, since the door takes its look from the running level: level
    // 11 falls into the second band, hence index 1 below.
    run->currentLevel = 11;
    Door& door = SpawnDoor({3.0f, 0.4f});
    Frames(1);
    const std::string firstFrame = door.frameSR->sprite.path;
    Seconds(Door::kSettleDelaySeconds * 0.5f);
    EXPECT_FLOAT_EQ(door.position().y, 0.4f) << "the door waits for the ground to settle";
    EXPECT_EQ(door.frameSR->sprite.path, firstFrame);

    // Together with the half delay above, one and a half delays have now passed, so the two checks
    // bracket the moment of settling.
    Seconds(Door::kSettleDelaySeconds);
    // The ground's top is at y = 0, so the resting height is just the sink depth below zero.
    EXPECT_NEAR(door.position().y, -Door::kSinkBelowGroundUnits, 1e-4f);
    EXPECT_NEAR(door.position().x, 3.0f, 1e-4f);
    // Fatal, because index 1 is read right after it.
    ASSERT_GE(door.frameSprites.size(), 2u);
    EXPECT_EQ(door.frameSR->sprite, door.frameSprites[1]);
    EXPECT_EQ(door.doorSR->sprite, door.doorSprites[1]);
    EXPECT_EQ(door.doorRightSR->sprite, door.doorSprites[1]);
}

TEST_F(DoorTest, WithoutGroundBelowTheDoorStaysWhereTheLevelPutIt) {
    Door& door = SpawnDoor({3.0f, 0.4f});
    // Same starting height as the settling test but no MakeGround, so the missing floor is what
    // keeps the door in place.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(door.position().y, 0.4f);
}

TEST_F(DoorTest, OpeningBlinksTheCardThenSlidesTheLeavesApart) {
    Door& door = SpawnDoor();
    Frames(1);
    door.OnActivated(hero());
    EXPECT_TRUE(door.isTriggered);
    EXPECT_EQ(SoundCount(door.accessSFX), 1);
    float lowest = 1.0f;
    // Reads first and steps afterwards, so frame 0 is the state straight after activation. The
    // leaves must stay closed for all 20 samples while the card's lowest alpha is collected.
    for (int frame = 0; frame < 20; ++frame) {
        lowest = std::min(lowest, door.cardSR->alpha());
        EXPECT_FLOAT_EQ(LeftX(door), Door::kLeftClosed.x) << "frame " << frame;
        Frames(1);
    }
    // The blink swings around a mean, so its darkest point is the mean less the swing; the
    // tolerance allows for sampling once a frame.
    EXPECT_NEAR(lowest, Door::kBlinkMeanAlpha - Door::kBlinkSwingAlpha, 0.01f);
    EXPECT_EQ(SoundCount(door.doorOpenSFX), 0) << "the leaves wait for the blink";

    Seconds(2.0f);
    EXPECT_EQ(SoundCount(door.doorOpenSFX), 1);
    // The slide may stop a little short of its target, so the tolerance is the door's own stop
    // margin.
    EXPECT_NEAR(LeftX(door), Door::kLeftOpen.x, Door::kOpenStopMarginUnits);
    EXPECT_NEAR(RightX(door), Door::kRightOpen.x, Door::kOpenStopMarginUnits);
    EXPECT_FLOAT_EQ(door.cardSR->alpha(), 0.0f);
    EXPECT_FALSE(door.IsMoving());
}

TEST_F(DoorTest, ASecondActivationWhileOpeningChangesNothing) {
    Door& door = SpawnDoor();
    Frames(1);
    door.OnActivated(hero());
    // Beyond the 20 frames of blinking checked above, so the leaves are already moving; the
    // assertion below confirms it.
    Frames(30);
    const float leftAfterThirty = LeftX(door);
    ASSERT_LT(leftAfterThirty, Door::kLeftClosed.x) << "the leaves have begun to slide";
    door.OnActivated(hero());
    Frames(1);
    // The left leaf opens towards smaller x. A restarted blink would hold it still, so movement in
    // the very next frame shows that the slide carried on.
    EXPECT_LT(LeftX(door), leftAfterThirty) << "the slide went on instead of blinking again";
    EXPECT_EQ(SoundCount(door.accessSFX), 1);
}

TEST_F(DoorTest, LeavingClosesFromWhereverTheLeavesAre) {
    Door& door = SpawnDoor();
    Frames(1);
    door.OnActivated(hero());
    // Meant to catch the leaves in mid-slide. The two assertions below stop the test if a change
    // in timing leaves them fully closed or fully open.
    Frames(32);
    const float halfway = LeftX(door);
    ASSERT_LT(halfway, Door::kLeftClosed.x);
    ASSERT_GT(halfway, Door::kLeftOpen.x);
    door.OnReleased(hero());
    EXPECT_FALSE(door.isTriggered);
    Frames(1);
    // The leaf has turned back towards larger x after a single frame.
    EXPECT_GT(LeftX(door), halfway) << "closing starts from the current position";

    Seconds(3.0f);
    EXPECT_EQ(SoundCount(door.doorCloseSFX), 1);
    EXPECT_NEAR(LeftX(door), Door::kLeftClosed.x, Door::kClosedStopMarginUnits);
    EXPECT_NEAR(RightX(door), Door::kRightClosed.x, 0.01f);
    EXPECT_FLOAT_EQ(door.cardSR->alpha(), 1.0f);
}

TEST_F(DoorTest, AFinishedLevelLeavesItsDoorsOpen) {
    Door& door = SpawnDoor();
    Frames(1);
    door.OnActivated(hero());
    Seconds(2.0f);
    // Set after the door has opened but before the release, so it can only affect the closing.
    run->isLevelDone = true;
    door.OnReleased(hero());
    Seconds(2.0f);
    EXPECT_EQ(SoundCount(door.doorCloseSFX), 0);
    EXPECT_NEAR(LeftX(door), Door::kLeftOpen.x, Door::kOpenStopMarginUnits);
}

TEST_F(DoorTest, ReleasingAClosedDoorDoesNothing) {
    Door& door = SpawnDoor();
    Frames(1);
    // The door was never activated, so there is nothing to undo: no closing sound and no movement.
    door.OnReleased(hero());
    Seconds(1.0f);
    EXPECT_EQ(SoundCount(door.doorCloseSFX), 0);
    EXPECT_FLOAT_EQ(LeftX(door), Door::kLeftClosed.x);
}

TEST_F(DoorTest, AnEarlyHeroDoesNotCutTheSettlingShort) {
    MakeGround();
    Door& door = SpawnDoor({3.0f, 0.4f});
    Frames(1);
    door.OnActivated(hero());
    // Makes sure the hero really arrives before the settling is over; otherwise the test would
    // prove nothing about the two running side by side.
    ASSERT_TRUE(door.IsSettling());
    Seconds(1.0f);
    EXPECT_NEAR(door.position().y, -Door::kSinkBelowGroundUnits, 1e-4f);
    EXPECT_LT(LeftX(door), Door::kLeftClosed.x) << "and the opening ran alongside";
}

TEST_F(DoorTest, AnswersTheSwitchProtocolAsAPlainListener) {
    Door& door = SpawnDoor();
    // Calls go through a const reference to the interface, the way a switch holding only an
    // IOnTriggered would see the door.
    const IOnTriggered& listener = door;
    EXPECT_TRUE(listener.IsActive());
    EXPECT_FALSE(listener.IsFan());
}

}  // namespace
}  // namespace tovarra::test
