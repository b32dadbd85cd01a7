/*
 * Steps a World and compares the hook calls that Recorder components write into one journal with
 * the expected order. The journal is static and shared by every test and world, so SetUp clears it
 * and Take empties it between stages. Many expectations rest on the clock: a headless frame is
 * 1/60 s and a physics step 0.02 s, so a new world's first frame has no FixedUpdate and its second
 * has one. Other tests cover deferred destruction, copies, time scale, transforms and lookups.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"

namespace eng::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Journal().clear(); }
    // Hands the journal over and leaves an empty one behind, so each expectation covers only what
    // happened since the previous Take.
    Journal Take() { return std::exchange(Recorder::Journal(), {}); }

    // On an active object Awake and OnEnable run inside AddComponent, before the label is set, and
    // so appear under the default "r". Tests that use this helper on active objects call Take
    // before the part they compare.
    Recorder* AddRecorder(GameObject& object, std::string label, int order = 0) {
        auto* recorder = object.AddComponent<Recorder>();
        recorder->label = std::move(label);
        recorder->order = order;
        return recorder;
    }

    World world;
};

TEST_F(LifecycleTest, CreationRunsAwakeThenOnEnableAndStartPrecedesFirstUpdate) {
    GameObject& object = world.CreateObject("A");
    object.AddComponent<Recorder>();
    // No frame has run yet: both calls happen inside AddComponent, while Start waits for a step.
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable"}));

    world.Step(Time::kHeadlessFrameSeconds);  // 1/60 s is less than one physics step
    EXPECT_EQ(Take(), (Journal{"r.Start", "r.Update", "r.LateUpdate"}));

    world.Step(Time::kHeadlessFrameSeconds);  // accumulated 2/60 s: one physics step first
    EXPECT_EQ(Take(), (Journal{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderPutsManagersFirstInEveryPhase) {
    GameObject& object = world.CreateObject("A");
    // The components are added in an order that differs from the expected one, so adding order
    // cannot pass for execution order. Lower values run first.
    AddRecorder(object, "late", 10);
    AddRecorder(object, "manager", -100);
    AddRecorder(object, "plain", 0);
    world.Step(Time::kHeadlessFrameSeconds);
    // The first frame carries the Start calls and has no physics step. Dropping it leaves a second
    // frame with exactly the three phases.
    Take();
    world.Step(Time::kHeadlessFrameSeconds);
    EXPECT_EQ(Take(), (Journal{"manager.FixedUpdate", "plain.FixedUpdate", "late.FixedUpdate",
                               "manager.Update", "plain.Update", "late.Update",
                               "manager.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationRules) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so each case works on just
        // the objects handed to it.
        void (*act)(World&, GameObject& parent, GameObject& child);
        Journal expected;
    };
    const Case cases[] = {
        {"deactivating a parent disables its subtree",
         [](World&, GameObject& parent, GameObject&) { parent.SetActive(false); },
         {"parent.OnDisable", "child.OnDisable"}},
        {"reactivating enables again without a second Awake",
         [](World&, GameObject& parent, GameObject&) {
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
        {"an inactive child stays quiet when its parent toggles",
         [](World&, GameObject& parent, GameObject& child) {
             // The child's own inactive flag outlasts the parent's toggling, so its one entry
             // comes from this call and only the parent is enabled again.
             child.SetActive(false);
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"child.OnDisable", "parent.OnDisable", "parent.OnEnable"}},
        {"moving under an inactive parent disables",
         [](World& world, GameObject&, GameObject& child) {
             // Hidden has no recorder, so the journal shows only what the move does to the child.
             GameObject& hidden = world.CreateObject("Hidden");
             hidden.SetActive(false);
             child.SetParent(&hidden);
         },
         {"child.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh tree, because the actions leave objects inactive or moved.
        // The journal is still shared, hence the Take before the action.
        World local;
        GameObject& parent = local.CreateObject("Parent");
        GameObject& child = local.CreateObject("Child", &parent);
        AddRecorder(parent, "parent");
        AddRecorder(child, "child");
        Take();
        c.act(local, parent, child);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivationToAwake) {
    GameObject& object = world.CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    // Frames alone do not wake the component; the activation below does, within the SetActive call
    // itself.
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
    GameObject& object = world.CreateObject("A");
    Recorder* recorder = object.AddComponent<Recorder>();
    // Disabled before its first frame, the component does not get Start either: the journal ends
    // with OnDisable.
    recorder->SetEnabled(false);
    world.StepFrames(3);
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmpty) {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& child = world.CreateObject("Child", &parent);
    AddRecorder(parent, "parent");
    AddRecorder(child, "child");
    // Both handles are taken before the destruction, one to the destroyed object and one to a
    // component on its child, to show that the whole subtree goes.
    Handle<GameObject> parentHandle = &parent;
    Handle<Recorder> childRecorder = child.GetComponent<Recorder>();
    Take();

    // Destroy only marks the object here; removal comes at the end of the next Step.
    world.Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still there until the frame ends";
    EXPECT_TRUE(parent.isDestroying());
    world.Step(Time::kHeadlessFrameSeconds);
    Journal journal = Take();
    ASSERT_GE(journal.size(), 4u);
    // This frame has no physics step and a Start comes right before its own Update, so
    // parent.Start and parent.Update fill entries 0 and 1.
    EXPECT_EQ(journal[2], "child.Start") << "a doomed object still runs its last frame";
    // The whole subtree is disabled before the first OnDestroy, with the parent ahead of the child
    // in both rounds.
    EXPECT_EQ(
        Journal(journal.end() - 4, journal.end()),
        (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder.Get(), nullptr);

    // A new object may reuse the slot; the old handle must not see it.
    GameObject& reused = world.CreateObject("Reused");
    EXPECT_FALSE(parentHandle);
    EXPECT_NE(parentHandle.Get(), &reused);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject& object = world.CreateObject("A");
    Recorder* recorder = object.AddComponent<Recorder>();
    Handle<Recorder> handle = recorder;
    world.Destroy(*recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr) << "doomed components are not found";
    world.Step(Time::kHeadlessFrameSeconds);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(object.components().empty());
    // There is no Start or Update here: a component destroyed on its own gets no last frame,
    // unlike the components of a destroyed object.
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateAwakesTheWholeCopyBeforeReturningAndStartsNextFrame) {
    GameObject& original = world.CreateObject("Template");
    GameObject& part = world.CreateObject("Part", &original);
    AddRecorder(original, "root");
    AddRecorder(part, "part");
    Take();

    // The copy has its labels by the time Awake runs, so its entries read "root" and "part" just
    // like the original's. Both Awakes come before either OnEnable, so an OnEnable can count on
    // the whole copy being awake.
    GameObject* copy = SceneIO::Instantiate(original, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Take(), (Journal{"root.Awake", "part.Awake", "root.OnEnable", "part.OnEnable"}));
    ASSERT_NE(copy->Find("Part"), nullptr);
    // The copy must have a child of its own, not a link to the original's part.
    EXPECT_NE(copy->Find("Part"), &part);
    world.Step(Time::kHeadlessFrameSeconds);
    Journal journal = Take();
    // The original had not seen a frame before the copy was made, so both start in this one.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "root.Start"), 2) << "original and copy";
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsStepsButNotUnscaledTime) {
    GameObject& object = world.CreateObject("A");
    object.AddComponent<Recorder>();
    world.time().timeScale = 0.0f;
    world.StepFrames(30);
    Journal journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 30);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    // Thirty frames of 1/60 s make 0.5 s of unscaled time, while scaled time stays at exactly
    // zero.
    EXPECT_NEAR(world.time().unscaledTime, 0.5, 1e-6);

    world.time().timeScale = 1.0f;
    world.StepFrames(30);
    journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 25)
        << "0.5 s at 0.02 s a step";
}

TEST_F(LifecycleTest, LongFramesRunAtMostFivePhysicsSteps) {
    GameObject& object = world.CreateObject("A");
    object.AddComponent<Recorder>();
    Take();
    // One second holds 50 steps of 0.02 s, far above the cap, so the count must equal the cap.
    world.Step(1.0f);
    Journal journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"),
              Time::kMaxFixedStepsPerFrame);
}

TEST_F(LifecycleTest, HierarchyFindAndTransforms) {
    GameObject& root = world.CreateObject("Root");
    GameObject& content = world.CreateObject("Content", &root);
    GameObject& door = world.CreateObject("Door", &content);
    // Door's local (1, 0) is doubled by Content to (2, 0), turned by Root's 90 degrees to (0, 2)
    // and shifted by (10, 0), which gives the world position (10, 2).
    root.SetLocalPosition({10, 0});
    root.SetLocalRotation(90);
    content.SetLocalScale({2, 2});
    door.SetLocalPosition({1, 0});

    EXPECT_EQ(root.Find("Content/Door"), &door);
    EXPECT_EQ(world.Find("Root/Content/Door"), &door);
    EXPECT_EQ(root.Find("Content/Missing"), nullptr);
    EXPECT_EQ(door.Path(), "Root/Content/Door");
    EXPECT_NEAR(door.position().x, 10.0f, 1e-5);
    EXPECT_NEAR(door.position().y, 2.0f, 1e-5);

    door.SetParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(door.position().x, 10.0f, 1e-5);
    EXPECT_NEAR(door.position().y, 2.0f, 1e-5);
    // Without a parent, the rotation and scale that Door inherited have to show up in its own
    // local values.
    EXPECT_NEAR(door.rotation(), 90.0f, 1e-5);
    EXPECT_NEAR(door.localScale().x, 2.0f, 1e-5);

    // Door joins Root after Content, hence index 1. With true the world position is kept: a kept
    // local (10, 2) would be turned to (-2, 10) and give a world y of 10 instead of 2.
    door.SetParent(&root, true);
    EXPECT_EQ(door.SiblingIndex(), 1);
    door.SetSiblingIndex(0);
    EXPECT_EQ(root.child(0), &door);
    EXPECT_NEAR(door.position().y, 2.0f, 1e-5);
}

TEST_F(LifecycleTest, ComponentLookupsByTypeOnChildrenAndParents) {
    GameObject& root = world.CreateObject("Root");
    GameObject& child = world.CreateObject("Child", &root);
    GameObject& grandchild = world.CreateObject("Grandchild", &child);
    auto* rootRecorder = root.AddComponent<Recorder>();
    auto* deep = grandchild.AddComponent<Everything>();

    EXPECT_EQ(root.GetComponentInChildren<Everything>(), deep);
    EXPECT_EQ(grandchild.GetComponentInParent<Recorder>(), rootRecorder);
    // Component matches every type, so the nearest one wins: the component itself rather than the
    // Recorder on Root.
    EXPECT_EQ(deep->GetComponentInParent<Component>(), deep) << "own object comes first";
    // Grandchild is still active itself, but an inactive object above it hides it from a search
    // unless inactive objects are asked for.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Everything>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Everything>(true), deep);
    // The two are the Recorder on Root and the Everything on Grandchild; Child has none.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);
}

// Has a start and one update hook only: the other phases pass it by.
class StartsAndUpdates : public Component {
    TOVARRA_COMPONENT(StartsAndUpdates)
public:
    std::string label = "s";
    void Start() override { Recorder::Journal().push_back(label + ".Start"); }
    void Update() override { Recorder::Journal().push_back(label + ".Update"); }
};

// A subclass without its own declaration, adding a hook its base has not.
class AddsFixedUpdate : public StartsAndUpdates {
public:
    void FixedUpdate() override { Recorder::Journal().push_back(label + ".FixedUpdate"); }
};

TEST_F(LifecycleTest, EachPhaseVisitsItsHooksInOrderAndAStartComesInTheFirstPhaseThatRuns) {
    GameObject& object = world.CreateObject("A");
    // "plain" and "sub" set no order and run between -1 and 1; with nothing else to tell them
    // apart, they keep the order they were added in.
    AddRecorder(object, "first", -1);
    object.AddComponent<StartsAndUpdates>()->label = "plain";
    object.AddComponent<AddsFixedUpdate>()->label = "sub";
    AddRecorder(object, "last", 1);
    Take();
    // With no physics step in this frame, Update is the first phase to run, so each Start comes
    // directly before the same component's Update instead of in a round of its own.
    world.Step(Time::kHeadlessFrameSeconds);
    EXPECT_EQ(Take(), (Journal{"first.Start", "first.Update", "plain.Start", "plain.Update",
                               "sub.Start", "sub.Update", "last.Start", "last.Update",
                               "first.LateUpdate", "last.LateUpdate"}));
    world.Step(Time::kHeadlessFrameSeconds);
    // "plain" is missing from both FixedUpdate and LateUpdate, while "sub" appears in FixedUpdate
    // through the hook that only the subclass has.
    EXPECT_EQ(Take(), (Journal{"first.FixedUpdate", "sub.FixedUpdate", "last.FixedUpdate",
                               "first.Update", "plain.Update", "sub.Update", "last.Update",
                               "first.LateUpdate", "last.LateUpdate"}));

    // One added later starts in the next phase that runs, in its place among the others.
    object.AddComponent<StartsAndUpdates>()->label = "new";
    // The clock stands at 3/60 s with one step of 0.02 s spent, so 0.03 s is enough for another
    // physics step. That makes FixedUpdate the first phase, and "new" starts there between "sub"
    // and "last" although it has no FixedUpdate of its own.
    world.Step(Time::kHeadlessFrameSeconds);
    EXPECT_EQ(Take(),
              (Journal{"first.FixedUpdate", "sub.FixedUpdate", "new.Start", "last.FixedUpdate",
                       "first.Update", "plain.Update", "sub.Update", "new.Update", "last.Update",
                       "first.LateUpdate", "last.LateUpdate"}));
}

}  // namespace
}  // namespace eng::test
