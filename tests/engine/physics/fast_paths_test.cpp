// The world takes short cuts on its busiest paths: moving circles (on bodies or not) are
// rebuilt without the general shape code, per-collider caches are carried along when colliders
// come and go, and the nearest ray tests its few cells in place. Each must answer to the
// bit what the general path (a world built from scratch, or the every-hit ray) answers.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace qx::test {
namespace {

std::string Bits(float f) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<uint32_t>(f));
    return buf;
}

std::string HitText(const RaycastHit2D& h) {
    return h.collider->object()->name() + "@" + Bits(h.distance) + "," + Bits(h.fraction) + " p" + Bits(h.point.x) +
           "," + Bits(h.point.y) + " n" + Bits(h.normal.x) + "," + Bits(h.normal.y);
}

// Rays in many headings and lengths and small overlaps over the field, all to the bit.
std::vector<std::string> Probe(Physics2D& w) {
    std::vector<std::string> out;
    for (int a = 0; a < 360; a += 12) {
        const Vec2 dir = Rotate({1, 0}, static_cast<float>(a) + 0.5f);
        for (Vec2 o : {Vec2{0.1f, 0.2f}, Vec2{-1.3f, 0.9f}, Vec2{1.7f, -1.1f}}) {
            std::string line = "ray";
            for (const RaycastHit2D& h : w.RaycastAll(o, dir, 6.0f, kAllLayers)) line += " " + HitText(h);
            out.push_back(line);
        }
    }
    for (float x = -3; x <= 3; x += 0.3f)
        for (float y = -3; y <= 3; y += 0.3f) {
            std::string line = "pt";
            for (Collider* c : w.OverlapCircleAll({x, y}, 0.12f, kAllLayers)) line += " " + c->object()->name();
            out.push_back(line);
        }
    return out;
}

TEST(FastPathTest, MovingCirclesUnderTransformedParentsMatchAFreshWorld) {
    struct Parent {
        const char* what;
        Vec2 scale;
        float rotation;
        bool nested;  // the circles sit one level deeper, under a scaled and turned child
    } parents[] = {
        {"uniform scale", {0.9f, 0.9f}, 0.0f, false},
        {"uneven scale, turned", {1.5f, 0.75f}, 30.0f, false},
        {"mirrored and turned", {-1.0f, 1.2f}, 200.0f, false},
        {"nested", {0.8f, 1.1f}, -15.0f, true},
    };
    constexpr int kCircles = 24;
    auto place = [](int i, int step) {
        const float t = static_cast<float>(step);
        return Vec2{static_cast<float>(i % 6) * 0.7f - 1.8f + 0.11f * t * static_cast<float>(i % 3 - 1),
                    static_cast<float>(i / 6) * 0.7f - 1.2f + 0.07f * t * static_cast<float>(i % 4 - 2)};
    };
    for (const Parent& p : parents) {
        SCOPED_TRACE(p.what);
        // The circles' own settings change now and then between steps, as game code does.
        auto build = [&](Scene& s, int step, std::vector<CircleCollider*>& circles) {
            Object* root = s.CreateObject("root");
            root->setLocalScale(p.scale);
            root->setLocalRotation(p.rotation);
            root->setLocalPosition({0.2f, -0.1f});
            Object* under = root;
            if (p.nested) {
                under = s.CreateObject("inner", root);
                under->setLocalScale(Vec2{1.3f, 0.6f});
                under->setLocalRotation(40.0f);
            }
            for (int i = 0; i < 3; ++i) {
                Object* b = s.CreateObject("block" + std::to_string(i), root);
                b->setLocalPosition({static_cast<float>(i) - 1.0f, 0.3f});
                b->AddComponent<BoxCollider>(Vec2{0.5f, 0.2f});
            }
            for (int i = 0; i < kCircles; ++i) {
                Object* o = s.CreateObject("circle" + std::to_string(i), under);
                // One in four has no body: it moves among the colliders that mostly stand.
                if (i % 4 != 3) o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
                auto* c = o->AddComponent<CircleCollider>(0.08f + 0.02f * static_cast<float>(i % 3),
                                                          i % 2 ? Vec2{0.03f, -0.05f} : Vec2{});
                c->setTrigger(i % 3 == 0);
                circles.push_back(c);
            }
            for (int i = 0; i < kCircles; ++i) {
                circles[i]->object()->setLocalPosition(place(i, step));
                if (step >= 3 && i % 5 == 0) circles[i]->setRadius(0.2f);
                if (step >= 5 && i % 7 == 0) circles[i]->setOffset({-0.04f, 0.02f});
                if (step >= 6 && i == 4) circles[i]->object()->setLocalRotation(25.0f);
            }
        };

        Scene warm;
        Physics2D& ww = Physics2D::Of(warm);
        std::vector<CircleCollider*> circles;
        build(warm, 0, circles);
        warm.Step();
        for (int step = 1; step <= 8; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (int i = 0; i < kCircles; ++i) {
                circles[i]->object()->setLocalPosition(place(i, step));
                if (step >= 3 && i % 5 == 0) circles[i]->setRadius(0.2f);
                if (step >= 5 && i % 7 == 0) circles[i]->setOffset({-0.04f, 0.02f});
                if (step >= 6 && i == 4) circles[i]->object()->setLocalRotation(25.0f);
            }
            warm.Step();
            std::vector<std::string> got = Probe(ww);

            Scene fresh;
            Physics2D& fw = Physics2D::Of(fresh);
            std::vector<CircleCollider*> freshCircles;
            build(fresh, step, freshCircles);
            fresh.Step();
            ASSERT_EQ(got, Probe(fw));
        }
    }
}

TEST(FastPathTest, CollidersComingAndGoingLeaveTheOthersExact) {
    // Between steps some colliders are switched off and on, some are destroyed, new ones are
    // added and the rest move: the world's cached shapes follow their colliders to their new
    // places in the list, and the answers match a world built in that state from scratch.
    // A small field loses one collider; a crowd loses a third of itself at once, which the
    // world squeezes out of its tables.
    struct Crowd {
        int base, every, rest, from;  // destroyed: index % every == rest, from step `from` on
    };
    for (const Crowd& crowd : {Crowd{20, 1000, 3, 4}, Crowd{300, 3, 1, 3}}) {
    SCOPED_TRACE(crowd.base);
    const int kBase = crowd.base;
    auto state = [&crowd](Scene& s, std::vector<Object*>& objs, int step) {
        for (size_t i = 0; i < objs.size(); ++i) {
            Object* o = objs[i];
            if (!o) continue;
            const float t = static_cast<float>(step), k = static_cast<float>(i % 40);
            const float row = static_cast<float>(i / 40);
            o->setLocalPosition({-2.0f + 0.2f * k + 0.05f * t, -1.5f + 0.15f * k - 0.04f * t + 0.3f * row});
            o->GetComponent<Collider>()->setEnabled((static_cast<int>(i) + step) % 5 != 0);
            if (static_cast<int>(i) % crowd.every == crowd.rest && step >= crowd.from) {
                s.Destroy(o);
                objs[i] = nullptr;
            }
        }
    };
    auto add = [](Scene& s, Object* root, std::vector<Object*>& objs, int k) {
        Object* o = s.CreateObject("c" + std::to_string(k), root);
        if (k % 2) o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        if (k % 3 == 2)
            o->AddComponent<BoxCollider>(Vec2{0.3f, 0.15f});
        else
            o->AddComponent<CircleCollider>(0.1f + 0.01f * static_cast<float>(k % 4));
        objs.push_back(o);
    };
    auto build = [&](Scene& s, int step, std::vector<Object*>& objs) {
        Object* root = s.CreateObject("root");
        root->setLocalScale(Vec2{0.9f, 1.1f});
        root->setLocalRotation(10.0f);
        for (int k = 0; k < kBase + step; ++k) add(s, root, objs, k);
        state(s, objs, step);
        return root;
    };

    Scene warm;
    Physics2D& ww = Physics2D::Of(warm);
    std::vector<Object*> objs;
    Object* root = build(warm, 0, objs);
    warm.Step();
    Probe(ww);
    for (int step = 1; step <= 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        add(warm, root, objs, kBase + step - 1);
        state(warm, objs, step);
        warm.Step();
        warm.Step();  // the destroyed object is gone and the new ones have started
        std::vector<std::string> got = Probe(ww);

        Scene fresh;
        Physics2D& fw = Physics2D::Of(fresh);
        std::vector<Object*> freshObjs;
        build(fresh, step, freshObjs);
        fresh.Step();
        fresh.Step();
        ASSERT_EQ(got, Probe(fw));
        EXPECT_EQ(ww.colliderCount(), fw.colliderCount());
    }
    }
}

class NearestRayTest : public PhysicsTest {};

TEST_F(NearestRayTest, IsTheFirstOfEveryHitForShortAndLongRays) {
    // Rays from one cell, across two or four, and long ones that walk the grid; two boxes
    // share a place so ties are decided by registration order. Inside a step the nearest
    // ray takes its short path; the every-hit ray is the reference.
    Object* root = Make("root", {0.1f, -0.2f});
    root->setLocalScale(Vec2{0.9f, 1.2f});
    for (int i = 0; i < 30; ++i) {
        Vec2 pos{static_cast<float>(i % 6) * 0.55f - 1.4f, static_cast<float>(i / 6) * 0.5f - 1.0f};
        if (i % 4 == 0) {
            Circle("c" + std::to_string(i), pos, 0.12f, 0, root);
        } else {
            BoxCollider* b = Box("b" + std::to_string(i), pos, {0.3f, 0.2f}, 0, root);
            if (i % 3 == 0) b->object()->setLocalRotation(35.0f);
        }
    }
    Box("twinA", {0.4f, 1.6f}, {0.4f, 0.4f}, 0, root);
    Box("twinB", {0.4f, 1.6f}, {0.4f, 0.4f}, 0, root);
    Make("tri", {-1.2f, 1.7f}, 0, root)->AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0.2f}, {-0.2f, -0.15f}, {0.25f, -0.1f}});
    StepPhysics();

    int hits = 0, compared = 0;
    for (bool inStep : {false, true}) {
        if (inStep) scene.clock().BeginFixedStep();
        for (float x = -2.0f; x <= 2.0f; x += 0.37f)
            for (float y = -1.6f; y <= 2.2f; y += 0.29f)
                for (int a = 0; a < 360; a += 45)
                    for (float len : {0.05f, 0.3f, 0.9f, 4.0f, kUnbounded}) {
                        const Vec2 dir = Rotate({1, 0}, static_cast<float>(a) + 7.0f);
                        auto one = world.Raycast({x, y}, dir, len, kAllLayers);
                        auto all = world.RaycastAll({x, y}, dir, len, kAllLayers);
                        ++compared;
                        ASSERT_EQ(one.has_value(), !all.empty()) << x << "," << y << " a" << a << " len" << len;
                        if (!one) continue;
                        ++hits;
                        ASSERT_EQ(HitText(*one), HitText(all.front())) << x << "," << y << " a" << a << " len" << len;
                    }
        if (inStep) scene.clock().EndFixedStep();
    }
    // The lattice must really meet shapes, twins included, or the comparison proves little.
    EXPECT_GT(hits, compared / 5);
    auto twin = world.Raycast({0.4f * 0.9f + 0.1f, 3.0f}, {0, -1}, 2.0f, kAllLayers);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->collider->object()->name(), "twinA");
}

}  // namespace
}  // namespace qx::test
