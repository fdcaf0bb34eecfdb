// The play-effect spawner: the spark pool's turn order, the particle kinds' templates,
// sorting orders, positions and scales from the pool, skipped calls, and the bursts drawn.
#include <set>

#include "core/EffectParticles.h"
#include "core/PlayFxDraw.h"
#include "core/SA_SpriteAnimation.h"
#include "core/SCGlobal.h"
#include "core/SC_EffectController.h"
#include "core_services_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

// Drives the effect spawner against the effect panel of the core scene and checks what it shows
// there. The sparks and the pooled particle instances are all children of that one panel, so the
// helpers find an instance by its object name and tests tell instances apart by position. Several
// checks depend on no frame being stepped between a call and its check, because a step moves the
// animations on.
class EffectsTest : public CoreServicesTest {
protected:
    // The base constructor has already built core, so the panel exists here and can be handed to
    // the spawner.
    EffectsTest() {
        panel = core.global->playEffectPanel();
        fx = SC_EffectController::BuildInScene(scene, panel);
        Frames(1);  // the spawner starts and builds its sparks
    }
    // The active instances of a template (by its object name) under the effect panel.
    std::vector<qx::Object*> Shown(const std::string& name) const {
        std::vector<qx::Object*> out;
        for (qx::Object* o : panel->children())
            if (o->name() == name && o->activeSelf()) out.push_back(o);
        return out;
    }
    // Also returns hidden instances, so that a test can change pooled objects before the spawner
    // shows them.
    std::vector<qx::Object*> AllOf(const std::string& name) const {
        std::vector<qx::Object*> out;
        for (qx::Object* o : panel->children())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    // Reads the order from the first renderer and expects the others to match it, so that one
    // number can stand for the whole effect.
    static int Order(qx::Object* o) {
        auto* s = o->GetComponent<SC_ParticleSystemSupport>();
        EXPECT_FALSE(s->renderers().empty());
        int order = s->renderers().front()->sortingOrder;
        for (auto& r : s->renderers()) EXPECT_EQ(r->sortingOrder, order);
        return order;
    }

    qx::Object* panel = nullptr;
    SC_EffectController* fx = nullptr;
};

TEST_F(EffectsTest, SparkPoolHandsOutThirtyInTurnAndRestartsAPlayingOne) {
    ASSERT_EQ(SC_EffectController::Ins(), fx);
    // An assertion that ends the test, since sparks()[0] is read further down.
    ASSERT_EQ(fx->sparks().size(), 30u);
    EXPECT_EQ(fx->sparkLimit(), 30);
    std::set<SA_SpriteAnimation*> distinct;
    for (auto& s : fx->sparks()) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->object()->parent(), panel);
        // The set keeps one copy of each pointer, so 30 entries at the end prove that no slot
        // repeats a spark.
        distinct.insert(s.get());
    }
    EXPECT_EQ(distinct.size(), 30u);

    SA_SpriteAnimation* first = fx->sparks()[0].get();
    fx->ShowEffect_Spark_01({10, 20});
    EXPECT_TRUE(first->object()->activeSelf());
    Frames(3);  // the first spark is part-way through its frames
    EXPECT_GT(first->iSpriteOrder(), 0);
    // The first call took index 0, so these 29 calls take 1 to 29 and the turn wraps round to 0.
    for (int i = 1; i < 30; ++i) fx->ShowEffect_Spark_01({static_cast<float>(i), 0});
    EXPECT_EQ(fx->nextSpark(), 0);
    EXPECT_TRUE(first->object()->activeSelf());  // still playing when its turn comes again

    fx->ShowEffect_Spark_01({-50, 70});
    EXPECT_EQ(fx->nextSpark(), 1);
    // No frame has run since the order was seen above 0, so only the call just made can have put
    // it back to 0.
    EXPECT_EQ(first->iSpriteOrder(), 0);
    EXPECT_FLOAT_EQ(first->object()->position().x, -50.0f);
    EXPECT_FLOAT_EQ(first->object()->position().y, 70.0f);
    EXPECT_TRUE(first->SpriteTarget()->flipHorizontal);  // every spark plays mirrored

    Frames(60);  // a spark hides itself when its frames have run
    EXPECT_FALSE(first->object()->activeSelf());
}

TEST_F(EffectsTest, CallsBeforeThePoolOrForATemplateThePoolLacksAreSkipped) {
    // A second spawner before its start has no sparks yet.
    qx::Object* o = scene.CreateObject("LateSpawner");
    auto* late = o->AddComponent<SC_EffectController>();
    late->ShowEffect_Spark_01({0, 0});
    // A skipped call does not use up a turn, so the index has not moved.
    EXPECT_EQ(late->nextSpark(), 0);

    // A missing template must neither add a child to the panel nor wake an instance of another
    // template. The count covers the first and the loop below covers the second.
    const size_t before = panel->children().size();
    late->UseTemplates("Prefabs/Effect_Not_Authored/");
    late->SpawnEffect_Hit_Fire({0, 0}, 1.0f);
    late->ShowEffect_EnemyDie({0, 0}, DB_Enemy::EnemyDieType::FIREWORK_RED);  // a template the pool lacks too
    EXPECT_EQ(panel->children().size(), before);
    for (qx::Object* c : panel->children()) {
        // The sparks are children of this panel as well; children without particle support are
        // left out of the check.
        if (!c->GetComponent<SC_ParticleSystemSupport>()) continue;
        EXPECT_FALSE(c->activeSelf()) << c->name();
    }

    // A scene without an effect pool: every particle call is skipped.
    {
        qx::Scene bare;
        qx::Object* b = bare.CreateObject("SC_EffectController");
        auto* lone = b->AddComponent<SC_EffectController>();
        lone->UseTemplates("Prefabs/Effect_Play/");
        lone->ShowEffect_Hit_Ground_Ball({0, 0}, 1.0f);
        lone->ShowEffect_Spark_01({0, 0});
        // The one object is the spawner's own, so neither call created anything in this scene.
        EXPECT_EQ(bare.objectCount(), 1u);
    }
    // The bare scene ended with the block above, so the fixture's scene is made the current one
    // for whatever runs after, teardown included.
    scene.MakeCurrent();
}

TEST_F(EffectsTest, EachKindShowsItsTemplateWithItsSortingOrder) {
    using D = DB_Enemy::EnemyDieType;
    using S = SC_EffectController::ShowEffectType;
    struct Case {
        const char* what;
        std::function<void(qx::Vec2)> call;
        const char* templ;
        int order;
    };
    // The fire and hero rows share Effect_Hit_Fire but expect 27 and 41, so the order follows the
    // kind of call and not the template. ShowEffect with 2 and the deaths None and 8 expect the
    // same green firework as FIREWORK_GREEN.
    const std::vector<Case> cases = {
        {"fire", [&](qx::Vec2 p) { fx->SpawnEffect_Hit_Fire(p, 1); }, "Effect_Hit_Fire", 27},
        {"ice", [&](qx::Vec2 p) { fx->SpawnEffect_Hit_Ice(p, 1); }, "Effect_Hit_Ice", 27},
        {"lightning", [&](qx::Vec2 p) { fx->SpawnEffect_Hit_Lightning(p, 1); }, "Effect_Hit_Lightning", 27},
        {"poison", [&](qx::Vec2 p) { fx->SpawnEffect_Hit_Poison(p, 1); }, "Effect_Hit_Poison", 27},
        {"ground", [&](qx::Vec2 p) { fx->ShowEffect_Hit_Ground_Ball(p, 1); }, "Effect_Hit_Ground", 27},
        {"hero", [&](qx::Vec2 p) { fx->ShowEffect_Hit_Hero(p, 1); }, "Effect_Hit_Fire", 41},
        {"shock", [&](qx::Vec2 p) { fx->ShowEffect(p, S::SHOCK_WAVE); }, "Effect_Shock_Wave", 41},
        {"ice burst", [&](qx::Vec2 p) { fx->ShowEffect(p, S::EXPLOSION_ICE); }, "Effect_Explosion_Ice", 41},
        {"special 2", [&](qx::Vec2 p) { fx->ShowEffect(p, static_cast<S>(2)); }, "Effect_Firework_Green", 41},
        {"die none", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::None); }, "Effect_Firework_Green", 41},
        {"die green", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::FIREWORK_GREEN); }, "Effect_Firework_Green", 41},
        {"die 8", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, static_cast<D>(8)); }, "Effect_Firework_Green", 41},
        {"die blue", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::FIREWORK_BLUE); }, "Effect_Firework_Blue", 41},
        {"die yellow", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::FIREWORK_YELLOW); }, "Effect_Firework_Yellow", 41},
        {"die red", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::FIREWORK_RED); }, "Effect_Firework_Red", 41},
        {"die purple", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::FIREWORK_PURPLE); }, "Effect_Firework_Purple", 41},
        {"die black", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::FIREWORK_BLACK); }, "Effect_Firework_Black", 41},
        {"die fire", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::EXPLOSION_FIRE); }, "Effect_Explosion_Fire", 41},
        {"die smoke", [&](qx::Vec2 p) { fx->ShowEffect_EnemyDie(p, D::EXPLOSION_BIG_SMOKE); }, "Effect_Explosion_Big_Smoke", 41},
    };
    float x = -300.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // x grows before it is used, so the first case plays at -270 and the last of the 19 at
        // 270, each at its own place. The height of 123 lies well above the line at which ground
        // hits are held.
        const qx::Vec2 at{x += 30.0f, 123.0f};
        c.call(at);
        qx::Object* shown = nullptr;
        // No frame runs between cases, so earlier instances of the same template may still be
        // active; the position picks the one from this call. Multiples of 30 are exact in a float,
        // so comparing with == works.
        for (qx::Object* o : Shown(c.templ))
            if (o->position().x == at.x && o->position().y == at.y) shown = o;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Order(shown), c.order);
    }
}

TEST_F(EffectsTest, HitsScaleFromTheBaseScaleWhileDeathsKeepTheInstanceScale) {
    // Reused instances left at odd scales, and a template base that is not 1.
    for (qx::Object* o : AllOf("Effect_Hit_Fire")) {
        o->setLocalScale(5.0f);
        // x and y differ so that a scale taken from one axis and used for both would be noticed.
        o->GetComponent<SC_ParticleSystemSupport>()->setScaleOrigin({1.5f, 0.5f, 1.0f});
    }
    for (qx::Object* o : AllOf("Effect_Firework_Green")) o->setLocalScale(3.0f);

    fx->SpawnEffect_Hit_Fire({0, 0}, 2.0f);
    fx->ShowEffect_Hit_Hero({50, 0}, 0.5f);
    fx->ShowEffect_EnemyDie({0, 0}, DB_Enemy::EnemyDieType::None);
    std::vector<qx::Object*> fire = Shown("Effect_Hit_Fire");
    // Both calls use the same template, yet the second must take another instance while the first
    // is still showing.
    ASSERT_EQ(fire.size(), 2u);
    for (qx::Object* o : fire) {
        const float rate = o->position().x == 0.0f ? 2.0f : 0.5f;
        // The hit at x 0 has rate 2 and expects 3.0 by 1.0; the one at x 50 has rate 0.5 and
        // expects 0.75 by 0.25. Had the leftover scale of 5 been multiplied instead, the first
        // would be 10.
        EXPECT_FLOAT_EQ(o->localScale().x, 1.5f * rate);
        EXPECT_FLOAT_EQ(o->localScale().y, 0.5f * rate);
    }
    ASSERT_EQ(Shown("Effect_Firework_Green").size(), 1u);
    // The death call takes no rate, so the 3.0 set above must come through unchanged.
    EXPECT_FLOAT_EQ(Shown("Effect_Firework_Green")[0]->localScale().x, 3.0f);

    // The ground hit is never shown below the ground line.
    fx->ShowEffect_Hit_Ground_Ball({10, -500}, 1.0f);
    fx->ShowEffect_Hit_Ground_Ball({20, -100}, 1.0f);
    std::set<float> heights;
    for (qx::Object* o : Shown("Effect_Hit_Ground")) heights.insert(o->position().y);
    // The hit at -500 is raised to -360, while the one at -100 is already above that line and
    // stays.
    EXPECT_EQ(heights, (std::set<float>{-360.0f, -100.0f}));
}

TEST_F(EffectsTest, BurstsRunOutHideTheirInstanceAndAreDrawnWhilePlaying) {
    fx->ShowEffect_EnemyDie({0, 0}, DB_Enemy::EnemyDieType::FIREWORK_RED);
    std::vector<qx::Object*> shown = Shown("Effect_Firework_Red");
    ASSERT_EQ(shown.size(), 1u);
    qx::Object* effect = shown[0];
    // A tenth of a second lets the burst get under way before its pixels are counted.
    Frames(6);

    auto renderer = qx::Renderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    auto redPixels = [&] {
        // Each count starts from black, so nothing drawn for an earlier count can be counted
        // again.
        renderer->Clear(qx::Color::Black());
        PlayFxDraw::Draw(scene, *renderer);
        int n = 0;
        // Red is read from bits 16 to 23 and green from bits 8 to 15. A pixel of 0xFF2020 counts,
        // with red 255 and green 32; white does not, because its green is too high.
        for (uint32_t px : renderer->ReadPixels())
            if (((px >> 16) & 0xff) > 120 && ((px >> 8) & 0xff) < 110) ++n;
        return n;
    };
    EXPECT_GT(redPixels(), 50);

    Seconds(1.5f);
    EXPECT_FALSE(effect->activeSelf());  // free for the pool again
    EXPECT_EQ(redPixels(), 0);

    // The pool cycles through its instances and restarts the burst from its first particle.
    const int n = EffectPool::Of(scene)->InstanceCount("Prefabs/Effect_Play/Effect_Firework_Red");
    ASSERT_GT(n, 1);
    // One call per instance brings the turn back to the first one wherever it stands: with three
    // instances, the calls after the first take the second, the third and then the first again.
    for (int i = 0; i < n; ++i) fx->ShowEffect_EnemyDie({0, 0}, DB_Enemy::EnemyDieType::FIREWORK_RED);
    EXPECT_TRUE(effect->activeSelf());
    for (ParticleBurst* b : effect->GetComponentsInChildren<ParticleBurst>()) {
        EXPECT_TRUE(b->playing());
        // No frame has run since those calls, so a restarted burst stands at 0, while one that
        // merely went on would still show its old time.
        EXPECT_FLOAT_EQ(b->elapsed(), 0.0f);
    }
}
