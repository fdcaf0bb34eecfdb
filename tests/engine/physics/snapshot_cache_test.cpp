// The world keeps each collider's world shape and the grid of colliders without a body from
// one snapshot to the next. Every change that can make those stale is applied here to a
// warmed-up world, and the world must then answer exactly as one built from scratch in the
// changed state.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace qx::test {
namespace {

// A small field: blocks and a triangle without bodies under a parent, and a circle and a
// box on kinematic bodies. Built the same way in every scene.
struct Field {
    Object* parent;
    BoxCollider* block;
    BoxCollider* other;
    PolygonCollider* tri;
    CircleCollider* ball;
    BoxCollider* carried;
    std::vector<Collider*> all;

    explicit Field(Scene& s) {
        parent = s.CreateObject("parent");
        parent->setLocalPosition({0.5f, -0.25f});
        auto make = [&](const char* name, Vec2 pos, Object* under) {
            Object* o = s.CreateObject(name, under);
            o->setLocalPosition(pos);
            return o;
        };
        block = make("block", {0, 0}, parent)->AddComponent<BoxCollider>(Vec2{1, 1});
        other = make("other", {3, 1}, parent)->AddComponent<BoxCollider>(Vec2{0.5f, 2});
        tri = make("tri", {-3, -1}, parent)->AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 1}, {-1, -1}, {1, -1}});
        Object* b = make("ball", {0, 3}, nullptr);
        b->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        ball = b->AddComponent<CircleCollider>(0.4f);
        Object* c = make("carried", {-2, 3}, nullptr);
        c->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        carried = c->AddComponent<BoxCollider>(Vec2{0.6f, 0.3f});
        all = {block, other, tri, ball, carried};
    }
};

// Everything a query can tell, with colliders named by their place in the field.
std::vector<std::string> Probe(Physics2D& w, const Field& f) {
    auto name = [&](const Collider* c) {
        for (size_t i = 0; i < f.all.size(); ++i)
            if (f.all[i] == c) return std::to_string(i);
        return std::string(c ? "?" : "-");
    };
    std::vector<std::string> out;
    for (int a = 0; a < 360; a += 15) {
        Vec2 dir = Rotate({1, 0}, static_cast<float>(a));
        for (Vec2 o : {Vec2{0, 0}, Vec2{-1, 2}, Vec2{6, -4}}) {
            std::string line = "ray";
            for (const RaycastHit2D& h : w.RaycastAll(o, dir, 12.0f, kAllLayers))
                line += " " + name(h.collider) + "@" + std::to_string(h.distance);
            out.push_back(line);
        }
    }
    for (float x = -5; x <= 5; x += 0.5f)
        for (float y = -4; y <= 5; y += 0.5f) {
            std::string line = "pt";
            for (Collider* c : w.OverlapCircleAll({x, y}, 0.2f, kAllLayers)) line += " " + name(c);
            out.push_back(line);
        }
    return out;
}

TEST(SnapshotCacheTest, ChangedCollidersAreSeenAsIfBuiltAfresh) {
    struct Case {
        const char* what;
        std::function<void(Field&)> change;
    } cases[] = {
        {"block moves", [](Field& f) { f.block->object()->setLocalPosition({1.5f, 0.5f}); }},
        {"block turns", [](Field& f) { f.block->object()->setLocalRotation(30.0f); }},
        {"parent scales", [](Field& f) { f.parent->setLocalScale(Vec2{1.5f, 0.75f}); }},
        {"parent mirrors", [](Field& f) { f.parent->setLocalScale(Vec2{-1.0f, 1.0f}); }},
        {"parent moves", [](Field& f) { f.parent->setLocalPosition({-1.0f, 0.0f}); }},
        {"box resized", [](Field& f) { f.block->setSize({2.0f, 0.25f}); }},
        {"box offset", [](Field& f) { f.other->setOffset({-1.0f, 0.5f}); }},
        {"box to zero size", [](Field& f) { f.other->setSize({0.0f, 1.0f}); }},
        {"circle radius", [](Field& f) { f.ball->setRadius(1.5f); }},
        {"polygon reshaped, same count",
         [](Field& f) { f.tri->SetPoints({{0, 2}, {-1, 0}, {1, 0}}); }},
        {"polygon gains corners", [](Field& f) { f.tri->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}); }},
        {"ball nudged a little", [](Field& f) { f.ball->object()->setLocalPosition({0.01f, 3.0f}); }},
        {"ball moves far off", [](Field& f) { f.ball->object()->setLocalPosition({40.0f, -30.0f}); }},
        {"block gains a body", [](Field& f) { f.block->object()->AddComponent<Rigidbody2D>(BodyType::Kinematic); }},
        {"carried loses its body",
         [](Field& f) { f.carried->object()->GetComponent<Rigidbody2D>()->setEnabled(false); }},
        {"block switched off", [](Field& f) { f.block->setEnabled(false); }},
        {"block made a trigger", [](Field& f) { f.block->setTrigger(true); }},
        {"carried body made static",
         [](Field& f) { f.carried->object()->GetComponent<Rigidbody2D>()->setBodyType(BodyType::Static); }},
        {"block moved, then removed at once",
         [](Field& f) {
             f.block->object()->setLocalPosition({2.0f, 2.0f});
             f.block->object()->scene().DestroyImmediate(f.block->object());
         }},
        {"a child without a collider moves, then goes",
         [](Field& f) {
             Object* o = f.parent->scene().CreateObject("loose", f.parent);
             o->setLocalPosition({1.0f, 1.0f});
             f.parent->scene().DestroyImmediate(o);
             f.other->object()->setLocalPosition({3.0f, -1.0f});
         }},
        {"block moved to Ignore Raycast", [](Field& f) { f.block->object()->setLayer(kIgnoreRaycastLayer); }},
        {"block leaves its parent", [](Field& f) { f.block->object()->SetParent(nullptr); }},
        {"ball put under the parent", [](Field& f) { f.ball->object()->SetParent(f.parent); }},
        {"block put under the carried body",
         [](Field& f) { f.block->object()->SetParentKeepWorld(f.carried->object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene warm;
        Physics2D& ww = Physics2D::Of(warm);
        Field wf(warm);
        warm.Step();
        Probe(ww, wf);  // fills the shape cache and the grids
        c.change(wf);
        warm.Step();  // lets added components start
        std::vector<std::string> got = Probe(ww, wf);

        Scene fresh;
        Physics2D& fw = Physics2D::Of(fresh);
        Field ff(fresh);
        c.change(ff);
        fresh.Step();
        EXPECT_EQ(got, Probe(fw, ff));
    }
}

TEST(SnapshotCacheTest, BodiesMovingEveryStepAreSeenAsIfBuiltAfresh) {
    // Many bodies crossing grid cells step after step, some leaving the crowd far behind:
    // the grid of colliders on bodies is refiled in place or rebuilt, and must answer as a
    // world built from scratch at the same places. Half of them hang under a scaled field
    // and read their position as they move, as bullets do, so the world matrix they keep is
    // either current or, for those moved again after reading it, stale.
    constexpr int kCount = 60;
    auto place = [](int i, int step) {
        const float t = static_cast<float>(step);
        const float vx = 0.05f * static_cast<float>((i * 7) % 11 - 5), vy = 0.04f * static_cast<float>((i * 5) % 9 - 4);
        Vec2 p{static_cast<float>(i % 10) * 0.6f - 3.0f + vx * t, static_cast<float>(i / 10) * 0.6f - 2.0f + vy * t};
        if (i == 0 && step > 10) p = {25.0f, -18.0f};  // one runs off past the grid's border
        return p;
    };
    auto build = [&](Scene& s, std::vector<Object*>& movers, std::vector<Object*>& all) {
        Object* field = s.CreateObject("field");
        field->setLocalScale(0.9f);
        for (int i = 0; i < 5; ++i) {
            Object* b = s.CreateObject("block");
            b->setLocalPosition({static_cast<float>(i) * 1.5f - 3.0f, 1.0f});
            b->AddComponent<BoxCollider>(Vec2{1.0f, 0.3f});
            all.push_back(b);
        }
        for (int i = 0; i < kCount; ++i) {
            Object* o = s.CreateObject("mover", i % 2 ? field : nullptr);
            o->setLocalPosition(place(i, 0));
            o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
            o->AddComponent<CircleCollider>(0.05f + 0.01f * static_cast<float>(i % 4));
            movers.push_back(o);
            all.push_back(o);
        }
    };
    auto probe = [](const std::vector<Object*>& all, Physics2D& w) {
        std::vector<std::string> out;
        auto index = [&](const Collider* c) {
            auto it = std::find(all.begin(), all.end(), c->object());
            return it == all.end() ? std::string("?") : std::to_string(it - all.begin());
        };
        for (int a = 0; a < 360; a += 20) {
            std::string line = "ray";
            for (const RaycastHit2D& h : w.RaycastAll({0.1f, 0.2f}, Rotate({1, 0}, static_cast<float>(a)), 9.0f, kAllLayers))
                line += " " + index(h.collider) + "@" + std::to_string(h.distance);
            out.push_back(line);
        }
        for (float x = -4; x <= 4; x += 0.35f)
            for (float y = -3; y <= 3; y += 0.35f) {
                std::string line = "pt";
                for (Collider* c : w.OverlapCircleAll({x, y}, 0.15f, kAllLayers)) line += " " + index(c);
                out.push_back(line);
            }
        return out;
    };

    Scene warm;
    Physics2D& ww = Physics2D::Of(warm);
    std::vector<Object*> movers, all;
    build(warm, movers, all);
    warm.Step();
    for (int step = 1; step <= 24; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (int i = 0; i < kCount; ++i) {
            if (i % 4 == 3) {
                // Read on the way, then moved on: what it keeps is for the earlier place.
                movers[i]->setLocalPosition(place(i, step) + Vec2{0.4f, -0.3f});
                (void)movers[i]->position();
            }
            movers[i]->setLocalPosition(place(i, step));
            if (i % 4 == 1) (void)movers[i]->position();
        }
        warm.Step();
        std::vector<std::string> got = probe(all, ww);

        Scene fresh;
        Physics2D& fw = Physics2D::Of(fresh);
        std::vector<Object*> freshMovers, freshAll;
        build(fresh, freshMovers, freshAll);
        for (int i = 0; i < kCount; ++i) freshMovers[i]->setLocalPosition(place(i, step));
        fresh.Step();
        ASSERT_EQ(got, probe(freshAll, fw));
    }
}

// Triggers that overlap a pad without a body: which of them touch it depends on whether a
// body is found on them or above them, so what each reports tells whose body lookups hold.
struct Feel : Behaviour {
    std::vector<std::string>* touched = nullptr;
    void OnTriggerEnter(Collider& o) override { touched->push_back(o.object()->name()); }
    void OnTriggerStay(Collider& o) override { touched->push_back(o.object()->name()); }
};
struct BodyField {
    Object *holder, *feeler, *deep, *bare, *bareFeeler, *bystander;
    std::vector<std::string> touched;

    explicit BodyField(Scene& s) {
        Object* pad = s.CreateObject("pad");
        pad->AddComponent<BoxCollider>(Vec2{4, 4})->setTrigger(true);
        pad->AddComponent<Feel>()->touched = &touched;
        auto under = [&](const char* name, Object* parent, Vec2 pos) {
            Object* o = s.CreateObject(name, parent);
            o->setLocalPosition(pos);
            return o;
        };
        holder = under("holder", nullptr, {0.5f, 0});
        holder->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        feeler = under("feeler", holder, {0, 0.5f});
        feeler->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f})->setTrigger(true);
        deep = under("deep", feeler, {0.2f, 0});
        deep->AddComponent<CircleCollider>(0.2f)->setTrigger(true);
        bare = under("bare", nullptr, {-0.5f, 0});
        bareFeeler = under("bareFeeler", bare, {0, -0.5f});
        bareFeeler->AddComponent<BoxCollider>(Vec2{0.4f, 0.4f})->setTrigger(true);
        bystander = under("bystander", nullptr, {-1, 1});
        bystander->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        bystander->AddComponent<CircleCollider>(0.3f);
    }
};

TEST(SnapshotCacheTest, BodiesComingAndGoingAreFoundAsIfBuiltAfresh) {
    // A body is looked up by the colliders at and below it; switching one on or off, with its
    // object or alone, must leave every collider seeing the body a fresh world would find.
    struct Case {
        const char* what;
        std::function<void(BodyField&, Scene&)> change;  // on the warmed-up world, steps allowed
        std::function<void(BodyField&)> end;             // the same end state, built at once
    } cases[] = {
        {"the holder's body switched off",
         [](BodyField& f, Scene&) { f.holder->GetComponent<Rigidbody2D>()->setEnabled(false); },
         [](BodyField& f) { f.holder->GetComponent<Rigidbody2D>()->setEnabled(false); }},
        {"the holder's body off for a step, then on",
         [](BodyField& f, Scene& s) {
             f.holder->GetComponent<Rigidbody2D>()->setEnabled(false);
             s.Step();
             s.Step();
             f.holder->GetComponent<Rigidbody2D>()->setEnabled(true);
         },
         [](BodyField&) {}},
        {"the holder switched off",
         [](BodyField& f, Scene&) { f.holder->SetActive(false); }, [](BodyField& f) { f.holder->SetActive(false); }},
        {"the holder off for a step, then on",
         [](BodyField& f, Scene& s) {
             f.holder->SetActive(false);
             s.Step();
             s.Step();
             f.holder->SetActive(true);
         },
         [](BodyField&) {}},
        {"the feeler off while its holder's body goes, then back",
         [](BodyField& f, Scene& s) {
             f.feeler->SetActive(false);
             f.holder->GetComponent<Rigidbody2D>()->setEnabled(false);
             s.Step();
             s.Step();
             f.feeler->SetActive(true);
         },
         [](BodyField& f) { f.holder->GetComponent<Rigidbody2D>()->setEnabled(false); }},
        {"the bare holder gains a body",
         [](BodyField& f, Scene&) { f.bare->AddComponent<Rigidbody2D>(BodyType::Kinematic); },
         [](BodyField& f) { f.bare->AddComponent<Rigidbody2D>(BodyType::Kinematic); }},
        {"the feeler leaves its holder",
         [](BodyField& f, Scene&) { f.feeler->SetParent(nullptr); }, [](BodyField& f) { f.feeler->SetParent(nullptr); }},
        {"the deep one goes under the bare holder, which then gains a body",
         [](BodyField& f, Scene& s) {
             f.deep->SetParent(f.bare);
             s.Step();
             f.bare->AddComponent<Rigidbody2D>(BodyType::Kinematic);
         },
         [](BodyField& f) {
             f.deep->SetParent(f.bare);
             f.bare->AddComponent<Rigidbody2D>(BodyType::Kinematic);
         }},
        {"the bystander's body switched off",
         [](BodyField& f, Scene&) { f.bystander->GetComponent<Rigidbody2D>()->setEnabled(false); },
         [](BodyField& f) { f.bystander->GetComponent<Rigidbody2D>()->setEnabled(false); }},
    };
    auto settle = [](Scene& s, BodyField& f) {
        for (int i = 0; i < 3; ++i) s.Step();
        int64_t n = s.clock().fixedStepCount();
        f.touched.clear();
        while (s.clock().fixedStepCount() == n) s.Step();
        std::sort(f.touched.begin(), f.touched.end());
        return f.touched;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene warm;
        Physics2D::Of(warm);
        BodyField wf(warm);
        settle(warm, wf);
        c.change(wf, warm);
        std::vector<std::string> got = settle(warm, wf);

        Scene fresh;
        Physics2D::Of(fresh);
        BodyField ff(fresh);
        c.end(ff);
        EXPECT_EQ(got, settle(fresh, ff));
    }
}

TEST(SnapshotCacheTest, ShapesMovedInsideOneStepAreSeenAfterSyncTransforms) {
    // Inside a step the snapshot holds until SyncTransforms; a collider that moved back and
    // forth must be read at its final place, not the cached one.
    Scene scene;
    Physics2D& world = Physics2D::Of(scene);
    Field f(scene);
    scene.Step();
    scene.clock().BeginFixedStep();
    ASSERT_TRUE(world.OverlapPoint({0.5f, -0.25f}, kAllLayers));
    f.block->object()->setLocalPosition({5, 5});
    EXPECT_EQ(world.OverlapPoint({0.5f, -0.25f}, kAllLayers), f.block);  // still the snapshot
    world.SyncTransforms();
    EXPECT_EQ(world.OverlapPoint({0.5f, -0.25f}, kAllLayers), nullptr);
    f.block->object()->setLocalPosition({0, 0});
    world.SyncTransforms();
    EXPECT_EQ(world.OverlapPoint({0.5f, -0.25f}, kAllLayers), f.block);
    scene.clock().EndFixedStep();
}

TEST(SnapshotCacheTest, CollidersMovedThroughTheirParentsAreSeenWhereverTheyHang) {
    // Only objects that carry an enabled collider on them or below them tell the world they
    // moved: the count must follow a collider as it changes parent, and one switched on
    // again must be read where its object went while it was off.
    Scene scene;
    Physics2D& world = Physics2D::Of(scene);
    Object* first = scene.CreateObject("first");
    Object* second = scene.CreateObject("second");
    Object* mid = scene.CreateObject("mid", first);
    Object* box = scene.CreateObject("box", mid);
    BoxCollider* c = box->AddComponent<BoxCollider>(Vec2{1, 1});
    scene.Step();
    auto at = [&](Vec2 p) { return world.OverlapPoint(p, kAllLayers) == c; };
    ASSERT_TRUE(at({0, 0}));

    first->setLocalPosition({5, 0});
    EXPECT_TRUE(at({5, 0}));
    mid->SetParent(second);
    EXPECT_TRUE(at({0, 0}));
    first->setLocalPosition({9, 0});
    second->setLocalPosition({0, 5});
    EXPECT_TRUE(at({0, 5}));
    scene.Step();
    EXPECT_TRUE(at({0, 5}));

    c->setEnabled(false);
    second->setLocalPosition({0, -5});
    scene.Step();
    c->setEnabled(true);
    EXPECT_TRUE(at({0, -5}));
    EXPECT_FALSE(at({0, 5}));
    scene.Step();
    second->setLocalPosition({3, 3});
    EXPECT_TRUE(at({3, 3}));
}

// A collider deep under turned and scaled parents stands where its object's own world matrix
// puts it, after any level of the chain moves, between steps and inside one.
TEST(SnapshotCacheTest, CollidersDeepUnderTurnedParentsStandWhereTheirObjectsAre) {
    Scene scene;
    Physics2D& world = Physics2D::Of(scene);
    std::vector<Object*> chain;
    for (int i = 0; i < 5; ++i) {
        Object* o = scene.CreateObject("level" + std::to_string(i), chain.empty() ? nullptr : chain.back());
        o->setLocalPosition({1.5f, 0.25f * i});
        o->setLocalRotation(20.0f + 9.0f * i);
        o->setLocalScale(Vec2{1.2f, 1.2f});
        chain.push_back(o);
    }
    CircleCollider* c = chain.back()->AddComponent<CircleCollider>(0.5f);
    chain[3]->AddComponent<BoxCollider>(Vec2{0.01f, 0.01f});  // a sibling chain through the same parents
    // The radius in the world is 0.5 times the chain's scale (1.2^5).
    const float r = 0.5f * std::pow(1.2f, 5.0f);
    auto standsAt = [&](const char* when) {
        SCOPED_TRACE(when);
        const Vec2 centre = chain.back()->position();
        EXPECT_EQ(world.OverlapPoint(centre + Vec2{r * 0.98f, 0}, kAllLayers), c);
        EXPECT_EQ(world.OverlapPoint(centre + Vec2{0, -r * 0.98f}, kAllLayers), c);
        EXPECT_NE(world.OverlapPoint(centre + Vec2{r * 1.02f, 0}, kAllLayers), c);
    };
    scene.Step();
    standsAt("built");
    chain[1]->setLocalRotation(75.0f);
    standsAt("a middle level turned, between steps");
    scene.Step();
    chain[0]->setLocalPosition({-3, 2});
    (void)chain[2]->position();  // a level half-way down read first
    scene.Step();
    standsAt("the top moved, after a step");
    chain[3]->setLocalScale(Vec2{0.8f, 0.8f});
    chain[3]->setLocalScale(Vec2{1.2f, 1.2f});
    chain[2]->setLocalPosition({2, 1});
    world.SyncTransforms();
    standsAt("moved and synced inside a frame");
}

}  // namespace
}  // namespace qx::test
