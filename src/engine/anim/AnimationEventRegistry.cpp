/*
 * Routes named animation events to callbacks that components registered, through one process-wide
 * table. Entries sit in a multimap bucketed by the slot of the owner's object, so firing an event
 * looks through one bucket and then compares handles, names and types. Entries refer to objects
 * and owners by handle, and dead owners are dropped lazily, both while dispatching and while
 * registering.
 */
#include "engine/anim/AnimationEventRegistry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
namespace {

// Entries of destroyed owners are swept once the table grows past this many more than were
// alive at the previous sweep.
constexpr std::size_t kSweepSlack = 64;

struct Entry {
    Handle<GameObject> object;
    Handle<Component> owner;
    std::string name;
    AnimationEventCallback callback;
};

struct RegistryState {
    std::unordered_multimap<uint32_t, Entry> byObjectSlot;
    std::size_t sizeAtLastSweep = 0;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

// Resetting the baseline spaces the sweeps out: if 10 entries survive, the next sweep waits until
// a registration finds at least 75 in the table.
void SweepDeadOwners(RegistryState& state) {
    std::erase_if(state.byObjectSlot, [](const auto& item) { return !item.second.owner; });
    state.sizeAtLastSweep = state.byObjectSlot.size();
}

}  // namespace

void AnimationEventRegistry::Register(Component& owner, std::string_view name,
                                      AnimationEventCallback callback) {
    RegistryState& state = State();
    if (state.byObjectSlot.size() > state.sizeAtLastSweep + kSweepSlack) {
        SweepDeadOwners(state);
    }
    GameObject& object = owner.gameObject();
    // Nothing is replaced here, so registering the same name twice for one owner gets both
    // callbacks called per event.
    state.byObjectSlot.emplace(object.slot(),
                               Entry{&object, &owner, std::string(name), std::move(callback)});
}

int AnimationEventRegistry::Dispatch(GameObject& object, const AnimationEvent& event,
                                     std::string_view componentType) {
    RegistryState& state = State();
    // Callbacks may register or dispatch further events, so the matches are copied out first.
    std::vector<std::pair<Handle<Component>, AnimationEventCallback>> matches;
    auto [first, last] = state.byObjectSlot.equal_range(object.slot());
    for (auto it = first; it != last;) {
        Entry& entry = it->second;
        Component* owner = entry.owner.Get();
        if (owner == nullptr) {
            it = state.byObjectSlot.erase(it);
            continue;
        }
        // The slot only picks the bucket; comparing the handle's object settles whether the entry
        // was made for this very object.
        bool sameObject = entry.object.Get() == &object;
        bool typeMatches = componentType.empty() || owner->TypeName() == componentType;
        // An owner already marked for destruction still has a live handle, so it has to be ruled
        // out separately.
        if (sameObject && typeMatches && entry.name == event.name && !owner->isDestroying()) {
            matches.emplace_back(entry.owner, entry.callback);
        }
        ++it;
    }
    int called = 0;
    for (auto& [owner, callback] : matches) {
        // An earlier callback in this loop may have destroyed this owner, so the handle is tested
        // again right before the call.
        if (owner) {
            callback(event);
            ++called;
        }
    }
    return called;
}

// A dispatch already under way works on its own copies, so it can still call this owner's
// callbacks once more.
void AnimationEventRegistry::Unregister(const Component& owner) {
    std::erase_if(State().byObjectSlot,
                  [&](const auto& item) { return item.second.owner.Get() == &owner; });
}

std::size_t AnimationEventRegistry::size() {
    return State().byObjectSlot.size();
}

void RegisterAnimationEvent(Component& owner, std::string_view name,
                            AnimationEventCallback callback) {
    AnimationEventRegistry::Register(owner, name, std::move(callback));
}

void RegisterAnimationEvent(Component& owner, std::string_view name,
                            std::function<void()> callback) {
    AnimationEventRegistry::Register(
        owner, name, [call = std::move(callback)](const AnimationEvent&) { call(); });
}

}  // namespace eng
