// Routines: C++20 coroutines for behaviour that stops and goes on later.
//
//   Routine Blink() { while (true) { Flip(); co_await WaitSeconds(0.1f); } }
//   StartRoutine(Blink());
//
// A Routine is lazy: making one runs nothing, so it can be built and handed around before it
// is started. StartRoutine runs it at once up to its first wait. Waits resume in the routine
// phase of the frame (after Update, before LateUpdate), except WaitFixedStep, which resumes
// right after the next physics step. A scaled wait of s seconds started when scaled time is
// T0 resumes in the first frame whose scaled time is at least T0 + s (0.1 s at 60 Hz: six
// frames later). `co_await OtherRoutine()` runs the other routine inside this one and goes on
// when it ends. A routine stops when its owner's object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qx {

class Behaviour;
class Scene;
struct RoutineTask;

enum class WaitKind { None, Frame, FixedStep, Scaled, Unscaled, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double target = 0.0;  // in ticks for the timed waits
    std::function<bool()> until;
    int64_t frame = 0;      // frame in which the routine suspended: it resumes in a later one
    int64_t fixedStep = 0;  // physics step count at suspension
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;
        RoutineTask* task = nullptr;
        WaitState wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a part of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// A started routine: its root frame, the frame now running (nested routines) and its owner.
struct RoutineTask {
    Routine::Handle root;
    Routine::Handle leaf;
    std::weak_ptr<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;  // read only while `owner` has not expired
    bool hasOwner = false;
    bool dead = false;
    bool running = false;
    uint64_t order = 0;
};

// The awaitables.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitFixedStep();
WaitAwaiter WaitSeconds(float seconds);         // scaled game time
WaitAwaiter WaitSecondsUnscaled(float seconds); // real (UI) time
WaitAwaiter WaitUntil(std::function<bool()> predicate);

class RoutineScheduler {
public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    ~RoutineScheduler();

    // Starts the routine (owner may be null for a free-standing routine that lives with the
    // scene). Returns the task, which stays valid until the routine ends or is stopped.
    RoutineTask* Start(Routine routine, Behaviour* owner);
    void Stop(RoutineTask* task);
    void StopAllOwnedBy(const Behaviour* owner);
    // Stops every routine whose owner's object is no longer active in the hierarchy.
    void StopInactive();
    bool IsRunning(const RoutineTask* task) const;

    void ResumeFrameWaits();   // the routine phase
    void ResumeFixedWaits();   // after each physics step
    size_t count() const { return tasks_.size(); }

    Scene& scene() { return scene_; }

private:
    bool ready(const WaitState& w) const;
    void resume(RoutineTask& t);
    void reap();
    // The tasks as a phase starts (routines started during it wait for the next one), in a
    // list kept per nesting depth so a frame allocates nothing.
    std::vector<RoutineTask*>& snapshot(std::vector<RoutineTask*>& spare);
    Scene& scene_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextOrder_ = 1;
    int iterating_ = 0;  // reaping waits while a phase walks the task list
    std::vector<RoutineTask*> snapshots_[4];
};

}  // namespace qx
