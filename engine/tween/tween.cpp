/*
 * Builds tweens and sequences and gives callers chainable handles to them. Each factory creates a
 * core through Make, which registers it with the scene's TweenRunner, then fills in how to read
 * and write the value; the handle shares ownership of that core. Options and controls mostly write
 * core fields or forward to the core. A factory that cannot do its work returns an empty handle,
 * on which every later call does nothing, so chains need no checks. Sequences place other tweens'
 * cores on their own time line.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_runner.h"

namespace qx {

namespace {

// Common start of every factory. The scene must not be null. The core is registered before the
// caller has set its getter, setter or end value, so those are still empty while Add runs, and the
// caller must fill them in before it returns.
template <class Core>
std::shared_ptr<Core> Make(Scene* scene, Object* target, float duration) {
    auto c = std::make_shared<Core>();
    // Written as a positive test so that NaN becomes 0 along with negative durations.
    c->duration = duration > 0.0f ? duration : 0.0f;
    if (target) {
        c->target = ObjRef(target);
        c->hasTarget = true;
    }
    c->createdFrame = scene->clock().frameCount();
    TweenRunner::Of(*scene).Add(c);
    return c;
}

// Lets a factory called with a null object log its name and return an empty Tween instead of
// reaching obj->scene().
bool CheckObject(Object* obj, const char* what) {
    if (obj) return true;
    log::Warning(std::string("[Tween] ") + what + " without an object: ignored");
    return false;
}

// Value tween bound to an object: the object supplies the scene and becomes the target. The
// callers' lambdas capture it as a raw pointer, so they may run only while the object is alive.
template <class T>
Tween ValueOn(Object* obj, float duration, T to, std::function<T()> get, std::function<void(T)> set) {
    auto c = Make<ValueCore<T>>(&obj->scene(), obj, duration);
    c->get = std::move(get);
    c->set = std::move(set);
    c->to = to;
    return Tween(c);
}

// Value tween without an object, so the scene must be the current one. It has no target until
// SetTarget gives it one. Getter and setter come from outside and are checked here, unlike those
// of ValueOn, which this file writes itself.
template <class T>
Tween ValueFree(float duration, T to, std::function<T()> get, std::function<void(T)> set) {
    Scene* scene = Scene::Current();
    if (!scene || !get || !set) {
        log::Warning("[Tween] a value tween needs a scene, a getter and a setter: ignored");
        return {};
    }
    auto c = Make<ValueCore<T>>(scene, nullptr, duration);
    c->get = std::move(get);
    c->set = std::move(set);
    c->to = to;
    return Tween(c);
}

// A caller's own source wins, which allows a repeatable shake. Otherwise numbers come from the
// scene's runner, held through a Ref because the function may be called much later. If the runner
// is gone it yields 0.5, the middle of the range, which means no deviation in ShakePoints.
std::function<float()> RandomFor(Object* obj, RandomSource random) {
    if (random) return random;
    Ref<TweenRunner> runner(&TweenRunner::Of(obj->scene()));
    return [runner] { return runner ? runner->Random01() : 0.5f; };
}

// Number of swings for vibrato swings per second: 10 over 0.5 s gives 5. The negated comparison
// also sends NaN to the minimum, and the cap is applied before the cast because a float too large
// for int must not be converted.
int PointCount(float vibrato, float duration, int least) {
    float n = std::round(vibrato * duration);
    if (!(n >= static_cast<float>(least))) return least;
    return n > 100000.0f ? 100000 : static_cast<int>(n);
}

// Offsets for a two-axis shake: zero, n swings, zero. Starting and ending at zero makes the shake
// leave from and return to the rest value. The strength scales each axis separately, so a zero
// component keeps that axis still.
std::vector<Vec2> ShakePoints(float duration, Vec2 strength, float vibrato, float randomness, bool fadeOut,
                              const std::function<float()>& rnd) {
    int n = PointCount(vibrato, duration, 2);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(n) + 2);
    pts.push_back({});
    float angle = rnd() * 360.0f;
    for (int i = 0; i < n; ++i) {
        // Each swing goes to the opposite side, give or take randomness degrees. At 0 the shake
        // runs back and forth along one line; at 90 the turn lies between 90 and 270 degrees.
        if (i > 0) angle += 180.0f + (rnd() * 2.0f - 1.0f) * randomness;
        // With five swings the fade is 1, 0.8, 0.6, 0.4, 0.2. It does not reach 0 within the loop;
        // the closing zero point does that.
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        Vec2 dir = Rotate({1.0f, 0.0f}, angle);
        pts.push_back({dir.x * strength.x * fade, dir.y * strength.y * fade});
    }
    pts.push_back({});
    return pts;
}

// One-axis counterpart of ShakePoints. With no direction to vary, the sign alternates from a
// random first side and randomness varies the size instead.
std::vector<float> ShakeValues(float duration, float strength, float vibrato, float randomness, bool fadeOut,
                               const std::function<float()>& rnd) {
    int n = PointCount(vibrato, duration, 2);
    float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    std::vector<float> pts{0.0f};
    float sign = rnd() < 0.5f ? -1.0f : 1.0f;
    for (int i = 0; i < n; ++i) {
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        // Randomness can only shrink a swing, by at most half: at 180 sizes run from 0.5 to 1, at
        // 90 from 0.75 to 1.
        float size = 1.0f - 0.5f * spread * rnd();
        pts.push_back(sign * strength * fade * size);
        sign = -sign;
    }
    pts.push_back(0.0f);
    return pts;
}

// Fading pairs of a swing along the punch and a swing back, between two zeros. With n = 2 and
// elasticity 1 the factors are 0, 1, -0.75, 0.5, -0.25, 0. Elasticity 0 makes the back swings
// return just to rest. No random numbers are used, so equal arguments give equal points.
template <class T>
std::vector<T> PunchPoints(T punch, float duration, float vibrato, float elasticity) {
    int n = PointCount(vibrato, duration, 1);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<T> pts{T{}};
    for (int i = 0; i < n; ++i) {
        float out = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        float back = 1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        pts.push_back(punch * out);
        pts.push_back(punch * (-elasticity * back));
    }
    pts.push_back(T{});
    return pts;
}

// Shared by shakes and punches. The point maker is stored rather than run, so no points are built
// and no random numbers drawn until the core calls it. It must therefore own all it needs, which
// is why the callers capture by value.
template <class T>
Tween OffsetOn(Object* obj, float duration, std::function<T()> get, std::function<void(T)> set,
               std::function<std::vector<T>()> make) {
    auto c = Make<OffsetCore<T>>(&obj->scene(), obj, duration);
    c->get = std::move(get);
    c->set = std::move(set);
    c->makePoints = std::move(make);
    c->ease = Ease::Linear;  // the key points carry the motion
    return Tween(c);
}

}  // namespace

// ---- transforms --------------------------------------------------------------------------

Tween Tween::MoveLocal(Object* o, Vec2 to, float d) {
    if (!CheckObject(o, "MoveLocal")) return {};
    return ValueOn<Vec2>(o, d, to, [o] { return o->localPosition(); }, [o](Vec2 v) { o->setLocalPosition(v); });
}

// The setter reads the other axis afresh at every write, so an X and a Y tween can run on one
// object together. The single-axis variants below work the same way.
Tween Tween::MoveLocalX(Object* o, float x, float d) {
    if (!CheckObject(o, "MoveLocalX")) return {};
    return ValueOn<float>(o, d, x, [o] { return o->localPosition().x; },
                          [o](float v) { o->setLocalPosition({v, o->localPosition().y}); });
}

Tween Tween::MoveLocalY(Object* o, float y, float d) {
    if (!CheckObject(o, "MoveLocalY")) return {};
    return ValueOn<float>(o, d, y, [o] { return o->localPosition().y; },
                          [o](float v) { o->setLocalPosition({o->localPosition().x, v}); });
}

// Reads and writes position() where MoveLocal uses localPosition(), so the end value must be given
// in the matching space.
Tween Tween::Move(Object* o, Vec2 to, float d) {
    if (!CheckObject(o, "Move")) return {};
    return ValueOn<Vec2>(o, d, to, [o] { return o->position(); }, [o](Vec2 v) { o->setPosition(v); });
}

Tween Tween::MoveX(Object* o, float x, float d) {
    if (!CheckObject(o, "MoveX")) return {};
    return ValueOn<float>(o, d, x, [o] { return o->position().x; },
                          [o](float v) { o->setPosition({v, o->position().y}); });
}

Tween Tween::MoveY(Object* o, float y, float d) {
    if (!CheckObject(o, "MoveY")) return {};
    return ValueOn<float>(o, d, y, [o] { return o->position().y; },
                          [o](float v) { o->setPosition({o->position().x, v}); });
}

// The angle is an ordinary float here; nothing in this function picks the shorter way round.
Tween Tween::RotateLocal(Object* o, float z, float d) {
    if (!CheckObject(o, "RotateLocal")) return {};
    return ValueOn<float>(o, d, z, [o] { return o->localRotation(); }, [o](float v) { o->setLocalRotation(v); });
}

Tween Tween::Rotate(Object* o, float z, float d) {
    if (!CheckObject(o, "Rotate")) return {};
    return ValueOn<float>(o, d, z, [o] { return o->rotation(); }, [o](float v) { o->setRotation(v); });
}

Tween Tween::Scale(Object* o, Vec2 to, float d) {
    if (!CheckObject(o, "Scale")) return {};
    return ValueOn<Vec2>(o, d, to, [o] { return o->localScale(); }, [o](Vec2 v) { o->setLocalScale(v); });
}

// Forwards to the Vec2 overload, which also does the null check.
Tween Tween::Scale(Object* o, float s, float d) { return Scale(o, Vec2{s, s}, d); }

Tween Tween::ScaleX(Object* o, float x, float d) {
    if (!CheckObject(o, "ScaleX")) return {};
    return ValueOn<float>(o, d, x, [o] { return o->localScale().x; },
                          [o](float v) { o->setLocalScale(Vec2{v, o->localScale().y}); });
}

Tween Tween::ScaleY(Object* o, float y, float d) {
    if (!CheckObject(o, "ScaleY")) return {};
    return ValueOn<float>(o, d, y, [o] { return o->localScale().y; },
                          [o](float v) { o->setLocalScale(Vec2{o->localScale().x, v}); });
}

// ---- values ------------------------------------------------------------------------------

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    // All three overloads rely on ValueFree to reject an empty function or a missing current
    // scene.
    return ValueFree<float>(d, to, std::move(get), std::move(set));
}
Tween Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d) {
    return ValueFree<Vec2>(d, to, std::move(get), std::move(set));
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return ValueFree<Color>(d, to, std::move(get), std::move(set));
}

// ---- shakes and punches ------------------------------------------------------------------

Tween Tween::ShakePosition(Object* o, float d, Vec2 strength, float vibrato, float randomness, bool snapping,
                           bool fadeOut, RandomSource random) {
    if (!CheckObject(o, "ShakePosition")) return {};
    auto rnd = RandomFor(o, std::move(random));
    Tween t = OffsetOn<Vec2>(
        o, d, [o] { return o->localPosition(); }, [o](Vec2 v) { o->setLocalPosition(v); },
        [=] { return ShakePoints(d, strength, vibrato, randomness, fadeOut, rnd); });
    // Set through the handle because OffsetOn takes no snapping argument.
    t.SetSnapping(snapping);
    return t;
}

Tween Tween::ShakeRotation(Object* o, float d, float strength, float vibrato, float randomness, bool fadeOut,
                           RandomSource random) {
    if (!CheckObject(o, "ShakeRotation")) return {};
    auto rnd = RandomFor(o, std::move(random));
    // A rotation has a single axis, hence ShakeValues instead of ShakePoints.
    return OffsetOn<float>(
        o, d, [o] { return o->localRotation(); }, [o](float v) { o->setLocalRotation(v); },
        [=] { return ShakeValues(d, strength, vibrato, randomness, fadeOut, rnd); });
}

Tween Tween::ShakeScale(Object* o, float d, Vec2 strength, float vibrato, float randomness, bool fadeOut,
                        RandomSource random) {
    if (!CheckObject(o, "ShakeScale")) return {};
    auto rnd = RandomFor(o, std::move(random));
    return OffsetOn<Vec2>(
        o, d, [o] { return o->localScale(); }, [o](Vec2 v) { o->setLocalScale(v); },
        [=] { return ShakePoints(d, strength, vibrato, randomness, fadeOut, rnd); });
}

Tween Tween::PunchPosition(Object* o, Vec2 punch, float d, float vibrato, float elasticity) {
    if (!CheckObject(o, "PunchPosition")) return {};
    return OffsetOn<Vec2>(
        o, d, [o] { return o->localPosition(); }, [o](Vec2 v) { o->setLocalPosition(v); },
        [=] { return PunchPoints<Vec2>(punch, d, vibrato, elasticity); });
}

// Uses the same point pattern as PunchPosition, with T = float.
Tween Tween::PunchRotation(Object* o, float punch, float d, float vibrato, float elasticity) {
    if (!CheckObject(o, "PunchRotation")) return {};
    return OffsetOn<float>(
        o, d, [o] { return o->localRotation(); }, [o](float v) { o->setLocalRotation(v); },
        [=] { return PunchPoints<float>(punch, d, vibrato, elasticity); });
}

Tween Tween::PunchScale(Object* o, Vec2 punch, float d, float vibrato, float elasticity) {
    if (!CheckObject(o, "PunchScale")) return {};
    return OffsetOn<Vec2>(
        o, d, [o] { return o->localScale(); }, [o](Vec2 v) { o->setLocalScale(v); },
        [=] { return PunchPoints<Vec2>(punch, d, vibrato, elasticity); });
}

// ---- paths -------------------------------------------------------------------------------

Tween Tween::Path(Object* o, std::vector<Vec2> points, float d, PathType type, bool local) {
    if (!CheckObject(o, "Path")) return {};
    auto c = Make<PathCore>(&o->scene(), o, d);
    // PathCore gets the object itself besides the target that Make recorded, because it has no
    // getter or setter lambdas to reach it through. The points are stored as given.
    c->obj = o;
    c->local = local;
    c->type = type;
    c->authored = std::move(points);
    // Linear unless SetEase is called afterwards, so progress along the path is even by default.
    c->ease = Ease::Linear;
    return Tween(c);
}

// ---- per object --------------------------------------------------------------------------

int Tween::KillAll(Object* target, bool complete) {
    // The runner is found through the target's scene, so a null target has nowhere to look and
    // counts as zero tweens. PauseAll, PlayAll and IsTweening follow the same rule.
    return target ? TweenRunner::Of(target->scene()).KillAll(target, complete) : 0;
}
int Tween::PauseAll(Object* target) { return target ? TweenRunner::Of(target->scene()).PauseAll(target) : 0; }
int Tween::PlayAll(Object* target) { return target ? TweenRunner::Of(target->scene()).PlayAll(target) : 0; }
bool Tween::IsTweening(Object* target) {
    return target && TweenRunner::Of(target->scene()).IsTweening(target);
}

// ---- options -----------------------------------------------------------------------------

Tween& Tween::SetDelay(float s) {
    // The delay is part of total, from which Elapsed subtracts it. Changing it after the start
    // would shift the tween's position, so late calls are ignored.
    if (core_ && !core_->started) core_->delay = s > 0.0f ? s : 0.0f;
    return *this;
}
// Drops a curve set by the other overload, so that no earlier hand-made curve remains beside the
// named ease.
Tween& Tween::SetEase(Ease e, float overshoot, float period) {
    if (core_) {
        core_->ease = e;
        core_->overshoot = overshoot;
        core_->period = period;
        core_->curve = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(EaseCurve curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Every negative count is stored as -1, and 0 is raised to 1: -5 gives -1, 0 gives 1, 3
        // stays 3.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool r) {
    if (core_) core_->relative = r;
    return *this;
}
Tween& Tween::From() {
    // Ignored once the tween has started. The casts find which value type the core holds; offset,
    // path and sequence cores match none of them and get the warning.
    if (!core_ || core_->started) return *this;
    if (auto* f = dynamic_cast<ValueCore<float>*>(core_.get()))
        f->MakeFrom();
    else if (auto* v = dynamic_cast<ValueCore<Vec2>*>(core_.get()))
        v->MakeFrom();
    else if (auto* c = dynamic_cast<ValueCore<Color>*>(core_.get()))
        c->MakeFrom();
    else
        log::Warning("[Tween] From() applies to value tweens only");
    return *this;
}

namespace {
// The value must have exactly the tween's type: a Vec2 given to a MoveX tween, which holds a
// float, logs a warning and changes nothing.
template <class T>
void SetFromValue(const std::shared_ptr<TweenCore>& core, T value) {
    if (!core) return;
    if (auto* c = dynamic_cast<ValueCore<T>*>(core.get())) {
        c->fromGiven = true;
        c->fromValue = value;
    } else {
        log::Warning("[Tween] SetFrom: the value is not of the tween's kind");
    }
}
}  // namespace

Tween& Tween::SetFrom(float v) {
    SetFromValue(core_, v);
    return *this;
}
Tween& Tween::SetFrom(Vec2 v) {
    SetFromValue(core_, v);
    return *this;
}
Tween& Tween::SetFrom(Color v) {
    SetFromValue(core_, v);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetTimeScale(float s) {
    // Negative scales and NaN become 0, so a tween cannot be run backwards this way.
    if (core_) core_->timeScale = s > 0.0f ? s : 0.0f;
    return *this;
}
Tween& Tween::SetAutoKill(bool a) {
    if (core_) core_->autoKill = a;
    return *this;
}
Tween& Tween::SetTarget(Object* t) {
    // Changes only the recorded target. The getter and setter of a tween made for an object still
    // act on that object. Null removes the target.
    if (core_) {
        core_->target = ObjRef(t);
        core_->hasTarget = t != nullptr;
    }
    return *this;
}
Tween& Tween::SetSnapping(bool s) {
    if (core_) core_->snapping = s;
    return *this;
}
Tween& Tween::SetOrientToPath(bool orient, float offset) {
    // Silently ignored for tweens that are not paths, unlike From and SetFrom, which warn.
    if (auto* p = core_ ? dynamic_cast<PathCore*>(core_.get()) : nullptr) {
        p->orient = orient;
        p->orientOffset = offset;
    }
    return *this;
}
// Each event has one slot, so a second call replaces the earlier callback instead of adding to it.
// This holds for the other On methods too.
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

// ---- control -----------------------------------------------------------------------------

void Tween::Play() {
    // A completed tween is not resumed by Play; Restart is the call that rewinds it first. A
    // killed tween cannot be resumed at all.
    if (core_ && !core_->killed && !core_->complete) core_->playing = true;
}
void Tween::Pause() {
    if (core_ && !core_->killed) core_->playing = false;
}
void Tween::TogglePause() {
    if (!core_) return;
    if (core_->playing)
        Pause();
    else
        Play();
}
void Tween::Restart(bool includeDelay) {
    if (!core_ || core_->killed) return;
    core_->Rewind();
    // total counts the delay as well, so starting at total = delay skips the wait: with a delay of
    // 2, total 2 gives an elapsed time of 0.
    if (!includeDelay) core_->total = core_->started ? core_->delay : 0.0;
    // A tween that has not started loses its delay for good, which makes total 0 the beginning of
    // the motion.
    if (!includeDelay && !core_->started) core_->delay = 0.0f;
    core_->playing = true;
}
void Tween::Rewind() {
    if (core_) core_->Rewind();
}
void Tween::Complete() {
    if (core_) core_->Complete();
}
void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
void Tween::Goto(float seconds, bool andPlay) {
    if (!core_ || core_->killed) return;
    // seconds counts from the end of the delay: 1.5 with a delay of 0.5 goes to total 2. Negative
    // times go to the start of the motion.
    core_->GotoTotal(core_->delay + std::max(0.0f, seconds), false);
    // complete is read after the jump, so it reflects the new position.
    if (andPlay && !core_->complete) core_->playing = true;
    if (!andPlay) core_->playing = false;
}

bool Tween::IsPlaying() const { return core_ && !core_->killed && core_->playing; }
// A paused or completed tween still counts as active; only a kill ends that.
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
// Stays 0 during the delay: with a delay of 1, total 0.4 gives 0 and total 2.5 gives 1.5. The time
// is not reduced to the current loop.
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(std::max(0.0, core_->total - core_->delay)) : 0.0f;
}
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
}
// Uses the same delay-free time as Elapsed, but kept in double rather than rounded to float.
int Tween::CompletedLoops() const {
    return core_ ? core_->LoopsDone(std::max(0.0, core_->total - core_->delay)) : 0;
}
Object* Tween::target() const { return core_ ? core_->target.get() : nullptr; }

// ---- sequences ---------------------------------------------------------------------------

Sequence Sequence::Create(Scene* scene) {
    // Null stands for the current scene; if there is none, the empty handle makes all later
    // building calls do nothing.
    if (!scene) scene = Scene::Current();
    if (!scene) {
        log::Warning("[Tween] a sequence needs a scene: none is current");
        return {};
    }
    // Starts with no target and zero length; what is added later gives the sequence its length.
    auto c = Make<SequenceCore>(scene, nullptr, 0.0f);
    c->ease = Ease::Linear;
    return Sequence(c);
}

namespace {
// The cast is unchecked and relies on a Sequence handle holding a SequenceCore, as Create makes
// it. An empty handle gives null, which each caller tests.
SequenceCore* Seq(const std::shared_ptr<TweenCore>& c) { return c ? static_cast<SequenceCore*>(c.get()) : nullptr; }
}  // namespace

// Adopt decides whether the tween may join, and nothing is added if it refuses. The child is
// placed at the current duration, that is, at the end.
Sequence& Sequence::Append(const Tween& t) {
    if (auto* s = Seq(core_); s && s->Adopt(t.core())) s->Add(s->duration, t.core(), nullptr);
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    // Placed at lastAt instead of at the end, so the tween does not lengthen the queue by waiting
    // its turn.
    if (auto* s = Seq(core_); s && s->Adopt(t.core())) s->Add(s->lastAt, t.core(), nullptr);
    return *this;
}
Sequence& Sequence::Prepend(const Tween& t) {
    if (auto* s = Seq(core_); s && s->Adopt(t.core())) {
        // Existing entries move first to make room; adding the child first would shift it along
        // with them. Adopt comes before both, so a refused tween leaves the times unchanged.
        s->ShiftAll(t.core()->LengthInParent());
        s->Add(0.0, t.core(), nullptr);
    }
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    // A negative time is raised to 0, the start of the sequence.
    if (auto* s = Seq(core_); s && s->Adopt(t.core())) s->Add(std::max(0.0f, at), t.core(), nullptr);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is no entry, just extra duration: after 0.5 s on a sequence of 2 s, the next Append
    // lands at 2.5. With no child for Adopt to judge, the interval and callback methods check
    // started themselves.
    if (auto* s = Seq(core_); s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq(core_); s && !s->started) s->ShiftAll(std::max(0.0f, seconds));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // A callback is an entry with a null child and a function. An empty function is dropped here.
    if (auto* s = Seq(core_); s && !s->started && fn) s->Add(s->duration, nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    // Same start check as AppendCallback, with the time limited as in Insert.
    if (auto* s = Seq(core_); s && !s->started && fn) s->Add(std::max(0.0f, at), nullptr, std::move(fn));
    return *this;
}

}  // namespace qx
