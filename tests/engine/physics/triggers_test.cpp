// Trigger contacts: enter once, stay on every later step, exit; the layer matrix; which
// pairs count; callbacks stopping for a collider switched off inside one.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace qx::test {
namespace {

// Writes "self>event:other" for every trigger call on its object.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string id;
    std::function<void(Recorder&, Collider&)> onEnter;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void note(const char* ev, Collider& other) { log->push_back(id + ">" + ev + ":" + other.object()->name()); }
    void OnTriggerEnter(Collider& other) override {
        note("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { note("stay", other); }
    void OnTriggerExit(Collider& other) override { note("exit", other); }
};

class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> events;
    using Events = std::vector<std::string>;

    // A kinematic trigger circle, the way bullets and the hero's hit box move.
    Collider* Mover(const std::string& name, Vec2 pos, float r = 0.2f, int layer = 0) {
        Object* o = Make(name, pos, layer);
        o->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        auto* c = o->AddComponent<CircleCollider>(r);
        c->setTrigger(true);
        return c;
    }
    Recorder* Watch(Collider* c, const std::string& id) { return c->object()->AddComponent<Recorder>(&events, id); }
    Events Take() { return std::exchange(events, {}); }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepThenExit) {
    Collider* block = Box("block", {0, 0}, {1, 1});
    Collider* ball = Mover("ball", {-2, 0});
    Watch(block, "block");
    Watch(ball, "ball");

    StepPhysics();
    EXPECT_EQ(Take(), Events{});
    ball->object()->setLocalPosition({-0.6f, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"block>enter:ball", "ball>enter:block"}));
    StepPhysics(3);
    EXPECT_EQ(Take(), (Events{"block>stay:ball", "ball>stay:block", "block>stay:ball", "ball>stay:block",
                              "block>stay:ball", "ball>stay:block"}));
    ball->object()->setLocalPosition({2, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"block>exit:ball", "ball>exit:block"}));
    StepPhysics();
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(world.contactCount(), 0u);
}

// Objects whose behaviours take none of a call are passed over; one that joins later,
// mid-contact, still gets every call from its first step.
TEST_F(TriggerTest, ABehaviourJoiningMidContactGetsItsCalls) {
    struct EnterOnly : Behaviour {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    Collider* block = Box("block", {0, 0}, {1, 1});
    Collider* ball = Mover("ball", {-0.6f, 0});
    auto* counter = ball->object()->AddComponent<EnterOnly>();
    StepPhysics(4);  // enter, then stays and exits that nobody on either side takes
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(Take(), Events{});
    Watch(ball, "ball");
    Watch(block, "block");
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"block>stay:ball", "ball>stay:block"}));
    ball->object()->setLocalPosition({2, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"block>exit:ball", "ball>exit:block"}));
}

TEST_F(TriggerTest, WhichPairsMeet) {
    struct Case {
        const char* name;
        bool triggerA, triggerB;
        BodyType bodyA;  // Static here stands for "no body at all"
        BodyType bodyB;
        bool meet;
    } cases[] = {
        {"trigger and moving solid", true, false, BodyType::Static, BodyType::Kinematic, true},
        {"moving trigger and static solid", false, true, BodyType::Static, BodyType::Dynamic, true},
        {"two solids", false, false, BodyType::Kinematic, BodyType::Kinematic, false},
        {"two static triggers", true, true, BodyType::Static, BodyType::Static, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Scene s;
        Physics2D& w = Physics2D::Of(s);
        auto make = [&](const char* name, bool trigger, BodyType body) {
            Object* o = s.CreateObject(name);
            if (body != BodyType::Static) {
                auto* rb = o->AddComponent<Rigidbody2D>(body);
                rb->gravityScale = 0;
            }
            o->AddComponent<BoxCollider>(Vec2{1, 1})->setTrigger(trigger);
        };
        make("a", k.triggerA, k.bodyA);
        make("b", k.triggerB, k.bodyB);
        w.AfterFixedUpdate(s);
        EXPECT_EQ(w.contactCount(), k.meet ? 1u : 0u);
    }
    // A body typed Static makes its colliders static too; a child of a moving body moves.
    Collider* zone = Box("zone", {0, 0}, {1, 1});
    zone->setTrigger(true);
    Object* root = Make("root", {0, 0});
    auto* rb = root->AddComponent<Rigidbody2D>(BodyType::Static);
    Box("child", {0.2f, 0}, {0.5f, 0.5f}, 0, root);
    world.AfterFixedUpdate(scene);
    EXPECT_EQ(world.contactCount(), 0u);
    rb->setBodyType(BodyType::Kinematic);
    world.AfterFixedUpdate(scene);
    EXPECT_EQ(world.contactCount(), 1u);
    rb->setEnabled(false);
    world.AfterFixedUpdate(scene);
    EXPECT_EQ(world.contactCount(), 0u);
    // Two colliders of one object never meet each other.
    Object* twin = Make("twin", {5, 5});
    twin->AddComponent<Rigidbody2D>(BodyType::Kinematic);
    twin->AddComponent<CircleCollider>(0.3f)->setTrigger(true);
    twin->AddComponent<BoxCollider>(Vec2{0.3f, 0.3f});
    world.AfterFixedUpdate(scene);
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(TriggerTest, LayerMatrixGatesContactsButNotQueries) {
    const int drop = Physics2D::NameToLayer("ItemDrop"), ballLayer = Physics2D::NameToLayer("Ball");
    Collider* item = Mover("item", {0, 0}, 0.2f, drop);
    Collider* ball = Mover("ball", {0.3f, 0}, 0.2f, ballLayer);
    Mover("bullet", {0.3f, 0.1f}, 0.2f, ballLayer);  // Ball meets Ball nowhere by default
    Watch(item, "item");
    world.IgnoreLayerCollision(drop, ballLayer);
    StepPhysics();
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(world.contactCount(), 0u);
    EXPECT_EQ(world.OverlapCircle({0.3f, 0}, 0.05f, 1u << ballLayer), ball);
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 0.05f, Physics2D::GetMask({"ItemDrop", "Ball"})),
              (std::vector<Collider*>{item}));

    world.IgnoreLayerCollision("ItemDrop", "Ball", false);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"item>enter:ball", "item>enter:bullet"}));
}

TEST_F(TriggerTest, ColliderSwitchedOffInACallbackGetsNoMoreThatStep) {
    // The bullet switches itself off in its first callback: by its object, or by its collider
    // alone (the object's other behaviours stay live, so only the contact check stops them).
    struct Case {
        const char* name;
        std::function<void(Collider&, bool)> set;
    } cases[] = {
        {"object", [](Collider& c, bool on) { c.object()->SetActive(on); }},
        {"collider", [](Collider& c, bool on) { c.setEnabled(on); }},
    };
    float x = 0.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        x += 10.0f;
        Collider* cellX = Box("cellX", {x, 0}, {1, 1});
        Collider* cellY = Box("cellY", {x + 0.5f, 0}, {1, 1});
        Collider* bullet = Mover("bullet", {x + 0.25f, 0});
        Watch(cellX, "X");
        Watch(cellY, "Y");
        Recorder* first = Watch(bullet, "bullet");
        Watch(bullet, "bullet2");
        first->onEnter = [&](Recorder&, Collider&) { k.set(*bullet, false); };

        StepPhysics();
        // Pairs in registration order (X, bullet) then (Y, bullet); each pair's first side first.
        EXPECT_EQ(Take(), (Events{"X>enter:bullet", "bullet>enter:cellX"}));
        StepPhysics();
        EXPECT_EQ(Take(), (Events{"X>exit:bullet"}));  // Y never entered, so it never exits

        // Switched back on at the same spot, as a pooled bullet is, it meets both cells afresh.
        first->onEnter = nullptr;
        k.set(*bullet, true);
        StepPhysics();
        EXPECT_EQ(Take(), (Events{"X>enter:bullet", "bullet>enter:cellX", "bullet2>enter:cellX", "Y>enter:bullet",
                                  "bullet>enter:cellY", "bullet2>enter:cellY"}));
        for (Collider* c : {cellX, cellY, bullet}) scene.Destroy(c->object());
        StepPhysics();
        Take();
    }
}

TEST_F(TriggerTest, ABodyComingOrGoingAboveAColliderDecidesWhetherItMeetsStaticOnes) {
    // Two colliders without a body never meet. A body switched on, off or made static on the
    // crate's parent decides it for the crate below, which moves no further meanwhile.
    Collider* trap = Box("trap", {0, 0}, {1, 1});
    trap->setTrigger(true);
    Object* cart = Make("cart", {0, 0});
    Collider* crate = Circle("crate", {0.2f, 0}, 0.2f, 0, cart);
    Watch(trap, "trap");
    StepPhysics();
    EXPECT_EQ(Take(), Events{});

    auto* body = cart->AddComponent<Rigidbody2D>(BodyType::Kinematic);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>enter:crate"}));
    body->setBodyType(BodyType::Static);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>exit:crate"}));
    body->setBodyType(BodyType::Kinematic);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>enter:crate"}));
    body->setEnabled(false);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>exit:crate"}));
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    // Destroyed while switched on (gone at the end of the frame).
    body->setEnabled(true);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>enter:crate"}));
    scene.Destroy(body);
    scene.Step();
    Take();
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>exit:crate"}));
}

TEST_F(TriggerTest, SwitchingOffOrDestroyingEndsContacts) {
    Collider* trap = Box("trap", {0, 0}, {1, 1});
    trap->setTrigger(true);
    Collider* hero = Mover("hero", {0, 0});
    Collider* pet = Mover("pet", {0.3f, 0});
    Watch(trap, "trap");
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>enter:hero", "trap>enter:pet"}));

    // Disabled and re-enabled between two steps: that is a fresh meeting.
    hero->setEnabled(false);
    hero->setEnabled(true);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>exit:hero", "trap>enter:hero", "trap>stay:pet"}));

    // Disabled for a step: the survivor gets the exit, then nothing.
    hero->setEnabled(false);
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>exit:hero", "trap>stay:pet"}));

    // Destroyed: the survivor gets one exit, whether the next step or the destruction
    // itself comes first.
    scene.Destroy(pet->object());
    scene.Step();
    EXPECT_EQ(Take(), (Events{"trap>exit:pet"}));
    StepPhysics(2);
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(world.contactCount(), 0u);

    // Removed at once outside the frame: the exit is handed out during the destruction.
    Collider* orb = Mover("orb", {0.1f, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Events{"trap>enter:orb"}));
    scene.DestroyImmediate(orb->object());
    EXPECT_EQ(Take(), (Events{"trap>exit:orb"}));
    EXPECT_EQ(world.contactCount(), 0u);
    StepPhysics();
    EXPECT_EQ(Take(), Events{});
}

}  // namespace
}  // namespace qx::test
