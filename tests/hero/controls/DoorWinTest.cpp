/*
 * Checks when a two-hero level counts as won, and what the manager does to both heroes at once.
 * The tests send door events by hand through EnterDoor() and LeaveDoor(), so only their order
 * matters and no hero has to walk. The result is read from the map's isFinished and from each
 * hero's own flags.
 */
#include <ostream>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "core/TapLevelMap.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"

namespace tovarra::test {
namespace {

// Heroes walking into (+id) and out of (-id - 1) their doors, in order.
struct DoorCase {
    std::string name;
    // Leaving is shifted by one because hero 0 has no negative of its own: -1 means hero 0 leaves
    // and -2 means hero 1 leaves.
    std::vector<int> moves;
    bool won;
    friend void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
};

// Also serves the plain TEST_F tests below, which must not call GetParam(), as they have no
// parameter.
class DoorWinTest : public ControlsFixture, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorWinTest, LevelIsWonOnlyWhileBothHeroesStandInTheirDoors) {
    Play(4);
    for (int move : GetParam().moves) {
        if (move >= 0) {
            EnterDoor(move);
        } else {
            LeaveDoor(-move - 1);
        }
    }
    EXPECT_EQ(Map().isFinished, GetParam().won);
    EXPECT_EQ(!Hero(0).isActive && !Hero(1).isActive, GetParam().won)
        << "both heroes stop taking commands exactly when the level is won";
}

// In the last case hero 0 enters, leaves (-1), hero 1 enters, and nothing is won yet; the final 0
// brings hero 0 back and completes the pair.
INSTANTIATE_TEST_SUITE_P(
    Doors, DoorWinTest,
    ::testing::Values(DoorCase{"NobodyIn", {}, false}, DoorCase{"OnlyHeroZero", {0}, false},
                      DoorCase{"OnlyHeroOne", {1}, false}, DoorCase{"BothIn", {0, 1}, true},
                      DoorCase{"BothInOtherOrder", {1, 0}, true},
                      DoorCase{"FirstLeavesBeforeSecondArrives", {0, -1, 1}, false},
                      DoorCase{"FirstComesBackAfterSecond", {0, -1, 1, 0}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(DoorWinTest, WinHidesTheSelectedHerosMarker) {
    Play(4);
    ASSERT_TRUE(Marker(0).activeSelf());
    EnterDoor(1);
    EnterDoor(0);
    ASSERT_TRUE(Map().isFinished);
    EXPECT_FALSE(Marker(0).activeSelf());
}

TEST_F(DoorWinTest, HeroWithoutItsKeyIsNotDone) {
    Play(4);
    // Replaces the key the template handed out, and -1 matches neither door id. It must be set
    // before EnterDoor().
    Hero(1).collectedKey = -1;
    EnterDoor(0);
    EnterDoor(1);
    EXPECT_FALSE(Hero(1).isDone);
    EXPECT_FALSE(Map().isFinished);
}

TEST_F(DoorWinTest, JoyMakesEveryHeroCelebrate) {
    Play(4);
    Manager().Joy();
    for (int id = 0; id < 2; ++id) {
        EXPECT_FALSE(Hero(id).isActive);
        // rfind with position 0 tests for a prefix, so any animation whose name starts with "win"
        // is accepted.
        EXPECT_EQ(std::string(Hero(id).CurrentAnimation()).rfind("win", 0), 0u)
            << "hero " << id << " plays " << Hero(id).CurrentAnimation();
    }
}

TEST_F(DoorWinTest, ShieldGoesToBothHeroes) {
    Play(4);
    Manager().SetShield();
    EXPECT_TRUE(Hero(0).isShield);
    EXPECT_TRUE(Hero(1).isShield);
}

}  // namespace
}  // namespace tovarra::test
