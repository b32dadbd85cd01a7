// Pressure plates: a group of one channel under one parent goes down together, belongs to the
// body that pressed it, is handed to a body that stays by a release and a fresh press, and can be
// pressed again once everyone left.
#include <string>
#include <vector>

#include "SwitchTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/LeverButton.h"
#include "services/SoundManager.h"

namespace tovarra::test {
namespace {

constexpr int kSettleFrames = 30;

class PressurePlateTest : public SwitchTest {
protected:
    // The base set-up comes first because it loads the settings and layers the scene is built on.
    // The closing frame lets the plates find their listeners before a test moves a body.
    void SetUp() override {
        SwitchTest::SetUp();
        room = &MakeGroup("Room");
        // Plates are 1.4 wide and 3 apart, so plate A covers x from -0.7 to 0.7 and plate B from
        // 2.3 to 3.7; a body 0.5 wide cannot touch two at once.
        plateA = &MakePlate("PlateA", ColorType::Red, room, {0.0f, 0.0f});
        plateB = &MakePlate("PlateB", ColorType::Red, room, {3.0f, 0.0f});
        other = &MakePlate("BluePlate", ColorType::Blue, room, {6.0f, 0.0f});
        platform = &MakeListener("Platform", ColorType::Red, room, {10.0f, 0.0f});
        hero = &MakeBody("Hero", "Hero", kHeroAway);
        box = &MakeBody("Box", "Box", kBoxAway);
        Frames(1);
    }

    // Left and right halves of a plate, so two bodies fit side by side.
    static eng::Vec2 OnLeftOf(const LeverButton& plate) {
        // Bodies are 0.5 wide: on the left one covers -0.65 to -0.15, on the right 0.15 to 0.65,
        // which leaves a gap of 0.3 between them. The height of 0.3 is half a body, so its feet
        // are at the plate's base.
        return plate.position() + eng::Vec2{-0.4f, 0.3f};
    }
    static eng::Vec2 OnRightOf(const LeverButton& plate) {
        return plate.position() + eng::Vec2{0.4f, 0.3f};
    }

    // Checks the group as a unit: both red plates, their caps and the platform must agree. The
    // blue plate is expected up either way, so a press leaking across channels would fail here.
    void ExpectGroupDown(bool down) {
        EXPECT_EQ(plateA->isTriggered, down);
        EXPECT_EQ(plateB->isTriggered, down);
        EXPECT_FALSE(other->isTriggered);
        EXPECT_EQ(platform->IsTriggered(), down);
        const float capY = down ? LeverButton::kCapDown.y : LeverButton::kCapUp.y;
        EXPECT_FLOAT_EQ(plateA->buttonTransform->localPosition().y, capY);
        EXPECT_FLOAT_EQ(plateB->buttonTransform->localPosition().y, capY);
        EXPECT_FLOAT_EQ(other->buttonTransform->localPosition().y, LeverButton::kCapUp.y);
    }

    static constexpr eng::Vec2 kHeroAway{-10.0f, 0.3f};
    static constexpr eng::Vec2 kBoxAway{-14.0f, 0.3f};
    eng::GameObject* room = nullptr;
    LeverButton* plateA = nullptr;
    LeverButton* plateB = nullptr;
    LeverButton* other = nullptr;
    ProbeListener* platform = nullptr;
    eng::Rigidbody2D* hero = nullptr;
    eng::Rigidbody2D* box = nullptr;
};

TEST_F(PressurePlateTest, TheGroupIsHandedOverByAReleaseAndAFreshPressWhenItsPresserLeaves) {
    struct Case {
        std::string name;
        bool boxOnOtherPlate;
        bool presserLeavesFirst;
    };
    const Case cases[] = {
        {"both on one plate, presser leaves first", false, true},
        {"both on one plate, second body leaves first", false, false},
        {"one on each plate, presser leaves first", true, true},
        {"one on each plate, second body leaves first", true, false},
    };
    using Lines = std::vector<std::string>;
    // The plate that was touched reports first, then its partner; the off lines below likewise
    // start with the plate that was left.
    const Lines onFromA{"Platform on PlateA", "Platform on PlateB"};
    const Lines offFromA{"Platform off PlateA", "Platform off PlateB"};
    const Lines offFromB{"Platform off PlateB", "Platform off PlateA"};
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share one scene, so the leftovers of the previous one go first. Sounds
        // then add up through the case: 2 "switch" after the first press, 4 after a handover.
        journal.clear();
        sounds.Clear();

        Place(*hero, OnLeftOf(*plateA));
        Frames(kSettleFrames);
        EXPECT_EQ(journal, onFromA);
        ExpectGroupDown(true);
        EXPECT_EQ(SoundCount("switch"), 2);

        Place(*box, c.boxOnOtherPlate ? OnRightOf(*plateB) : OnRightOf(*plateA));
        Frames(kSettleFrames);
        EXPECT_EQ(journal, onFromA) << "a second body does not press a pressed group";
        Place(c.presserLeavesFirst ? *hero : *box, c.presserLeavesFirst ? kHeroAway : kBoxAway);
        Frames(kSettleFrames);
        ExpectGroupDown(true);
        if (c.presserLeavesFirst) {
            // Released where the hero stepped off, then pressed at once for the box.
            EXPECT_EQ(journal, join({onFromA, offFromA, onFromA}));
            EXPECT_EQ(SoundCount("click"), 2);
            EXPECT_EQ(SoundCount("switch"), 4);
            // Holds also when the box stands on plate B: the new presser owns the whole group.
            EXPECT_EQ(plateA->lastObj.Get(), box->attachedColliders().front());
        } else {
            EXPECT_EQ(journal, onFromA) << "only the presser lets the group go";
            EXPECT_EQ(SoundCount("click"), 0);
        }
        const Lines before = journal;

        Place(c.presserLeavesFirst ? *box : *hero, c.presserLeavesFirst ? kBoxAway : kHeroAway);
        Frames(kSettleFrames);
        // Plate B is the last one left in a single case: the box stood on it and the hero had gone
        // first. Otherwise the last body steps off plate A, so A's line comes first.
        const bool lastLeavesB = c.boxOnOtherPlate && c.presserLeavesFirst;
        EXPECT_EQ(journal, join({before, lastLeavesB ? offFromB : offFromA}));
        ExpectGroupDown(false);
        EXPECT_FALSE(plateA->lastObj);
        EXPECT_FALSE(plateB->lastObj);

        // Ready again: the box alone presses the group from the other plate.
        journal.clear();
        Place(*box, OnRightOf(*plateB));
        Frames(kSettleFrames);
        EXPECT_EQ(journal, (Lines{"Platform on PlateB", "Platform on PlateA"}));
        ExpectGroupDown(true);
        // Leaves the group up for the next case.
        Place(*box, kBoxAway);
        Frames(kSettleFrames);
        ExpectGroupDown(false);
    }
}

TEST_F(PressurePlateTest, ThePlateBelongsToTheBodyThatStillStandsOnIt) {
    Place(*box, OnRightOf(*plateA));
    Frames(2);
    EXPECT_EQ(plateA->lastObj.Get(), box->attachedColliders().front());
    // The hero arrives while the group is already down, so the box stays the owner until it
    // leaves.
    Place(*hero, OnLeftOf(*plateB));
    Frames(2);
    Place(*box, kBoxAway);
    Frames(2);
    const eng::Collider2D* heroCollider = hero->attachedColliders().front();
    EXPECT_EQ(plateA->lastObj.Get(), heroCollider);
    EXPECT_EQ(plateB->lastObj.Get(), heroCollider);
    EXPECT_TRUE(plateB->IsHeld());
    // IsHeld asks about bodies on this very plate, IsGroupHeld about the whole group: nobody
    // stands on plate A, yet the hero on plate B keeps it down.
    EXPECT_FALSE(plateA->IsHeld());
    EXPECT_TRUE(plateA->IsGroupHeld());
}

TEST_F(PressurePlateTest, OnlyHeroesAndBoxesPressIt) {
    struct Case {
        std::string tag;
        bool presses;
    };
    const Case cases[] = {{"Hero", true}, {"Box", true}, {"Untagged", false}, {"Goblin", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        journal.clear();
        eng::Rigidbody2D& body = MakeBody("Visitor", c.tag, OnLeftOf(*other));
        Frames(2);
        EXPECT_EQ(other->isTriggered, c.presses);
        // The visitor never walks off: destroying it must let the plate go just as stepping off
        // would.
        world.Destroy(body.gameObject());
        Frames(2);
        EXPECT_FALSE(other->isTriggered);
        // Nothing of the red channel hears the blue plate.
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(PressurePlateTest, AnInactivePlateKeepsItsStateUntilItIsSteppedOffAgain) {
    Place(*hero, OnLeftOf(*plateA));
    Frames(3);
    // Plate B went down with its group and is now out of play, so the release from plate A passes
    // it by and it keeps its hold on the platform.
    plateB->gameObject().SetActive(false);
    Place(*hero, kHeroAway);
    Frames(3);
    EXPECT_FALSE(plateA->isTriggered);
    EXPECT_TRUE(plateB->isTriggered);
    EXPECT_TRUE(platform->IsTriggered()) << "plate B still holds the platform";

    plateB->gameObject().SetActive(true);
    Place(*hero, OnLeftOf(*plateB));
    Frames(3);
    Place(*hero, kHeroAway);
    Frames(3);
    EXPECT_FALSE(plateB->isTriggered);
    EXPECT_FALSE(platform->IsTriggered());
    // Four lines in total: stepping onto plate B added no "on", since it was still pressed, and
    // stepping off sent the release it had missed.
    EXPECT_EQ(journal, (std::vector<std::string>{"Platform on PlateA", "Platform on PlateB",
                                                 "Platform off PlateA", "Platform off PlateB"}));
}

}  // namespace
}  // namespace tovarra::test
