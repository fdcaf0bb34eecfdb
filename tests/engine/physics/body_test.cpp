// Rigid bodies: semi-implicit Euler under gravity onto a floor line, forces, impulses and
// drag, and the body types that are never integrated.
#include "engine/physics/physics_fixture.h"

namespace qx::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, DynamicBodyFallsOntoItsFloorLine) {
    Object* field = Make("field", {0, 0.5f});
    field->setLocalScale(2.0f);  // the floor is a world height, whatever the parent does
    Object* hero = Make("hero", {0, 0.25f}, 0, field);
    auto* rb = hero->AddComponent<Rigidbody2D>();
    rb->SetFloor(0.2f);
    const float dt = scene.clock().fixedDeltaTime();

    StepPhysics();
    float v1 = -9.81f * dt;
    EXPECT_FLOAT_EQ(rb->velocity.y, v1);
    EXPECT_FLOAT_EQ(hero->position().y, 1.0f + v1 * dt);  // velocity first, then position
    EXPECT_FALSE(rb->grounded());
    StepPhysics();
    EXPECT_FLOAT_EQ(hero->position().y, 1.0f + v1 * dt + 2 * v1 * dt);

    int steps = 2;
    while (!rb->grounded() && steps < 200) {
        float before = hero->position().y;
        StepPhysics();
        ++steps;
        EXPECT_LE(hero->position().y, before);
    }
    ASSERT_TRUE(rb->grounded());
    EXPECT_FLOAT_EQ(hero->position().y, 0.2f);
    EXPECT_EQ(rb->velocity.y, 0.0f);
    EXPECT_GT(steps, 10);  // 0.8 units take about 0.4 s
    StepPhysics(5);
    EXPECT_FLOAT_EQ(hero->position().y, 0.2f);
    EXPECT_TRUE(rb->grounded());

    // A jump is a translate: the body leaves the floor and comes back to it.
    hero->TranslateWorld({0, 0.3f});
    StepPhysics();
    EXPECT_FALSE(rb->grounded());
    StepPhysics(30);
    EXPECT_TRUE(rb->grounded());
    EXPECT_FLOAT_EQ(hero->position().y, 0.2f);
}

TEST_F(BodyTest, ForcesImpulsesAndDrag) {
    Object* o = Make("knocked", {0, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0.0f;
    rb->mass = 2.0f;
    rb->drag = 5.0f;
    const float dt = scene.clock().fixedDeltaTime();
    const float damp = 1.0f / (1.0f + 5.0f * dt);

    rb->AddForce({10, 0}, ForceMode::Impulse);  // at once: 10 / 2
    EXPECT_FLOAT_EQ(rb->velocity.x, 5.0f);
    StepPhysics();
    EXPECT_FLOAT_EQ(rb->velocity.x, 5.0f * damp);
    EXPECT_FLOAT_EQ(o->position().x, 5.0f * damp * dt);
    StepPhysics();
    EXPECT_FLOAT_EQ(rb->velocity.x, 5.0f * damp * damp);

    // A force acts over the next step only.
    rb->velocity = {};
    rb->drag = 0.0f;
    rb->AddForce({0, 4});
    rb->AddForce({0, 4});
    StepPhysics();
    EXPECT_FLOAT_EQ(rb->velocity.y, 8.0f / 2.0f * dt);
    StepPhysics();
    EXPECT_FLOAT_EQ(rb->velocity.y, 8.0f / 2.0f * dt);
}

TEST_F(BodyTest, OnlyDynamicBodiesAreIntegrated) {
    for (BodyType t : {BodyType::Static, BodyType::Kinematic}) {
        Object* o = Make("body", {1, 1});
        auto* rb = o->AddComponent<Rigidbody2D>(t);
        rb->velocity = {3, 0};
        rb->AddForce({0, 50});
        StepPhysics(3);
        EXPECT_EQ(o->position(), (Vec2{1, 1}));
    }
    // A disabled body stays where it is as well.
    Object* o = Make("off", {0, 5});
    o->AddComponent<Rigidbody2D>()->setEnabled(false);
    StepPhysics(3);
    EXPECT_EQ(o->position(), (Vec2{0, 5}));
}

}  // namespace
}  // namespace qx::test
