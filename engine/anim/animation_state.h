// Plays animations on a skeleton in tracks: one entry per track with a queue behind it. All
// listener calls (Start, Interrupt, End, Complete each loop, Event) happen inside Update, in
// time order, so play is deterministic; Update(0) after a change shows it in the same frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace qx {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1.0f;
    // Seconds since it started, in its own time; double so that a second of frames adds up to
    // a whole second and Complete lands on its frame.
    double trackTime = 0.0;
    // Queued entries: the previous entry's track time at which this one starts.
    double delay = 0.0;
    // Cross-fade from the entry it replaces.
    float mixDuration = 0.0f;
    double mixTime = 0.0;

    std::function<void(TrackEntry&)> onStart, onInterrupt, onEnd, onComplete;
    std::function<void(TrackEntry&, const Event&)> onEvent;

    const std::string& name() const;
    float animationTime() const;  // where in the animation it is (wrapped when looping)
    bool started() const { return started_; }

private:
    friend class AnimationState;
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
    bool started_ = false;
    bool ended_ = false;
    double lastTime_ = -1.0;  // track time events were fired up to; -1 = not yet
    int completes_ = 0;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

    void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    // When bound, Update also poses the skeleton and updates its world transform.
    void Bind(Skeleton* skeleton) { skeleton_ = skeleton; }

    // Replaces the track's entry and queue. Null (and a log line) for an unknown name.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queued after the last entry of the track; delay <= 0 starts it when the previous one has
    // played through once (plus the delay), a positive delay that long after the previous one
    // started. On an empty track it starts after `delay`.
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const;
    // The animation playing on a track, or "" when none.
    std::string CurrentName(int track = 0) const;

    void Update(float dt);
    // Poses the skeleton from the setup pose: lower tracks first, higher ones over them.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1.0f;
    float defaultMix = 0.0f;
    void SetMix(std::string_view from, std::string_view to, float duration);

    // State-wide listeners, called after the entry's own.
    std::vector<std::function<void(TrackEntry&)>> onStart, onInterrupt, onEnd, onComplete;
    std::vector<std::function<void(TrackEntry&, const Event&)>> onEvent;

private:
    TrackEntryPtr MakeEntry(int track, const Animation* anim, bool loop);
    float MixFor(const TrackEntry* from, const TrackEntry& to) const;
    void Advance(TrackEntryPtr& slot, float dt);
    void FireUpTo(TrackEntry& e, double time);
    void Start(TrackEntryPtr& slot, TrackEntryPtr next);
    void End(TrackEntry& e, bool interrupted);
    void FireStart(TrackEntry& e);
    void FireComplete(TrackEntry& e);
    void FireEvent(TrackEntry& e, const Event& ev);

    struct Mix {
        std::string from, to;
        float duration;
    };
    std::shared_ptr<const SkeletonData> data_;
    Skeleton* skeleton_ = nullptr;
    std::vector<TrackEntryPtr> tracks_;
    std::vector<Mix> mixes_;
    // Ends of entries replaced outside Update wait here to be announced in it.
    std::vector<std::pair<TrackEntryPtr, bool>> pendingEnds_;
};

}  // namespace qx
