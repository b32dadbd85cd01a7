/*
 * Builds small switch scenes in code and supplies a recording listener that stands in for real
 * mechanisms. The builders set a component's fields right after adding it, and a test can adjust
 * them until the first frame starts the components. From then on a test moves bodies, steps frames
 * and reads what the switches told the listeners: the shared journal keeps the order of calls,
 * while the travel counter and the held state show the outcome. Layers are global state, so they
 * are loaded before a scene is built and reset afterwards.
 */
#include "SwitchTestSupport.h"

#include <cmath>

#include "app/ProjectSettings.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/GroundSnap.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "services/SoundManager.h"

namespace tovarra::test {

void ProbeListener::Start() {
    if (warmUpSeconds > 0.0f) {
        StartStartupRoutine(DoWarmUp());
    }
}

// The call is noted before any decision, so a repeated press reaches the journal even when
// AddTrigger returns false. A lever, when known, flips `active` and returns before AddTrigger, so
// it does not count as holding the listener.
void ProbeListener::OnActivated(eng::GameObject& obj) {
    Note("on", obj);
    if (knowsLevers && IsLever(obj)) {
        active = !active;
        return;
    }
    if (AddTrigger(obj)) {
        RestartReaction(DoTravel(+1));
    }
}

void ProbeListener::OnReleased(eng::GameObject& obj) {
    Note("off", obj);
    // RemoveTrigger runs first, so IsTriggered answers for the switches left over. With plates A
    // and B holding, the release of A leaves the travel as it is and the release of B turns it
    // round.
    if (RemoveTrigger(obj) && !IsTriggered()) {
        RestartReaction(DoTravel(-1));
    }
}

eng::Routine ProbeListener::DoWarmUp() {
    co_await eng::WaitSeconds{warmUpSeconds};
    snapped = SnapToGround(gameObject());
}

// Has no end of its own: it runs until another reaction replaces it or reactions are stopped.
// Without the wait the loop would never give the frame back.
eng::Routine ProbeListener::DoTravel(int direction) {
    while (true) {
        travel += direction;
        co_await eng::NextFrame{};
    }
}

eng::Routine ProbeListener::DoWaitForever() {
    while (true) {
        co_await eng::NextFrame{};
    }
}

void ProbeListener::Note(const char* what, const eng::GameObject& source) {
    // Listeners added straight to an object, not through MakeListener, have no journal and stay
    // silent.
    if (journal != nullptr) {
        journal->push_back(name() + " " + what + " " + source.name);
    }
}

void SwitchTest::SetUp() {
    ASSERT_TRUE(ProjectSettings::Load());
    ASSERT_GE(eng::Layers::NameToLayer("Ground"), 0);
    world.CreateObject("Sound").AddComponent<SoundManager>();
    // Cleared last, so the captured log starts empty for the test itself.
    eng::Log::ClearCaptured();
}

void SwitchTest::TearDown() {
    eng::Layers::ResetToDefaults();
}

void SwitchTest::Seconds(float seconds) {
    // Rounded up, so a part of a frame counts as a whole one and the wait is not cut short.
    Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds)));
}

eng::GameObject& SwitchTest::MakeGround() {
    eng::GameObject& ground = world.CreateObject("Ground");
    ground.tag = "Ground";
    ground.layer = eng::Layers::NameToLayer("Ground");
    ground.SetPosition({0.0f, -0.5f});
    ground.AddComponent<eng::BoxCollider2D>()->SetSize({60.0f, 1.0f});
    return ground;
}

eng::GameObject& SwitchTest::MakeGroup(const std::string& name, eng::GameObject* parent) {
    return world.CreateObject(name, parent);
}

ProbeListener& SwitchTest::MakeListener(const std::string& name, ColorType channel,
                                        eng::GameObject* parent, eng::Vec2 position) {
    eng::GameObject& object = world.CreateObject(name, parent);
    object.SetPosition(position);
    auto* listener = object.AddComponent<ProbeListener>();
    listener->type = channel;
    listener->journal = &journal;
    return *listener;
}

eng::Rigidbody2D& SwitchTest::MakeBody(const std::string& name, const std::string& tag,
                                       eng::Vec2 position, bool falls) {
    eng::GameObject& object = world.CreateObject(name);
    object.tag = tag;
    object.SetPosition(position);
    auto* body = object.AddComponent<eng::Rigidbody2D>();
    body->SetGravityScale(falls ? 1.0f : 0.0f);
    body->SetFixedRotation(true);
    object.AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.6f});
    return *body;
}

Lever& SwitchTest::MakeLever(const std::string& name, ColorType channel, eng::GameObject* parent,
                             eng::Vec2 position) {
    eng::GameObject& object = world.CreateObject(name, parent);
    object.tag = "Lever";
    object.SetPosition(position);
    auto* trigger = object.AddComponent<eng::BoxCollider2D>();
    trigger->SetSize({0.4f, 1.2f});
    trigger->SetOffset({0.0f, 0.6f});
    trigger->SetIsTrigger(true);
    eng::GameObject& handle = world.CreateObject("Handle", &object);
    auto* lever = object.AddComponent<Lever>();
    lever->type = channel;
    lever->buttonTransform = &handle;
    return *lever;
}

LeverButton& SwitchTest::MakePlate(const std::string& name, ColorType channel,
                                   eng::GameObject* parent, eng::Vec2 position) {
    eng::GameObject& object = world.CreateObject(name, parent);
    object.SetPosition(position);
    auto* trigger = object.AddComponent<eng::BoxCollider2D>();
    // With its offset the trigger covers 0.7 to either side of the plate and from 0 to 0.5 above
    // it.
    trigger->SetSize({1.4f, 0.5f});
    trigger->SetOffset({0.0f, 0.25f});
    trigger->SetIsTrigger(true);
    eng::GameObject& cap = world.CreateObject("Cap", &object);
    cap.SetLocalPosition(LeverButton::kCapUp);
    auto* plate = object.AddComponent<LeverButton>();
    plate->type = channel;
    plate->buttonTransform = &cap;
    return *plate;
}

void SwitchTest::Place(eng::Rigidbody2D& body, eng::Vec2 position) {
    body.SetPosition(position);
    // Speed from an earlier fall would otherwise carry the body off the spot it was put on.
    body.SetVelocity({});
}

int SwitchTest::SoundCount(const std::string& clip) const {
    return sounds.Count(clip);
}

}  // namespace tovarra::test
