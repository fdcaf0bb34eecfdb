/*
 * Plays animations on numbered tracks, each holding one current entry with a linked queue behind
 * it. Setting or queueing only builds entries and links; starts, events, completes and ends reach
 * listeners from Update, which first delivers the ends left over from earlier calls, then advances
 * the tracks in index order and finally poses the skeleton if there is one. While an entry fades
 * in, it holds the one it replaced. An entry that has played through stays current, and its end
 * fires only when another takes its place or the track is cleared.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/skeleton.h"
#include "engine/log.h"

namespace qx {

namespace {
const std::string kNoName;
constexpr int kMaxSwitchesPerUpdate = 64;
constexpr int kMaxLoopsPerUpdate = 1000;
}  // namespace

const std::string& TrackEntry::name() const { return animation ? animation->name : kNoName; }

float TrackEntry::animationTime() const {
    // The clock is below zero while an entry waits out its delay, which reads as 0 here. With a
    // duration of 2 and a clock of 5, a loop gives 1 and a single play stays at 2.
    if (!animation || animation->duration <= 0.0f) return 0.0f;
    double t = std::max(trackTime, 0.0);
    double d = animation->duration;
    return static_cast<float>(loop ? std::fmod(t, d) : std::min(t, d));
}

TrackEntryPtr AnimationState::MakeEntry(int track, const Animation* anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation = anim;
    e->trackIndex = track;
    e->loop = loop;
    return e;
}

float AnimationState::MixFor(const TrackEntry* from, const TrackEntry& to) const {
    if (!from) return 0.0f;
    // The pair is directional: a mix set from A to B says nothing about B to A, which falls back
    // to defaultMix.
    for (const Mix& m : mixes_)
        if (m.from == from->name() && m.to == to.name()) return m.duration;
    return defaultMix;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    for (Mix& m : mixes_)
        if (m.from == from && m.to == to) {
            m.duration = duration;
            return;
        }
    mixes_.push_back({std::string(from), std::string(to), duration});
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim || track < 0) {
        log::Warning("[Skeleton] no animation '" + std::string(name) + "' to play");
        return nullptr;
    }
    // Tracks below a newly used index come into being as empty slots, so code walking tracks_ has
    // to expect null.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    TrackEntryPtr entry = MakeEntry(track, anim, loop);
    TrackEntryPtr& cur = tracks_[static_cast<size_t>(track)];
    if (cur) {
        cur->next_ = nullptr;  // the queue goes with it
        // An entry that never started is dropped without callbacks or a mix. A started one has its
        // end queued, so its listeners run at the next Update and not inside this call.
        if (cur->started_) {
            pendingEnds_.push_back({cur, true});
            entry->mixDuration = MixFor(cur.get(), *entry);
            if (entry->mixDuration > 0.0f) {
                // Cutting the older link keeps a mix to two animations and stops a chain of
                // replaced entries from staying alive.
                cur->mixingFrom_ = nullptr;
                entry->mixingFrom_ = cur;
            }
        }
    }
    cur = entry;
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim || track < 0) {
        log::Warning("[Skeleton] no animation '" + std::string(name) + "' to queue");
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    TrackEntryPtr entry = MakeEntry(track, anim, loop);
    TrackEntryPtr& cur = tracks_[static_cast<size_t>(track)];
    if (!cur) {
        // Nothing to wait for but the delay: the entry's clock starts below zero.
        entry->delay = std::max(delay, 0.0f);
        entry->trackTime = -entry->delay;
        cur = entry;
        return entry;
    }
    TrackEntry* last = cur.get();
    while (last->next_) last = last->next_.get();
    entry->mixDuration = MixFor(last, *entry);
    // The delay counts on the previous entry's clock. A positive value is taken as it is; zero or
    // less counts back from the end of its first play-through, less the mix: duration 1.0, delay 0
    // and mix 0.2 give 0.8, so the fade finishes as the old animation does.
    entry->delay = delay > 0.0f ? delay : std::max(0.0f, last->animation->duration + delay - entry->mixDuration);
    last->next_ = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    TrackEntryPtr& cur = tracks_[static_cast<size_t>(track)];
    if (cur) {
        cur->next_ = nullptr;
        // False means not interrupted: onEnd fires but onInterrupt does not. With the slot empty,
        // an animation set afterwards starts without a mix.
        if (cur->started_) pendingEnds_.push_back({cur, false});
    }
    cur = nullptr;
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

std::string AnimationState::CurrentName(int track) const {
    TrackEntryPtr e = GetCurrent(track);
    return e ? e->name() : std::string();
}

void AnimationState::FireStart(TrackEntry& e) {
    // The entry's own callback runs before the ones shared by the whole state; the other Fire
    // methods and End keep the same order.
    if (e.onStart) e.onStart(e);
    for (auto& f : onStart) f(e);
}

void AnimationState::FireComplete(TrackEntry& e) {
    if (e.onComplete) e.onComplete(e);
    for (auto& f : onComplete) f(e);
}

void AnimationState::FireEvent(TrackEntry& e, const Event& ev) {
    if (e.onEvent) e.onEvent(e, ev);
    for (auto& f : onEvent) f(e, ev);
}

void AnimationState::End(TrackEntry& e, bool interrupted) {
    // Ends at most once, and an entry whose start was never announced gets no end.
    if (e.ended_ || !e.started_) return;
    e.ended_ = true;
    if (interrupted) {
        if (e.onInterrupt) e.onInterrupt(e);
        for (auto& f : onInterrupt) f(e);
    }
    if (e.onEnd) e.onEnd(e);
    for (auto& f : onEnd) f(e);
}

// Events in (lastTime, time] and a Complete at each end of a play-through, in time order.
void AnimationState::FireUpTo(TrackEntry& e, double time) {
    const Animation& a = *e.animation;
    const double from = e.lastTime_;
    if (time <= from) return;
    // Moved forward before any callback runs, so the same stretch of time is not reported twice.
    e.lastTime_ = time;
    const double d = a.duration;
    if (d <= 0.0) {
        // A zero-length animation fires all its events and one Complete on its first step, even
        // when it loops.
        if (from < 0.0) {
            for (const Event& ev : a.events) FireEvent(e, ev);
            ++e.completes_;
            FireComplete(e);
        }
        return;
    }
    if (!e.loop) {
        for (const Event& ev : a.events)
            if (from < ev.time && ev.time <= std::min(time, d)) FireEvent(e, ev);
        if (from < d && time >= d && e.completes_ == 0) {
            ++e.completes_;
            FireComplete(e);
        }
        return;
    }
    // Starts at the play-through that holds `from`. With d = 1, from = 2.5 and time = 4.2, k runs
    // 2, 3, 4: Completes fire at 3 and 4, and the last pass fires only events up to 4.2.
    int64_t k = static_cast<int64_t>(std::floor(std::max(from, 0.0) / d));
    for (int guard = 0; guard < kMaxLoopsPerUpdate; ++guard, ++k) {
        double start = static_cast<double>(k) * d;
        if (start > time) break;
        for (const Event& ev : a.events) {
            double at = start + ev.time;
            // An event at 0 belongs to the start of each pass. One at exactly d would fall on the
            // next pass's start, and is left out when looping.
            if (from < at && at <= time && ev.time < d) FireEvent(e, ev);
        }
        double end = start + d;
        if (end > time) break;
        if (end > from) {
            ++e.completes_;
            FireComplete(e);
        }
    }
}

void AnimationState::Advance(TrackEntryPtr& slot, float dt) {
    if (TrackEntry* e = slot.get(); e->mixingFrom_) {
        e->mixTime += dt;
        // The outgoing entry's clock keeps moving so its pose goes on playing, but it no longer
        // passes through FireUpTo, so its events stay silent during the fade.
        e->mixingFrom_->trackTime += dt * e->mixingFrom_->timeScale;
        if (e->mixTime >= e->mixDuration) e->mixingFrom_ = nullptr;
    }
    double remaining = dt;
    for (int guard = 0; guard < kMaxSwitchesPerUpdate && slot; ++guard) {
        TrackEntryPtr e = slot;  // keeps it alive through its callbacks
        double target = e->trackTime + remaining * e->timeScale;
        if (!e->started_) {
            // Still waiting: the clock creeps up to zero and the entry contributes no pose yet.
            if (target < 0.0) {
                e->trackTime = target;
                return;
            }
            // The part of the step spent waiting does not count as play.
            double waited = e->timeScale > 0.0f ? -e->trackTime / e->timeScale : 0.0;
            remaining = std::max(0.0, remaining - std::max(waited, 0.0));
            target = remaining * e->timeScale;
            e->trackTime = 0.0;
            e->started_ = true;
            FireStart(*e);
            if (slot != e) return;  // a listener replaced it
        }
        TrackEntryPtr next = e->next_;
        if (next && next->delay <= target) {
            double before = e->trackTime;
            // The step is split at the switch. With the clock at 0.9, a delay of 1.0 and a step of
            // 0.3 at normal speed, the old entry plays 0.1 and the new one gets the remaining 0.2.
            // A delay already passed switches at once, since the clock must not run backwards.
            double switchAt = std::max(before, next->delay);
            FireUpTo(*e, switchAt);
            if (slot != e) return;
            e->trackTime = switchAt;
            double used = e->timeScale > 0.0f ? (switchAt - before) / e->timeScale : 0.0;
            remaining = std::max(0.0, remaining - used);
            e->next_ = nullptr;
            if (next->mixDuration > 0.0f) {
                e->mixingFrom_ = nullptr;
                next->mixingFrom_ = e;
            }
            // The slot changes before End, so listeners asking for the current entry already see
            // the new one.
            slot = next;
            End(*e, true);
            continue;
        }
        e->trackTime = target;
        FireUpTo(*e, target);
        return;
    }
}

void AnimationState::Update(float dt) {
    dt *= timeScale;
    if (dt < 0.0f) dt = 0.0f;
    // Taken out of the member first, because listeners may set or clear tracks and so add ends;
    // those wait for the next Update.
    auto ends = std::move(pendingEnds_);
    pendingEnds_.clear();
    for (auto& [entry, interrupted] : ends) End(*entry, interrupted);
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) Advance(tracks_[i], dt);
    if (skeleton_) {
        Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Every pose is rebuilt from the setup pose, so nothing carries over from the last frame.
    // Tracks apply in index order, a higher one over those below.
    skeleton.SetBonesToSetupPose();
    for (const TrackEntryPtr& e : tracks_) {
        if (!e || !e->started_ || !e->animation) continue;
        float alpha = 1.0f;
        if (const TrackEntry* from = e->mixingFrom_.get(); from && e->mixDuration > 0.0f) {
            // The old pose fades towards the setup pose while the new one fades in over it, so
            // bones only the old animation moved settle back smoothly too.
            alpha = static_cast<float>(std::min(1.0, e->mixTime / e->mixDuration));
            from->animation->Apply(skeleton, static_cast<float>(from->trackTime), from->loop, 1.0f - alpha);
        }
        e->animation->Apply(skeleton, static_cast<float>(e->trackTime), e->loop, alpha);
    }
}

}  // namespace qx
