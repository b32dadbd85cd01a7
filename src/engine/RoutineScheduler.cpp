/*
 * Runs coroutines and timed calls from one table of reusable slots, each named by an index and a
 * generation. A started routine runs at once to its first wait; what it asked for is then moved
 * from its promise into the slot as a kind, a frame or step number and perhaps a deadline. The
 * three resume calls walk the slots in start order and wake those whose wait is over in that part
 * of the frame. An owner that is gone or being destroyed gets no more wakes, and its slots are
 * released when they next come due.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        if (entry.coroutine) {
            entry.coroutine.destroy();
        }
    }
}

uint32_t RoutineScheduler::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.push_back(Entry{});
    }
    Entry& entry = entries_[index];
    entry.inUse = true;
    entry.stopRequested = false;
    entry.kind = WaitKind::None;
    ++running_;
    order_.push_back(HandleOf(index));
    return index;
}

// The slot is emptied and its generation raised before the coroutine is destroyed, because
// destructors in the frame may call back into this scheduler and must find the slot already free.
// The child goes last, so stopping a routine stops the whole chain it was awaiting.
void RoutineScheduler::Release(uint32_t index) {
    Entry& entry = entries_[index];
    if (!entry.inUse) {
        return;
    }
    if (entry.executing) {
        // A routine stopping itself: its frame is still on the stack, so finish after it suspends.
        entry.stopRequested = true;
        return;
    }
    RoutineHandle child = entry.child;
    Routine::Coroutine coroutine = std::exchange(entry.coroutine, {});
    entry.call = nullptr;
    entry.predicate = nullptr;
    entry.owner.Reset();
    entry.child = {};
    entry.inUse = false;
    // Zero marks an empty handle, so a wrapped generation skips it.
    if (++entry.generation == 0) {
        entry.generation = 1;
    }
    free_.push_back(index);
    --running_;
    if (coroutine) {
        coroutine.destroy();
    }
    Stop(child);
}

void RoutineScheduler::TrackOnOwner(Component& owner, RoutineHandle handle) {
    auto& list = owner.routines_;
    // Dropping ended handles here keeps the list from growing with each routine the owner ever
    // started.
    std::erase_if(list, [this](RoutineHandle h) { return !IsRunning(h); });
    list.push_back(handle);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    uint32_t index = Allocate();
    entries_[index].coroutine = routine.Release();
    entries_[index].owner = &owner;
    RoutineHandle handle = HandleOf(index);
    TrackOnOwner(owner, handle);
    Resume(index);
    return handle;
}

RoutineHandle RoutineScheduler::ScheduleCall(Component& owner, std::function<void()> call,
                                             float delaySeconds, float repeatSeconds,
                                             bool realTime) {
    uint32_t index = Allocate();
    Entry& entry = entries_[index];
    entry.call = std::move(call);
    entry.owner = &owner;
    entry.repeatSeconds = repeatSeconds;
    entry.kind = realTime ? WaitKind::RealSeconds : WaitKind::ScaledSeconds;
    entry.deadline = (realTime ? time_.unscaledTime : time_.time) + delaySeconds;
    entry.suspendFrame = time_.frameCount;
    RoutineHandle handle = HandleOf(index);
    TrackOnOwner(owner, handle);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.IsEmpty() || handle.index >= entries_.size()) {
        return false;
    }
    const Entry& entry = entries_[handle.index];
    return entry.inUse && entry.generation == handle.generation && !entry.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) {
        Release(handle.index);
    }
}

// The handle is copied and the slot looked up again afterwards, since the routine may start others
// and so move the table. While executing is set, a Stop on this slot only leaves a request, which
// is honoured here once the routine has suspended.
void RoutineScheduler::Resume(uint32_t index) {
    Routine::Coroutine coroutine = entries_[index].coroutine;
    entries_[index].executing = true;
    coroutine.resume();
    Entry& entry = entries_[index];  // the vector may have grown while the routine ran
    entry.executing = false;
    if (coroutine.promise().exception) {
        try {
            std::rethrow_exception(coroutine.promise().exception);
        } catch (const std::exception& error) {
            Log::Error("Routine on '{}' failed: {}",
                       entry.owner ? entry.owner->gameObject().Path() : "?", error.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown error");
        }
        Release(index);
        return;
    }
    if (entry.stopRequested || coroutine.done()) {
        entry.stopRequested = false;
        Release(index);
        return;
    }
    ApplyRequest(index);
}

// Takes the wait out of the promise and blanks it, so nothing of it leaks into the next co_await.
// A child is started here and runs to its first wait; the parent then waits for it as for any
// other routine. That start may move the table, so the slot reference is taken only afterwards.
void RoutineScheduler::ApplyRequest(uint32_t index) {
    WaitRequest& request = entries_[index].coroutine.promise().request;
    WaitKind kind = request.kind;
    double seconds = request.seconds;
    std::function<bool()> predicate = std::move(request.predicate);
    RoutineHandle awaited = request.awaited;
    std::unique_ptr<Routine> child = std::move(request.child);
    request = WaitRequest{};

    if (kind == WaitKind::Child) {
        Handle<Component> owner = entries_[index].owner;
        awaited = owner ? Start(*owner, std::move(*child)) : RoutineHandle{};
        entries_[index].child = awaited;
        kind = WaitKind::RoutineEnd;
    }
    Entry& entry = entries_[index];
    entry.kind = kind == WaitKind::None ? WaitKind::NextFrame : kind;
    entry.suspendFrame = time_.frameCount;
    entry.suspendStep = fixedSteps_;
    entry.predicate = std::move(predicate);
    entry.awaited = awaited;
    if (kind == WaitKind::ScaledSeconds) {
        entry.deadline = time_.time + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        entry.deadline = time_.unscaledTime + seconds;
    }
}

// The frame test keeps a wait of zero seconds from ending in the frame it began. The step test
// does the same for fixed steps: a routine suspended when the counter stood at 5 wakes when it
// reaches 6.
bool RoutineScheduler::IsDue(const Entry& entry, WaitKind phase) const {
    switch (entry.kind) {
        case WaitKind::FixedStep:
            return phase == WaitKind::FixedStep && fixedSteps_ > entry.suspendStep;
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::NextFrame:
            return phase == WaitKind::NextFrame && time_.frameCount > entry.suspendFrame;
        case WaitKind::ScaledSeconds:
            // The small tolerance saves a whole extra frame when summed frame times end a rounding
            // error short of the deadline.
            return phase == WaitKind::NextFrame && time_.frameCount > entry.suspendFrame &&
                   time_.time >= entry.deadline - 1e-9;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame && time_.frameCount > entry.suspendFrame &&
                   time_.unscaledTime >= entry.deadline - 1e-9;
        case WaitKind::Until:
            return phase == WaitKind::NextFrame && (!entry.predicate || entry.predicate());
        case WaitKind::RoutineEnd:
            return phase == WaitKind::NextFrame && !IsRunning(entry.awaited);
        default:
            return false;
    }
}

bool RoutineScheduler::IsLive(RoutineHandle handle) const {
    const Entry& entry = entries_[handle.index];
    return entry.inUse && entry.generation == handle.generation;
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    // Routines started while this phase runs wait for the next one.
    const std::size_t count = order_.size();
    for (std::size_t at = 0; at < count; ++at) {
        const RoutineHandle handle = order_[at];
        // Handles stay in the list for a while after their routine ends; the generation test skips
        // them even when the slot already serves a newer routine.
        if (!IsLive(handle)) {
            continue;
        }
        const uint32_t index = handle.index;
        Entry& entry = entries_[index];
        if (entry.executing || !IsDue(entry, phase)) {
            continue;
        }
        Component* owner = entry.owner.Get();
        if (owner == nullptr || owner->isDestroying()) {
            Release(index);
            continue;
        }
        if (entry.call) {
            // Copied because Release clears the slot's function, and because the call itself may
            // schedule more and move the table.
            std::function<void()> call = entry.call;
            if (entry.repeatSeconds > 0.0f) {
                // Counting from the old deadline avoids drift: due at 1.0 with a repeat of 0.5 and
                // run at 1.03, it is next due at 1.5. After a long frame it catches up by one call
                // a frame.
                entry.deadline += entry.repeatSeconds;
                entry.suspendFrame = time_.frameCount;
            } else {
                Release(index);
            }
            call();
            continue;
        }
        Resume(index);
    }
}

// A parent is started before the child it awaits, so it comes earlier in the list and has been
// passed over by the time the child ends. With A awaiting B awaiting C, and C just ended, the
// first pass resumes B and, if B ends too, the second resumes A.
bool RoutineScheduler::ResumeFinishedWaits() {
    bool resumed = false;
    const std::size_t count = order_.size();
    for (std::size_t at = 0; at < count; ++at) {
        const RoutineHandle handle = order_[at];
        if (!IsLive(handle)) {
            continue;
        }
        const Entry& entry = entries_[handle.index];
        if (entry.executing || entry.kind != WaitKind::RoutineEnd || IsRunning(entry.awaited)) {
            continue;
        }
        if (const Component* owner = entry.owner.Get(); owner == nullptr || owner->isDestroying()) {
            continue;
        }
        Resume(handle.index);
        resumed = true;
    }
    return resumed;
}

void RoutineScheduler::ResumeAfterFixedStep() {
    ++fixedSteps_;
    ResumePhase(WaitKind::FixedStep);
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumePhase(WaitKind::NextFrame);
    // A routine whose awaited routine ended in this pass goes on in the same frame, as it would
    // have had the inner one's steps been written in its own body.
    // Bounded, so a routine that awaits instantly ending ones forever still yields the frame.
    for (int pass = 0; pass < kSameFrameWaitPasses && ResumeFinishedWaits(); ++pass) {
    }
    std::erase_if(order_, [this](RoutineHandle handle) { return !IsLive(handle); });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumePhase(WaitKind::EndOfFrame);
}

}  // namespace eng
