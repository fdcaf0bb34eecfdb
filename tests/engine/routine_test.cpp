// Routines: when waits resume, nesting, and stopping with the owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"

namespace {

using qx::Behaviour;
using qx::Routine;
using qx::Scene;

// Behaviour whose routines log frame numbers into marks, so each test can read when a routine
// resumed and in what order.
struct Host : Behaviour {
    std::vector<long> marks;
    long frame() const { return static_cast<long>(scene().clock().frameCount()); }

    // The first mark is made inside StartRoutine itself, since the body runs up to its first
    // co_await there; the second is made on the frame the wait ends.
    Routine WaitThenMark(float seconds) {
        marks.push_back(frame());
        co_await qx::WaitSeconds(seconds);
        marks.push_back(frame());
    }
    Routine Unscaled(float seconds) {
        co_await qx::WaitSecondsUnscaled(seconds);
        marks.push_back(frame());
    }
    // The offsets 100, 200 and 300 tell which resume point made a mark; the remainder is the
    // frame.
    Routine Inner() {
        co_await qx::NextFrame();
        marks.push_back(100 + frame());
    }
    Routine Outer() {
        co_await Inner();
        marks.push_back(200 + frame());
        co_await qx::NextFrame();
        marks.push_back(300 + frame());
    }
    Routine Forever() {
        while (true) {
            co_await qx::NextFrame();
            marks.push_back(frame());
        }
    }
};

TEST(Routine, ScaledWaitResumesOnADefinedFrame) {
    Scene s;
    auto* h = s.CreateObject("h")->AddComponent<Host>();
    // Starting in frame 1 rather than 0 shows that the wait counts from the routine's start, not
    // from the scene's.
    s.Step();  // frame 1
    h->StartRoutine(h->WaitThenMark(0.1f));
    for (int i = 0; i < 10; ++i) s.Step();
    // Started in frame 1; 0.1 s is 30 ticks, six frames of 5: frame 7.
    ASSERT_EQ(h->marks.size(), 2u);
    EXPECT_EQ(h->marks[0], 1);
    EXPECT_EQ(h->marks[1], 7);
}

TEST(Routine, PauseFreezesScaledWaitsButNotUnscaledOnes) {
    Scene s;
    auto* h = s.CreateObject("h")->AddComponent<Host>();
    // At this scale 0.5 s of scaled time would take about 3,000,000 frames, so 120 steps come
    // nowhere near it.
    s.clock().setTimeScale(0.00001f);
    h->StartRoutine(h->WaitThenMark(0.5f));
    h->StartRoutine(h->Unscaled(0.5f));
    for (int i = 0; i < 120; ++i) s.Step();
    // The unscaled wait ended after 30 frames; the scaled one still waits.
    ASSERT_EQ(h->marks.size(), 2u);
    // marks[0] is the 0 that WaitThenMark logged on starting, before any step.
    EXPECT_EQ(h->marks[1], 30);
}

TEST(Routine, NestedRoutineRunsInsideItsParent) {
    Scene s;
    auto* h = s.CreateObject("h")->AddComponent<Host>();
    h->StartRoutine(h->Outer());
    for (int i = 0; i < 4; ++i) s.Step();
    // Frame 1 resumes Inner (101), and its end lets Outer go on in that same frame (201); Outer's
    // own NextFrame then ends in frame 2 (302). The last two steps add nothing.
    EXPECT_EQ(h->marks, (std::vector<long>{101, 201, 302}));
}

TEST(Routine, LazyUntilStarted) {
    Scene s;
    auto* h = s.CreateObject("h")->AddComponent<Host>();
    Routine r = h->WaitThenMark(1.0f);
    s.Step();
    EXPECT_TRUE(h->marks.empty());
    h->StartRoutine(std::move(r));
    // No step is needed for this mark; the second one would come a second later.
    EXPECT_EQ(h->marks.size(), 1u);
}

TEST(Routine, StopsWhenTheOwnerIsDeactivatedOrDestroyed) {
    Scene s;
    auto* a = s.CreateObject("a")->AddComponent<Host>();
    auto* b = s.CreateObject("b")->AddComponent<Host>();
    a->StartRoutine(a->Forever());
    b->StartRoutine(b->Forever());
    s.Step();
    s.Step();
    EXPECT_EQ(a->marks.size(), 2u);
    a->object()->SetActive(false);
    s.Destroy(b->object());
    s.Step();  // b still runs this frame: destruction happens at its end
    a->object()->SetActive(true);
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(a->marks.size(), 2u);  // reactivation does not revive the routine
    EXPECT_EQ(s.routines().count(), 0u);
}

TEST(Routine, DeactivatingItselfFromInsideIsSafe) {
    struct SelfStopper : Behaviour {
        int runs = 0;
        Routine Go() {
            while (true) {
                co_await qx::NextFrame();
                ++runs;
                // The routine is still running when its owner goes inactive: it returns from this
                // call, loops to the next co_await and is never resumed, so runs stays at 1.
                object()->SetActive(false);
            }
        }
    };
    Scene s;
    auto* h = s.CreateObject("h")->AddComponent<SelfStopper>();
    h->StartRoutine(h->Go());
    for (int i = 0; i < 5; ++i) s.Step();
    EXPECT_EQ(h->runs, 1);
    EXPECT_EQ(s.routines().count(), 0u);
}

TEST(Routine, WaitUntilAndFixedStep) {
    struct Waiter : Behaviour {
        bool flag = false;
        long resumedAt = -1;
        long fixedAt = -1;
        Routine Go() {
            // The condition reads flag through this, so a change made from outside between frames
            // is seen at the next check.
            co_await qx::WaitUntil([this] { return flag; });
            resumedAt = static_cast<long>(scene().clock().frameCount());
            co_await qx::WaitFixedStep();
            fixedAt = static_cast<long>(scene().clock().fixedStepCount());
        }
    };
    Scene s;
    auto* w = s.CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Go());
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(w->resumedAt, -1);
    w->flag = true;
    s.Step();
    EXPECT_EQ(w->resumedAt, 4);
    long stepsAtResume = static_cast<long>(s.clock().fixedStepCount());
    s.Step();
    s.Step();
    // Frame 4 ends at 20 ticks with 3 fixed steps done; frame 5 reaches 25 and runs the fourth,
    // which resumes the routine, so fixedAt is 4. Frame 6 runs a fifth step, but the routine has
    // already ended.
    EXPECT_EQ(w->fixedAt, stepsAtResume + 1);
}

}  // namespace
