/*
 * Checks the relays that sit on a drawn part and pass its visibility changes to a component on an
 * object above. The tests move the camera away and back, step a frame so the render system
 * notices, and compare the list of notices the receiver has collected. Two kinds of receiver are
 * used: one found by its type name and one found through the IVisibleCheck interface. Because the
 * lists are compared whole, a missing, doubled or misordered notice fails the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "level/IVisibleCheck.h"
#include "level/VisibleCheck.h"
#include "level/VisibleCheck2.h"
#include "level/VisibleListenner.h"

namespace tovarra {
namespace {

// Answers to a type name the relays look for, and notes the notices it gets.
class NamedReceiver : public eng::Component {
public:
    // The name is kept as a view, so the text passed in must outlive the component. The tests pass
    // literals and the relays' own constants.
    explicit NamedReceiver(std::string_view typeName) : typeName_(typeName) {}
    std::string_view TypeName() const override { return typeName_; }
    void OnBecameVisible() override { notices.push_back("visible"); }
    void OnBecameInvisible() override { notices.push_back("invisible"); }
    std::vector<std::string> notices;

private:
    std::string_view typeName_;
};

// Notes calls of the interface methods only. The engine's own OnBecameVisible and
// OnBecameInvisible are not overridden, so an entry here has to come through the interface.
class LiftStandIn : public eng::Component, public IVisibleCheck {
    TOVARRA_COMPONENT(LiftStandIn)
public:
    void OnVisible() override { notices.push_back("visible"); }
    void OnInvisible() override { notices.push_back("invisible"); }
    std::vector<std::string> notices;
};

using Notices = std::vector<std::string>;

class VisibilityRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null device lets the render system run in each frame without a window or a graphics
        // device.
        world.AddSystem(
            std::make_unique<eng::RenderSystem>(std::make_unique<eng::NullRenderDevice>()));
        eng::GameObject& cameraObject = world.CreateObject("Camera");
        camera = cameraObject.AddComponent<eng::Camera>();
        camera->orthographicSize = 5.0f;
    }
    void TearDown() override { eng::Screen::ResetToReference(); }

    // A parent that draws nothing, with a drawn part two levels down carrying the relay.
    template <typename Relay>
    eng::GameObject& MakeDrawnPart(eng::GameObject& owner) {
        eng::GameObject& body = world.CreateObject("Body", &owner);
        eng::GameObject& part = world.CreateObject("Part", &body);
        part.AddComponent<eng::SpriteRenderer>()->SetSprite({"sprites/engine/solid_orange.svg"});
        part.AddComponent<Relay>();
        return part;
    }
    // With a half height of 5 units, a camera 100 units to the side no longer sees sprites near
    // the origin.
    void LookAway() { camera->gameObject().SetPosition({100.0f, 0.0f}); }
    void LookBack() { camera->gameObject().SetPosition({0.0f, 0.0f}); }

    eng::World world;
    eng::Camera* camera = nullptr;
};

struct NamedCase {
    const char* what;
    std::string_view targetType;
    // A plain function pointer lets each row add a different relay class; lambdas without captures
    // convert to it.
    void (*addRelay)(eng::GameObject&);
};

TEST_F(VisibilityRelayTest, RelaysPassNoticesToTheNamedOwnerAbove) {
    const NamedCase cases[] = {
        {"hero", VisibleCheck::kTargetType,
         [](eng::GameObject& part) { part.AddComponent<VisibleCheck>(); }},
        {"portal", VisibleCheck2::kTargetType,
         [](eng::GameObject& part) { part.AddComponent<VisibleCheck2>(); }},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject& owner = world.CreateObject(c.what);
        // The owner has no renderer, so the notices it collects must have been passed up from the
        // part.
        auto* receiver = owner.AddComponent<NamedReceiver>(c.targetType);
        // A decoy of another type on the way up must not be taken.
        eng::GameObject& body = world.CreateObject("Body", &owner);
        body.AddComponent<NamedReceiver>("SomethingElse");
        eng::GameObject& part = world.CreateObject("Part", &body);
        part.AddComponent<eng::SpriteRenderer>()->SetSprite({"sprites/engine/solid_orange.svg"});
        c.addRelay(part);

        world.StepFrames(1);
        EXPECT_EQ(receiver->notices, Notices{"visible"});
        LookAway();
        world.StepFrames(1);
        LookBack();
        world.StepFrames(1);
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        EXPECT_EQ(receiver->notices, (Notices{"visible", "invisible", "visible"}));
        // Removes this owner before the next case. The camera is already back in place, so that
        // case starts in view too.
        world.DestroyImmediate(owner);
    }
}

TEST_F(VisibilityRelayTest, TargetOnTheRenderersOwnObjectGetsEachNoticeOnce) {
    eng::GameObject& hero = world.CreateObject("Hero");
    hero.AddComponent<eng::SpriteRenderer>()->SetSprite({"sprites/engine/solid_orange.svg"});
    // Receiver and relay share the renderer's object here, so a notice could arrive both directly
    // and through the relay. Two entries instead of four show that it is not delivered twice.
    auto* receiver = hero.AddComponent<NamedReceiver>(VisibleCheck::kTargetType);
    auto* relay = hero.AddComponent<VisibleCheck>();
    world.StepFrames(1);
    // The relay does find the receiver, so the single delivery is not owed to a failed search.
    EXPECT_EQ(relay->target(), receiver);
    LookAway();
    world.StepFrames(1);
    EXPECT_EQ(receiver->notices, (Notices{"visible", "invisible"}));
}

TEST_F(VisibilityRelayTest, ListenerCallsTheLiftAbove) {
    eng::GameObject& lift = world.CreateObject("Lift");
    auto* standIn = lift.AddComponent<LiftStandIn>();
    MakeDrawnPart<VisibleListenner>(lift);
    world.StepFrames(1);
    LookAway();
    // Two frames pass out of view but a single notice is expected: changes are reported, not the
    // state in each frame.
    world.StepFrames(2);
    EXPECT_EQ(standIn->notices, (Notices{"visible", "invisible"}));
}

TEST_F(VisibilityRelayTest, RelayWithoutTargetDoesNothing) {
    eng::GameObject& loose = world.CreateObject("Loose");
    eng::GameObject& part = MakeDrawnPart<VisibleCheck>(loose);
    // Adds the second kind of relay to the same part, so both run without a receiver above them.
    // Getting through the two frames without a crash is part of the test.
    part.AddComponent<VisibleListenner>();
    world.StepFrames(1);
    LookAway();
    world.StepFrames(1);
    EXPECT_EQ(part.GetComponent<VisibleCheck>()->target(), nullptr);
}

}  // namespace
}  // namespace tovarra
