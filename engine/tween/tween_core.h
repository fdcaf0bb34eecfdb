// The tween machinery behind the Tween handle: one timeline position that every kind of tween
// (value, shake, path, sequence) renders from. Used by the tween module's own sources.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace qx {

// Colour has no "+" of its own; relative colour tweens add channel by channel.
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0.0f;
    float duration = 0.0f;
    float timeScale = 1.0f;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = -1.0f;
    float period = 0.0f;
    EaseCurve curve;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool snapping = false;
    ObjRef target;
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool inSequence = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    double total = 0.0;  // own seconds since play, the delay included
    int64_t createdFrame = -1;

    double FullDuration() const;  // loops included, delay excluded (infinite when endless)
    double TotalDuration() const { return delay + FullDuration(); }
    // Length inside a parent sequence (endless tweens count one loop there).
    double LengthInParent() const;
    bool TargetLost() const { return hasTarget && !target; }
    bool Targets(const Object* o) const { return hasTarget && target.get() == o; }

    void Advance(double dt);
    // Moves to `t` own seconds (delay included); fires callbacks when `fire`.
    void GotoTotal(double t, bool fire);
    void Rewind();
    void Complete();
    void Kill(bool completeFirst);
    // Dies without a callback: the target is gone.
    void DieQuietly() {
        killed = true;
        playing = false;
    }
    int LoopsDone(double elapsed) const;

    // Kinds override these.
    virtual void Startup() {}
    virtual void ApplyEased(float /*eased*/) {}
    // Renders the timeline moving from elapsed `from` to `to` (delay excluded).
    virtual void Render(double from, double to, bool fire);
    virtual void OnRewound() {}
    // Kills, pauses or plays tweens of `o` nested below this one; returns how many.
    virtual int ForEachNested(const Object* /*o*/, int /*what*/) { return 0; }
    virtual bool IsSequence() const { return false; }

    float EasedAt(double elapsed) const;
};

// A tween of a value through a getter and a setter.
template <class T>
class ValueCore : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T to{};
    T start{};
    T end{};
    bool fromGiven = false;
    T fromValue{};
    bool valuesFixed = false;  // set by From(): Startup keeps them

    void Startup() override {
        if (valuesFixed) return;
        start = fromGiven ? fromValue : get();
        end = relative ? start + to : to;
    }
    void MakeFrom() {
        T now = get();
        start = relative ? now + to : to;
        end = now;
        valuesFixed = true;
        set(start);
    }
    void ApplyEased(float e) override { set(Snap(Lerp(start, end, e))); }

    static T Lerp(T a, T b, float e);
    T Snap(T v) const;
};

// Offsets along precomputed key points around a base value (shakes and punches).
template <class T>
class OffsetCore : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    std::function<std::vector<T>()> makePoints;  // run at start: random draws happen then
    T base{};
    std::vector<T> points;

    void Startup() override {
        base = get();
        points = makePoints ? makePoints() : std::vector<T>{};
    }
    void ApplyEased(float e) override;
};

class PathCore : public TweenCore {
public:
    Object* obj = nullptr;
    bool local = false;
    PathType type = PathType::Linear;
    std::vector<Vec2> authored;
    bool orient = false;
    float orientOffset = 0.0f;

    void Startup() override;
    void ApplyEased(float e) override;

private:
    Vec2 CurveAt(size_t segment, float u) const;
    Vec2 PointAt(float distance) const;
    std::vector<Vec2> points_;    // start point, then the authored ones
    std::vector<Vec2> samples_;   // the curve sampled evenly in parameter
    std::vector<float> lengths_;  // arc length at each sample
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        uint64_t order = 0;
    };
    std::vector<Item> items;
    double lastAt = 0.0;
    uint64_t nextOrder = 0;
    bool renderedOnce = false;

    bool Adopt(const std::shared_ptr<TweenCore>& t);
    void Add(double at, std::shared_ptr<TweenCore> t, std::function<void()> cb);
    void ShiftAll(double by);
    void Render(double from, double to, bool fire) override;
    void OnRewound() override { renderedOnce = false; }
    int ForEachNested(const Object* o, int what) override;
    bool IsSequence() const override { return true; }

private:
    // `from` below 0 means "before the start", so that items at 0 count as crossed.
    void RenderLocal(double from, double to, bool fire);
    void Sort();
};

// What ForEachNested does.
enum NestedAction { kNestedKill = 0, kNestedKillComplete = 1, kNestedPause = 2, kNestedPlay = 3, kNestedCount = 4 };

}  // namespace qx
