// The shipped switch prefabs load cleanly and work as placed by a level.
#include <nlohmann/json.hpp>
#include <string>

#include "SwitchTestSupport.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ChannelSymbol.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "level/LeverScreen.h"
#include "level/Wire.h"
#include "level/WireTrigger.h"

namespace tovarra::test {
namespace {

// Reports the text of the first error and stops there. The captured log is cleared in SetUp, so
// errors from loading the prefabs count too.
bool LoggedErrors() {
    for (const eng::LogLine& line : eng::Log::Captured()) {
        if (line.level == eng::LogLevel::Error) {
            ADD_FAILURE() << line.text;
            return true;
        }
    }
    return false;
}

// Adds a second `Place` that loads a prefab. Declaring it hides the base class's overload for
// moving bodies, so the using declaration brings that one back; the arguments choose between them.
class SwitchPrefabTest : public SwitchTest {
protected:
    // Places a prefab the way a level does: by name, active, with field overrides.
    eng::GameObject* Place(const std::string& prefab, eng::Vec2 position, eng::Json overrides,
                           eng::GameObject& parent) {
        // Overrides are keyed "Component.field"; the nested braces in a call, such as
        // {{"Lever.colorType", "Green"}}, make a JSON object with one member.
        eng::Json node = {{"name", prefab},
                          {"prefab", prefab},
                          {"position", {position.x, position.y}},
                          {"active", true},
                          {"overrides", std::move(overrides)}};
        return eng::SceneIO::ReadTree(world, node, &parent, "test level");
    }
    using SwitchTest::Place;
};

TEST_F(SwitchPrefabTest, ALeverWithAScreenFlipsAndShowsItsChannel) {
    MakeGround();
    eng::GameObject& room = MakeGroup("Room");
    eng::GameObject* screenObject = Place("LeverScreen", {0.0f, 2.0f}, eng::Json::object(), room);
    eng::GameObject* leverObject =
        Place("Lever", {0.0f, 0.4f}, {{"Lever.colorType", "Green"}}, room);
    ASSERT_NE(screenObject, nullptr);
    ASSERT_NE(leverObject, nullptr);
    auto* lever = leverObject->GetComponent<Lever>();
    ASSERT_NE(lever, nullptr);
    // Lever and screen are separate prefabs, so the link between them is made here, before the
    // first frame.
    lever->leverScreen = screenObject->GetComponent<LeverScreen>();
    ProbeListener& platform = MakeListener("Platform", ColorType::Green, &room, {4.0f, 0.0f});
    platform.knowsLevers = true;
    // Starts true, so one flip must turn it off; a second flip would turn it back on and fail the
    // check.
    platform.active = true;
    eng::Rigidbody2D& hero = MakeBody("Hero", "Hero", {-5.0f, 0.6f});
    Frames(1);
    EXPECT_FALSE(LoggedErrors());

    EXPECT_EQ(leverObject->tag, "Lever");
    // The override names the field `colorType`; the member it ends up in is `type`.
    EXPECT_EQ(lever->type, ColorType::Green);
    EXPECT_NEAR(leverObject->position().y, 0.0f, 1e-4f) << "settled onto the ground";
    ASSERT_EQ(lever->triggerListenners.size(), 1u);
    ASSERT_TRUE(lever->light);
    EXPECT_TRUE(lever->light->activeSelf());
    const auto* symbol = leverObject->Find("Symbol")->GetComponent<ChannelSymbol>();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->shownChannel(), ColorType::Green);
    EXPECT_EQ(symbol->GetComponent<eng::SpriteRenderer>()->sprite.path,
              LookOf(ColorType::Green).symbolSprite);

    Place(hero, {0.3f, 0.6f});
    Frames(2);
    // Stepping away must not flip the lever back. The ten frames give the handle time to finish
    // its swing, since the angle is compared with the full value.
    Place(hero, {-5.0f, 0.6f});
    Frames(10);
    EXPECT_FALSE(platform.IsActive());
    EXPECT_FLOAT_EQ(lever->buttonTransform->localRotation(), Lever::kSwingDegrees);
    EXPECT_FALSE(lever->light->activeSelf());
    EXPECT_TRUE(screenObject->GetComponent<LeverScreen>()->isActive);
    EXPECT_EQ(SoundCount("lever"), 1);
}

TEST_F(SwitchPrefabTest, APlateHeldByABoxSinksAndRisesAgain) {
    MakeGround();
    eng::GameObject& room = MakeGroup("Room");
    eng::GameObject* plateObject =
        Place("LeverButton", {0.0f, 0.2f}, {{"LeverButton.colorType", "Orange"}}, room);
    ASSERT_NE(plateObject, nullptr);
    auto* plate = plateObject->GetComponent<LeverButton>();
    ASSERT_NE(plate, nullptr);
    ProbeListener& gate = MakeListener("Gate", ColorType::Orange, &room, {4.0f, 0.0f});
    // The box is 0.6 high, so its underside starts at 0.3; it falls onto the plate and presses it
    // without being moved by the test.
    eng::Rigidbody2D& box = MakeBody("Box", "Box", {0.0f, 0.6f}, /*falls=*/true);
    Seconds(1.0f);
    EXPECT_FALSE(LoggedErrors());

    EXPECT_NEAR(plateObject->position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(plate->bc);
    EXPECT_TRUE(plate->isTriggered);
    EXPECT_TRUE(gate.IsTriggered());
    EXPECT_FLOAT_EQ(plate->buttonTransform->localPosition().y, LeverButton::kCapDown.y);
    EXPECT_EQ(plateObject->Find("Cap")->GetComponent<eng::SpriteRenderer>()->color,
              LookOf(ColorType::Orange).color);

    // Straight onto the floor: a centre at 0.3 puts the underside at 0, and x -6 is well clear of
    // the plate.
    Place(box, {-6.0f, 0.3f});
    Seconds(0.5f);
    EXPECT_FALSE(plate->isTriggered);
    EXPECT_FALSE(gate.IsTriggered());
    EXPECT_FLOAT_EQ(plate->buttonTransform->localPosition().y, LeverButton::kCapUp.y);
}

TEST_F(SwitchPrefabTest, AWireHangsFromItsJointAndItsPlugKnowsIt) {
    eng::GameObject& room = MakeGroup("Room");
    eng::GameObject* wireObject =
        Place("Wire", {1.0f, 3.0f}, {{"ChannelSymbol.colorType", "Purple"}}, room);
    ASSERT_NE(wireObject, nullptr);
    // Half a second gives the wire time to drop if the joint did not hold it; the height check
    // below allows 0.01.
    Seconds(0.5f);
    EXPECT_FALSE(LoggedErrors());

    auto* wire = wireObject->GetComponent<Wire>();
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->hj.Get(), wireObject->GetComponent<eng::FixedJoint2D>());
    auto* plug = wireObject->Find("Plug")->GetComponent<WireTrigger>();
    ASSERT_NE(plug, nullptr);
    EXPECT_EQ(plug->wire.Get(), wire);
    EXPECT_NEAR(wireObject->position().y, 3.0f, 0.01f) << "held by its joint";
    // The override was given on the wire's root by component name, yet must reach the symbol two
    // levels down.
    EXPECT_EQ(wireObject->Find("Plug/Symbol")->GetComponent<ChannelSymbol>()->shownChannel(),
              ColorType::Purple);
}

TEST_F(SwitchPrefabTest, APlacedCopyKeepsItsChannel) {
    eng::GameObject& room = MakeGroup("Room");
    eng::GameObject* plateObject =
        Place("LeverButton", {0.0f, 0.0f}, {{"LeverButton.colorType", "Cyan"}}, room);
    ASSERT_NE(plateObject, nullptr);
    // No frame runs before the checks, so the copy itself must carry the overridden channel, not
    // the one the prefab has.
    eng::GameObject* copy = eng::SceneIO::Instantiate(*plateObject, &room);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<LeverButton>()->type, ColorType::Cyan);
    // The copied reference must point at the cap inside the copy; with the original's cap,
    // pressing one plate would move the other's.
    EXPECT_EQ(copy->GetComponent<LeverButton>()->buttonTransform.Get(), copy->Find("Cap"));
}

}  // namespace
}  // namespace tovarra::test
