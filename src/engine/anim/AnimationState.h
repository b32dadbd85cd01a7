#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace eng {

class Skeleton;

enum class TrackNoticeType { Start, Complete, End, Event };

// What listeners hear about a track: an entry started, finished a pass, stopped being played, or
// crossed an event key.
struct TrackNotice {
    TrackNoticeType type = TrackNoticeType::Start;
    int track = 0;
    std::string animation;
    bool loop = false;
    AnimationEvent event;  // for Event notices
};

using TrackListener = std::function<void(const TrackNotice&)>;

// Plays skeletal animations on numbered tracks. Each track plays one entry at a time and may
// hold a queue; tracks are applied in ascending order, so a higher track overrides what lower
// tracks key on the same bones and slots. Listeners are called after the state has changed,
// never while it is being changed, so they may set or queue animations.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Starts `name` at once, from its beginning even when it is already playing; the queue of the
    // track is dropped. An unknown name is a logged error that leaves the track as it was.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` to start `delaySeconds` after the last entry of the track finishes its pass
    // (its end, or the end of the loop pass in progress); on an empty track, after the delay.
    bool AddAnimation(int track, std::string_view name, bool loop, float delaySeconds);
    void ClearTrack(int track);
    void ClearTracks();

    // Empty when the track plays nothing.
    std::string_view CurrentName(int track) const;
    const TrackEntry* Current(int track) const;
    std::size_t QueuedCount(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track; reports what happened to the listeners.
    void Update(float deltaSeconds);
    // Poses the skeleton with every track, lowest first; does not reset it first.
    void Apply(Skeleton& skeleton) const;

    int AddListener(TrackListener listener);
    void RemoveListener(int id);

    float timeScale = 1.0f;
    // Seconds over which a new entry fades in over the one it replaces on the same track.
    float defaultMix = 0.0f;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::optional<TrackEntry> mixingFrom;
        float mixTime = 0.0f;
        float mixDuration = 0.0f;
        std::deque<TrackEntry> queue;
    };

    const SkeletalAnimation* FindOrReport(std::string_view name, const char* call) const;
    Track& TrackAt(int track);
    void Begin(int track, TrackEntry entry);
    void EndCurrent(int track);
    void AdvanceTrack(int track, float deltaSeconds);
    void ReportProgress(int track, TrackEntry& entry);
    void StartDueEntries(int track);
    void Notify(TrackNoticeType type, int track, const TrackEntry& entry,
                const AnimationEvent* event = nullptr);
    void DeliverNotices();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::deque<TrackNotice> notices_;
    std::vector<std::pair<int, TrackListener>> listeners_;
    int nextListenerId_ = 1;
    bool delivering_ = false;
};

}  // namespace eng
