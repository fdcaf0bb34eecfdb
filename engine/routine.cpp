/*
 * Runs coroutines as tasks that sleep on a WaitState until a frame or fixed-step phase finds it
 * ready. A task owns its root coroutine and tracks the leaf, the innermost routine being awaited,
 * which is the one to resume. Awaiting a Routine moves the leaf down, and finishing it moves the
 * leaf back to the parent. Stopping only marks a task dead; reap destroys it once no phase is
 * iterating and it is not running.
 */
#include "engine/routine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/log.h"
#include "engine/scene.h"

namespace qx {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        auto parent = Routine::Handle::from_address(p.parent.address());
        // The leaf must move up before the parent continues, or the next phase would look at the
        // finished child.
        if (p.task) p.task->leaf = parent;
        return parent;
    }
    // A root has no parent, so control returns to whoever called resume.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Routines must not throw: a failure is reported where it happens. Reaching here is a bug.
    try {
        // Rethrown only to learn the exception's type for the log; both handlers then reach the
        // abort.
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("[Routine] unhandled exception: ") + e.what());
    } catch (...) {
        log::Error("[Routine] unhandled exception");
    }
    std::abort();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Destroying a suspended coroutine also destroys the locals in its frame, including a Routine
    // held there.
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    auto& cp = h_.promise();
    cp.parent = awaiting;
    // The child inherits the task so that its own waits can move the leaf. Returning its handle
    // starts it at once, within the same resume.
    cp.task = awaiting.promise().task;
    if (cp.task) cp.task->leaf = h_;
    return h_;
}

namespace {
Scene& CurrentScene() { return Scene::Get(); }
// Seconds arrive as floats: 0.1f is a hair above 0.1, which would push a wait of "six frames"
// to the seventh. A tolerance far below one tick lets such waits land on the frame they name.
constexpr double kTickTolerance = 1e-4;
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = state;
    const Clock& c = Scene::Get().clock();
    // Stamped when the routine suspends, not when the awaiter is made; ready compares against
    // these counts.
    p.wait.frame = c.frameCount();
    p.wait.fixedStep = c.fixedStepCount();
    if (p.task) p.task->leaf = h;
}

WaitAwaiter NextFrame() { return WaitAwaiter{WaitState{WaitKind::Frame, 0.0, {}}}; }
WaitAwaiter WaitFixedStep() { return WaitAwaiter{WaitState{WaitKind::FixedStep, 0.0, {}}}; }

WaitAwaiter WaitSeconds(float seconds) {
    const Clock& c = CurrentScene().clock();
    // Measured from the frame's scaled time, also when started inside a physics step.
    double target = c.scaledTicks() + static_cast<double>(seconds) * Clock::kTicksPerSecond - kTickTolerance;
    return WaitAwaiter{WaitState{WaitKind::Scaled, target, {}}};
}

WaitAwaiter WaitSecondsUnscaled(float seconds) {
    const Clock& c = CurrentScene().clock();
    double target =
        static_cast<double>(c.unscaledTicks()) + static_cast<double>(seconds) * Clock::kTicksPerSecond - kTickTolerance;
    return WaitAwaiter{WaitState{WaitKind::Unscaled, target, {}}};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return WaitAwaiter{WaitState{WaitKind::Until, 0.0, std::move(predicate)}};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_) {
        if (t->root) t->root.destroy();
        t->root = nullptr;
    }
    tasks_.clear();
}

// Takes over the coroutine and runs it at once up to its first wait. Returns null when there is
// nothing left to run, including when the routine finished or was stopped during that first
// stretch.
RoutineTask* RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine.valid() || routine.done()) return nullptr;
    auto task = std::make_unique<RoutineTask>();
    task->root = routine.release();
    task->leaf = task->root;
    task->order = nextOrder_++;
    if (owner) {
        task->owner = owner->weak_from_this();
        task->ownerRaw = owner;
        task->hasOwner = true;
    }
    task->root.promise().task = task.get();
    RoutineTask* raw = task.get();
    // Listed before the first resume so that Stop and IsRunning can already find the task from
    // inside the routine.
    tasks_.push_back(std::move(task));
    resume(*raw);
    if (raw->root.done() || raw->dead) {
        raw->dead = true;
        reap();
        return nullptr;
    }
    return raw;
}

bool RoutineScheduler::IsRunning(const RoutineTask* task) const {
    if (!task) return false;
    for (auto& t : tasks_)
        if (t.get() == task) return !t->dead && !t->root.done();
    return false;
}

// A routine may stop itself: it is only marked here, runs on to its next suspension, and is
// destroyed by a later reap.
void RoutineScheduler::Stop(RoutineTask* task) {
    for (auto& t : tasks_)
        if (t.get() == task) t->dead = true;
    reap();
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
    for (auto& t : tasks_) {
        if (!t->hasOwner) continue;
        auto sp = t->owner.lock();
        // A task whose owner has expired is stopped too, whichever owner was asked for.
        if (!sp || sp.get() == owner) t->dead = true;
    }
    reap();
}

void RoutineScheduler::StopInactive() {
    for (auto& t : tasks_) {
        if (!t->hasOwner) continue;
        auto sp = t->owner.lock();
        // Stopping is final: making the object active again does not bring its routines back.
        if (!sp || !sp->object() || !sp->object()->activeInHierarchy() || sp->object()->pendingDestroy())
            t->dead = true;
    }
    reap();
}

bool RoutineScheduler::ready(const WaitState& w) const {
    const Clock& c = scene_.clock();
    // Tested before the frame check because a new step may come within the same frame: a wait
    // stamped at step 10 is ready at step 11.
    if (w.kind == WaitKind::FixedStep) return c.fixedStepCount() > w.fixedStep;
    if (c.frameCount() <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return true;
        case WaitKind::FixedStep: return false;
        case WaitKind::Scaled: return c.scaledTicks() >= w.target;
        case WaitKind::Unscaled: return static_cast<double>(c.unscaledTicks()) >= w.target;
        // An empty predicate counts as true.
        case WaitKind::Until: return !w.until || w.until();
    }
    return true;
}

void RoutineScheduler::resume(RoutineTask& t) {
    t.running = true;
    // Copied because t.leaf can change while the routine runs.
    auto leaf = t.leaf;
    // Must be cleared before the resume; afterwards this promise may already hold the routine's
    // next wait.
    leaf.promise().wait = WaitState{};
    leaf.resume();
    t.running = false;
}

namespace {
// Whether a routine's owner is gone or its object is not active in the hierarchy.
bool OwnerAway(const RoutineTask& t) {
    // Checked first because ownerRaw must not be read once the owner is gone. Callers test
    // hasOwner beforehand, as a task without an owner would also look expired.
    if (t.owner.expired()) return true;
    const Object* o = t.ownerRaw->object();
    return !o || !o->activeInHierarchy();
}
}  // namespace

std::vector<RoutineTask*>& RoutineScheduler::snapshot(std::vector<RoutineTask*>& spare) {
    // Each nesting level has its own reusable buffer, so a phase run from inside another does not
    // clear the list the outer loop is walking. Deeper levels fall back to the caller's spare.
    std::vector<RoutineTask*>& list =
        iterating_ < static_cast<int>(std::size(snapshots_)) ? snapshots_[iterating_] : spare;
    list.clear();
    for (auto& t : tasks_) list.push_back(t.get());
    return list;
}

void RoutineScheduler::ResumeFrameWaits() {
    // Snapshot: routines started during this phase wait for the next frame.
    std::vector<RoutineTask*> spare;
    const std::vector<RoutineTask*>& tasks = snapshot(spare);
    // Raised after snapshot, which uses the old value as its index. While it is above zero reap
    // does nothing, so the raw pointers in the list stay valid.
    ++iterating_;
    for (RoutineTask* t : tasks) {
        // An earlier routine in this same loop may have stopped this one.
        if (t->dead || t->root.done()) continue;
        // Comes before ready so that a WaitUntil predicate is not called after its owner has gone.
        if (t->hasOwner && OwnerAway(*t)) {
            t->dead = true;
            continue;
        }
        const WaitState& w = t->leaf.promise().wait;
        if (w.kind == WaitKind::FixedStep) continue;
        if (ready(w)) resume(*t);
    }
    // Lowered before reap, which would otherwise return at once.
    --iterating_;
    reap();
}

void RoutineScheduler::ResumeFixedWaits() {
    std::vector<RoutineTask*> spare;
    const std::vector<RoutineTask*>& tasks = snapshot(spare);
    ++iterating_;
    for (RoutineTask* t : tasks) {
        if (t->dead || t->root.done()) continue;
        if (t->leaf.promise().wait.kind != WaitKind::FixedStep) continue;
        if (!ready(t->leaf.promise().wait)) continue;
        if (t->hasOwner && OwnerAway(*t)) {
            t->dead = true;
            continue;
        }
        resume(*t);
    }
    --iterating_;
    reap();
}

void RoutineScheduler::reap() {
    if (iterating_ > 0) return;
    // A running routine cannot be destroyed from inside itself; it is reaped afterwards.
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
        if (t->running) return false;
        if (t->dead || t->root.done()) {
            if (t->root) t->root.destroy();
            t->root = nullptr;
            return true;
        }
        return false;
    });
    // remove_if keeps the order of the survivors, so tasks go on being resumed in the order they
    // were started.
    tasks_.erase(it, tasks_.end());
}

}  // namespace qx
