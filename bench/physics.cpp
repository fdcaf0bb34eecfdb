// Collision-world cost on a busy field: 100 static blocks and 400 moving trigger circles on
// kinematic bodies, each circle casting one ray per physics step as a bullet does. The
// figure that matters is steps per second for a whole step (target: 20,000 on one core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/scene.h"

namespace {

using namespace qx;

constexpr float kHalfW = 2.0f, kHalfH = 4.0f;

struct Bullet : Behaviour {
    Physics2D* world = nullptr;
    Vec2 velocity;
    uint32_t mask = 0;
    int64_t rayHits = 0, enters = 0;
    bool cast = true;

    void FixedUpdate() override {
        const float dt = scene().clock().fixedDeltaTime();
        Object* o = object();
        Vec2 p = o->localPosition() + velocity * dt;
        if (p.x < -kHalfW || p.x > kHalfW) velocity.x = -velocity.x;
        if (p.y < -kHalfH || p.y > kHalfH) velocity.y = -velocity.y;
        o->setLocalPosition(p);
        if (!cast) {
            // The aim is read all the same, as a bullet reads it.
            benchmark::DoNotOptimize(o->position());
            return;
        }
        float speed = velocity.length();
        if (world->Raycast(o->position(), velocity, speed * dt * 1.2f, mask)) ++rayHits;
    }
    void OnTriggerEnter(Collider&) override { ++enters; }
};

struct Field {
    Scene scene;
    Physics2D& world = Physics2D::Of(scene);
    std::vector<Bullet*> bullets;

    Field() {
        Object* root = scene.CreateObject("field");
        root->setLocalScale(0.9f);  // the play field sits under a scaled parent
        const int hitable = Physics2D::NameToLayer("Hitable"), wall = Physics2D::NameToLayer("Wall");
        const int ball = Physics2D::NameToLayer("Ball");
        for (int i = 0; i < 100; ++i) {
            Object* block = scene.CreateObject("block", root);
            block->setLayer(i < 90 ? hitable : wall);
            if (i < 90) {
                block->setLocalPosition({-1.8f + 0.4f * (i % 10), 0.5f + 0.35f * (i / 10)});
                if (i % 7 == 0) block->setLocalRotation(45.0f);
                block->AddComponent<BoxCollider>(Vec2{0.3f, 0.2f});
            } else {
                // Walls round the field.
                int w = i - 90;
                Vec2 pos = w < 4 ? Vec2{-kHalfW - 0.1f, -3.0f + 2.0f * w}
                           : w < 8 ? Vec2{kHalfW + 0.1f, -3.0f + 2.0f * (w - 4)}
                                   : Vec2{0.0f, w == 8 ? kHalfH + 0.1f : -kHalfH - 0.1f};
                block->setLocalPosition(pos);
                block->AddComponent<BoxCollider>(w < 8 ? Vec2{0.2f, 2.0f} : Vec2{4.4f, 0.2f});
            }
        }
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 400; ++i) {
            Object* o = scene.CreateObject("bullet", root);
            o->setLayer(ball);
            o->setLocalPosition({(next() * 2 - 1) * kHalfW, (next() * 2 - 1) * kHalfH});
            o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
            auto* c = o->AddComponent<CircleCollider>(0.03f);
            c->setTrigger(true);
            auto* b = o->AddComponent<Bullet>();
            b->world = &world;
            b->velocity = {(next() * 2 - 1) * 3.0f, (next() * 2 - 1) * 3.0f};
            b->mask = Physics2D::GetMask({"Hitable", "Player", "PlayerInvincibility", "Wall"});
            bullets.push_back(b);
        }
        // One physics step per frame, so a frame is a step plus the frame's empty phases.
        scene.clock().setTimeScale(static_cast<float>(Clock::kFixedTicks) / Clock::kFrameTicks);
        for (int i = 0; i < 50; ++i) scene.Step();
    }
};

// Steps the field while the benchmark runs, and reports steps per second and the contacts.
void TimeSteps(benchmark::State& state, Field& f) {
    const int64_t steps0 = f.scene.clock().fixedStepCount();
    for (auto _ : state) f.scene.Step();
    const int64_t steps = f.scene.clock().fixedStepCount() - steps0;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["contacts"] = static_cast<double>(f.world.contactCount());
}

void BM_FieldFrameWithOneStep(benchmark::State& state) {
    Field f;
    TimeSteps(state, f);
    int64_t hits = 0, enters = 0;
    for (Bullet* b : f.bullets) {
        hits += b->rayHits;
        enters += b->enters;
    }
    state.counters["rayHits/step"] = static_cast<double>(hits) / static_cast<double>(f.scene.clock().fixedStepCount());
    state.counters["enters"] = static_cast<double>(enters);
}
BENCHMARK(BM_FieldFrameWithOneStep)->Unit(benchmark::kMicrosecond);

// The same step with the bullets moving but casting no ray: what the rest of the step costs
// (their moves, the snapshot's refresh, the trigger contacts and their calls).
void BM_FieldFrameWithoutRays(benchmark::State& state) {
    Field f;
    for (Bullet* b : f.bullets) b->cast = false;
    TimeSteps(state, f);
}
BENCHMARK(BM_FieldFrameWithoutRays)->Unit(benchmark::kMicrosecond);

// The world's share alone: snapshot, grid and trigger contacts, with nothing moving.
void BM_TriggerPassOnly(benchmark::State& state) {
    Field f;
    for (auto _ : state) f.world.AfterFixedUpdate(f.scene);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TriggerPassOnly)->Unit(benchmark::kMicrosecond);

// Single queries on the settled field, outside a step (each re-reads the poses) and inside
// one snapshot (the common case for bullets).
void BM_Raycast(benchmark::State& state) {
    Field f;
    const bool fresh = state.range(0) != 0;
    if (!fresh) f.scene.clock().BeginFixedStep();
    uint32_t i = 0;
    for (auto _ : state) {
        float a = static_cast<float>(i++ % 360) * kDeg2Rad;
        auto hit = f.world.Raycast({0, -3}, {std::cos(a), std::sin(a)}, 2.0f, kAllLayers);
        benchmark::DoNotOptimize(hit);
    }
    if (!fresh) f.scene.clock().EndFixedStep();
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1)->ArgNames({"resync"})->Unit(benchmark::kNanosecond);

void BM_CircleCastAll(benchmark::State& state) {
    Field f;
    f.scene.clock().BeginFixedStep();
    f.world.SyncTransforms();
    uint32_t i = 0;
    for (auto _ : state) {
        float a = static_cast<float>(i++ % 360) * kDeg2Rad;
        auto hits = f.world.CircleCastAll({0, -3}, 0.05f, {std::cos(a), std::sin(a)});
        benchmark::DoNotOptimize(hits.data());
    }
    f.scene.clock().EndFixedStep();
}
BENCHMARK(BM_CircleCastAll)->Unit(benchmark::kNanosecond);

}  // namespace
