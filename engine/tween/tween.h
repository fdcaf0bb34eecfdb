// Tweens: timed changes of a transform or of any value reached through a getter and a setter,
// with easing, delays, loops, shakes, punches, paths and sequences. Every tween belongs to the
// TweenRunner of its scene and advances once a frame, from the frame after it was made, on
// scaled game time (or unscaled time after SetUpdate(true)). Nothing reads the wall clock.
//
//   Tween::MoveLocal(obj, {0, 1}, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([] {...});
//
// A Tween is a handle: copies share one tween, an empty or killed handle ignores every call.
// A tween on an object holds it weakly; once the object is destroyed the tween dies quietly
// (no callbacks: they usually capture the dead object's behaviours).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace qx {

class Object;
class Scene;
class Sequence;
class TweenCore;

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear, CatmullRom };

// A cosmetic random source returning values in [0, 1); empty = the runner's own generator.
using RandomSource = std::function<float()>;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // ---- transforms of an object (rotations in degrees about z, never the short way round) --
    static Tween MoveLocal(Object* obj, Vec2 to, float duration);
    static Tween MoveLocalX(Object* obj, float x, float duration);
    static Tween MoveLocalY(Object* obj, float y, float duration);
    static Tween Move(Object* obj, Vec2 worldTo, float duration);
    static Tween MoveX(Object* obj, float worldX, float duration);
    static Tween MoveY(Object* obj, float worldY, float duration);
    static Tween RotateLocal(Object* obj, float zDegrees, float duration);
    static Tween Rotate(Object* obj, float worldZDegrees, float duration);
    static Tween Scale(Object* obj, Vec2 to, float duration);
    static Tween Scale(Object* obj, float uniform, float duration);
    static Tween ScaleX(Object* obj, float x, float duration);
    static Tween ScaleY(Object* obj, float y, float duration);

    // ---- any value, in the current scene; SetTarget ties it to an object's lifetime --------
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float duration) {
        return To(std::move(getAlpha), std::move(setAlpha), to, duration);
    }
    static Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
        return To(std::move(get), std::move(set), to, duration);
    }

    // ---- shakes and punches: offsets around the value the tween starts from, back to it at
    // the end. vibrato is oscillations per second; randomness (0..180 degrees) bends each
    // change of direction; fadeOut shrinks the strength towards the end. ----------------------
    static Tween ShakePosition(Object* obj, float duration, Vec2 strength, float vibrato = 10.0f,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                               RandomSource random = {});
    static Tween ShakeRotation(Object* obj, float duration, float strength, float vibrato = 10.0f,
                               float randomness = 90.0f, bool fadeOut = true, RandomSource random = {});
    static Tween ShakeScale(Object* obj, float duration, Vec2 strength, float vibrato = 10.0f,
                            float randomness = 90.0f, bool fadeOut = true, RandomSource random = {});
    // elasticity 0..1: how far each swing goes back past the start (0 = not at all).
    static Tween PunchPosition(Object* obj, Vec2 punch, float duration, float vibrato = 10.0f, float elasticity = 1.0f);
    static Tween PunchRotation(Object* obj, float punch, float duration, float vibrato = 10.0f, float elasticity = 1.0f);
    static Tween PunchScale(Object* obj, Vec2 punch, float duration, float vibrato = 10.0f, float elasticity = 1.0f);

    // ---- along authored points, starting where the object is when the tween starts; the
    // speed along the path is constant before easing. ----------------------------------------
    static Tween Path(Object* obj, std::vector<Vec2> points, float duration, PathType type = PathType::Linear,
                      bool local = false);

    // ---- per object -------------------------------------------------------------------------
    // Returns how many tweens were killed (those inside sequences included).
    static int KillAll(Object* target, bool complete = false);
    static int PauseAll(Object* target);
    static int PlayAll(Object* target);
    static bool IsTweening(Object* target);

    // ---- options (fluent) -------------------------------------------------------------------
    Tween& SetDelay(float seconds);
    // The default ease is OutQuad. overshoot: Back overshoot or Elastic amplitude (<0 = usual).
    Tween& SetEase(Ease ease, float overshoot = -1.0f, float period = 0.0f);
    Tween& SetEase(EaseCurve curve);
    // loops: play count, -1 for endless. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The given end value is an offset from the start value ("by" instead of "to").
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value back to the current one, jumping there now. Call after
    // SetRelative when both are wanted.
    Tween& From();
    // Starts from this value instead of the current one.
    Tween& SetFrom(float value);
    Tween& SetFrom(Vec2 value);
    Tween& SetFrom(Color value);
    Tween& SetUpdate(bool unscaled);
    Tween& SetTimeScale(float scale);
    // Kept after completion when false, so it can be restarted (authored animations).
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(Object* target);
    // Values rounded to whole units.
    Tween& SetSnapping(bool snapping = true);
    // Path tweens: rotate the object to face along the path (plus an offset in degrees).
    Tween& SetOrientToPath(bool orient = true, float offsetDegrees = 0.0f);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // each loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // ---- control ----------------------------------------------------------------------------
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values and playing again (the delay again too, unless told otherwise).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end, firing the callbacks on the way; an endless tween ends its current loop.
    void Complete();
    void Kill(bool complete = false);
    // Moves to a time in seconds after the delay (loops included), without callbacks.
    void Goto(float seconds, bool andPlay = false);

    bool IsPlaying() const;
    bool IsActive() const;  // not killed
    bool IsComplete() const;
    float Elapsed() const;  // seconds after the delay, loops included
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;
    Object* target() const;

    explicit operator bool() const { return static_cast<bool>(core_); }
    bool operator==(const Tween& o) const { return core_ == o.core_; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

// A timeline of tweens and callbacks, itself a tween (delay, loops, callbacks, nesting).
// Tweens put in a sequence leave the runner: the sequence plays them.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    // In the current scene, or in the given one.
    static Sequence Create(Scene* scene = nullptr);

    Sequence& Append(const Tween& t);            // at the end of everything so far
    Sequence& Join(const Tween& t);              // with the previous Append, Join or Insert
    Sequence& Prepend(const Tween& t);           // before everything, which moves later
    Sequence& Insert(float atTime, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
};

}  // namespace qx
