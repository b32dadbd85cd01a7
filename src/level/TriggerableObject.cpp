/*
 * Finds the listeners of a switch by channel and keeps, for each listener, the list of switches
 * holding it and the routines it runs. A source is added once and removed once, and the object
 * counts as triggered while the list is not empty. Start-up and reaction routines sit in separate
 * lists, so stopping reactions leaves start-up work running.
 */
#include "level/TriggerableObject.h"

#include <algorithm>

#include "core/common/GameTags.h"
#include "engine/World.h"

namespace tovarra {
namespace {

void CollectListeners(const eng::GameObject& root, ColorType channel,
                      std::vector<eng::Handle<IOnTriggered>>& out) {
    for (TriggerableObject* candidate : root.GetComponentsInChildren<TriggerableObject>()) {
        if (candidate->type != channel) {
            continue;
        }
        // The object answers as a whole: its first listener stands for it.
        if (auto* listener = candidate->gameObject().GetComponent<IOnTriggered>()) {
            out.emplace_back(listener);
        }
    }
}

}  // namespace

void TriggerableObject::Reflect(eng::Archive& archive) {
    // "type" names the component itself in content files.
    archive.Field("colorType", type);
}

int TriggerableObject::Find(const eng::GameObject& obj) const {
    for (std::size_t i = 0; i < triggerObjs.size(); ++i) {
        if (triggerObjs[i].Get() == &obj) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<eng::Handle<IOnTriggered>> TriggerableObject::FindListeners(
    const eng::GameObject& switchObject, ColorType channel) {
    std::vector<eng::Handle<IOnTriggered>> listeners;
    // The search starts at the parent, so the switch's own object is searched along with its
    // siblings.
    if (const eng::GameObject* parent = switchObject.parent()) {
        CollectListeners(*parent, channel, listeners);
        return listeners;
    }
    for (const auto& root : switchObject.world().roots()) {
        CollectListeners(*root, channel, listeners);
    }
    return listeners;
}

bool TriggerableObject::IsLever(const eng::GameObject& source) {
    return source.CompareTag(tags::kLever);
}

bool TriggerableObject::AddTrigger(eng::GameObject& source) {
    // Switches destroyed with their level piece no longer hold anything.
    std::erase_if(triggerObjs, [](const eng::Handle<eng::GameObject>& held) { return !held; });
    // A source already in the list is not added again, so one RemoveTrigger is enough to let go.
    if (Find(source) >= 0) {
        return false;
    }
    triggerObjs.emplace_back(&source);
    return true;
}

bool TriggerableObject::RemoveTrigger(eng::GameObject& source) {
    const int index = Find(source);
    if (index < 0) {
        return false;
    }
    // The index belongs to the list as Find saw it, so this erase must come before dead handles
    // are dropped. With switches A and B holding, removing A returns true and B still holds.
    triggerObjs.erase(triggerObjs.begin() + index);
    std::erase_if(triggerObjs, [](const eng::Handle<eng::GameObject>& held) { return !held; });
    return true;
}

eng::RoutineHandle TriggerableObject::StartStartupRoutine(eng::Routine routine) {
    Prune(startupRoutines_, *this);
    eng::RoutineHandle handle = StartRoutine(std::move(routine));
    // A routine that is already over when StartRoutine returns is not stored, though its handle is
    // still returned.
    if (IsRunning(handle)) {
        startupRoutines_.push_back(handle);
    }
    return handle;
}

bool TriggerableObject::IsStartingUp() const {
    // Ended routines stay in the list until the next start prunes it, so each handle is asked
    // instead of testing for an empty list.
    return std::any_of(startupRoutines_.begin(), startupRoutines_.end(),
                       [this](eng::RoutineHandle h) { return IsRunning(h); });
}

eng::RoutineHandle TriggerableObject::RestartReaction(eng::Routine routine) {
    // Stopping comes first, otherwise the new routine would be stopped with the old ones.
    StopReactions();
    return StartReaction(std::move(routine));
}

eng::RoutineHandle TriggerableObject::StartReaction(eng::Routine routine) {
    // Unlike RestartReaction, this leaves running reactions alone and only drops ended ones.
    Prune(reactionRoutines_, *this);
    eng::RoutineHandle handle = StartRoutine(std::move(routine));
    if (IsRunning(handle)) {
        reactionRoutines_.push_back(handle);
    }
    return handle;
}

void TriggerableObject::StopReactions() {
    for (eng::RoutineHandle& handle : reactionRoutines_) {
        StopRoutine(handle);
    }
    reactionRoutines_.clear();
}

bool TriggerableObject::IsReacting() const {
    return std::any_of(reactionRoutines_.begin(), reactionRoutines_.end(),
                       [this](eng::RoutineHandle h) { return IsRunning(h); });
}

void TriggerableObject::Prune(std::vector<eng::RoutineHandle>& handles,
                              const eng::Component& owner) {
    std::erase_if(handles, [&owner](eng::RoutineHandle h) { return !owner.IsRunning(h); });
}

}  // namespace tovarra
