/*
 * Keeps the time of each tween and turns it into values and callbacks. Advance, Rewind and
 * Complete all go through GotoTotal, which waits out the delay, runs Startup once, calls Render
 * and then fires callbacks. A plain tween renders by easing its loop position and passing it to
 * ApplyEased; a sequence renders by calling GotoTotal on its members with their local times. The
 * field total counts from before the delay, in the tween's own scaled time. User callbacks may
 * kill the tween, so killed is tested again after they run.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace qx {

namespace {
// Frame times are floats summed in double: a tween of 0.3 s may land a hair short of 0.3.
constexpr double kEndSlack = 1e-6;
// Bounds the work of one step when a long jump covers very many short loops.
constexpr int kMaxLoopsPerRender = 4096;
}  // namespace

// ---- TweenCore ---------------------------------------------------------------------------

double TweenCore::FullDuration() const {
    // Tested before the loop count, so an endless tween of zero duration has length 0 rather than
    // infinity.
    if (duration <= 0.0f) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(loops, 1);
}

// Time the tween takes up on a parent's timeline, delay included and an endless tween counted as
// one loop. Delay 0.5, duration 1, two loops and timeScale 2 give 2.5 / 2 = 1.25. The 1e-6 floor
// avoids dividing by zero.
double TweenCore::LengthInParent() const {
    double loopsCounted = loops < 0 ? 1 : std::max(loops, 1);
    double own = delay + (duration <= 0.0f ? 0.0 : duration * loopsCounted);
    return own / std::max(static_cast<double>(timeScale), 1e-6);
}

int TweenCore::LoopsDone(double elapsed) const {
    if (duration <= 0.0f) return 0;
    // The small addition counts a loop whose quotient falls just below a whole number. The result
    // is limited before the cast, because an oversized double does not fit an int.
    double n = std::floor(elapsed / duration + 1e-9);
    if (loops > 0 && n > loops) n = loops;
    return n > 1e9 ? 1000000000 : static_cast<int>(n);
}

float TweenCore::EasedAt(double elapsed) const {
    double p = 1.0;
    int64_t k = 0;
    if (duration > 0.0f) {
        double full = FullDuration();
        double tl;
        // At the exact end, floor would select a loop that does not exist, at its start. With
        // duration 0.5 and two loops, elapsed 1.0 would give k = 2 and tl = 0; pinning gives k = 1
        // and tl = 0.5, the end of the last loop.
        if (loops > 0 && elapsed >= full) {
            k = loops - 1;
            tl = duration;
        } else {
            k = static_cast<int64_t>(std::floor(elapsed / duration));
            tl = elapsed - static_cast<double>(k) * duration;
        }
        p = tl / duration;
    }
    // Mirrored before easing, so a backward loop retraces the same curve. A Yoyo tween with two
    // loops therefore ends at p = 0, its start value.
    if (loopType == LoopType::Yoyo && (k & 1)) p = 1.0 - p;
    float pf = static_cast<float>(p);
    return curve ? curve(pf) : Evaluate(ease, pf, overshoot, period);
}

void TweenCore::Render(double /*from*/, double to, bool /*fire*/) { ApplyEased(EasedAt(to)); }

void TweenCore::Advance(double dt) {
    if (killed || !playing) return;
    if (TargetLost()) {
        DieQuietly();
        return;
    }
    // The delay lies inside total, so timeScale shortens or stretches it as well.
    GotoTotal(total + dt * timeScale, true);
}

// Moves to time t, delay included. With fire false the value changes but onStart, onStepComplete,
// onUpdate and onComplete stay silent. The firing order is onStart, render, onStepComplete,
// onUpdate, onComplete, and then onKill if the tween kills itself.
void TweenCore::GotoTotal(double t, bool fire) {
    if (killed) return;
    if (TargetLost()) {
        DieQuietly();
        return;
    }
    double end = TotalDuration();
    // Written as a negation so that NaN also becomes 0.
    if (!(t > 0.0)) t = 0.0;
    if (std::isfinite(end) && t >= end - kEndSlack) t = end;
    double prev = total;
    total = t;
    if (!started) {
        // Nothing is applied during the delay. Startup waits until it is over, so a start value
        // read there is the one current at that moment.
        if (t < delay) return;
        started = true;
        Startup();
        if (fire && onStart) onStart();
        if (killed) return;
        prev = delay;
    }
    double e = std::max(0.0, t - delay);
    double pe = std::max(0.0, prev - delay);
    Render(pe, e, fire);
    if (killed) return;
    if (fire && e > pe) {
        // One step may finish several loops: with duration 0.5, going from 0.4 to 1.2 gives 2 - 0
        // = 2 calls.
        int steps = LoopsDone(e) - LoopsDone(pe);
        for (int i = 0; i < steps && i < kMaxLoopsPerRender; ++i) {
            if (onStepComplete) onStepComplete();
            if (killed) return;
        }
    }
    if (fire && onUpdate) onUpdate();
    if (killed) return;
    bool done = std::isfinite(end) && t >= end;
    if (!done) {
        // Moving back from the end clears the flag, so reaching the end again fires onComplete
        // again.
        complete = false;
        return;
    }
    if (complete) return;
    complete = true;
    // A member of a sequence neither stops nor kills itself at its end, because the sequence may
    // loop or rewind and render it again.
    if (!inSequence) playing = false;
    if (fire && onComplete) onComplete();
    if (killed) return;
    if (autoKill && !inSequence) Kill(false);
}

void TweenCore::Rewind() {
    if (killed) return;
    if (started) GotoTotal(0.0, false);
    // Set after GotoTotal, which marks a tween of zero total length complete even at time 0.
    total = 0.0;
    complete = false;
    OnRewound();
    playing = false;
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (TargetLost()) {
        DieQuietly();
        return;
    }
    if (loops < 0 && duration > 0.0f) {
        // Endless: it becomes as long as the loops played so far plus the one under way.
        double e = std::max(0.0, total - delay);
        // With duration 1 and 2.5 seconds played, loops becomes 3 and the end lies at 3. The tween
        // stays finite from here on.
        loops = LoopsDone(e) + 1;
    }
    GotoTotal(TotalDuration(), true);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete) {
        Complete();
        // Complete may already have killed the tween through autoKill; returning here keeps onKill
        // from firing twice.
        if (killed) return;
    }
    // Set before onKill, so a Kill call from inside that callback returns at once.
    killed = true;
    playing = false;
    if (onKill) onKill();
}

// ---- value tweens ------------------------------------------------------------------------

template <>
float ValueCore<float>::Lerp(float a, float b, float e) {
    // The ratio is not clamped, so an ease that overshoots carries the value past b.
    return a + (b - a) * e;
}
template <>
Vec2 ValueCore<Vec2>::Lerp(Vec2 a, Vec2 b, float e) {
    return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e};
}
template <>
Color ValueCore<Color>::Lerp(Color a, Color b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
template <>
float ValueCore<float>::Snap(float v) const {
    return snapping ? std::round(v) : v;
}
template <>
Vec2 ValueCore<Vec2>::Snap(Vec2 v) const {
    return snapping ? Vec2{std::round(v.x), std::round(v.y)} : v;
}
template <>
Color ValueCore<Color>::Snap(Color v) const {
    // Snapping has no effect on colours.
    return v;
}

// The member definitions above live in this source file, so each value type must be instantiated
// here. A new type needs its own Lerp and Snap, placed before its instantiation.
template class ValueCore<float>;
template class ValueCore<Vec2>;
template class ValueCore<Color>;

// ---- shakes and punches ------------------------------------------------------------------

template <>
void OffsetCore<float>::ApplyEased(float e) {
    // The points are offsets spread evenly over the eased ratio. With 5 points, e = 0.6 gives x =
    // 2.4, so the offset lies 0.4 of the way from points[2] to points[3]. Capping i at size - 2
    // lets e = 1 land on the last point without reading beyond it.
    float off = 0.0f;
    if (points.size() >= 2) {
        float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
        float f = x - static_cast<float>(i);
        off = points[i] + (points[i + 1] - points[i]) * f;
    }
    float v = base + off;
    set(snapping ? std::round(v) : v);
}

template <>
void OffsetCore<Vec2>::ApplyEased(float e) {
    Vec2 off{};
    if (points.size() >= 2) {
        float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
        float f = x - static_cast<float>(i);
        off = points[i] + (points[i + 1] - points[i]) * f;
    }
    // The sum is rounded, not the offset, so the result is whole even when base is not.
    Vec2 v = base + off;
    set(snapping ? Vec2{std::round(v.x), std::round(v.y)} : v);
}

template class OffsetCore<float>;
template class OffsetCore<Vec2>;

// ---- paths -------------------------------------------------------------------------------

Vec2 PathCore::CurveAt(size_t i, float u) const {
    // Needs i + 1 to be a valid index. Both path types give points_[i] at u = 0 and points_[i + 1]
    // at u = 1, so neighbouring segments join.
    const Vec2& p1 = points_[i];
    const Vec2& p2 = points_[i + 1];
    if (type == PathType::Linear) return p1 + (p2 - p1) * u;
    // The end points repeat themselves as their outer control points.
    const Vec2& p0 = points_[i == 0 ? 0 : i - 1];
    const Vec2& p3 = points_[std::min(i + 2, points_.size() - 1)];
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Builds the table that gives constant speed: lengths_[n] is the distance travelled up to
// samples_[n]. Relative points are all offsets from the start, not from one another. A straight
// segment needs one sample, while a curve is cut into 24 chords.
void PathCore::Startup() {
    Vec2 start = local ? obj->localPosition() : obj->position();
    points_.clear();
    points_.push_back(start);
    for (Vec2 p : authored) points_.push_back(relative ? start + p : p);
    samples_.clear();
    lengths_.clear();
    if (points_.size() < 2) return;
    const int perSegment = type == PathType::Linear ? 1 : 24;
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        for (int j = 0; j < perSegment; ++j) samples_.push_back(CurveAt(i, static_cast<float>(j) / perSegment));
    // Each segment leaves out its own end, which the next one supplies as its start; only the
    // final point has to be added.
    samples_.push_back(points_.back());
    lengths_.push_back(0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) lengths_.push_back(lengths_.back() + Distance(samples_[i - 1], samples_[i]));
}

Vec2 PathCore::PointAt(float d) const {
    if (samples_.empty()) return points_.empty() ? Vec2{} : points_.front();
    if (d <= 0.0f) return samples_.front();
    if (d >= lengths_.back()) return samples_.back();
    // The two guards above keep hi between 1 and the last index. For lengths 0, 3, 7 and d = 5, hi
    // is 2 and f is (5 - 3) / 4 = 0.5.
    size_t hi = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    size_t lo = hi - 1;
    float span = lengths_[hi] - lengths_[lo];
    float f = span > 0.0f ? (d - lengths_[lo]) / span : 0.0f;
    return samples_[lo] + (samples_[hi] - samples_[lo]) * f;
}

void PathCore::ApplyEased(float e) {
    if (samples_.size() < 2) return;
    float length = lengths_.back();
    float d = std::clamp(e, 0.0f, 1.0f) * length;
    Vec2 p = PointAt(d);
    if (local)
        obj->setLocalPosition(p);
    else
        obj->setPosition(p);
    if (!orient || length <= 0.0f) return;
    float step = std::max(length * 0.002f, 1e-5f);
    // The direction comes from a point slightly ahead, or slightly behind when the end is too
    // near. If the two points coincide, the rotation is left as it is.
    Vec2 dir = d + step <= length ? PointAt(d + step) - p : p - PointAt(d - step);
    if (dir.lengthSq() < 1e-14f) return;
    float deg = std::atan2(dir.y, dir.x) * kRad2Deg + orientOffset;
    if (local)
        obj->setLocalRotation(deg);
    else
        obj->setRotation(deg);
}

// ---- sequences ---------------------------------------------------------------------------

bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& t) {
    if (!t || t.get() == this) return false;
    if (started) {
        log::Warning("[Tween] a sequence cannot take new members once it has started");
        return false;
    }
    if (t->inSequence) {
        log::Warning("[Tween] that tween already belongs to a sequence");
        return false;
    }
    if (t->started || t->killed) {
        log::Warning("[Tween] only a tween that has not started yet can join a sequence");
        return false;
    }
    if (t->loops < 0) {
        log::Warning("[Tween] an endless tween plays one loop inside a sequence");
        t->loops = 1;
    }
    t->inSequence = true;
    t->playing = true;
    return true;
}

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> t, std::function<void()> cb) {
    // Measured before t is moved away, and only here. Options that alter a member's length must be
    // set before it is added for the sequence's duration to include them.
    double len = t ? t->LengthInParent() : 0.0;
    if (t) lastAt = at;  // Join goes with the last tween, not with a callback
    items.push_back(Item{at, std::move(t), std::move(cb), nextOrder++});
    duration = static_cast<float>(std::max<double>(duration, at + len));
    Sort();
}

void SequenceCore::ShiftAll(double by) {
    for (Item& it : items) it.at += by;
    // Shifted too, so a later Join still lines up with the same tween.
    lastAt += by;
    duration = static_cast<float>(duration + by);
}

void SequenceCore::Sort() {
    // Members at the same time keep the order in which they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
}

// Cuts a step into spans that each lie within one loop. With Restart, duration 1 and a step from
// 0.8 to 2.3, it plays 0.8 to 1, then a full loop, then 0 to 0.3.
void SequenceCore::Render(double from, double to, bool fire) {
    const double d = duration;
    bool first = !renderedOnce;
    renderedOnce = true;
    if (d <= 0.0) {
        // Starting from -1 makes time 0 count as crossed, so callbacks placed there fire on the
        // first render.
        RenderLocal(first ? -1.0 : 0.0, 0.0, fire);
        return;
    }
    auto locate = [&](double x, int64_t& k) {
        if (loops > 0 && x >= FullDuration()) {
            k = loops - 1;
            return d;
        }
        k = static_cast<int64_t>(std::floor(x / d));
        return x - static_cast<double>(k) * d;
    };
    auto mirrored = [&](int64_t k) { return loopType == LoopType::Yoyo && (k & 1); };
    int64_t k0 = 0, k1 = 0;
    double t0 = locate(from, k0), t1 = locate(to, k1);
    double l0 = mirrored(k0) ? d - t0 : t0;
    double l1 = mirrored(k1) ? d - t1 : t1;
    if (first) l0 = -1.0;
    // A move back in time is one silent pass, even across several loops.
    if (to < from) {
        RenderLocal(l0, l1, false);
        return;
    }
    if (k0 == k1) {
        RenderLocal(l0, l1, fire);
        return;
    }
    RenderLocal(l0, mirrored(k0) ? 0.0 : d, fire);
    for (int64_t k = k0 + 1; k <= k1 && k - k0 < kMaxLoopsPerRender; ++k) {
        if (killed) return;
        double startLocal;
        if (mirrored(k)) {
            // At a Yoyo turn the span starts exactly on the turning point, so a callback there
            // does not fire a second time.
            startLocal = d;
        } else if (loopType == LoopType::Yoyo) {
            startLocal = 0.0;
        } else {
            RenderLocal(d, 0.0, false);  // back to the start without firing anything
            startLocal = -1.0;
        }
        double endLocal = k == k1 ? l1 : (mirrored(k) ? 0.0 : d);
        RenderLocal(startLocal, endLocal, fire);
    }
}

void SequenceCore::RenderLocal(double from, double to, bool fire) {
    const bool forward = to >= from;
    const size_t n = items.size();
    // The count is fixed before the loop, so members added by a callback wait for a later render.
    // Backward passes visit members in reverse, so the earliest one writes last when several drive
    // the same value.
    for (size_t step = 0; step < n && !killed; ++step) {
        size_t i = forward ? step : n - 1 - step;
        if (i >= items.size()) continue;
        // What runs from here may add to the list: what is used after a call is copied out
        // first (a callback only when it fires).
        const Item& it = items[i];
        const double at = it.at;
        if (it.callback) {
            if (!fire) continue;
            // The start is excluded and the end included, so a callback on the border between two
            // steps fires in only one of them.
            bool crossed = forward ? (from < at && at <= to) : (to <= at && at < from);
            if (crossed) {
                std::function<void()> call = it.callback;
                call();
            }
            continue;
        }
        // This copy keeps the member alive while its own callbacks run.
        const std::shared_ptr<TweenCore> keep = it.tween;
        TweenCore& c = *keep;
        if (c.killed) continue;
        double len = c.LengthInParent();
        if (forward) {
            if (to < at) continue;
            // Being past the end is not enough to skip a member: it must also be complete, so one
            // that was jumped over still gets its final value.
            if (from >= at + len && c.complete) continue;
        } else {
            if (!c.started || from < at) continue;
        }
        // Undoes the division in LengthInParent: a member at 1 with timeScale 2 is at its own time
        // 1.0 when the sequence reaches 1.5.
        double local = std::max(0.0, to - at) * std::max(static_cast<double>(c.timeScale), 1e-6);
        c.GotoTotal(local, fire);
    }
}

int SequenceCore::ForEachNested(const Object* o, int what) {
    int count = 0;
    // Walks by index and copies the pointer, because kill and completion callbacks may add to
    // items.
    for (size_t i = 0; i < items.size(); ++i) {
        auto t = items[i].tween;
        if (!t || t->killed) continue;
        if (t->Targets(o)) {
            ++count;
            switch (what) {
                case kNestedKill: t->Kill(false); break;
                case kNestedKillComplete: t->Kill(true); break;
                case kNestedPause: t->playing = false; break;
                case kNestedPlay: t->playing = true; break;
                default: break;
            }
        }
        // Descends even when t itself does not target o, since a nested sequence may hold members
        // that do.
        count += t->ForEachNested(o, what);
    }
    return count;
}

}  // namespace qx
