#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentIndex.h"
#include "engine/FrameSystem.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace eng {

class Component;
class PhysicsWorld;

// Owns one running game: the object tree, time, routines, physics and the frame systems.
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running (or the last one created); for code that has no object.
    static World* Current();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; handles stay valid until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once, for scene unloading and teardown.
    void DestroyImmediate(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Finds by path from a root: "Root/Child/Grandchild"; active objects only unless asked.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const auto& root : roots_) {
            for (T* found : root->GetComponentsInChildren<T>(includeInactive)) {
                result.push_back(found);
            }
        }
        return result;
    }
    // Destroys every root not kept across scene loads.
    void ClearScene();
    std::string sceneName;

    // Runs one frame with the given real elapsed seconds.
    void Step(float realDeltaSeconds);
    void StepFrames(int frames, float frameSeconds = Time::kHeadlessFrameSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // Randomness for looks only (particles, bolts). Effects made in the middle of a run, such
    // as a pool growing, draw their seeds here, so how many were made before cannot shift
    // what the gameplay stream deals out.
    Random& looksRandom() { return looksRandom_; }
    // The game asks to end (the quit confirmation); whoever runs the frames stops.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Starts the random stream afresh from the world's seed mixed with `key`, so a piece of
    // play (a level run) draws the same numbers whatever was drawn before it.
    void ReseedRandom(uint64_t key);
    // Drops the part of a physics step carried over from earlier frames, so the next steps
    // line up with the frames the same way every time.
    void ResetFixedStepPhase() { time_.fixedAccumulator = 0.0; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }
    WallClock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }

    // A system added while the frame walks the systems (a component asking for audio in its
    // first tap, say) joins once that walk ends; it is found by GetSystem at once.
    void AddSystem(std::unique_ptr<FrameSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (const auto* list : {&systems_, &joiningSystems_}) {
            for (const auto& system : *list) {
                if (auto* match = dynamic_cast<T*>(system.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }

    // Enabled components of one kind on active objects, in tree order. Handles, because what a
    // caller does with one may destroy another.
    const std::vector<Handle<Component>>& Enabled(ComponentKind kind) const {
        return index_.Enabled(kind, *this);
    }
    template <typename T>
    std::vector<T*> EnabledOf(ComponentKind kind) const {
        std::vector<T*> result;
        for (const Handle<Component>& handle : Enabled(kind)) {
            if (Component* component = handle.Get()) {
                result.push_back(static_cast<T*>(component));
            }
        }
        return result;
    }

    std::size_t behaviourCount() const { return behaviours_.size() + pendingBehaviours_.size(); }

private:
    friend class GameObject;
    friend class Component;

    // Lifecycle plumbing used by GameObject and Component.
    void RegisterComponent(Component& component);
    void NotifyActivated(const std::vector<GameObject*>& objects);
    void NotifyDeactivated(const std::vector<GameObject*>& objects);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);

    void MergePendingBehaviours();
    // Only the components with the phase's hook, and those yet to start, in execution order.
    const std::vector<Handle<Component>>& PhaseList(uint32_t phase);
    template <typename Hook>
    void RunPhase(uint32_t phase, Hook hook);
    void RunFixedSteps();
    void FlushDestroys();
    void TearDown(GameObject& object);
    void DestroyComponentNow(Component& component);

    Time time_;
    uint64_t seed_ = 1;
    Random random_;
    Random looksRandom_;
    bool quitRequested_ = false;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<WallClock> clock_;
    void WalkSystems(const std::function<void(FrameSystem&)>& visit);

    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<std::unique_ptr<FrameSystem>> joiningSystems_;
    bool walkingSystems_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<Component>> behaviours_;
    std::vector<Handle<Component>> pendingBehaviours_;
    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    bool behavioursNeedPruning_ = false;
    std::vector<Handle<Component>> phaseLists_[3];
    bool phaseListsStale_ = true;
    mutable ComponentIndex index_;
};

}  // namespace eng
