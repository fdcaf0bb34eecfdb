// The physics layer rules set when the scene starts: drops meet the hero, the ball passes
// through drops, and the UI layer meets none of them.
#include "core/HXManagerLayer.h"

#include "core_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"

namespace {

struct Contacts : qx::Behaviour {
    int enters = 0;
    void OnTriggerEnter(qx::Collider&) override { ++enters; }
};

class LayerRulesTest : public CoreTest {
protected:
    qx::Object* Body(const char* name, const char* layer, qx::Vec2 at) {
        qx::Object* o = scene.CreateObject(name);
        o->setLayer(qx::Physics2D::NameToLayer(layer));
        o->setLocalPosition(at);
        o->AddComponent<qx::Rigidbody2D>(qx::BodyType::Kinematic);
        o->AddComponent<qx::CircleCollider>(0.05f)->setTrigger(true);
        return o;
    }
};

TEST_F(LayerRulesTest, DropsMeetTheHeroButNotTheBall) {
    scene.CreateObject("HXManagerLayer")->AddComponent<HXManagerLayer>();
    Frames(1);  // the rules are set when the scene starts
    auto& physics = qx::Physics2D::Of(scene);
    auto layer = [](const char* n) { return qx::Physics2D::NameToLayer(n); };
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(layer("Player"), layer("UI")));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(layer("Ball"), layer("UI")));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(layer("ItemDrop"), layer("UI")));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(layer("ItemDrop"), layer("Player")));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(layer("ItemDrop"), layer("Ball")));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(layer("ItemDrop"), layer("Hitable")));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(layer("Ball"), layer("Hitable")));

    // A drop falls onto the hero: a contact. A drop in the ball's way: none.
    qx::Object* hero = Body("Hero", "Player", {0, 0});
    qx::Object* drop = Body("Drop", "ItemDrop", {0, 0.02f});
    qx::Object* ball = Body("Ball", "Ball", {1, 0});
    qx::Object* drop2 = Body("Drop2", "ItemDrop", {1, 0.02f});
    auto* heroContacts = hero->AddComponent<Contacts>();
    auto* ballContacts = ball->AddComponent<Contacts>();
    Frames(3);
    EXPECT_EQ(heroContacts->enters, 1);
    EXPECT_EQ(ballContacts->enters, 0);
    // The ball's own queries still see the drop: the matrix gates contacts only.
    EXPECT_EQ(physics.OverlapPoint(drop2->position(), ~0u) != nullptr, true);
    (void)drop;
}

}  // namespace
