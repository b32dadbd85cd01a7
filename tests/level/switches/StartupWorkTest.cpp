// A switch that fires early must not cut short a listener's start-up work: a box resting on a
// plate presses it in the first physics step, long before anything has settled.
#include <string>
#include <vector>

#include "SwitchTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LeverButton.h"

namespace tovarra::test {
namespace {

constexpr float kWarmUpSeconds = 0.4f;

class StartupWorkTest : public SwitchTest {};

TEST_F(StartupWorkTest, ABoxRestingOnAPlateAtStartDoesNotCancelAListenersGroundSnap) {
    MakeGround();
    eng::GameObject& room = MakeGroup("Room");
    // Both placed a little above the ground, as a level editor leaves them.
    LeverButton& plate = MakePlate("Plate", ColorType::Yellow, &room, {0.0f, 0.3f});
    ProbeListener& platform = MakeListener("Platform", ColorType::Yellow, &room, {4.0f, 0.6f});
    platform.warmUpSeconds = kWarmUpSeconds;
    MakeBody("Crate", "Box", {0.0f, 0.6f}, /*falls=*/true);

    Frames(3);
    ASSERT_EQ(journal, (std::vector<std::string>{"Platform on Plate"}));
    ASSERT_TRUE(platform.IsReacting());
    EXPECT_TRUE(platform.IsStartingUp()) << "the press came before the warm-up ended";
    EXPECT_FLOAT_EQ(platform.position().y, 0.6f);

    Seconds(1.0f);
    EXPECT_TRUE(platform.snapped);
    EXPECT_NEAR(platform.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(plate.position().y, 0.0f, 1e-4f) << "the plate settles too";
    EXPECT_TRUE(plate.isTriggered);
    EXPECT_FLOAT_EQ(plate.buttonTransform->localPosition().y, LeverButton::kCapDown.y);
    EXPECT_GT(platform.travel, 0) << "the reaction ran alongside";
}

TEST_F(StartupWorkTest, AReactionReplacesOnlyThePreviousReaction) {
    eng::GameObject& room = MakeGroup("Room");
    ProbeListener& platform = MakeListener("Platform", ColorType::Red, &room);
    Frames(1);
    platform.StartStartupRoutine(platform.DoWaitForever());
    // A routine takes its first step at once, then one per frame.
    platform.RestartReaction(platform.DoTravel(+1));
    Frames(5);
    EXPECT_EQ(platform.travel, 6);

    // A later switch turns the travel round; the start-up work goes on.
    platform.RestartReaction(platform.DoTravel(-1));
    Frames(2);
    EXPECT_EQ(platform.travel, 3) << "the travel out stopped when the travel back began";
    EXPECT_TRUE(platform.IsStartingUp());

    platform.StopReactions();
    Frames(2);
    EXPECT_EQ(platform.travel, 3);
    EXPECT_FALSE(platform.IsReacting());
    EXPECT_TRUE(platform.IsStartingUp());
}

}  // namespace
}  // namespace tovarra::test
