/*
 * Plays skeletal animations on numbered tracks, each with a current entry, a queue of followers
 * and possibly an outgoing entry that is being mixed away. Update moves track time forward, hands
 * over to queued entries and records what happened as notices; Apply then poses a skeleton from
 * the resulting state without changing it. Notices are queued during state changes and delivered
 * to listeners only once those changes are complete, so a listener may safely start or clear
 * animations itself.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/anim/ApplyAnimation.h"
#include "engine/anim/EventWindow.h"
#include "engine/anim/Skeleton.h"

namespace eng {
namespace {

// Guards against a stray track number allocating without bound.
constexpr int kMaxTracks = 32;

// Where the end of the pass in progress is, in the entry's track time.
float EndOfPass(const TrackEntry& entry, bool playing) {
    float duration = entry.duration();
    float played = playing ? std::max(0.0f, entry.trackTime) : 0.0f;
    // A one-shot that has run past its end gives the time already played, so a follower with no
    // delay is due at once rather than in the past.
    if (!entry.loop) {
        return std::max(duration, played);
    }
    if (duration <= 0.0f) {
        return played;
    }
    // Gives the end of the loop pass under way: with a duration of 2 and 4.5 played, floor(2.25) +
    // 1 = 3 passes, so 6. Exactly on a boundary, at 4, it also gives 6, one full pass later.
    return (std::floor(played / duration) + 1.0f) * duration;
}

}  // namespace

// A null argument becomes empty data, so the rest of the class can use data_ without checking it.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        data_ = std::make_shared<SkeletonData>();
    }
}

const SkeletalAnimation* AnimationState::FindOrReport(std::string_view name,
                                                      const char* call) const {
    const SkeletalAnimation* animation = data_->FindAnimation(name);
    if (animation == nullptr) {
        Log::Error("{}: {}(\"{}\"): no animation of that name", data_->file, call, name);
    }
    return animation;
}

// Grows the track list on demand. It checks no bounds, so callers have to reject negative and
// oversized indices first.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track >= static_cast<int>(tracks_.size())) {
        tracks_.resize(track + 1);
    }
    return tracks_[track];
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("{}: SetAnimation(\"{}\"): track {} is out of range", data_->file, name, track);
        return false;
    }
    // The lookup comes before any change, so an unknown name leaves the current animation and its
    // queue as they were.
    const SkeletalAnimation* animation = FindOrReport(name, "SetAnimation");
    if (animation == nullptr) {
        return false;
    }
    TrackAt(track).queue.clear();
    // Ending the old entry first puts its End notice ahead of the new Start and keeps the old
    // entry as the source of the mix.
    EndCurrent(track);
    TrackEntry entry;
    entry.animation = animation;
    entry.loop = loop;
    Begin(track, entry);
    DeliverNotices();
    return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delaySeconds) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("{}: AddAnimation(\"{}\"): track {} is out of range", data_->file, name, track);
        return false;
    }
    const SkeletalAnimation* animation = FindOrReport(name, "AddAnimation");
    if (animation == nullptr) {
        return false;
    }
    Track& state = TrackAt(track);
    TrackEntry entry;
    entry.animation = animation;
    entry.loop = loop;
    float delay = std::max(0.0f, delaySeconds);
    if (!state.current) {
        // On an idle track the delay becomes negative track time: a delay of 0.5 starts the entry
        // at -0.5, and it counts as waiting until updates bring it up to 0. Its Start notice goes
        // out right away all the same.
        entry.trackTime = -delay;
        Begin(track, entry);
        DeliverNotices();
        return true;
    }
    bool behindCurrent = state.queue.empty();
    const TrackEntry& previous = behindCurrent ? *state.current : state.queue.back();
    // The due time is measured on the clock of the entry just ahead, not on a clock of the track.
    // An entry still in the queue has played nothing, so a looping one counts for one full pass.
    entry.dueTime = EndOfPass(previous, behindCurrent) + delay;
    state.queue.push_back(entry);
    return true;
}

// Stops the track at once, without mixing out. Queued entries never started, so they vanish
// without a notice.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return;
    }
    Track& state = tracks_[track];
    state.queue.clear();
    if (state.current) {
        Notify(TrackNoticeType::End, track, *state.current);
    }
    state.current.reset();
    state.mixingFrom.reset();
    DeliverNotices();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < trackCount(); ++track) {
        ClearTrack(track);
    }
}

std::string_view AnimationState::CurrentName(int track) const {
    const TrackEntry* entry = Current(track);
    return entry != nullptr ? std::string_view(entry->name()) : std::string_view();
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].current) {
        return nullptr;
    }
    return &*tracks_[track].current;
}

std::size_t AnimationState::QueuedCount(int track) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].queue.size() : 0;
}

void AnimationState::Begin(int track, TrackEntry entry) {
    // Reporting starts just before the entry's first moment, so events keyed at 0 are heard.
    entry.reportedUntil = std::min(entry.trackTime, 0.0f) - 1.0f;
    Track& state = TrackAt(track);
    state.current = entry;
    Notify(TrackNoticeType::Start, track, entry);
}

// Leaves the track without a current entry, so callers follow it with Begin. If a mix is still
// running, its outgoing entry is replaced by the one ending now.
void AnimationState::EndCurrent(int track) {
    Track& state = TrackAt(track);
    if (!state.current) {
        return;
    }
    Notify(TrackNoticeType::End, track, *state.current);
    // A waiting entry has not been shown yet, so there is no pose to mix from.
    if (defaultMix > 0.0f && !state.current->isWaiting()) {
        state.mixingFrom = state.current;
        state.mixTime = 0.0f;
        state.mixDuration = defaultMix;
    } else {
        state.mixingFrom.reset();
    }
    state.current.reset();
}

void AnimationState::Update(float deltaSeconds) {
    float delta = deltaSeconds * timeScale;
    for (int track = 0; track < trackCount(); ++track) {
        AdvanceTrack(track, delta);
    }
    // Delivery waits until the whole loop is done, so listeners see all tracks at their new times.
    DeliverNotices();
}

void AnimationState::AdvanceTrack(int track, float deltaSeconds) {
    Track& state = tracks_[track];
    if (state.mixingFrom) {
        // The outgoing entry keeps moving while it fades, but its progress is not reported, so its
        // events stay silent after End.
        state.mixingFrom->trackTime += deltaSeconds;
        state.mixTime += deltaSeconds;
        if (state.mixTime >= state.mixDuration) {
            state.mixingFrom.reset();
        }
    }
    if (!state.current) {
        return;
    }
    float target = state.current->trackTime + deltaSeconds;
    // Queued entries take over exactly at their due time; the rest of the step plays them.
    while (!state.queue.empty() && target >= state.queue.front().dueTime) {
        float due = state.queue.front().dueTime;
        // Suppose the entry is at 0.9, the step is 0.3 and the follower is due at 1.0. The old
        // entry is played and reported up to 1.0, and the follower gets the remaining 0.2. That
        // remainder is on the follower's own clock, so the loop can compare it with the next due
        // time and pass several short entries in one step.
        state.current->trackTime = std::max(state.current->trackTime, due);
        // Must come before EndCurrent, so that the last events and the Complete notice precede
        // End.
        ReportProgress(track, *state.current);
        float leftover = target - due;
        TrackEntry next = state.queue.front();
        state.queue.pop_front();
        EndCurrent(track);
        Begin(track, next);
        target = leftover;
    }
    state.current->trackTime = target;
    ReportProgress(track, *state.current);
}

void AnimationState::ReportProgress(int track, TrackEntry& entry) {
    float from = entry.reportedUntil;
    float to = entry.trackTime;
    // Time that stands still or runs backwards reports nothing, and the mark stays at the furthest
    // point reached.
    if (to <= from) {
        return;
    }
    entry.reportedUntil = to;
    VisitCrossedEvents(
        entry.animation->events, [](const AnimationEvent& e) { return e.time; }, entry.duration(),
        entry.loop, from, to,
        [&](const AnimationEvent& e) {
            Notify(TrackNoticeType::Event, track, entry, &e);
            return true;
        });
    float duration = entry.duration();
    if (!entry.loop) {
        // The mark has passed the end afterwards, so a one-shot completes only once, although it
        // stays current and its track time keeps growing.
        if (from < duration && to >= duration) {
            Notify(TrackNoticeType::Complete, track, entry);
        }
        return;
    }
    if (duration <= 0.0f || to < 0.0f) {
        return;
    }
    // Time before 0 counts as no passes. Otherwise going from -1 to 0.1 with a duration of 2 would
    // floor to -1 and report a false completion. Going from 1.5 to 4.5 gives 2 - 0 = 2
    // completions.
    float passesBefore = from < 0.0f ? 0.0f : std::floor(from / duration);
    int completed = static_cast<int>(std::floor(to / duration) - passesBefore);
    // Completions above the cap are dropped, not postponed, because the mark has already moved on.
    for (int i = 0; i < std::min(completed, kMaxEventPassesPerStep); ++i) {
        Notify(TrackNoticeType::Complete, track, entry);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const Track& state : tracks_) {
        if (!state.current || state.current->isWaiting()) {
            continue;
        }
        float alpha = 1.0f;
        if (state.mixingFrom) {
            ApplyAnimation(*state.mixingFrom->animation, skeleton,
                           state.mixingFrom->AnimationTime(), 1.0f);
            // The outgoing pose goes on at full strength first and the current one over it by the
            // elapsed share of the mix: 0.1 of 0.4 seconds gives 0.25. The division is sound
            // because EndCurrent starts a mix only with a positive duration.
            alpha = Clamp01(state.mixTime / state.mixDuration);
        }
        ApplyAnimation(*state.current->animation, skeleton, state.current->AnimationTime(), alpha);
    }
}

// Ids count upwards and are not handed out again after removal, which lets DeliverNotices
// recognise a removed listener by its id.
int AnimationState::AddListener(TrackListener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AnimationState::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& item) { return item.first == id; });
}

// Only queues the notice. The event is copied because delivery happens later, when the entry may
// already have been replaced.
void AnimationState::Notify(TrackNoticeType type, int track, const TrackEntry& entry,
                            const AnimationEvent* event) {
    TrackNotice notice;
    notice.type = type;
    notice.track = track;
    notice.animation = entry.name();
    notice.loop = entry.loop;
    if (event != nullptr) {
        notice.event = *event;
    }
    notices_.push_back(std::move(notice));
}

void AnimationState::DeliverNotices() {
    // A listener that calls SetAnimation gets control back before the resulting notices are heard;
    // they follow in order after the current one.
    if (delivering_) {
        return;  // the outer delivery loop picks up what listeners caused
    }
    delivering_ = true;
    while (!notices_.empty()) {
        TrackNotice notice = std::move(notices_.front());
        notices_.pop_front();
        auto listeners = listeners_;  // listeners may add or remove listeners
        for (auto& [listenerId, listener] : listeners) {
            // Clang 14 cannot capture a structured binding in a lambda.
            const auto id = listenerId;
            // The loop runs over a copy, so a listener removed by an earlier one must be looked up
            // in the real list to be skipped. One added meanwhile hears from the next notice on.
            bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                              [&](const auto& item) { return item.first == id; });
            if (stillListening) {
                listener(notice);
            }
        }
    }
    delivering_ = false;
}

}  // namespace eng
