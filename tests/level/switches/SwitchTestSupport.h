#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/ColorType.h"
#include "level/IOnTriggered.h"
#include "level/TriggerableObject.h"
#include "support/SoundLog.h"

namespace eng {
class Rigidbody2D;
}

namespace tovarra {
class Lever;
class LeverButton;
}  // namespace tovarra

namespace tovarra::test {

// Writes "<listener> on <switch>" / "<listener> off <switch>" lines in the order calls arrive.
using Journal = std::vector<std::string>;

// A listener that follows the standard pattern through the base class: a newly holding switch
// restarts its travel out, the last one letting go sends it back; a lever toggles `active` when
// `knowsLevers`. Optionally it settles onto the ground as start-up work, like the real
// mechanisms do.
class ProbeListener : public TriggerableObject {
    TOVARRA_COMPONENT(ProbeListener)
public:
    void Start() override;
    void OnActivated(eng::GameObject& obj) override;
    void OnReleased(eng::GameObject& obj) override;
    bool IsFan() const override { return fan; }
    bool IsActive() const override { return active; }

    using TriggerableObject::IsReacting;
    using TriggerableObject::IsStartingUp;
    using TriggerableObject::RestartReaction;
    using TriggerableObject::StartStartupRoutine;
    using TriggerableObject::StopReactions;

    eng::Routine DoWarmUp();
    eng::Routine DoTravel(int direction);
    eng::Routine DoWaitForever();

    Journal* journal = nullptr;
    bool fan = false;
    bool active = false;
    bool knowsLevers = false;
    // Above zero: snap onto the ground this long after start.
    float warmUpSeconds = 0.0f;
    bool snapped = false;
    // Frames travelled out minus frames travelled back.
    int travel = 0;

private:
    void Note(const char* what, const eng::GameObject& source);
};

// A plain listener that is not a TriggerableObject (as a door is).
class PlainListener : public eng::Component, public IOnTriggered {
    TOVARRA_COMPONENT(PlainListener)
public:
    void OnActivated(eng::GameObject&) override { ++activations; }
    void OnReleased(eng::GameObject&) override {}
    bool IsActive() const override { return true; }
    bool IsFan() const override { return false; }
    int activations = 0;
};

// A world with the project's layers, a sound stand-in and builders for switch scenes. Frames
// are one physics step long, so a frame count is a step count.
class SwitchTest : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = eng::Time::kFixedDeltaSeconds;

    void SetUp() override;
    void TearDown() override;

    void Frames(int count) { world.StepFrames(count, kFrameSeconds); }
    void Seconds(float seconds);

    // A wide static floor on the layer "Ground" whose top is at y = 0.
    eng::GameObject& MakeGround();
    eng::GameObject& MakeGroup(const std::string& name, eng::GameObject* parent = nullptr);
    ProbeListener& MakeListener(const std::string& name, ColorType channel, eng::GameObject* parent,
                                eng::Vec2 position = {});
    // A dynamic body tagged `tag`; without gravity it stays wherever a test puts it.
    eng::Rigidbody2D& MakeBody(const std::string& name, const std::string& tag, eng::Vec2 position,
                               bool falls = false);
    Lever& MakeLever(const std::string& name, ColorType channel, eng::GameObject* parent,
                     eng::Vec2 position = {});
    LeverButton& MakePlate(const std::string& name, ColorType channel, eng::GameObject* parent,
                           eng::Vec2 position = {});
    // Teleports a body; it arrives at the next physics step.
    static void Place(eng::Rigidbody2D& body, eng::Vec2 position);
    int SoundCount(const std::string& clip) const;

    // Declared first so it outlives the world: listeners still write to it while the world
    // tears down.
    Journal journal;
    eng::World world;
    mutable test_support::SoundLog sounds{world};
};

}  // namespace tovarra::test
