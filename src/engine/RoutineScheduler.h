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
    // How deep a chain of awaited routines may finish and hand on within one frame.
    static constexpr int kSameFrameWaitPasses = 8;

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
    bool IsLive(RoutineHandle handle) const;
    bool ResumeFinishedWaits();
    void TrackOnOwner(Component& owner, RoutineHandle handle);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    // Live routines in the order they started. Slots are reused, so their indices carry the
    // history of earlier levels; resuming in start order keeps a level's routines waking in the
    // same order whatever ran before it.
    std::vector<RoutineHandle> order_;
    std::size_t running_ = 0;
    uint64_t fixedSteps_ = 0;
};

}  // namespace eng
