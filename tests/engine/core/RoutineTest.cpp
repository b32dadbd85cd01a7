/*
 * Runs coroutines on a Scripted component and checks where in the frame each kind of wait resumes,
 * what ends a routine and in which order several wake. Routines and phase hooks write into the
 * same trace, so the trace shows a routine's steps between the phases. StartRoutine runs a body up
 * to its first wait at once; the rest happens only as the world is stepped, so tests start
 * routines, step frames and then compare or count entries.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace eng::test {
namespace {

// A component whose routines write what happened, frame by frame, into `trace`.
class Scripted : public Component {
    TOVARRA_COMPONENT(Scripted)
public:
    std::vector<std::string> trace;
    bool gate = false;

    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void FixedUpdate() override { trace.push_back("FixedUpdate"); }

    // One wait of each kind in a row, with an entry after each, so a trace shows the phase in
    // which that wait ended.
    Routine EachWait() {
        trace.push_back("begin");
        co_await NextFrame{};
        trace.push_back("after NextFrame");
        co_await NextFixedStep{};
        trace.push_back("after FixedStep");
        co_await EndOfFrame{};
        trace.push_back("after EndOfFrame");
    }
    Routine Seconds(float seconds, bool real) {
        if (real) {
            co_await WaitRealSeconds{seconds};
        } else {
            co_await WaitSeconds{seconds};
        }
        trace.push_back("elapsed");
    }
    Routine Gate() {
        // The condition reads gate through this at each poll, so a change made from outside
        // between frames is seen.
        co_await WaitUntil{[this] { return gate; }};
        trace.push_back("gate open");
    }
    Routine Child() {
        co_await WaitSeconds{0.1f};
        trace.push_back("child done");
    }
    Routine Parent() {
        // The awaited child runs as a routine of its own, so the scheduler counts two while the
        // parent waits.
        co_await Child();
        trace.push_back("parent resumed");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            trace.push_back("tick");
        }
    }
    Routine StopsItself() {
        trace.push_back("stopping");
        // The routine is stopped while its body is running: the body still goes on to the next
        // co_await, and from there it does not return.
        StopAllRoutines();
        co_await NextFrame{};
        trace.push_back("must not run");
    }
    Routine Throws() {
        // The wait moves the throw out of StartRoutine and into a stepped frame, where the
        // scheduler has to deal with it.
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    }
    // The name is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary string would dangle after the first wait.
    Routine Named(std::string name) {
        for (;;) {
            co_await NextFrame{};
            trace.push_back(name);
        }
    }
    // Unlike Parent, this waits for a routine that was started separately, known only by its
    // handle.
    Routine WaitsFor(RoutineHandle other) {
        co_await WaitRoutine{other};
        trace.push_back("other ended");
    }
};

int Count(const std::vector<std::string>& trace, const std::string& entry) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
}

class RoutineTest : public ::testing::Test {
protected:
    // Each call adds another object to the same world, so one test can have several separate
    // components.
    Scripted& Make() { return *world.CreateObject("S").AddComponent<Scripted>(); }
    World world;
};

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
    Scripted& s = Make();
    s.StartRoutine(s.EachWait());
    EXPECT_EQ(s.trace, (std::vector<std::string>{"begin"}))
        << "runs synchronously to the first wait";
    // NextFrame ends between Update and LateUpdate. The fixed-step wait begins in frame 1 after
    // physics had its turn, so it ends in frame 2, after FixedUpdate. EndOfFrame ends in that same
    // frame, after LateUpdate.
    world.StepFrames(3);
    std::vector<std::string> expected = {"begin",
                                         // frame 1: no physics step yet at 1/60 s
                                         "Update", "after NextFrame", "LateUpdate",
                                         // frame 2: a physics step
                                         "FixedUpdate", "after FixedStep", "Update", "LateUpdate",
                                         "after EndOfFrame",
                                         // frame 3
                                         "FixedUpdate", "Update", "LateUpdate"};
    EXPECT_EQ(s.trace, expected);
}

TEST_F(RoutineTest, ScaledAndRealSecondsUnderTimeScale) {
    struct Case {
        const char* name;
        float timeScale;
        bool real;
        int framesToElapse;  // -1: never within the run
    };
    // 0.5 s is 30 frames of 1/60 s. At scale 2 each frame counts for 1/30 s, so 15 are enough; at
    // scale 0 only the wait on real seconds ends.
    const Case cases[] = {
        {"scaled at 1", 1.0f, false, 30},
        {"scaled at 2", 2.0f, false, 15},
        {"scaled at 0 never", 0.0f, false, -1},
        {"real at 0", 0.0f, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        auto& s = *local.CreateObject("S").AddComponent<Scripted>();
        local.time().timeScale = c.timeScale;
        s.StartRoutine(s.Seconds(0.5f, c.real));
        int elapsedAt = -1;
        // The loop stops at the first frame that shows the entry. If 60 frames pass without it,
        // elapsedAt stays -1, the value expected for the frozen case.
        for (int frame = 1; frame <= 60 && elapsedAt < 0; ++frame) {
            local.Step(Time::kHeadlessFrameSeconds);
            if (Count(s.trace, "elapsed") > 0) {
                elapsedAt = frame;
            }
        }
        EXPECT_EQ(elapsedAt, c.framesToElapse);
    }
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    Scripted& s = Make();
    s.StartRoutine(s.Gate());
    world.StepFrames(5);
    EXPECT_EQ(Count(s.trace, "gate open"), 0);
    s.gate = true;
    world.StepFrames(1);
    EXPECT_EQ(Count(s.trace, "gate open"), 1);
}

TEST_F(RoutineTest, AwaitingAChildAndAnotherRoutine) {
    Scripted& s = Make();
    s.StartRoutine(s.Parent());
    // Child runs twice in this test, once awaited by Parent and once started here, which is why
    // "child done" is counted twice. Each needs about 6 frames for its 0.1 s, well within the 10
    // stepped.
    RoutineHandle child = s.StartRoutine(s.Child());
    s.StartRoutine(s.WaitsFor(child));
    world.StepFrames(10);
    EXPECT_EQ(Count(s.trace, "child done"), 2);
    EXPECT_EQ(Count(s.trace, "parent resumed"), 1);
    EXPECT_EQ(Count(s.trace, "other ended"), 1);
}

TEST_F(RoutineTest, StoppingRules) {
    struct Case {
        const char* name;
        void (*stop)(Scripted&, RoutineHandle&);
        bool keepsTicking;
    };
    const Case cases[] = {
        {"by handle", [](Scripted& s, RoutineHandle& h) { s.StopRoutine(h); }, false},
        {"all on the component", [](Scripted& s, RoutineHandle&) { s.StopAllRoutines(); }, false},
        {"deactivating the object",
         [](Scripted& s, RoutineHandle&) { s.gameObject().SetActive(false); }, false},
        {"deactivating a parent",
         [](Scripted& s, RoutineHandle&) {
             GameObject& holder = s.world().CreateObject("Holder");
             // Holder is still active during the move, so it is the deactivation after it that has
             // to stop the routine.
             s.gameObject().SetParent(&holder);
             holder.SetActive(false);
         },
         false},
        {"disabling only the component", [](Scripted& s, RoutineHandle&) { s.SetEnabled(false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        auto& s = *local.CreateObject("S").AddComponent<Scripted>();
        RoutineHandle handle = s.StartRoutine(s.Forever());
        local.StepFrames(2);
        c.stop(s, handle);
        // The count is taken after the stop and before more frames, so ticks from the first two
        // frames do not matter.
        int before = Count(s.trace, "tick");
        local.StepFrames(3);
        EXPECT_EQ(Count(s.trace, "tick") > before, c.keepsTicking);
    }
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild) {
    Scripted& s = Make();
    RoutineHandle parent = s.StartRoutine(s.Parent());
    // The parent has already run to its await inside StartRoutine, so its child is running too.
    // Stopping the parent removes both without a frame in between.
    EXPECT_EQ(world.routines().RunningCount(), 2u);
    s.StopRoutine(parent);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    // Twenty frames are well past the child's 0.1 s, so a child left running would have written
    // its entry.
    world.StepFrames(20);
    EXPECT_EQ(Count(s.trace, "child done"), 0);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    Scripted& s = Make();
    s.StartRoutine(s.StopsItself());
    world.StepFrames(3);
    EXPECT_EQ(Count(s.trace, "stopping"), 1);
    EXPECT_EQ(Count(s.trace, "must not run"), 0);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    Scripted& s = Make();
    s.gameObject().SetActive(false);
    Log::ClearCaptured();
    RoutineHandle handle = s.StartRoutine(s.Forever());
    // A refused start gives back an empty handle and leaves nothing in the scheduler.
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(Log::Contains("Routine not started"));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    Scripted& s = Make();
    Log::ClearCaptured();
    s.StartRoutine(s.Throws());
    // The exception must not leave StepFrames: its text goes to the log and the routine is
    // removed.
    world.StepFrames(3);
    EXPECT_TRUE(Log::Contains("broken routine"));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    Scripted& s = Make();
    s.StartRoutine(s.Forever());
    // The object goes at the end of a frame, so the count is read only after stepping.
    world.Destroy(s.gameObject());
    world.StepFrames(2);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimedCallsFollowTheRoutineRules) {
    Scripted& s = Make();
    int scaled = 0;
    int real = 0;
    int repeated = 0;
    s.Invoke([&] { ++scaled; }, 0.25f);
    // The last argument makes this call count real seconds, so it fires while the time scale is 0.
    s.Invoke([&] { ++real; }, 0.25f, true);
    s.InvokeRepeating([&] { ++repeated; }, 0.1f, 0.1f);
    world.time().timeScale = 0.0f;
    world.StepFrames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    world.time().timeScale = 1.0f;
    world.StepFrames(30);  // 0.5 s more
    EXPECT_EQ(scaled, 1);
    // The first call comes at 0.1 s and one more every 0.1 s, which makes five by 0.5 s. The
    // frozen half second before adds none.
    EXPECT_EQ(repeated, 5);
    s.gameObject().SetActive(false);
    // Activating the object again does not bring back the cancelled calls, so the count stays
    // where it was.
    s.gameObject().SetActive(true);
    world.StepFrames(30);
    EXPECT_EQ(repeated, 5) << "deactivation cancels timed calls";
}

// Slots of stopped routines are reused, so where a routine sits says what ran before it. The
// order routines wake in must depend only on when they started, or a level would play
// differently after another one.
TEST_F(RoutineTest, RoutinesWakeInTheOrderTheyStartedWhateverSlotTheyReuse) {
    Scripted& s = Make();
    RoutineHandle first = s.StartRoutine(s.Named("first"));
    s.StartRoutine(s.Named("second"));
    s.StopRoutine(first);
    s.StartRoutine(s.Named("third"));  // takes the first one's slot
    world.StepFrames(1);
    // All three phase entries end in "Update", so this leaves just the routines' names.
    std::erase_if(s.trace, [](const std::string& e) { return e.ends_with("Update"); });
    // Waking by slot would put "third" first; by start order "second" comes first.
    EXPECT_EQ(s.trace, (std::vector<std::string>{"second", "third"}));
}

TEST_F(RoutineTest, AParentGoesOnInTheFrameItsChildEndsWhereverEachSits) {
    for (bool parentFirst : {true, false}) {
        Scripted& s = Make();
        // A routine stopped at once leaves its slot free; the parent reuses it or not.
        RoutineHandle placeholder = s.StartRoutine(s.Forever());
        if (!parentFirst) {
            s.StartRoutine(s.Forever());
        }
        s.StopRoutine(placeholder);
        s.StartRoutine(s.Parent());
        s.trace.clear();
        int frames = 0;
        while (Count(s.trace, "child done") == 0 && frames < 30) {
            // Clearing before each frame leaves only the last frame's entries when the loop ends,
            // so finding "parent resumed" there proves that the parent went on in the very frame
            // its child ended. The cap of 30 frames keeps a child that does not finish from
            // hanging the test.
            s.trace.clear();
            world.StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(Count(s.trace, "parent resumed"), 1)
            << "parent started " << (parentFirst ? "in a reused slot" : "in a new slot");
    }
}

}  // namespace
}  // namespace eng::test
