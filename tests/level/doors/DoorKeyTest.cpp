// In a played level only the hero carrying a door's own key opens it.
#include <ostream>
#include <string>

#include "../../hero/controls/ControlsFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/Door.h"

namespace tovarra::test {
namespace {

// PrintTo is found by GoogleTest through argument-dependent lookup, so a failing case is reported
// by its name instead of a dump of the struct's bytes.
struct DoorKeyCase {
    const char* name;
    int hero;
    int carriedKey;  // -1: none
    int door;
    bool opens;
    friend void PrintTo(const DoorKeyCase& c, std::ostream* os) { *os << c.name; }
};

class DoorKeyTest : public ControlsFixture, public ::testing::WithParamInterface<DoorKeyCase> {};

TEST_P(DoorKeyTest, ADoorOpensOnlyForItsOwnKey) {
    const DoorKeyCase c = GetParam();
    Play(2);
    PlayerController& hero = Hero(c.hero);
    // The key is put straight into the hero's field, so the outcome rests on comparing it with the
    // door and not on picking a key up first.
    hero.collectedKey = c.carriedKey;
    eng::GameObject& doorObject = Door(c.door);
    tovarra::Door& door = *doorObject.GetComponent<tovarra::Door>();
    ASSERT_EQ(door.id, c.door);
    // Read before the trigger, because the later checks compare against where this door's leaf
    // started.
    const float closedLeftX = door.doorLeft->localPosition().x;

    // The trigger callback is called directly, so no hero has to walk to the door and both doors
    // can be tried from the start position.
    hero.OnTriggerEnter2D(*doorObject.GetComponent<eng::Collider2D>());
    Seconds(1.5f);
    EXPECT_EQ(door.isTriggered, c.opens);
    EXPECT_EQ(hero.isDone, c.opens);
    if (c.opens) {
        EXPECT_LT(door.doorLeft->localPosition().x, closedLeftX) << "the leaves slid apart";
    } else {
        EXPECT_FLOAT_EQ(door.doorLeft->localPosition().x, closedLeftX);
    }
}

// A hero at the other door still carries a key, so those cases fail on the mismatch (key 0, door
// 1), while -1 matches neither door.
INSTANTIATE_TEST_SUITE_P(Keys, DoorKeyTest,
                         ::testing::Values(DoorKeyCase{"HeroZeroAtItsDoor", 0, 0, 0, true},
                                           DoorKeyCase{"HeroOneAtItsDoor", 1, 1, 1, true},
                                           DoorKeyCase{"HeroZeroAtTheOtherDoor", 0, 0, 1, false},
                                           DoorKeyCase{"HeroOneAtTheOtherDoor", 1, 1, 0, false},
                                           DoorKeyCase{"HeroWithoutAKey", 0, -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovarra::test
