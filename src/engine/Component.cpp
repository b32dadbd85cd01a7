/*
 * Passes enable changes, routines and timed calls on to the World and its scheduler, after
 * checking the object the component sits on. Starting work needs an object active in the hierarchy
 * and a component that is not being destroyed; enabled_ is not consulted. The world is reached
 * through gameObject_, so a component must be attached before these calls are made.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored even when the object is inactive, where the world is not told.
    enabled_ = enabled;
    if (!gameObject_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        world().EnableComponent(*this);
    } else {
        world().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An invalid routine yields an empty handle without a log line.
    if (!routine.IsValid()) {
        return {};
    }
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Warn("Routine not started: '{}' ({}) is inactive", gameObject_->Path(), TypeName());
        return {};
    }
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    world().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    // Copy: stopping may release entries that the scheduler prunes from this list.
    std::vector<RoutineHandle> running = std::move(routines_);
    // A moved-from vector has no promised contents, so it is emptied explicitly before Stop runs.
    routines_.clear();
    for (RoutineHandle handle : running) {
        world().routines().Stop(handle);
    }
}

bool Component::IsRunning(RoutineHandle handle) const {
    return world().routines().IsRunning(handle);
}

RoutineHandle Component::Invoke(std::function<void()> call, float delaySeconds, bool realTime) {
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Warn("Timed call not scheduled: '{}' ({}) is inactive", gameObject_->Path(),
                  TypeName());
        return {};
    }
    // Differs from InvokeRepeating in passing a repeat interval of zero and in letting the caller
    // choose real time.
    return world().routines().ScheduleCall(*this, std::move(call), delaySeconds, 0.0f, realTime);
}

RoutineHandle Component::InvokeRepeating(std::function<void()> call, float delaySeconds,
                                         float repeatSeconds) {
    if (!gameObject_->activeInHierarchy() || destroying_) {
        Log::Warn("Timed call not scheduled: '{}' ({}) is inactive", gameObject_->Path(),
                  TypeName());
        return {};
    }
    return world().routines().ScheduleCall(*this, std::move(call), delaySeconds, repeatSeconds,
                                           false);
}

const Time& Component::time() const {
    return world().time();
}

Random& Component::random() const {
    return world().random();
}

}  // namespace eng
