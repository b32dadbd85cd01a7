// Which mechanisms a switch drives: same channel, under the switch's parent, on active objects,
// in hierarchy order.
#include <string>
#include <vector>

#include "SwitchTestSupport.h"
#include "level/Lever.h"
#include "level/LeverButton.h"

namespace tovarra::test {
namespace {

// The name is read from the component, so each handle is cast across from the interface to it. A
// null handle casts to null and shows as "<gone>", so a lost listener turns up in the failed
// comparison instead of crashing it.
std::vector<std::string> NamesOf(const std::vector<eng::Handle<IOnTriggered>>& listeners) {
    std::vector<std::string> names;
    for (const eng::Handle<IOnTriggered>& listener : listeners) {
        auto* component = dynamic_cast<eng::Component*>(listener.Get());
        names.push_back(component != nullptr ? component->name() : "<gone>");
    }
    return names;
}

class ListenerDiscoveryTest : public SwitchTest {
protected:
    // Room (Red)
    //   Alpha (Red)
    //     Alpha1 (Red)
    //     Alpha2 (Blue)
    //   <switches>
    //   Sleeping, inactive (Red)
    //     SleepingChild (Red)
    //   Beta (Red)
    //     BetaDeep: Gamma (Red), deeper than Delta but earlier in the tree
    //   Delta (Blue)
    // Outside (Red): a sibling of Room, never found
    void BuildRoom() {
        room = &MakeGroup("Room");
        room->AddComponent<ProbeListener>()->type = ColorType::Red;
        eng::GameObject& alpha = MakeListener("Alpha", ColorType::Red, room).gameObject();
        MakeListener("Alpha1", ColorType::Red, &alpha);
        MakeListener("Alpha2", ColorType::Blue, &alpha);
        // Alpha is the sole child so far, so this is 1. Plates put at this index stand between
        // Alpha and the later children, which shows that siblings on both sides are searched.
        switchSlot = room->childCount();
        eng::GameObject& sleeping = MakeListener("Sleeping", ColorType::Red, room).gameObject();
        MakeListener("SleepingChild", ColorType::Red, &sleeping);
        // Switched off before the first frame; SleepingChild is then hidden by its parent although
        // its own flag was never touched.
        sleeping.SetActive(false);
        eng::GameObject& beta = MakeListener("Beta", ColorType::Red, room).gameObject();
        eng::GameObject& betaDeep = MakeGroup("BetaDeep", &beta);
        MakeListener("Gamma", ColorType::Red, &betaDeep);
        MakeListener("Delta", ColorType::Blue, room);
        MakeListener("Outside", ColorType::Red, nullptr);
    }

    // Null until BuildRoom runs; tests that build a smaller scene declare a local `room` that
    // hides it.
    eng::GameObject* room = nullptr;
    std::size_t switchSlot = 0;
};

TEST_F(ListenerDiscoveryTest, PlatesFindTheirChannelUnderTheirParentInHierarchyOrder) {
    BuildRoom();
    struct Case {
        ColorType channel;
        std::vector<std::string> expected;
    };
    // The order is depth first, with the parent itself in front. Alpha2, two levels below Room,
    // comes before Delta, one level below; a level-by-level walk would swap them. Green has no
    // listener and must give an empty list.
    const Case cases[] = {
        {ColorType::Red, {"Room", "Alpha", "Alpha1", "Beta", "Gamma"}},
        {ColorType::Blue, {"Alpha2", "Delta"}},
        {ColorType::Green, {}},
    };
    std::vector<LeverButton*> plates;
    for (const Case& c : cases) {
        LeverButton& plate =
            MakePlate(std::string("Plate") + std::string(NameOf(c.channel)), c.channel, room);
        plate.gameObject().SetSiblingIndex(static_cast<int>(switchSlot));
        plates.push_back(&plate);
    }
    Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(NameOf(cases[i].channel));
        EXPECT_EQ(NamesOf(plates[i]->triggerListenners), cases[i].expected);
        // A fresh search from the same object must agree with the list the plate stored.
        EXPECT_EQ(
            NamesOf(TriggerableObject::FindListeners(plates[i]->gameObject(), cases[i].channel)),
            cases[i].expected);
    }
}

TEST_F(ListenerDiscoveryTest, ObjectsActivatedAfterStartAreNeverFound) {
    BuildRoom();
    LeverButton& plate = MakePlate("Plate", ColorType::Red, room);
    // The plate takes its list in this frame. Sleeping has to be switched on after it, or it would
    // count as active at the start and be found.
    Frames(1);
    room->FindChild("Sleeping")->SetActive(true);
    MakeListener("Latecomer", ColorType::Red, room);
    Frames(1);
    EXPECT_EQ(NamesOf(plate.triggerListenners),
              (std::vector<std::string>{"Room", "Alpha", "Alpha1", "Beta", "Gamma"}));
}

TEST_F(ListenerDiscoveryTest, AnObjectAnswersWithItsFirstListener) {
    eng::GameObject& room = MakeGroup("Room");
    eng::GameObject& gate = MakeGroup("Gate", &room);
    // Gate carries two listeners and the order of adding decides: the plain one, which has no
    // channel of its own, is expected, while Cyan is set on the second.
    auto* plain = gate.AddComponent<PlainListener>();
    gate.AddComponent<ProbeListener>()->type = ColorType::Cyan;
    LeverButton& plate = MakePlate("Plate", ColorType::Cyan, &room);
    eng::Rigidbody2D& hero = MakeBody("Hero", "Hero", {20.0f, 0.0f});
    Frames(1);

    ASSERT_EQ(plate.triggerListenners.size(), 1u);
    EXPECT_EQ(plate.triggerListenners[0].Get(), plain);
    // The hero is 0.6 high, so a centre 0.3 above the plate puts its feet at the plate's base,
    // inside the trigger.
    Place(hero, plate.position() + eng::Vec2{0.0f, 0.3f});
    Frames(2);
    EXPECT_EQ(plain->activations, 1);
}

TEST_F(ListenerDiscoveryTest, ALeverDrivesEitherFansOrEverythingElse) {
    eng::GameObject& room = MakeGroup("Room");
    MakeListener("Fan", ColorType::Green, &room).fan = true;
    MakeListener("Platform", ColorType::Green, &room);
    MakeListener("Crystal", ColorType::Green, &room).fan = true;
    MakeListener("Laser", ColorType::Green, &room);
    MakeListener("OtherFan", ColorType::Red, &room).fan = true;
    struct Case {
        bool isFan;
        std::vector<std::string> expected;
    };
    // Both levers share channel and parent, so `isFan` alone splits the four green listeners.
    // OtherFan is a fan but red, and must be in neither list.
    const Case cases[] = {
        {true, {"Fan", "Crystal"}},
        {false, {"Platform", "Laser"}},
    };
    std::vector<Lever*> levers;
    for (const Case& c : cases) {
        Lever& lever = MakeLever(c.isFan ? "FanLever" : "Lever", ColorType::Green, &room);
        lever.isFan = c.isFan;
        levers.push_back(&lever);
    }
    Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].isFan ? "fan lever" : "lever");
        EXPECT_EQ(NamesOf(levers[i]->triggerListenners), cases[i].expected);
    }
}

TEST_F(ListenerDiscoveryTest, ASwitchAtTheTopLooksAmongTheTopObjects) {
    MakeListener("TopFan", ColorType::Orange, nullptr);
    eng::GameObject& room = MakeGroup("Room");
    MakeListener("Nested", ColorType::Orange, &room);
    // Without a parent the search covers the top-level objects and still goes down into them:
    // Nested sits inside Room, which has no listener itself.
    LeverButton& plate = MakePlate("Plate", ColorType::Orange, nullptr);
    Frames(1);
    EXPECT_EQ(NamesOf(plate.triggerListenners), (std::vector<std::string>{"TopFan", "Nested"}));
}

}  // namespace
}  // namespace tovarra::test
