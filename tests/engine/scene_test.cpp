// The scene graph's lifecycle, phase order, deferred destruction and transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace {

using qx::Behaviour;
using qx::Object;
using qx::Scene;
using qx::Vec2;

std::vector<std::string>* g_events = nullptr;

struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void note(const char* what) {
        if (g_events) g_events->push_back(id + ":" + what);
    }
    void Awake() override { note("awake"); }
    void OnEnable() override { note("enable"); }
    void Start() override { note("start"); }
    void FixedUpdate() override { note("fixed"); }
    void Update() override { note("update"); }
    void LateUpdate() override { note("late"); }
    void OnDisable() override { note("disable"); }
    void OnDestroy() override { note("destroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    Scene scene;
};

TEST_F(SceneTest, LifecycleOrderWithinAFrame) {
    Object* a = scene.CreateObject("a");
    a->AddComponent<Recorder>("a");
    Object* b = scene.CreateObject("b");
    b->AddComponent<Recorder>("b");
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    events.clear();
    // Frame 1: 5 ticks, no physics step yet (a step is 6 ticks).
    scene.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    events.clear();
    // Frame 2: 10 ticks, the first physics step is due and runs before the update.
    scene.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:fixed", "b:fixed", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(SceneTest, PhysicsStepsFollowScaledTime) {
    // 0.02 s steps against 1/60 s frames: 50 steps in 60 frames at scale 1.
    for (int i = 0; i < 60; ++i) scene.Step();
    EXPECT_EQ(scene.clock().fixedStepCount(), 50);
    // Paused at 0.00001 no step comes due for a long while.
    scene.clock().setTimeScale(0.00001f);
    for (int i = 0; i < 600; ++i) scene.Step();
    EXPECT_EQ(scene.clock().fixedStepCount(), 50);
    EXPECT_GT(scene.clock().time(), 1.0f);
    EXPECT_LT(scene.clock().time(), 1.001f);
    EXPECT_FLOAT_EQ(scene.clock().unscaledTime(), 11.0f);
}

TEST_F(SceneTest, InactiveObjectsAwakeOnFirstActivation) {
    Object* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    Object* child = scene.CreateObject("child", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    scene.Step();
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c:awake", "c:enable"}));
    events.clear();
    parent->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
}

TEST_F(SceneTest, DestructionIsDeferredToTheEndOfTheFrame) {
    struct Killer : Behaviour {
        Object* victim = nullptr;
        bool sawVictimAlive = false;
        void Update() override {
            scene().Destroy(victim);
            scene().Destroy(victim);  // twice is safe
            sawVictimAlive = scene().Find("victim") == victim && !victim->behaviours().empty();
        }
    };
    Object* victim = scene.CreateObject("victim");
    victim->AddComponent<Recorder>("v");
    Object* child = scene.CreateObject("victim_child", victim);
    qx::ObjRef childRef(child);
    qx::Ref<Recorder> rec(victim->GetComponent<Recorder>());
    auto* killer = scene.CreateObject("killer")->AddComponent<Killer>();
    killer->victim = victim;
    events.clear();
    scene.Step();
    EXPECT_TRUE(killer->sawVictimAlive);
    // Marked in Update, the victim still ran its late update, then went at the frame's end.
    EXPECT_EQ(events.back(), "v:destroy");
    EXPECT_EQ(scene.FindIncludingInactive("victim"), nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
}

TEST_F(SceneTest, FindOrCreateMakesExactlyOneService) {
    struct Service : Behaviour {};
    Service* a = scene.FindOrCreate<Service>("Service");
    Service* b = scene.FindOrCreate<Service>("Service");
    EXPECT_EQ(a, b);
    int count = 0;
    for (Object* o : scene.roots())
        if (o->name() == "Service") ++count;
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(a->object()->persistent());

    // One already in the scene is taken and not marked persistent.
    Scene other;
    Service* placed = other.CreateObject("Placed")->AddComponent<Service>();
    EXPECT_EQ(other.FindOrCreate<Service>("Service"), placed);
    EXPECT_EQ(other.objectCount(), 1u);
    EXPECT_FALSE(placed->object()->persistent());
    other.Destroy(placed->object());
    other.Step();
    Service* fresh = other.FindOrCreate<Service>("Service");
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->object()->name(), "Service");
}

TEST_F(SceneTest, TransformsUnderScaledRotatedParents) {
    Object* field = scene.CreateObject("field");
    field->setLocalScale(Vec2{2.0f, 2.0f});
    field->setLocalRotation(90.0f);
    field->setLocalPosition(Vec2{1.0f, 0.0f});
    Object* cell = scene.CreateObject("cell", field);
    cell->setLocalPosition(Vec2{1.0f, 0.0f});
    Vec2 w = cell->position();
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);
    Vec2 back = field->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    // Translate moves in own space: rotated by the world rotation, not scaled.
    cell->Translate(Vec2{0.5f, 0.0f});
    EXPECT_NEAR(cell->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(cell->position().y, 2.5f, 1e-5f);
    cell->setPosition(Vec2{3.0f, 4.0f});
    EXPECT_NEAR(cell->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(cell->position().y, 4.0f, 1e-5f);
}

TEST_F(SceneTest, DigestFollowsState) {
    Object* o = scene.CreateObject("o");
    uint64_t d0 = scene.ComputeDigest();
    o->setLocalPosition(Vec2{0.25f, 0.0f});
    uint64_t d1 = scene.ComputeDigest();
    EXPECT_NE(d0, d1);
    o->setLocalPosition(Vec2{0.0f, 0.0f});
    EXPECT_EQ(scene.ComputeDigest(), d0);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDisables) {
    Object* off = scene.CreateObject("off");
    off->SetActive(false);
    Object* o = scene.CreateObject("o");
    o->AddComponent<Recorder>("o");
    events.clear();
    o->SetParent(off);
    EXPECT_EQ(events, (std::vector<std::string>{"o:disable"}));
    o->SetParent(nullptr);
    EXPECT_EQ(events.back(), "o:enable");
}

// The cached activity must always read as the walk up the parents would.
bool WalkedActive(const Object* o) {
    for (; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryChangeOfActivityAndParent) {
    // root > mid > leaf, and a separate tree off > offChild; each case changes one thing.
    struct Case {
        const char* what;
        std::function<void(Object* root, Object* mid, Object* leaf, Object* off, Object* offChild)> change;
    } cases[] = {
        {"root switched off", [](Object* r, Object*, Object*, Object*, Object*) { r->SetActive(false); }},
        {"mid off then root off and mid on",
         [](Object* r, Object* m, Object*, Object*, Object*) {
             m->SetActive(false);
             r->SetActive(false);
             m->SetActive(true);
         }},
        {"leaf moved under the inactive tree", [](Object*, Object*, Object* l, Object* off, Object*) { l->SetParent(off); }},
        {"mid moved under an inactive child",
         [](Object*, Object* m, Object*, Object*, Object* oc) { m->SetParent(oc); }},
        {"inactive tree's child moved out", [](Object*, Object*, Object*, Object*, Object* oc) { oc->SetParent(nullptr); }},
        {"inactive tree's child moved under the leaf",
         [](Object*, Object*, Object* l, Object*, Object* oc) { oc->SetParentKeepWorld(l); }},
        {"inactive tree switched on", [](Object*, Object*, Object*, Object* off, Object*) { off->SetActive(true); }},
        {"leaf off, moved under the inactive tree, tree on",
         [](Object*, Object*, Object* l, Object* off, Object*) {
             l->SetActive(false);
             l->SetParent(off);
             off->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        Object* root = s.CreateObject("root");
        Object* mid = s.CreateObject("mid", root);
        Object* leaf = s.CreateObject("leaf", mid);
        Object* off = s.CreateObject("off");
        off->SetActive(false);
        Object* offChild = s.CreateObject("offChild", off);
        Object* late = s.CreateObject("late", offChild);  // created under an inactive parent
        c.change(root, mid, leaf, off, offChild);
        for (Object* o : {root, mid, leaf, off, offChild, late}) {
            SCOPED_TRACE(o->name());
            EXPECT_EQ(o->activeInHierarchy(), WalkedActive(o));
        }
    }
}

TEST_F(SceneTest, CallbacksSeeTheNewActivityOfTheWholeSubtree) {
    // OnDisable of a child runs while its parent is being switched off: by then the child
    // and its own children must already read inactive.
    struct Probe : Behaviour {
        Object* watch = nullptr;
        std::vector<bool> seen;
        void OnDisable() override { seen.push_back(watch->activeInHierarchy()); }
        void OnEnable() override {
            if (watch) seen.push_back(watch->activeInHierarchy());
        }
    };
    Object* root = scene.CreateObject("root");
    Object* child = scene.CreateObject("child", root);
    Object* grandchild = scene.CreateObject("grandchild", child);
    auto* p = child->AddComponent<Probe>();
    p->watch = grandchild;
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(p->seen, (std::vector<bool>{false, true}));
}

TEST_F(SceneTest, TransformVersionMovesWithEveryChangeAndReparenting) {
    Object* parent = scene.CreateObject("parent");
    Object* other = scene.CreateObject("other");
    Object* o = scene.CreateObject("o", parent);
    struct Case {
        const char* what;
        Object* target;
        std::function<void()> change;
    } cases[] = {
        {"setLocalPosition", o, [&] { o->setLocalPosition({1, 2}); }},
        {"setLocalZ", o, [&] { o->setLocalZ(3); }},
        {"setLocalRotation", o, [&] { o->setLocalRotation(30); }},
        {"setLocalScale vector", o, [&] { o->setLocalScale(Vec2{2, 3}); }},
        {"setLocalScale uniform", o, [&] { o->setLocalScale(0.5f); }},
        {"setPosition", o, [&] { o->setPosition({4, 5}); }},
        {"setRotation", o, [&] { o->setRotation(10); }},
        {"Translate", o, [&] { o->Translate({1, 0}); }},
        {"TranslateWorld", o, [&] { o->TranslateWorld({0, 1}); }},
        {"SetParent", o, [&] { o->SetParent(other); }},
        {"SetParentKeepWorld", o, [&] { o->SetParentKeepWorld(parent); }},
        {"SetParent to none", o, [&] { o->SetParent(nullptr); }},
        {"parent moved", parent, [&] {
             o->SetParent(parent);
             parent->setLocalPosition({7, 7});
         }},
        {"parent turned alone", parent, [&] { parent->setLocalRotation(45); }},
    };
    // The world matrix, worked out afresh up the chain.
    auto fresh = [](const Object* x) {
        qx::Affine2 m = x->localMatrix();
        for (const Object* p = x->parent(); p; p = p->parent()) m = p->localMatrix() * m;
        return m;
    };
    auto same = [](const qx::Affine2& a, const qx::Affine2& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)o->localToWorld();  // kept from here on, until the chain changes
        const uint64_t own = c.target->transformVersion(), chain = o->chainTransformVersion();
        c.change();
        EXPECT_GT(c.target->transformVersion(), own);
        EXPECT_GT(o->chainTransformVersion(), chain);
        EXPECT_TRUE(same(o->localToWorld(), fresh(o)));
    }
    // Reading leaves it alone, and so does a setter on an unrelated object.
    const uint64_t chain = o->chainTransformVersion();
    (void)o->position();
    (void)o->rotation();
    (void)o->lossyScale();
    other->setLocalPosition({9, 9});
    o->SetParent(parent);  // already its parent: nothing changes
    // Writing back the value it holds changes nothing either; -0 against 0 is a change.
    o->setLocalPosition(o->localPosition());
    o->setLocalRotation(o->localRotation());
    o->setLocalScale(o->localScale());
    o->setLocalZ(o->localZ());
    EXPECT_EQ(o->chainTransformVersion(), chain);
    o->setLocalRotation(0.0f);
    const uint64_t zero = o->transformVersion();
    o->setLocalRotation(-0.0f);
    EXPECT_GT(o->transformVersion(), zero);
}

// A world matrix is the parent's kept world matrix times the local one, bit for bit, at every
// depth: the object and every one above it keep theirs, and a change anywhere on the chain is
// seen below it, whoever reads first.
TEST_F(SceneTest, AWorldMatrixIsItsParentsKeptMatrixTimesItsOwn) {
    std::vector<Object*> chain;
    for (int i = 0; i < 6; ++i) {
        Object* o = scene.CreateObject("level" + std::to_string(i), chain.empty() ? nullptr : chain.back());
        o->setLocalPosition({0.3f * i + 0.1f, -0.7f * i});
        o->setLocalRotation(13.0f * i + 7.0f);
        o->setLocalScale(Vec2{1.1f + 0.05f * i, 0.9f - 0.03f * i});
        chain.push_back(o);
    }
    auto same = [](const qx::Affine2& a, const qx::Affine2& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    // What each level must hold: its parent's product times its own, from the top down.
    auto expected = [&] {
        std::vector<qx::Affine2> want;
        for (Object* o : chain) want.push_back(want.empty() ? o->localMatrix() : want.back() * o->localMatrix());
        return want;
    };
    auto check = [&](const char* when, Object* readFirst) {
        SCOPED_TRACE(when);
        (void)readFirst->localToWorld();  // brings the kept matrices down to it up to date
        const std::vector<qx::Affine2> want = expected();
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_TRUE(same(chain[i]->localToWorld(), want[i])) << "level " << i;
            const qx::Affine2* kept = chain[i]->keptWorld(chain[i]->chainTransformVersion());
            ASSERT_NE(kept, nullptr) << "level " << i;
            EXPECT_TRUE(same(*kept, want[i])) << "level " << i;
        }
        EXPECT_EQ(chain.back()->position(), want.back().apply({0, 0}));
    };
    check("first read from the bottom", chain.back());
    chain[2]->setLocalRotation(101.0f);
    check("a middle level turned, read from the bottom", chain.back());
    chain[0]->setLocalPosition({4, 5});
    check("the top moved, read from the middle first", chain[3]);
    chain[4]->SetParent(chain[1]);
    chain.erase(chain.begin() + 2, chain.begin() + 4);
    check("a level hung higher up", chain.back());
    // A chain far deeper than any the game builds reads the same way.
    while (chain.size() < 45) {
        Object* o = scene.CreateObject("deep" + std::to_string(chain.size()), chain.back());
        o->setLocalPosition({0.01f * static_cast<float>(chain.size()), 0.02f});
        o->setLocalRotation(3.0f);
        chain.push_back(o);
    }
    check("45 levels", chain.back());
    chain[20]->setLocalRotation(-8.0f);
    check("45 levels, one turned half-way", chain[40]);
}

TEST_F(SceneTest, PhasesRunOnlyForClassesThatOverrideThem) {
    // Each class overrides some calls; every frame must still deliver exactly those, in
    // registration order, also after the scene has learnt which ones are empty.
    struct OnlyUpdate : Behaviour {
        void Update() override { g_events->push_back("u:update"); }
    };
    struct OnlyLate : Behaviour {
        void LateUpdate() override { g_events->push_back("l:late"); }
    };
    struct Middle : Behaviour {
        void FixedUpdate() override { g_events->push_back("m:fixed"); }
    };
    struct Derived : Middle {
        void Update() override { g_events->push_back("d:update"); }
    };
    scene.CreateObject("u")->AddComponent<OnlyUpdate>();
    scene.CreateObject("r")->AddComponent<Recorder>("r");
    scene.CreateObject("l")->AddComponent<OnlyLate>();
    scene.CreateObject("d")->AddComponent<Derived>();
    scene.CreateObject("n")->AddComponent<Behaviour>();  // overrides nothing
    scene.Step();  // starts; no physics step yet
    for (int frame = 0; frame < 3; ++frame) {
        events.clear();
        scene.Step();
        EXPECT_EQ(events, (std::vector<std::string>{"r:fixed", "m:fixed", "u:update", "r:update", "d:update",
                                                    "r:late", "l:late"}))
            << "frame " << frame;
    }
}

}  // namespace

namespace {

// A pool waits switched off for many frames; whichever way a member comes alive later (its
// object switched on, a parent switched on, moved under an active parent, or the behaviour
// itself enabled), it still starts before its first update.
TEST_F(SceneTest, WaitingBehavioursStartWhenTheyComeAliveAfterQuietFrames) {
    Object* pool = scene.CreateObject("pool");
    pool->SetActive(false);
    Object* byObject = scene.CreateObject("byObject");
    byObject->AddComponent<Recorder>("o");
    byObject->SetActive(false);
    Object* byParent = scene.CreateObject("byParent", pool);
    byParent->AddComponent<Recorder>("p");
    Object* byMove = scene.CreateObject("byMove", pool);
    byMove->AddComponent<Recorder>("m");
    Object* host = scene.CreateObject("host");
    auto* byEnable = host->AddComponent<Recorder>("e");
    byEnable->setEnabled(false);
    for (int i = 0; i < 5; ++i) scene.Step();
    events.clear();

    struct Case {
        const char* id;
        std::function<void()> wake;
    } cases[] = {
        {"o", [&] { byObject->SetActive(true); }},
        {"m", [&] { byMove->SetParent(nullptr); }},
        {"p", [&] { pool->SetActive(true); }},
        {"e", [&] { byEnable->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int i = 0; i < 3; ++i) scene.Step();
        events.clear();
        c.wake();
        scene.Step();
        const std::string id = c.id;
        auto at = [&](const char* what) {
            return std::find(events.begin(), events.end(), id + ":" + what) - events.begin();
        };
        ASSERT_LT(at("start"), static_cast<long>(events.size()));
        EXPECT_LT(at("start"), at("update"));
    }
}

}  // namespace

namespace {

// Within a phase the walk follows registration order while its list changes under it: one
// switched off later in the order does not run, one switched on later in the order does, one
// switched on earlier waits for the next frame, and one that deactivates its own object stops.
TEST_F(SceneTest, APhaseFollowsTheOrderWhileBehavioursComeAndGo) {
    struct Updater : Behaviour {
        std::string id;
        std::function<void()> act;
        explicit Updater(std::string i) : id(std::move(i)) {}
        void Update() override {
            g_events->push_back(id);
            if (act) act();
        }
    };
    auto* early = scene.CreateObject("early")->AddComponent<Updater>("early");
    auto* actor = scene.CreateObject("actor")->AddComponent<Updater>("actor");
    auto* off = scene.CreateObject("off")->AddComponent<Updater>("off");
    auto* on = scene.CreateObject("on")->AddComponent<Updater>("on");
    auto* gone = scene.CreateObject("gone")->AddComponent<Updater>("gone");
    scene.Step();  // everyone starts
    early->setEnabled(false);
    on->setEnabled(false);
    events.clear();
    scene.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"actor", "off", "gone"}));

    actor->act = [&] {
        off->setEnabled(false);
        on->setEnabled(true);
        early->setEnabled(true);
        actor->act = nullptr;
    };
    gone->act = [&] { gone->object()->SetActive(false); };
    events.clear();
    scene.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"actor", "on", "gone"}));
    events.clear();
    scene.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"early", "actor", "on"}));
}

TEST_F(SceneTest, ServiceLookupsSayWhatAMissingOneMeans) {
    struct Service : Behaviour {};
    EXPECT_EQ(qx::FindService<Service>(), nullptr);
    // One placed without registering is found (also switched off) and registered.
    Object* o = scene.CreateObject("placed");
    o->SetActive(false);
    Service* placed = o->AddComponent<Service>();
    EXPECT_EQ(scene.service<Service>(), nullptr);
    EXPECT_EQ(qx::FindService<Service>(), placed);
    EXPECT_EQ(scene.service<Service>(), placed);
    EXPECT_EQ(&qx::RequireService<Service>(), placed);
    // A destroyed one leaves its slot empty.
    scene.Destroy(o);
    scene.Step();
    EXPECT_EQ(scene.service<Service>(), nullptr);
    EXPECT_EQ(qx::FindService<Service>(), nullptr);
    EXPECT_DEATH(qx::RequireService<Service>(), "a required service is missing");
    // The self-making kind makes exactly one.
    Service* made = qx::FindOrCreateService<Service>("made");
    EXPECT_EQ(qx::FindOrCreateService<Service>("made"), made);
    EXPECT_EQ(made->object()->name(), "made");
}

TEST_F(SceneTest, AMissedServiceIsLookedForAgainOnceOneCouldHaveAppeared) {
    struct Hub : Behaviour {};
    struct Other : Behaviour {};
    Object* spare = scene.CreateObject("spare");
    Object* victim = scene.CreateObject("victim");
    Object* holder = scene.CreateObject("holder");
    // Each of these could bring a service into the scene (one found by its object's name, too),
    // so each forgets the remembered miss (and moves births() on); a destruction or a switch
    // cannot and keeps it.
    const struct {
        const char* what;
        std::function<void()> act;
        bool forgets;
    } cases[] = {
        {"an object made", [&] { scene.CreateObject("new"); }, true},
        {"an object renamed", [&] { spare->setName("renamed"); }, true},
        {"a behaviour added", [&] { spare->AddComponent<Other>(); }, true},
        {"an object moved to another parent", [&] { spare->SetParent(holder); }, true},
        {"an object switched off", [&] { spare->SetActive(!spare->activeSelf()); }, false},
        {"an object destroyed", [&] {
             scene.Destroy(victim);
             scene.Step();
         },
         false},
    };
    for (const auto& c : cases) {
        scene.noteServiceAbsent<Hub>();  // as a lookup by name that found none notes it
        ASSERT_TRUE(scene.serviceKnownAbsent<Hub>()) << c.what;
        c.act();
        EXPECT_EQ(scene.serviceKnownAbsent<Hub>(), !c.forgets) << c.what;
    }
    // A lookup by type forgets its miss only when a behaviour of that type is born: other
    // births (the bullets and effects of a busy frame) keep it.
    EXPECT_EQ(qx::FindService<Hub>(), nullptr);
    EXPECT_TRUE(scene.typeKnownAbsent<Hub>());
    scene.CreateObject("another")->AddComponent<Other>();
    EXPECT_TRUE(scene.typeKnownAbsent<Hub>());
    // A hub placed after a miss, on an object switched off, is found at the next lookup; so is
    // one of a kind derived from it.
    spare->SetActive(false);
    Hub* hub = spare->AddComponent<Hub>();
    EXPECT_FALSE(scene.typeKnownAbsent<Hub>());
    EXPECT_EQ(qx::FindService<Hub>(), hub);
    struct Panel : Behaviour {};
    EXPECT_EQ(qx::FindService<Panel>(), nullptr);
    struct SubPanel : Panel {};
    SubPanel* sub = scene.CreateObject("sub")->AddComponent<SubPanel>();
    EXPECT_EQ(qx::FindService<Panel>(), sub);
    // A class once born without matching any miss is tested again after a new miss is noted.
    struct Gauge : Behaviour {};
    struct Dial : Gauge {};
    struct Knob : Behaviour {};
    EXPECT_EQ(qx::FindService<Knob>(), nullptr);
    Object* first = scene.CreateObject("dial");
    first->AddComponent<Dial>();  // matches no miss so far
    scene.DestroyImmediate(first);
    EXPECT_EQ(qx::FindService<Gauge>(), nullptr);
    Dial* dial = scene.CreateObject("dial")->AddComponent<Dial>();
    EXPECT_FALSE(scene.typeKnownAbsent<Gauge>());
    EXPECT_EQ(qx::FindService<Gauge>(), dial);
    EXPECT_TRUE(scene.typeKnownAbsent<Knob>());
}

// Lookups by type remember, per class, whether a behaviour is of the type asked for: the
// answers stay dynamic_cast's for classes derived twice over, for a second base beside
// Behaviour, for the same class asked about as several types, and once the table has grown
// past its first size with many classes.
namespace casts {
struct Base : Behaviour {};
struct Mid : Base {};
struct Leaf : Mid {};
struct Mark {
    virtual ~Mark() = default;
    int mark = 7;
};
struct Marked : Behaviour, Mark {};
template <int N>
struct Many : Base {};
template <int... N>
void AddMany(Object* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Many<N>>(), ...);
}
}  // namespace casts

TEST_F(SceneTest, LookupsByTypeGiveWhatACastGives) {
    using namespace casts;
    Object* a = scene.CreateObject("a");
    Leaf* leaf = a->AddComponent<Leaf>();
    Marked* marked = a->AddComponent<Marked>();
    Object* b = scene.CreateObject("b");
    AddMany(b, std::make_integer_sequence<int, 80>{});
    // Asked twice over: the first answer comes from the cast, the second from the table.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->GetComponent<Base>(), leaf);
        EXPECT_EQ(a->GetComponent<Mid>(), leaf);
        EXPECT_EQ(a->GetComponent<Leaf>(), leaf);
        ASSERT_EQ(a->GetComponent<Mark>(), static_cast<Mark*>(marked));
        EXPECT_EQ(a->GetComponent<Mark>()->mark, 7);
        EXPECT_EQ(b->GetComponent<Mid>(), nullptr);
        EXPECT_EQ(b->GetComponents<Base>().size(), 80u);
        EXPECT_EQ(b->GetComponent<Many<41>>(), dynamic_cast<Many<41>*>(b->behaviours()[41].get()));
        EXPECT_EQ(scene.FindObjectsOfType<Base>(true).size(), 81u);
        EXPECT_EQ(scene.FindObjectsOfType<Mid>(true), std::vector<Mid*>{leaf});
        EXPECT_EQ(scene.FindObjectOfType<Many<79>>(true), b->GetComponent<Many<79>>());
        EXPECT_EQ(scene.FindObjectOfType<Many<80>>(true), nullptr);
    }
}

}  // namespace

// Scenes that end out of the order they were made in never leave the current scene pointing
// at one already gone.
TEST(SceneCurrent, FallsBackToTheNewestSceneStillAlive) {
    Scene* const outer = Scene::Current();
    struct Case {
        const char* name;
        std::vector<int> endOrder;  // indices of a, b, c in the order they end
    };
    const Case cases[] = {
        {"newest first", {2, 1, 0}},
        {"oldest first", {0, 1, 2}},
        {"middle first", {1, 2, 0}},
        {"oldest, then newest", {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Scene>> scenes;
        for (int i = 0; i < 3; ++i) scenes.push_back(std::make_unique<Scene>());
        EXPECT_EQ(Scene::Current(), scenes[2].get());
        for (int i : c.endOrder) {
            Scene* const wasCurrent = Scene::Current();
            Scene* const ending = scenes[static_cast<size_t>(i)].get();
            scenes[static_cast<size_t>(i)].reset();
            Scene* newest = outer;
            for (const auto& s : scenes)
                if (s) newest = s.get();
            EXPECT_EQ(Scene::Current(), wasCurrent == ending ? newest : wasCurrent);
        }
        EXPECT_EQ(Scene::Current(), outer);
    }
}
