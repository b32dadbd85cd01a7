#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {

class Component;
struct Time;

// Runs the routines and timed calls of one world at the points of the frame the design fixes.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. The caller has checked the owner may run routines.
    RoutineHandle Start(Component& owner, Routine routine);
    RoutineHandle ScheduleCall(Component& owner, std::function<void()> call, float delaySeconds,
                               float repeatSeconds, bool realTime);

    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);

    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    std::size_t RunningCount() const { return running_; }

private:
    struct Entry {
        uint32_t generation = 1;
        bool inUse = false;
        bool stopRequested = false;
        bool executing = false;
        Routine::Coroutine coroutine;
        std::function<void()> call;
        float repeatSeconds = 0.0f;
        Handle<Component> owner;
        WaitKind kind = WaitKind::None;
        double deadline = 0.0;
        std::function<bool()> predicate;
        RoutineHandle awaited;
        RoutineHandle child;
        uint64_t suspendFrame = 0;
        uint64_t suspendStep = 0;
    };

    uint32_t Allocate();
    void Release(uint32_t index);
    RoutineHandle HandleOf(uint32_t index) const { return {index, entries_[index].generation}; }
    void Resume(uint32_t index);
    void ApplyRequest(uint32_t index);
    bool IsDue(const Entry& entry, WaitKind phase) const;
    void ResumePhase(WaitKind phase);
    void TrackOnOwner(Component& owner, RoutineHandle handle);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::size_t running_ = 0;
    uint64_t fixedSteps_ = 0;
};

}  // namespace eng
