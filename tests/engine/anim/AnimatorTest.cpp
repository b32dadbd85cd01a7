/*
 * Runs an Animator against controllers parsed from inline JSON and checks the state it reports,
 * the properties its clips write, the events it calls and the messages it logs. The fixture builds
 * a world holding a door with a lamp below it, and the door's animator starts with the kDoor
 * controller. Tests then set parameters or call Play, and move time in one of two ways: Frames
 * runs whole world frames through AnimationSystem, while Animator::Step advances a single animator
 * by an exact number of seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {
namespace {

// Counts the animation events it hears, by name.
class EventCounter final : public Component {
    TOVARRA_COMPONENT(EventCounter)
public:
    std::vector<std::string> heard;
    void Awake() override {
        // Both handlers capture this, so they may run only while the component exists. Passing
        // *this ties each registration to its receiver, which the destroyed-receiver test relies
        // on.
        RegisterAnimationEvent(*this, "OnOpened", [this] { heard.push_back("OnOpened"); });
        RegisterAnimationEvent(*this, "OnTick", [this](const AnimationEvent& event) {
            heard.push_back("OnTick:" + std::to_string(event.intValue));
        });
    }
};

// The name given to Parse is the prefix of its log messages, as the broken.json test shows. Text
// that is not valid JSON makes Json::parse throw, which fails the calling test.
std::shared_ptr<const AnimatorController> Controller(const char* text) {
    return AnimatorController::Parse(Json::parse(text), "test.json");
}

// Door: Closed -open-> Opening -(exit 1.0)-> Open; any state -lit==true-> Lit; Lit -lit==false->
// Closed.
constexpr const char* kDoor = R"({
  "parameters": [{"name": "open", "type": "trigger"}, {"name": "lit", "type": "bool"}],
  "clips": {
    "closed": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]},
    "opening": {"duration": 1.0, "curves": [
      {"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 2]}]}],
      "events": [{"time": 1.0, "function": "OnOpened"}]},
    "open": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 2]}]}]},
    "lit": {"curves": [{"path": "Lamp", "property": "active", "keys": [{"time": 0, "value": true}]}]}
  },
  "states": [
    {"name": "Closed", "clip": "closed"}, {"name": "Opening", "clip": "opening"},
    {"name": "Open", "clip": "open"}, {"name": "Lit", "clip": "lit"}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "open"}]},
    {"from": "Opening", "to": "Open", "exitTime": 1.0},
    {"from": "*", "to": "Lit", "conditions": [{"parameter": "lit", "equals": true}]},
    {"from": "Lit", "to": "Closed", "conditions": [{"parameter": "lit", "equals": false}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    // The lamp starts inactive so that the Lit clip's "active" key has a visible effect. The log
    // is cleared last, so a message from the setup can't satisfy a later Log::Contains check.
    void SetUp() override {
        world.AddSystem(std::make_unique<AnimationSystem>());
        door = &world.CreateObject("Door");
        lamp = &world.CreateObject("Lamp", door);
        lamp->SetActive(false);
        animator = door->AddComponent<Animator>();
        animator->SetController(Controller(kDoor));
        Log::ClearCaptured();
    }
    // Frames run at 60 per second, so 30 of them are half a second.
    void Frames(int count) { world.StepFrames(count); }

    World world;
    // Plain pointers to things created through world; the tests never delete them.
    GameObject* door = nullptr;
    GameObject* lamp = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersAndBoolsMoveBetweenStates) {
    struct Step {
        const char* action;
        const char* expectedState;
    };
    // The rows form one sequence, each starting in the state the previous row left. For example,
    // "open" leads from Closed to Opening, and the next "lit=true" leaves Opening through the "*"
    // transition before its exit time is reached.
    const Step steps[] = {
        {"none", "Closed"},
        {"lit=true", "Lit"},
        {"none", "Lit"},  // no self re-entry
        {"lit=false", "Closed"},
        {"open", "Opening"},
        {"none", "Opening"},
        {"lit=true", "Lit"},
        {"lit=false", "Closed"},
        // The trigger was consumed by the first transition, so Closed stays put.
        {"none", "Closed"},
    };
    for (const Step& step : steps) {
        std::string action = step.action;
        if (action == "open") {
            animator->SetTrigger("open");
        } else if (action == "lit=true") {
            animator->SetBool("lit", true);
        } else if (action == "lit=false") {
            animator->SetBool("lit", false);
        }
        // Exactly one frame per row, so every expected change has to happen in the first frame
        // after its parameter is set.
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), step.expectedState) << "after " << action;
    }
    // The animator is back in Closed by now, but the closed clip has no curve for the lamp, so the
    // value written during Lit remains.
    EXPECT_TRUE(lamp->activeSelf()) << "the Lit clip switched the lamp on";
}

TEST_F(AnimatorTest, TriggerWaitsUntilConsumedOrReset) {
    Frames(1);
    animator->SetBool("lit", true);
    animator->SetTrigger("open");  // no transition from Lit uses it; it stays set
    Frames(3);
    ASSERT_EQ(animator->currentStateName(), "Lit");
    animator->SetBool("lit", false);
    // A frame takes one transition at most here: the first goes from Lit to Closed, and only the
    // second uses the waiting trigger to reach Opening.
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Closed");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Opening") << "a set trigger waits for its transition";

    // Play jumps to the state without needing a transition. The trigger is set and reset before
    // the next frame, so no update sees it.
    animator->Play("Closed");
    animator->SetTrigger("open");
    animator->ResetTrigger("open");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Closed") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilItsClipHasPlayed) {
    animator->Play("Opening");
    struct Check {
        float seconds;
        const char* state;
        float y;
    };
    // Opening lasts 1 s and moves y from 0 to 2.
    const Check checks[] = {
        {0.5f, "Opening", 1.0f}, {0.95f, "Opening", 1.9f}, {1.05f, "Open", 2.0f}};
    float played = 0.0f;
    for (const Check& check : checks) {
        // Step takes a difference, not a total, so the calls are 0.5, 0.45 and 0.1 s.
        animator->Step(check.seconds - played);
        played = check.seconds;
        EXPECT_EQ(animator->currentStateName(), check.state) << "at " << check.seconds << " s";
        EXPECT_NEAR(door->localPosition().y, check.y, 1e-4f) << "at " << check.seconds << " s";
    }
}

TEST_F(AnimatorTest, EventsAreCalledOncePerPass) {
    auto* counter = door->AddComponent<EventCounter>();
    animator->SetController(Controller(R"({
      "clips": {
        "spin": {"loop": true, "duration": 0.5, "events": [
          {"time": 0, "function": "OnTick", "int": 0}, {"time": 0.25, "function": "OnTick", "int": 1}]}
      },
      "states": [{"name": "Spin", "clip": "spin"}]
    })"));
    Frames(80);  // 1.33 s: passes start at 0, 0.5 and 1.0
    // The third pass has reached 0.33 s, beyond the event at 0.25, so three passes of two events
    // give six entries. The event at time 0 counts in the first pass as well as after each loop.
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"OnTick:0", "OnTick:1", "OnTick:0",
                                                        "OnTick:1", "OnTick:0", "OnTick:1"}));

    counter->heard.clear();
    animator->SetController(Controller(kDoor));
    // The event and the exit time both lie at 1.0, so the step that leaves Opening must still call
    // OnOpened.
    animator->Play("Opening");
    animator->Step(0.6f);
    animator->Step(0.6f);  // crosses the event at the end of the clip once...
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"OnOpened"}));
    animator->Play("Opening");
    animator->Step(2.0f);  // ...and once more after a restart, even in one long step
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"OnOpened", "OnOpened"}));
}

TEST_F(AnimatorTest, EventsOfADestroyedReceiverAreNotCalled) {
    auto* doomed = door->AddComponent<EventCounter>();
    auto* survivor = door->AddComponent<EventCounter>();
    int doomedCalls = 0;
    // A second handler on the same receiver counts into a local variable, because the heard list
    // of a destroyed component can't be read.
    RegisterAnimationEvent(*doomed, "OnOpened", [&doomedCalls] { ++doomedCalls; });
    world.Destroy(*doomed);
    Frames(1);
    animator->Play("Opening");
    animator->Step(1.5f);
    EXPECT_EQ(doomedCalls, 0);
    // The survivor sits on the same object and hears the event, which proves it was sent and that
    // the zero above isn't just a silent clip.
    EXPECT_EQ(survivor->heard, (std::vector<std::string>{"OnOpened"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorsKeepPlayingWhenTimeStops) {
    GameObject& menu = world.CreateObject("Menu");
    auto* unscaled = menu.AddComponent<Animator>();
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    unscaled->SetController(Controller(kDoor));
    Frames(1);
    animator->Play("Opening");
    unscaled->Play("Opening");
    // Time scale belongs to the world's clock, so this test has to run frames instead of calling
    // Step. In 30 frames the unscaled clip gets to 0.5 s and y = 1.0, while the door stays on its
    // first key.
    world.time().timeScale = 0.0f;
    Frames(30);  // half a second of real time
    EXPECT_FLOAT_EQ(door->localPosition().y, 0.0f) << "scaled animator froze";
    EXPECT_NEAR(menu.localPosition().y, 1.0f, 1e-3f) << "unscaled animator moved on";
}

TEST_F(AnimatorTest, StepAndLinearCurvesAndCrossFade) {
    GameObject& child = world.CreateObject("Arm", door);
    animator->SetController(Controller(R"({
      "parameters": [{"name": "go", "type": "trigger"}],
      "clips": {
        "a": {"loop": true, "curves": [
          {"path": "Arm", "property": "rotation", "keys": [
            {"time": 0, "value": 0, "curve": "step"}, {"time": 1, "value": 90}, {"time": 2, "value": 90}]},
          {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 2, "value": [3, 1]}]}]},
        "b": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [10, 0]}]}]}
      },
      "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}], "duration": 0.4}]
    })"));
    // A zero-length step starts state A without using up time, so the following 0.5 is also the
    // clip time.
    animator->Step(0.0f);
    animator->Step(0.5f);
    EXPECT_FLOAT_EQ(child.localRotation(), 0.0f) << "a step key holds until the next key";
    // Scale has linear keys: 1 + (3 - 1) * 0.5 / 2 = 1.5. The next step brings the clip to 1.1 s,
    // past the rotation key at 1.
    EXPECT_NEAR(child.localScale().x, 1.5f, 1e-5f);
    animator->Step(0.6f);
    EXPECT_FLOAT_EQ(child.localRotation(), 90.0f);
    animator->SetTrigger("go");
    // The trigger is taken with no time passing, so the next 0.2 s is exactly half of the 0.4 s
    // fade. Clip a has no position curve, so x blends from the door's own 0 towards 10.
    animator->Step(0.0f);
    ASSERT_TRUE(animator->isInTransition());
    animator->Step(0.2f);
    EXPECT_NEAR(door->localPosition().x, 5.0f, 1e-4f) << "half way through the cross-fade";
    animator->Step(0.3f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_FLOAT_EQ(door->localPosition().x, 10.0f);
}

TEST_F(AnimatorTest, AlphaAndSpriteKeysReachTheRenderers) {
    GameObject& lampShade = world.CreateObject("Shade", door);
    auto* shade = lampShade.AddComponent<SpriteRenderer>();
    GameObject& panel = world.CreateObject("Panel", door);
    auto* group = panel.AddComponent<CanvasGroup>();
    animator->SetController(Controller(R"({
      "clips": {"fade": {"curves": [
        {"path": "Shade", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
        {"path": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"path": "Shade", "property": "sprite", "keys": [
          {"time": 0, "value": "sprites/a.svg"}, {"time": 0.5, "value": "sprites/b.svg"}]}]}},
      "states": [{"name": "Fade", "clip": "fade"}]
    })"));
    struct Check {
        float seconds;
        float shadeAlpha;
        float panelAlpha;
        const char* sprite;
    };
    // Alpha is interpolated, but a sprite path can't be, so a.svg holds until the key at 0.5. The
    // first row is a step of zero seconds, which must already apply the keys at time 0.
    const Check checks[] = {{0.0f, 1.0f, 0.0f, "sprites/a.svg"},
                            {0.25f, 0.75f, 0.25f, "sprites/a.svg"},
                            {0.75f, 0.25f, 0.75f, "sprites/b.svg"}};
    float played = 0.0f;
    for (const Check& check : checks) {
        animator->Step(check.seconds - played);
        played = check.seconds;
        EXPECT_NEAR(shade->alpha(), check.shadeAlpha, 1e-5f) << check.seconds;
        EXPECT_NEAR(group->alpha, check.panelAlpha, 1e-5f) << check.seconds;
        EXPECT_EQ(shade->sprite.path, check.sprite) << check.seconds;
    }
}

TEST_F(AnimatorTest, MistakesAreLoggedAndChangeNothing) {
    // Enters Closed first, so the later check shows that the bad calls left it alone. Had
    // SetTrigger changed "lit" to true, the "*" transition would have led to Lit.
    Frames(1);
    animator->SetTrigger("lit");  // a bool, not a trigger
    animator->SetBool("missing", true);
    animator->Play("Nowhere");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_TRUE(Log::Contains("SetTrigger(\"lit\")"));
    EXPECT_TRUE(Log::Contains("SetBool(\"missing\")"));
    EXPECT_TRUE(Log::Contains("Play(\"Nowhere\")"));
}

TEST(AnimatorControllerTest, BrokenPiecesAreReportedWithTheirPlace) {
    // This test doesn't use the fixture, so it has to clear the log itself.
    Log::ClearCaptured();
    auto controller = AnimatorController::Parse(Json::parse(R"({
      "parameters": [{"name": "go", "type": "float"}],
      "clips": {"c": {"curves": [{"property": "colour", "keys": []}]}},
      "states": [{"name": "A", "clip": "missing"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 1}, {"from": "A", "to": "A"}]
    })"),
                                                "animators/broken.json");
    EXPECT_TRUE(Log::Contains("animators/broken.json: parameters[0].type"));
    EXPECT_TRUE(Log::Contains("animators/broken.json: clip \"c\".curves[0].property"));
    EXPECT_TRUE(Log::Contains("animators/broken.json: states[0].clip"));
    EXPECT_TRUE(Log::Contains("animators/broken.json: transitions[0].to"));
    EXPECT_TRUE(Log::Contains("animators/broken.json: transitions[1]: a transition needs"));
    // Parsing goes on after each mistake. State A is kept although its clip is missing, while both
    // transitions are dropped: one leads to an unknown state, the other has neither a condition
    // nor an exit time.
    ASSERT_EQ(controller->states().size(), 1u);
    EXPECT_TRUE(controller->transitions().empty());
}

}  // namespace
}  // namespace eng
