// Tweens driven frame by frame through a real scene: easing, timing, loops, sequences,
// kills, shakes, paths and the authored tween components.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "engine/tween/tween_runner.h"

namespace {

using namespace qx;

// Every test gets a fresh instance of this fixture, so scenes, clocks and running tweens never
// carry over from one test to the next. Frame numbers in the tests therefore count from the start
// of that test.
class TweenTest : public ::testing::Test {
protected:
    // The expected counts below assume a step of 1/60 s, so 0.5 s is 30 frames and 0.1 s is 6. A
    // different step would shift nearly all the timing checks.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
    int64_t frame() const { return scene.clock().frameCount(); }
    Scene scene;
    // The initialiser calls into scene, and members are built in declaration order, so scene must
    // stay declared above obj.
    Object* obj = scene.CreateObject("target");
};

TEST(EaseTest, EndpointsAndMidpoints) {
    // The cast walks the whole enum and relies on its values being contiguous from 0 with
    // InOutBounce last. An ease added after InOutBounce would not be covered until this bound is
    // moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f) << EaseName(e);
        // The name must survive a round trip: EaseName gives the text and ParseEase has to turn it
        // back into the same value.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Midpoints pin the shape of a curve, which the endpoints alone cannot. InOutCubic at 0.25 is
    // 4 * 0.25^3 = 0.0625, and InExpo at 0.5 is 2^-5 = 0.03125. The Back eases leave the 0 to 1
    // range on purpose, so only the input progress may be clamped, not the result.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    // Out of range progress is clamped, never extrapolated.
    EXPECT_EQ(Evaluate(Ease::InQuad, 2.0f), 1.0f);
    // Without the clamp the formula 1 - (1 - t)^2 would give -3 here.
    EXPECT_EQ(Evaluate(Ease::OutQuad, -1.0f), 0.0f);
    Ease none;
    EXPECT_FALSE(ParseEase("Sideways", none));
}

TEST_F(TweenTest, MoveWithDelayTakesExactFramesAndCompletesOnce) {
    int completes = 0, starts = 0;
    int64_t completedAt = -1;
    // The whole run is 6 frames of delay plus 30 of movement, so completion is due on frame 36.
    Tween t = Tween::MoveLocal(obj, {1, 2}, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.1f)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] {
                      ++completes;
                      completedAt = frame();
                  });
    Frames(6);  // the delay
    EXPECT_NEAR(obj->localPosition().x, 0.0f, 1e-6f);
    // OnStart fires on the frame that uses up the delay, even though the position has not changed
    // yet.
    EXPECT_EQ(starts, 1);
    Frames(15);
    EXPECT_NEAR(obj->localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(obj->localPosition().y, 1.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    // This brings the total to 35 frames, one short of the end, so the next single step shows that
    // completion comes neither early nor late.
    Frames(14);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(completedAt, 36);
    // An exact comparison is possible because the last step lands on the end value itself, with no
    // rounding error left over.
    EXPECT_EQ(obj->localPosition(), Vec2(1, 2));
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Frames(10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ScaledTweenFreezesUnderPauseScaleWhileUnscaledOneFinishes) {
    Object* ui = scene.CreateObject("ui");
    Tween::MoveLocalX(obj, 1.0f, 0.5f).SetEase(Ease::Linear);
    bool uiDone = false;
    // SetUpdate(true) makes this tween run on unscaled time, the one difference from the tween on
    // obj.
    Tween::MoveLocalX(ui, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { uiDone = true; });
    // The scale is tiny, not zero: 40 frames add about 0.0000067 s of scaled time, which moves obj
    // by roughly 0.000013. That is why the check below is an upper bound and not equality with 0.
    scene.clock().setTimeScale(0.00001f);
    Frames(40);
    EXPECT_TRUE(uiDone);
    EXPECT_EQ(ui->localPosition().x, 1.0f);
    EXPECT_LT(obj->localPosition().x, 0.001f);
    scene.clock().setTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
}

TEST_F(TweenTest, RelativeFromAndPerTweenTimeScale) {
    // A start other than zero separates relative from absolute: the end is 30 + 540 = 570, and the
    // angle is kept unwrapped.
    obj->setLocalRotation(30.0f);
    // "By" a full turn and a half: no shortest-way wrapping.
    Tween::RotateLocal(obj, 540.0f, 0.5f).SetRelative().SetEase(Ease::Linear);
    Object* b = scene.CreateObject("b");
    b->setLocalScale(2.0f);
    Tween::Scale(b, 0.0f, 1.0f).From();  // jumps to 0 now and grows back to 2
    EXPECT_EQ(b->localScale(), Vec2(0, 0));
    Object* c = scene.CreateObject("c");
    // A time scale of 2 plays the 1 s tween in 0.5 s, so 15 frames bring y to 0.5.
    Tween::MoveLocalY(c, 1.0f, 1.0f).SetTimeScale(2.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(obj->localRotation(), 30.0f + 270.0f, 1e-3f);
    EXPECT_NEAR(c->localPosition().y, 0.5f, 1e-4f);
    Frames(45);
    EXPECT_NEAR(obj->localRotation(), 570.0f, 1e-3f);
    EXPECT_EQ(b->localScale(), Vec2(2, 2));
}

TEST_F(TweenTest, YoyoLoopsReturnToTheStart) {
    obj->setLocalScale(1.0f);
    int steps = 0;
    bool done = false;
    // Each loop is one leg, so four yoyo loops make two round trips over 120 frames. An even count
    // is what brings the scale back to 1; an odd one would end at 0.8.
    Tween::ScaleY(obj, 0.8f, 0.5f)
        .SetLoops(4, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    Frames(30);
    EXPECT_NEAR(obj->localScale().y, 0.8f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(obj->localScale().y, 0.9f, 1e-4f);  // half way back
    Frames(15);
    EXPECT_NEAR(obj->localScale().y, 1.0f, 1e-5f);
    EXPECT_EQ(steps, 2);
    Frames(60);
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(obj->localScale().y, 1.0f);

    // Endless restart loops jump back to the start each loop and never complete.
    Object* spin = scene.CreateObject("spin");
    bool spinDone = false;
    // A loop count of -1 means endless, so OnComplete can come only from the explicit Complete()
    // below.
    Tween loop = Tween::RotateLocal(spin, 360.0f, 0.1f).SetLoops(-1).SetEase(Ease::Linear).OnComplete([&] {
        spinDone = true;
    });
    // One turn takes 6 frames, so 63 frames are 10 turns and 3/6 of another, which is 180 degrees.
    Frames(63);  // ten whole turns and half of the next
    EXPECT_NEAR(spin->localRotation(), 180.0f, 1e-2f);
    EXPECT_EQ(loop.CompletedLoops(), 10);
    EXPECT_FALSE(spinDone);
    // Completion is applied inside the call: the callback has run and the end angle is set before
    // another frame is stepped. The result stays at 360 and is not wrapped to 0.
    loop.Complete();  // ends the turn under way
    EXPECT_TRUE(spinDone);
    EXPECT_EQ(spin->localRotation(), 360.0f);
}

TEST_F(TweenTest, PauseRestartRewindAndGoto) {
    // With auto-kill off the finished tween stays alive, which the Restart, Rewind and Goto calls
    // after completion depend on.
    Tween t = Tween::MoveLocalX(obj, 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(30);
    t.Pause();
    Frames(30);
    EXPECT_NEAR(obj->localPosition().x, 0.5f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // The 30 paused frames do not count, so these complete the 60 frames of the 1 s move.
    Frames(30);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
    // Restart puts the start value back at once, without waiting for a step, and leaves the tween
    // playing. Rewind below also resets at once but leaves it paused.
    t.Restart();
    EXPECT_EQ(obj->localPosition().x, 0.0f);
    Frames(15);
    EXPECT_NEAR(obj->localPosition().x, 0.25f, 1e-4f);
    t.Rewind();
    EXPECT_EQ(obj->localPosition().x, 0.0f);
    Frames(10);
    EXPECT_EQ(obj->localPosition().x, 0.0f);  // rewound means paused
    // Goto also applies its value immediately and works on a paused tween. With a 1 s duration and
    // linear easing, 0.75 s corresponds to x = 0.75.
    t.Goto(0.75f);
    EXPECT_NEAR(obj->localPosition().x, 0.75f, 1e-5f);
}

TEST_F(TweenTest, SequenceInsertJoinIntervalAndCallbacksLandOnTheirFrames) {
    std::vector<std::string> log;
    // Builds a callback that logs its label with the current frame, such as "b-done@15". The label
    // is kept as a bare pointer, so pass string literals; log is held by reference and must
    // outlive the callbacks.
    auto at = [&](const char* what) { return [&log, what, this] { log.push_back(std::string(what) + "@" + std::to_string(frame())); }; };
    Object* b = scene.CreateObject("b");
    Object* c = scene.CreateObject("c");
    Sequence s = Sequence::Create();
    // The first move spans 0 to 0.5 s, b joins it from 0 to 0.25 s, and c is inserted from 0.25 to
    // 0.75 s. Appending goes after the latest end, here that of c, so the interval runs from 0.75
    // to 1.0 s and the end callback lands at 1.0 s. InsertCallback uses an absolute time and
    // leaves the length alone.
    s.Append(Tween::MoveLocalX(obj, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(at("a-done")))
        .Join(Tween::MoveLocalX(b, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(at("b-done")))
        .Insert(0.25f, Tween::MoveLocalX(c, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(at("c-start")))
        .AppendInterval(0.25f)
        .AppendCallback(at("end-cb"))
        .InsertCallback(0.1f, at("cb-0.1"));
    s.OnComplete(at("seq-done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(15);  // 0.25 s
    EXPECT_NEAR(obj->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(b->localPosition().x, 1.0f);
    EXPECT_NEAR(c->localPosition().x, 0.0f, 1e-6f);
    Frames(15);
    EXPECT_NEAR(c->localPosition().x, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(c->localPosition().x, 1.0f);
    // Order within a frame is checked too: on frame 15 b finishes before c starts, and on frame 60
    // the last callback runs before the sequence reports completion.
    EXPECT_EQ(log, (std::vector<std::string>{"cb-0.1@6", "b-done@15", "c-start@15", "a-done@30", "end-cb@60",
                                             "seq-done@60"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayMembersAndCallbacks) {
    int hits = 0, nestedHits = 0;
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.1f).AppendCallback([&] { ++nestedHits; });
    Sequence s = Sequence::Create();
    // One loop is 0.05 s of wait, 0.25 s of move and the 0.1 s inner sequence: 0.4 s, or 24
    // frames.
    s.PrependInterval(0.05f)
        .Append(Tween::MoveLocalX(obj, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(inner)
        .InsertCallback(0.0f, [&] { ++hits; })
        .SetLoops(3, LoopType::Restart);
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    Frames(23);  // the move ends at 0.3 s, the loop at 0.4 s
    EXPECT_EQ(obj->localPosition().x, 1.0f);
    // Frame 30 is 6 frames into loop two. Taking off the 0.05 s wait leaves 0.05 of the 0.25 s
    // move, so x is 0.2.
    Frames(7);   // 0.1 s into loop two: the move has started over
    EXPECT_NEAR(obj->localPosition().x, 0.2f, 1e-3f);
    // Frame 90 is well past the 72 frames of three loops, so counts of exactly 3 also show that
    // nothing fires after the end. The callback at time 0 has to fire in each loop, including the
    // first.
    Frames(60);
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(nestedHits, 3);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
}

TEST_F(TweenTest, KillAllKillsEveryTweenOfTheObjectOnly) {
    Object* other = scene.CreateObject("other");
    int kills = 0, completes = 0;
    Tween::MoveLocalX(obj, 5.0f, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Tween::Scale(obj, 3.0f, 1.0f).OnKill([&] { ++kills; });
    Sequence s = Sequence::Create();
    // The sequence mixes two targets, so killing the tweens of obj must take out one member and
    // leave the other.
    s.Append(Tween::RotateLocal(obj, 90.0f, 1.0f)).Append(Tween::RotateLocal(other, 90.0f, 1.0f));
    Tween keep = Tween::MoveLocalX(other, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_TRUE(Tween::IsTweening(obj));
    // The count includes the rotation nested in the sequence: move, scale and rotation make 3.
    // Only two of them carry OnKill, hence kills is 2.
    EXPECT_EQ(Tween::KillAll(obj), 3);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tween::IsTweening(obj));
    float x = obj->localPosition().x, r = obj->localRotation();
    Frames(30);
    EXPECT_EQ(obj->localPosition().x, x);
    EXPECT_EQ(obj->localRotation(), r);
    EXPECT_EQ(other->localPosition().x, 1.0f);
    EXPECT_TRUE(s.IsActive());  // the sequence goes on with its other member

    // Killing with completion lands on the end values and fires OnComplete.
    Tween::MoveLocalY(obj, 4.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(2);
    // Passing true completes the tween before it goes, within the call, so y is checked without
    // another step.
    EXPECT_EQ(Tween::KillAll(obj, true), 1);
    EXPECT_EQ(obj->localPosition().y, 4.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenQuietly) {
    int calls = 0;
    // Update, complete and kill share one counter, so a stray call of any of them after the
    // destruction would show up in the total.
    Tween t = Tween::MoveLocal(obj, {3, 3}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    float value = 0.0f;
    // This tween writes to a plain float through a getter and setter and has no object of its own;
    // SetTarget ties its lifetime to obj.
    Tween free = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(obj);
    Frames(5);
    int before = calls;
    scene.Destroy(obj);
    Frames(1);  // destruction lands at the end of this frame
    float valueAfter = value;
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(free.IsActive());
    EXPECT_EQ(calls, before + 1);  // only the update of the frame in which it was destroyed
    EXPECT_EQ(value, valueAfter);
    EXPECT_EQ(TweenRunner::Of(scene).ActiveCount(), 0u);
    t.Complete();  // a handle to a dead tween is harmless
    t.Restart();
}

TEST_F(TweenTest, ShakeUsesTheGivenRandomSourceAndSettlesBack) {
    // Each run builds its own scene and generator, so two runs can differ only through the seed.
    auto runShake = [&](uint32_t seed) {
        Scene s;
        Object* o = s.CreateObject("panel");
        o->setLocalPosition({100, 50});
        uint32_t state = seed;
        // The generator keeps its own copy of state and needs mutable to advance it. Unsigned
        // arithmetic wraps by definition, so the series is the same everywhere.
        auto rnd = [state]() mutable {
            state = state * 1664525u + 1013904223u;
            // Dropping 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives a
            // value from 0 up to but not including 1.
            return static_cast<float>(state >> 8) / 16777216.0f;
        };
        Tween::ShakePosition(o, 0.3f, {10, 10}, 900.0f, 90.0f, true, true, rnd);
        std::vector<Vec2> trail;
        float maxOff = 0.0f;
        for (int i = 0; i < 18; ++i) {
            s.Step();
            trail.push_back(o->localPosition());
            maxOff = std::max(maxOff, Distance(o->localPosition(), {100, 50}));
            EXPECT_EQ(o->localPosition().x, std::round(o->localPosition().x));  // snapping
        }
        EXPECT_GT(maxOff, 1.0f);
        // The strength is 10, and the extra half leaves room for snapping to whole units.
        EXPECT_LE(maxOff, 10.5f);
        EXPECT_EQ(o->localPosition(), Vec2(100, 50));
        return trail;
    };
    EXPECT_EQ(runShake(7), runShake(7));
    EXPECT_NE(runShake(7), runShake(123456789));
}

TEST_F(TweenTest, PunchSwingsOutAndBack) {
    obj->setLocalScale(1.0f);
    bool done = false;
    Tween::PunchScale(obj, {0.2f, -0.2f}, 0.2f, 1.0f, 0.0f).OnComplete([&] { done = true; });
    float maxX = 1.0f, minY = 1.0f;
    // Twelve frames are the full 0.2 s, so the loop sees the whole swing. The peaks get a
    // tolerance of 0.02 because a frame need not fall exactly on them.
    for (int i = 0; i < 12; ++i) {
        scene.Step();
        maxX = std::max(maxX, obj->localScale().x);
        minY = std::min(minY, obj->localScale().y);
        EXPECT_GE(obj->localScale().x, 1.0f - 1e-6f);  // elasticity 0: never swings back past the start
    }
    EXPECT_NEAR(maxX, 1.2f, 0.02f);
    EXPECT_NEAR(minY, 0.8f, 0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj->localScale(), Vec2(1, 1));
}

TEST_F(TweenTest, PathPassesItsPointsAndFacesAlongIt) {
    std::vector<Vec2> pts{{1, 0}, {1, 1}, {0, 1}};
    // Linear: constant speed over three unit legs, so each leg takes a third of the time.
    Tween::Path(obj, pts, 0.3f, PathType::Linear).SetOrientToPath();
    Frames(6);
    EXPECT_NEAR(obj->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(obj->position().y, 0.0f, 1e-4f);
    // Frame 9 is halfway up the second leg, from (1, 0) to (1, 1), where the direction of travel
    // is straight up, or 90 degrees.
    Frames(3);
    EXPECT_NEAR(obj->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(obj->rotation(), 90.0f, 1e-2f);
    Frames(9);
    EXPECT_NEAR(obj->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(obj->position().y, 1.0f, 1e-4f);

    // Catmull-Rom runs through every point and bulges outside the straight legs.
    Object* c = scene.CreateObject("curve");
    Tween::Path(c, pts, 1.0f, PathType::CatmullRom, true).SetEase(Ease::Linear);
    float closest = 10.0f, maxX = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        closest = std::min(closest, Distance(c->localPosition(), {1, 1}));
        maxX = std::max(maxX, c->localPosition().x);
    }
    // The curve is at least 3 units long and sampled 60 times, so samples lie about 0.05 apart and
    // the nearest can miss the point by around half that.
    EXPECT_LT(closest, 0.03f);
    EXPECT_GT(maxX, 1.01f);
    EXPECT_NEAR(c->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(c->localPosition().y, 1.0f, 1e-4f);
}

// Stands in for a UI widget: an object's component that exposes alpha through IAlphaTarget, which
// is all TweenAlpha and AlphaChange need to drive it.
struct FakeWidget : Behaviour, IAlphaTarget {
    float a = 1.0f;
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
};

TEST_F(TweenTest, AuthoredPingPongAndOnceComponents) {
    auto* pp = obj->AddComponent<TweenPosition>();
    pp->from = {0, 0};
    pp->to = {1, 0};
    pp->duration = 0.5f;
    pp->style = TweenComponent::Style::PingPong;
    Frames(30);
    EXPECT_NEAR(obj->localPosition().x, 1.0f, 1e-4f);
    // Frame 45 is halfway through the second leg, back at 0.5 and heading towards from.
    Frames(15);
    EXPECT_NEAR(obj->localPosition().x, 0.5f, 1e-4f);
    EXPECT_FALSE(pp->playingForward());
    Frames(15);
    EXPECT_NEAR(obj->localPosition().x, 0.0f, 1e-4f);
    Frames(6);
    EXPECT_NEAR(obj->localPosition().x, 0.2f, 1e-4f);  // and out again
    // Ping-pong has no end, so the component stays enabled, whereas the fade below switches itself
    // off when it finishes.
    EXPECT_TRUE(pp->enabled());

    Object* w = scene.CreateObject("arrow");
    auto* widget = w->AddComponent<FakeWidget>();
    auto* fade = w->AddComponent<TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.25f;
    fade->delay = 0.1f;
    fade->ignoreTimeScale = true;
    int finished = 0;
    fade->onFinished.push_back([&] { ++finished; });
    // Disabled first so that the fade waits for PlayForward; ResetToBeginning still writes the
    // from value to the widget at once.
    fade->setEnabled(false);
    fade->ResetToBeginning();
    EXPECT_EQ(widget->a, 0.0f);
    scene.clock().setTimeScale(0.00001f);  // a paused game: the UI still fades
    fade->PlayForward();
    // 6 frames of delay, then 15 for the 0.25 s fade.
    Frames(6 + 15);
    EXPECT_EQ(widget->a, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fade->enabled());
    fade->PlayReverse();
    // The delay applies to reverse play as well: after 6 frames of waiting, 7 of the 15 fade
    // frames have run, so alpha is strictly between the ends.
    Frames(6 + 7);
    EXPECT_GT(widget->a, 0.0f);
    EXPECT_LT(widget->a, 1.0f);
    Frames(10);
    EXPECT_EQ(widget->a, 0.0f);
    // The onFinished list is kept between runs and fires for either direction.
    EXPECT_EQ(finished, 2);
    // Sample writes the value for a given progress directly, with the component disabled and no
    // frame stepped.
    fade->Sample(0.5f);
    EXPECT_EQ(widget->a, 0.5f);

    auto* change = w->AddComponent<AlphaChange>();
    change->SetDuration(0.5f);
    bool faded = false;
    // The time scale is still almost zero here, so finishing within 31 frames shows that this fade
    // runs on unscaled time too. It starts from the 0.5 sampled above.
    change->FadeTo(1.0f, [&] { faded = true; });
    Frames(31);
    EXPECT_TRUE(faded);
    EXPECT_EQ(widget->a, 1.0f);
}

TEST_F(TweenTest, MissingObjectGivesAnEmptyHandle) {
    // A null target yields an empty handle, and the chained setters must accept it, so callers
    // need no null check before configuring a tween.
    Tween t = Tween::MoveLocal(nullptr, {1, 1}, 1.0f).SetEase(Ease::OutQuad).OnComplete([] {});
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    EXPECT_EQ(Tween::KillAll(nullptr), 0);
}

TEST_F(TweenTest, CallbacksThatAddOrClearTweensLeaveTheFrameSound) {
    // A tween made in a callback starts the next frame; one that clears the runner ends the
    // frame's walk: the tweens after it neither move nor are read once freed.
    Object* other = scene.CreateObject("other");
    Object* third = scene.CreateObject("third");
    int64_t madeAt = -1, firstMove = -1;
    Tween::MoveLocal(obj, {1, 0}, 0.1f).OnComplete([&] {
        madeAt = frame();
        Tween::MoveLocal(other, {0, 1}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
            // Records only the first update, which must fall on the frame after the one that
            // created the tween.
            if (firstMove < 0) firstMove = frame();
        });
    });
    Frames(12);
    ASSERT_GE(madeAt, 0);
    EXPECT_EQ(firstMove, madeAt + 1);

    // Creation order matters: this tween comes before the one on third, so its callback clears the
    // runner while that one is still to be visited in the same frame. The clear is due on frame 3,
    // leaving third two frames of movement.
    Tween::MoveLocal(obj, {5, 0}, 0.05f).OnComplete([&] { TweenRunner::Of(scene).Clear(); });
    Tween::MoveLocal(third, {0, 5}, 1.0f);
    const Vec2 before = third->localPosition();
    Frames(6);
    // The long tween on other from the first half is still running at this point, so the clear has
    // to remove that one too.
    EXPECT_EQ(TweenRunner::Of(scene).ActiveCount(), 0u);
    EXPECT_LT(third->localPosition().y, 5.0f);
    EXPECT_GT(third->localPosition().y, before.y);  // it moved until the clear, then stopped
    const Vec2 stopped = third->localPosition();
    Frames(3);
    EXPECT_EQ(third->localPosition().y, stopped.y);
}

}  // namespace
