/*
 * Runs a tree of game objects frame by frame and drives the life cycle of their components. Step
 * advances the clocks, then runs systems, fixed steps, updates and routines in a set order and
 * ends with FlushDestroys, so Destroy only marks and queues. New components wait in
 * pendingBehaviours_ until RunPhase merges them into behaviours_, from which PhaseList builds one
 * list per phase. Hooks may add or destroy things during a walk, so component lists hold Handles,
 * and awoken_, enableNotified_ and started_ change before the hook they guard is called.
 */
#include "engine/World.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <iterator>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// The world constructed or stepped last, not owned. It becomes null when that world ends, even if
// another one still exists.
World* gCurrentWorld = nullptr;

// A fixed start, so runs with the same frame times read the same dates.
constexpr LocalDateTime kDefaultHeadlessClock{2026, 1, 1, 12, 0, 0};

}  // namespace

// The two generators start from complementary seeds, so they don't produce the same stream, and
// drawing from one never shifts the other.
World::World(uint64_t seed)
    : seed_(seed),
      random_(seed),
      looksRandom_(~seed),
      routines_(time_),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      clock_(std::make_unique<ManualWallClock>(kDefaultHeadlessClock)) {
    gCurrentWorld = this;
}

World::~World() {
    // Roots go one at a time from the back, and the list is read afresh each round because
    // OnDestroy hooks may change it. Systems are cleared only afterwards, so they still exist
    // while those hooks run.
    while (!roots_.empty()) {
        DestroyImmediate(*roots_.back());
    }
    systems_.clear();
    if (gCurrentWorld == this) {
        gCurrentWorld = nullptr;
    }
}

// The result depends only on the world's seed and the key, not on how many numbers were drawn
// before, so the same pair always restarts the same two streams.
void World::ReseedRandom(uint64_t key) {
    // splitmix64's finaliser: neighbouring keys give unrelated streams.
    uint64_t mixed = seed_ ^ (key + 0x9E3779B97F4A7C15ull + (seed_ << 6) + (seed_ >> 2));
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    random_.Seed(mixed ^ (mixed >> 31));
    looksRandom_.Seed(~(mixed ^ (mixed >> 31)));
}

World* World::Current() {
    return gCurrentWorld;
}

// The new object is owned by roots_ or by its parent's children_, and the returned reference stays
// valid because moving the unique_ptr does not move the object. Under an inactive parent it starts
// inactive.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& created = *object;
    if (parent == nullptr) {
        roots_.push_back(std::move(object));
        created.activeInHierarchy_ = true;
    } else {
        created.parent_ = parent;
        created.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    }
    return created;
}

// An index that is negative or past the end appends.
void World::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    object->parent_ = nullptr;
    index_.OrderChanged();
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
}

// `object` must currently be a root. Ownership passes to the caller, and dropping the result
// destroys the object.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    std::unique_ptr<GameObject> released = std::move(*it);
    roots_.erase(it);
    index_.OrderChanged();
    return released;
}

// The first active root with the right name decides: "A/B" looks for "B" under that root only, and
// later roots also named "A" are not tried. Without a slash the whole path is the root's name.
GameObject* World::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name == rootName && root->activeInHierarchy()) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            return root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// Searches depth first, parents before children. Roots and children are pushed in reverse so that
// the first one is popped first and the result follows hierarchy order. An inactive node hides its
// whole subtree.
GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        if (!node->activeInHierarchy()) {
            continue;
        }
        if (node->tag == tag && !node->isDestroying()) {
            return node;
        }
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return nullptr;
}

// The component is queued even when its object is inactive, since RunPhase skips it until it
// becomes active. Otherwise a later activation would wake it but no phase would ever run it.
void World::RegisterComponent(Component& component) {
    pendingBehaviours_.push_back(&component);
    GameObject& owner = component.gameObject();
    if (!owner.activeInHierarchy()) {
        return;  // Awake waits for the object's first activation
    }
    component.awoken_ = true;
    component.Awake();
    // Tested after Awake, which may have disabled the component, deactivated its object or asked
    // for its destruction.
    if (component.enabled_ && owner.activeInHierarchy() && !component.destroying_) {
        component.enableNotified_ = true;
        index_.Changed(component);
        component.OnEnable();
    }
}

// Works in two passes, so every component in the group has had Awake before the first OnEnable
// runs and may rely on the others being set up. Awake does not require the component to be
// enabled; OnEnable does.
void World::NotifyActivated(const std::vector<GameObject*>& objects) {
    std::vector<Handle<Component>> toEnable;
    for (GameObject* object : objects) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            toEnable.emplace_back(object->components_[i].get());
        }
    }
    // The handles were collected up front because a hook may destroy components or change the
    // lists they came from; a handle that has gone null is skipped.
    for (const Handle<Component>& handle : toEnable) {
        Component* component = handle.Get();
        if (component != nullptr && !component->awoken_ &&
            component->gameObject().activeInHierarchy()) {
            component->awoken_ = true;
            component->Awake();
        }
    }
    for (const Handle<Component>& handle : toEnable) {
        Component* component = handle.Get();
        if (component != nullptr && component->enabled_ && !component->enableNotified_ &&
            !component->destroying_ && component->gameObject().activeInHierarchy()) {
            component->enableNotified_ = true;
            index_.Changed(*component);
            component->OnEnable();
        }
    }
}

void World::NotifyDeactivated(const std::vector<GameObject*>& objects) {
    std::vector<Handle<Component>> toDisable;
    for (GameObject* object : objects) {
        for (const auto& component : object->components_) {
            toDisable.emplace_back(component.get());
        }
    }
    for (const Handle<Component>& handle : toDisable) {
        if (Component* component = handle.Get()) {
            // Routines stop even for a component that never got OnEnable; OnDisable goes only to
            // those that did, which keeps the two hooks paired.
            component->StopAllRoutines();
            if (component->enableNotified_) {
                component->enableNotified_ = false;
                index_.Changed(*component);
                component->OnDisable();
            }
        }
    }
}

void World::EnableComponent(Component& component) {
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
    }
    // Awake may have turned the component off or led to its OnEnable already, so the state is read
    // again here.
    if (!component.enableNotified_ && component.enabled_ &&
        component.gameObject().activeInHierarchy()) {
        component.enableNotified_ = true;
        index_.Changed(component);
        component.OnEnable();
    }
}

// Does not stop the component's routines itself, unlike NotifyDeactivated; DestroyComponentNow
// does that separately.
void World::DisableComponent(Component& component) {
    index_.Changed(component);
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.OnDisable();
    }
}

// Marks the whole subtree at once, so FindWithTag stops returning it, but queues only its top: the
// children go with it. A later Destroy on a marked child therefore does nothing.
void World::Destroy(GameObject& object) {
    if (object.destroying_) {
        return;
    }
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        node->destroying_ = true;
        for (auto& childObject : node->children_) {
            stack.push_back(childObject.get());
        }
    }
    pendingObjectDestroys_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) {
        return;
    }
    // RunPhase skips the component from here on, although it exists until the flush.
    component.destroying_ = true;
    index_.Changed(component);
    pendingComponentDestroys_.emplace_back(&component);
}

void World::TearDown(GameObject& object) {
    // Notices go out while the whole subtree still exists, so exits and OnDestroy can look around.
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        object.UpdateHierarchyActivation();
    }
    // The list grows while it is walked, hence the index instead of iterators. Parents come before
    // their children, so OnDestroy runs from the top down.
    std::vector<GameObject*> order{&object};
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (auto& childObject : order[i]->children_) {
            order.push_back(childObject.get());
        }
    }
    for (GameObject* node : order) {
        node->destroying_ = true;
        for (auto& component : node->components_) {
            component->destroying_ = true;
            index_.Changed(*component);
            component->StopAllRoutines();
            // A component that never had Awake gets no OnDestroy. Clearing the flag first keeps
            // the hook from being called twice.
            if (component->awoken_) {
                component->awoken_ = false;
                component->OnDestroy();
            }
        }
    }
}

// Acts at once, without the queue. The notices go out first, then the subtree is detached and
// freed. Its entries in behaviours_ become null handles, which a running phase skips and the next
// merge removes.
void World::DestroyImmediate(GameObject& object) {
    TearDown(object);
    behavioursNeedPruning_ = true;
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    owned.reset();
}

void World::DestroyComponentNow(Component& component) {
    DisableComponent(component);
    component.StopAllRoutines();
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    auto& list = component.gameObject().components_;
    // Looked up only now because the hooks above may have changed the list. After the erase
    // `component` must not be used.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
    behavioursNeedPruning_ = true;
}

void World::FlushDestroys() {
    // Destroys requested by OnDestroy hooks run in the same flush.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // The queue is moved out before the loop because hooks may add to it, and appending to a
        // vector being walked would invalidate the iteration. New requests are picked up by the
        // next round of the outer loop.
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (const Handle<Component>& handle : components) {
            // Null when the component has already gone, for example together with its object.
            if (Component* component = handle.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (const Handle<GameObject>& handle : objects) {
            if (GameObject* object = handle.Get()) {
                DestroyImmediate(*object);
            }
        }
    }
}

// Destroys immediately rather than at the end of the frame. The roots are collected as handles
// first, since each destruction changes roots_ and its hooks may remove further roots.
void World::ClearScene() {
    std::vector<Handle<GameObject>> doomed;
    for (const auto& root : roots_) {
        if (!root->dontDestroyOnLoad) {
            doomed.emplace_back(root.get());
        }
    }
    for (const Handle<GameObject>& handle : doomed) {
        if (GameObject* object = handle.Get()) {
            DestroyImmediate(*object);
        }
    }
}

void World::MergePendingBehaviours() {
    // Pruning must come before the merge: orderOf gives a dead handle INT_MAX, and one left in the
    // middle would break the sorted order inplace_merge depends on.
    if (behavioursNeedPruning_) {
        std::erase_if(behaviours_, [](const Handle<Component>& h) { return !h; });
        behavioursNeedPruning_ = false;
        phaseListsStale_ = true;
    }
    if (pendingBehaviours_.empty()) {
        return;
    }
    phaseListsStale_ = true;
    std::size_t oldSize = behaviours_.size();
    for (const Handle<Component>& handle : pendingBehaviours_) {
        if (handle) {
            behaviours_.push_back(handle);
        }
    }
    pendingBehaviours_.clear();
    auto orderOf = [](const Handle<Component>& h) {
        const Component* c = h.Get();
        return c != nullptr ? c->ExecutionOrder() : INT_MAX;
    };
    auto middle = behaviours_.begin() + static_cast<std::ptrdiff_t>(oldSize);
    // Only the new tail is sorted and then merged into the part already in order. Both steps are
    // stable, so on equal order older components run first: existing orders 0, 10 and new 5, 0
    // become old 0, new 0, 5, 10.
    std::stable_sort(middle, behaviours_.end(),
                     [&](const auto& a, const auto& b) { return orderOf(a) < orderOf(b); });
    std::inplace_merge(behaviours_.begin(), middle, behaviours_.end(),
                       [&](const auto& a, const auto& b) { return orderOf(a) < orderOf(b); });
}

// `phase` must have exactly one bit set, and the position of that bit picks the list: 4 selects
// phaseLists_[2]. Components not yet started are in every list, so Start happens in whichever
// phase comes first.
const std::vector<Handle<Component>>& World::PhaseList(uint32_t phase) {
    if (phaseListsStale_) {
        for (uint32_t slot = 0; slot < std::size(phaseLists_); ++slot) {
            std::vector<Handle<Component>>& list = phaseLists_[slot];
            list.clear();
            for (const Handle<Component>& handle : behaviours_) {
                const Component* component = handle.Get();
                if (component != nullptr &&
                    (!component->started_ || (component->UpdatePhases() & (1u << slot)) != 0)) {
                    list.push_back(handle);
                }
            }
        }
        phaseListsStale_ = false;
    }
    return phaseLists_[std::countr_zero(phase)];
}

template <typename Hook>
void World::RunPhase(uint32_t phase, Hook hook) {
    MergePendingBehaviours();
    // Hooks may add components, but those wait in the pending list: this one stays put.
    const std::vector<Handle<Component>>& list = PhaseList(phase);
    // Marking the lists stale below does not touch this one; it is rebuilt only when PhaseList is
    // next called.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i].Get();
        if (component == nullptr || component->destroying_ || !component->isActiveAndEnabled()) {
            continue;
        }
        if (!component->started_) {
            component->started_ = true;
            // Started components without this phase's hook leave the lists next phase.
            phaseListsStale_ = true;
            component->Start();
            // Start may have switched the component off or marked it for destruction, in which
            // case it misses this phase's hook.
            if (!component->isActiveAndEnabled() || component->destroying_) {
                continue;
            }
        }
        hook(*component);
    }
}

// Turns uneven frame times into whole steps of 0.02 s and carries the remainder over. With frames
// of 1/60 s the first runs no step, the second has 0.0333 s and runs one, and 0.0133 s stays for
// the third.
void World::RunFixedSteps() {
    time_.fixedAccumulator += time_.frameDeltaTime;
    int steps = 0;
    // The small tolerance keeps rounding in the sum from delaying a step that is due.
    while (time_.fixedAccumulator + 1e-9 >= Time::kFixedDeltaSeconds &&
           steps < Time::kMaxFixedStepsPerFrame) {
        time_.fixedAccumulator -= Time::kFixedDeltaSeconds;
        ++steps;
        // While this is set, deltaTime() returns the fixed step, so it must be cleared before the
        // ordinary update runs.
        time_.inFixedStep = true;
        time_.fixedTime += Time::kFixedDeltaSeconds;
        RunPhase(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        physics_->Step(Time::kFixedDeltaSeconds);
        routines_.ResumeAfterFixedStep();
        time_.inFixedStep = false;
    }
    // After a frame of 0.5 s, five steps use 0.1 s and only 0.02 s of the remaining 0.4 s is kept,
    // enough for one step next frame.
    if (steps == Time::kMaxFixedStepsPerFrame) {
        // Drop what a long stall left over instead of spiralling into ever longer frames.
        time_.fixedAccumulator = std::min(time_.fixedAccumulator, double{Time::kFixedDeltaSeconds});
    }
}

// The order matters to hooks: fixed steps come before Update, LateUpdate sees the results of every
// Update, and systems animate before they render. Destruction comes last, so objects queued during
// the frame still exist while it is rendered.
void World::Step(float realDeltaSeconds) {
    gCurrentWorld = this;
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.unscaledTime += realDeltaSeconds;
    // A negative time scale counts as a pause, so scaled time never runs backwards for a positive
    // frame time. The wall clock below takes the unscaled time and keeps running.
    time_.frameDeltaTime = realDeltaSeconds * std::max(0.0f, time_.timeScale);
    time_.time += time_.frameDeltaTime;
    clock_->Advance(realDeltaSeconds);

    WalkSystems([this](FrameSystem& system) { system.BeginFrame(*this); });
    RunFixedSteps();
    RunPhase(Component::kUpdate, [](Component& c) { c.Update(); });
    routines_.ResumeAfterUpdate();
    RunPhase(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
    WalkSystems([this](FrameSystem& system) { system.Animate(*this); });
    WalkSystems([this](FrameSystem& system) { system.Render(*this); });
    routines_.ResumeAtEndOfFrame();
    FlushDestroys();
}

void World::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

void World::AddSystem(std::unique_ptr<FrameSystem> system) {
    if (walkingSystems_) {
        // Growing the list under the walk would move the slot it is reading.
        joiningSystems_.push_back(std::move(system));
        return;
    }
    systems_.push_back(std::move(system));
    // Systems with equal Order() keep the order in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// A system added during a walk joins when that walk ends: one added in BeginFrame misses the rest
// of BeginFrame but takes part in Animate and Render of the same frame.
void World::WalkSystems(const std::function<void(FrameSystem&)>& visit) {
    walkingSystems_ = true;
    for (auto& system : systems_) {
        visit(*system);
    }
    // Cleared before the additions below, or AddSystem would put the systems straight back into
    // joiningSystems_.
    walkingSystems_ = false;
    std::vector<std::unique_ptr<FrameSystem>> joining = std::move(joiningSystems_);
    joiningSystems_.clear();
    for (auto& system : joining) {
        AddSystem(std::move(system));
    }
}

}  // namespace eng
