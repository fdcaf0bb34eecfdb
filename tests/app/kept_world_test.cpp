// The world matrices the objects keep, and the collision world's snapshot made from them, over
// real play. At moments of the bot's runs (a table of seeds and frames: the tutorial's field,
// stages with walking monsters, shaking blocks, falling drops and flying bullets), every
// object's world matrix is its chain's local transforms multiplied from the top down, bit for
// bit, whichever end of the tree reads first, and every switched-on collider is found by a
// query where its object stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene.h"

namespace {

bool Same(const qx::Affine2& x, const qx::Affine2& y) {
    const float a[6] = {x.a, x.b, x.c, x.d, x.tx, x.ty}, b[6] = {y.a, y.b, y.c, y.d, y.tx, y.ty};
    for (int i = 0; i < 6; ++i)
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    return true;
}

// From the root down, each level's transform made afresh (no kept matrix, no kept cosine).
qx::Affine2 Direct(const qx::Object* o) {
    std::vector<const qx::Object*> chain;
    for (; o; o = o->parent()) chain.push_back(o);
    auto local = [](const qx::Object* x) {
        return qx::Affine2::TRS(x->localPosition(), x->localRotation(), x->localScale());
    };
    qx::Affine2 m = local(chain.back());
    for (size_t k = chain.size() - 1; k-- > 0;) m = m * local(chain[k]);
    return m;
}

void Collect(qx::Object* o, std::vector<qx::Object*>& out) {
    out.push_back(o);
    for (qx::Object* c : o->children()) Collect(c, out);
}

// A point well inside the collider's world shape, when it has one with area.
bool InsidePoint(const qx::Collider& c, qx::Vec2& at) {
    const qx::Affine2 m = c.object()->localToWorld();
    if (!(std::abs(m.det()) > 1e-6f)) return false;
    qx::Vec2 local = c.offset();
    switch (c.shape()) {
        case qx::ColliderShape::Circle:
            if (!(static_cast<const qx::CircleCollider&>(c).radius() > 1e-4f)) return false;
            break;
        case qx::ColliderShape::Box: {
            const qx::Vec2 s = static_cast<const qx::BoxCollider&>(c).size();
            if (!(std::abs(s.x) > 1e-4f) || !(std::abs(s.y) > 1e-4f)) return false;
            break;
        }
        case qx::ColliderShape::Polygon: {
            const auto& pts = static_cast<const qx::PolygonCollider&>(c).points();
            if (pts.size() < 3) return false;
            qx::Vec2 sum{};
            for (qx::Vec2 p : pts) sum = sum + p;
            local = local + sum * (1.0f / static_cast<float>(pts.size()));
            break;
        }
    }
    at = m.apply(local);
    return true;
}

struct Seen {
    int moments = 0;
    size_t objects = 0;
    size_t colliders = 0;
};

void CheckMoment(qx::Scene& scene, long frame, Seen& seen) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    std::vector<qx::Object*> all;
    for (qx::Object* r : scene.roots()) Collect(r, all);
    // Leaves first (each asks up its chain), then parents first (each finds its parent's kept).
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        ASSERT_TRUE(Same((*it)->localToWorld(), Direct(*it))) << (*it)->name();
    for (qx::Object* o : all) ASSERT_TRUE(Same(o->localToWorld(), Direct(o))) << o->name();
    qx::Physics2D& world = qx::Physics2D::Of(scene);
    for (qx::Collider* c : scene.FindObjectsOfType<qx::Collider>()) {
        if (!c->isActiveAndEnabled() || c->object()->pendingDestroy() || c->layer() < 0 || c->layer() >= 32) continue;
        qx::Vec2 at;
        if (!InsidePoint(*c, at)) continue;
        const std::vector<qx::Collider*> found = world.OverlapPointAll(at, 1u << c->layer());
        EXPECT_NE(std::find(found.begin(), found.end(), c), found.end()) << c->object()->name();
        ++seen.colliders;
    }
    seen.objects += all.size();
    ++seen.moments;
}

TEST(KeptWorld, MatricesAndTheSnapshotMatchTheDirectComputationThroughRealPlay) {
    const struct {
        int seed;
        std::vector<long> frames;
    } cases[] = {
        {1, {300, 1520, 2700, 4100, 5600}},
        {5, {900, 2300, 3400, 4700, 5900}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("seed " + std::to_string(k.seed));
        qx::app::Options o;
        o.headless = o.autoplay = o.seedGiven = true;
        o.seed = k.seed;
        o.frames = k.frames.back() + 1;
        long frame = 0;
        Seen seen;
        o.afterStep = [&](qx::Scene& scene, std::chrono::nanoseconds) {
            if (std::find(k.frames.begin(), k.frames.end(), frame) != k.frames.end()) CheckMoment(scene, frame, seen);
            ++frame;
        };
        ASSERT_EQ(qx::app::Run(o), 0);
        EXPECT_EQ(seen.moments, static_cast<int>(k.frames.size()));
        EXPECT_GT(seen.objects, 1000u * k.frames.size());
        EXPECT_GT(seen.colliders, 5u * k.frames.size());
    }
}

}  // namespace
