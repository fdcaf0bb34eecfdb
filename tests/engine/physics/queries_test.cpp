// World queries: rays, circle casts and overlaps against shapes under scaled, rotated and
// mirrored parents, masks, tie-breaks, and the grid agreeing with a plain sweep of every shape.
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "engine/log.h"
#include "engine/physics/physics_fixture.h"

namespace qx::test {
namespace {

using QueryTest = PhysicsTest;

// A ray that starts inside a shape, or on its surface, reports a hit at distance zero at its own
// origin. With no surface crossed, the normal is the reversed heading: a dir of (3, 0) gives (-1,
// 0).
TEST_F(QueryTest, RayStartingInsideReportsThatCollider) {
    Collider* box = Box("box", {0, 0}, {2, 2});
    Object* rotated = Make("rot", {10, 0});
    rotated->setLocalRotation(30);
    // The ray starts at the object's pivot, which lies inside this triangle however it is turned.
    Collider* tri = rotated->AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 1}, {-1, -1}, {1, -1}});
    Collider* circle = Circle("circle", {-10, 0}, 1);
    struct Case {
        Collider* expect;
        Vec2 origin;
        Vec2 dir;
    } cases[] = {
        {box, {0.5f, 0.5f}, {3, 0}},     // a long dir: only its heading counts
        {box, {1.0f, 0.0f}, {1, 0}},     // on the surface, heading out
        {tri, {10, 0}, {0, -1}},
        {circle, {-10.5f, 0}, {-1, 1}},
    };
    for (const Case& c : cases) {
        auto hit = world.Raycast(c.origin, c.dir, 5.0f);
        ASSERT_TRUE(hit) << c.expect->object()->name();
        EXPECT_EQ(hit->collider, c.expect);
        EXPECT_EQ(hit->distance, 0.0f);
        EXPECT_EQ(hit->fraction, 0.0f);
        EXPECT_EQ(hit->point, c.origin);
        ExpectNear(hit->normal, -c.dir.normalized());
    }
}

// The expected points and normals are worked out by hand from the parent transforms, so an error
// in scaling, turning or mirroring shows in the case that bears its name.
TEST_F(QueryTest, RayHitsShapesUnderScaledRotatedAndMirroredParents) {
    // P doubles everything; Q squashes unevenly so a turned box becomes a rhombus; M mirrors.
    Object* p = Make("P", {10, 0});
    // Local positions and sizes both double: the circle of radius 0.5 becomes radius 1 round (10,
    // 0), so a ray from the left meets it at x = 9.
    p->setLocalScale(2.0f);
    Object* q = Make("Q", {0, -10});
    // The turned unit box has corners 0.7071 from its centre; scaled by (2, 0.5) they lie 1.4142
    // out in x and 0.3536 in y. Halfway along the upper right edge, at x = 0.7071, the height is
    // 0.1768, and the normal leans as (1, 4).
    q->setLocalScale(Vec2{2.0f, 0.5f});
    Object* m = Make("M", {0, 20});
    // A negative scale on one axis reverses the winding of the outline, yet the normal must still
    // point outwards: the bottom edge at y = 19 answers (0, -1).
    m->setLocalScale(Vec2{-2.0f, 2.0f});
    const std::vector<Vec2> tri{{0, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};

    Collider* circle = Circle("circle", {0, 0}, 0.5f, 0, p);
    BoxCollider* diamond = Box("diamond", {0, 3}, {1, 1}, 0, p);
    diamond->object()->setLocalRotation(45);
    BoxCollider* rhombus = Box("rhombus", {0, 0}, {1, 1}, 0, q);
    rhombus->object()->setLocalRotation(45);
    // In the world its corners are (10, -5), (9, -7) and (11, -7). At y = -6 the left edge is at x
    // = 9.5, and that edge runs as (1, 2), so its outward normal is (-2, 1) over the root of 5.
    Collider* poly = Make("poly", {0, -3}, 0, p)->AddComponent<PolygonCollider>(tri);
    Collider* mirrored = Make("mirrored", {0, 0}, 0, m)->AddComponent<PolygonCollider>(tri);
    // The offset scales with the parent as the radius does: centre x is 10 + 2 = 12, radius 0.5,
    // so a ray from the right stops at 12.5.
    Collider* offsetCircle = Make("offset", {0, 8}, 0, p)->AddComponent<CircleCollider>(0.25f, Vec2{1, 0});
    Collider* squashed = Circle("squashed", {-5, 0}, 0.5f, 0, q);  // stays round, by the larger axis

    // Half the diagonal of the doubled diamond, whose side is 2. At y = 6.4, 0.4 above its centre,
    // the left edge lies r2 - 0.4 from x = 10.
    const float r2 = std::sqrt(2.0f);
    // The x part of the unit normal along (0.25, 1), about 0.2425; the y part is four times that.
    const float rh = 0.25f / std::sqrt(0.25f * 0.25f + 1.0f);
    struct Case {
        const char* name;
        Collider* expect;
        Vec2 origin, dir;
        Vec2 point, normal;
    } cases[] = {
        {"circle", circle, {0, 0}, {1, 0}, {9, 0}, {-1, 0}},
        {"diamond edge", diamond, {0, 6.4f}, {1, 0}, {6.4f + 4 - r2, 6.4f}, {-1 / r2, 1 / r2}},
        {"rhombus", rhombus, {0.7071068f, 5}, {0, -1}, {0.7071068f, -10 + 0.1767767f}, {rh, rh * 4}},
        {"poly bottom", poly, {10, -20}, {0, 1}, {10, -7}, {0, -1}},
        {"poly slanted", poly, {0, -6}, {1, 0}, {9.5f, -6}, {-2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f)}},
        {"mirrored", mirrored, {0.25f, 10}, {0, 1}, {0.25f, 19}, {0, -1}},
        {"circle offset by scale", offsetCircle, {20, 16}, {-1, 0}, {12.5f, 16}, {1, 0}},
        {"circle under uneven scale", squashed, {-10, -8.5f}, {0, -1}, {-10, -9}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = world.Raycast(c.origin, c.dir, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, c.expect);
        ExpectNear(hit->point, c.point);
        ExpectNear(hit->normal, c.normal);
        // Distances are in world units, measured from the ray's origin, whatever the scale of the
        // shape that was hit.
        EXPECT_NEAR(hit->distance, Distance(c.origin, c.point), 1e-4f);
        EXPECT_NEAR(hit->fraction, hit->distance / 100.0f, 1e-6f);
    }
    // Short of the target, or pointing away from it: nothing.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 8.9f));
    EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}));
}

TEST_F(QueryTest, MasksDefaultsAndPointQueries) {
    // Along y = 0 the order is sensor from x = 0.75, hidden from 2.5 and wall from 4.5, so each
    // ray below tells by its answer which shapes it passed over.
    Collider* wall = Box("wall", {5, 0}, {1, 4}, Physics2D::NameToLayer("Wall"));
    Collider* hidden = Box("hidden", {3, 0}, {1, 4}, kIgnoreRaycastLayer);
    Collider* sensor = Box("sensor", {1, 0}, {0.5f, 4}, Physics2D::NameToLayer("Trap"));
    sensor->setTrigger(true);

    // The default mask skips "Ignore Raycast" but hits triggers.
    auto hit = world.Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sensor);
    // Starting at x = 2 leaves the sensor behind; the hidden box comes next but the default mask
    // skips it.
    EXPECT_EQ(world.Raycast({2, 0}, {1, 0})->collider, wall);
    EXPECT_EQ(world.Raycast({2, 0}, {1, 0}, kUnbounded, kAllLayers)->collider, hidden);
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, kUnbounded, Physics2D::GetMask({"Wall"}))->collider, wall);
    // An unbounded ray has no length to take a share of, so its fraction is 0 even though the wall
    // is 4.5 away.
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, kUnbounded, Physics2D::GetMask({"Wall"}))->fraction, 0.0f);
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, kUnbounded, Physics2D::GetMask({"Player"})));
    world.queriesHitTriggers = false;
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0})->collider, wall);
    // Put back because the point queries below expect to find the trigger.
    world.queriesHitTriggers = true;

    // A zero direction asks what lies under the point.
    EXPECT_EQ(world.Raycast({5.2f, 1}, {0, 0})->collider, wall);
    // The wall ends at x = 5.5, so nothing lies under this point.
    EXPECT_FALSE(world.Raycast({7, 0}, {0, 0}));
    // The sensor reaches to y = 2: 1.9 is inside it and 3, asked below, is not.
    EXPECT_EQ(world.OverlapPoint({1, 1.9f}), sensor);
    EXPECT_EQ(world.OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({3, 0}, kAllLayers), hidden);
    EXPECT_EQ(world.OverlapPointAll({1, 3}).size(), 0u);
}

TEST_F(QueryTest, NearestHitAndAllHitsBreakTiesByRegistration) {
    // Registered first but farthest, so a result that followed registration alone would put it in
    // front. Distance sorts first and registration only settles ties.
    Collider* far = Box("far", {6, 0}, {1, 1});
    Collider* first = Box("twinA", {3, 0}, {1, 1});
    Collider* second = Box("twinB", {3, 0}, {1, 1});
    Collider* behind = Circle("behind", {-3, 0}, 0.5f);

    auto hit = world.Raycast({0, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, first);
    // The twins share a near face at x = 2.5; far's is at 5.5, which gives the fraction 0.55 of a
    // length of 10.
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);

    auto all = world.RaycastAll({0, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, first);
    EXPECT_EQ(all[1].collider, second);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_FLOAT_EQ(all[2].fraction, 0.55f);
    EXPECT_EQ(world.RaycastAll({0, 0}, {-1, 0}).at(0).collider, behind);
}

TEST_F(QueryTest, CircleCastAllSortsEveryHitWithExactContacts) {
    // Registered out of distance order on purpose; two boxes meet the sweep at one distance.
    Collider* ring = Circle("ring", {10, 0}, 0.5f);
    Collider* corner = Box("corner", {5.5f, 0.8f}, {1, 1});   // only its corner (5, 0.3) is met
    Collider* faceLow = Box("faceLow", {7.5f, -0.9f}, {1, 1}); // its top-left corner (7, -0.4)
    Collider* face = Box("face", {4.5f, -2}, {1, 4.2f});       // flat face at x = 4
    // The centres are 0.2 apart and the radii add up to 0.6, so the sweep overlaps this one before
    // it moves.
    Collider* start = Circle("start", {0, 0.2f}, 0.1f);       // overlapping at the start
    Collider* faceHigh = Box("faceHigh", {7.5f, 0.9f}, {1, 1});
    Collider* aside = Box("aside", {3, 5}, {1, 1});
    (void)aside;

    // As with rays, only the heading of the direction counts: a length of 2 does not scale the
    // distances.
    auto hits = world.CircleCastAll({0, 0}, 0.5f, {2, 0});
    std::vector<Collider*> order;
    for (auto& h : hits) order.push_back(h.collider);
    // By distance: start 0, face 3.5, corner 4.6, the pair 6.7, ring 9. The pair's corners are
    // each 0.4 off the path, so contact comes 0.3 before x = 7, and faceLow wins the tie by
    // registration.
    EXPECT_EQ(order, (std::vector<Collider*>{start, face, corner, faceLow, faceHigh, ring}));
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_FLOAT_EQ(hits[1].distance, 3.5f);
    ExpectNear(hits[1].normal, {-1, 0});
    ExpectNear(hits[1].point, {4, 0});
    EXPECT_NEAR(hits[2].distance, 4.6f, 1e-5f);  // corner 0.3 off the path: 0.5^2 - 0.3^2 = 0.4^2
    ExpectNear(hits[2].point, {5, 0.3f});
    // The normal runs from the contact to the circle's centre at (4.6, 0): (-0.4, -0.3) divided by
    // the radius 0.5.
    ExpectNear(hits[2].normal, {-0.8f, -0.6f});
    EXPECT_EQ(hits[3].distance, hits[4].distance);
    EXPECT_NEAR(hits[5].distance, 9.0f, 1e-5f);
    ExpectNear(hits[5].point, {9.5f, 0});
    for (auto& h : hits) EXPECT_EQ(h.fraction, 0.0f);  // unbounded cast

    // All the shapes are on the default layer, so masking that layer out leaves nothing to hit.
    auto nearest = world.CircleCast({0, -0.5f}, 0.5f, {1, 0}, 10.0f, ~Physics2D::GetMask({"Default"}));
    EXPECT_FALSE(nearest);
    // From x = 1 the small start circle is out of reach behind. The face at x = 4 is met after 4 -
    // 0.5 - 1 = 2.5, a quarter of the length.
    nearest = world.CircleCast({1, 0}, 0.5f, {1, 0}, 10.0f);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider, face);
    EXPECT_FLOAT_EQ(nearest->fraction, 0.25f);
    // A length of 4 takes in start and face; the corner at 4.6 is too far.
    EXPECT_EQ(world.CircleCastAll({0, 0}, 0.5f, {1, 0}, 4.0f).size(), 2u);
}

TEST_F(QueryTest, OverlapsReturnEachColliderInRegistrationOrder) {
    // Two colliders on one object are two results: a query answers with colliders and does not
    // merge those that share an object.
    Object* cell = Make("cell", {1, 0});
    Collider* hitA = cell->AddComponent<BoxCollider>(Vec2{0.2f, 0.2f}, Vec2{-0.2f, 0});
    Collider* hitB = cell->AddComponent<CircleCollider>(0.25f, Vec2{0.2f, 0});
    // Its lowest point is at y = 0.95, inside the query circle of radius 1; the box named outside
    // starts at 1.2.
    Collider* trigger = Circle("trigger", {0, 1.05f}, 0.1f);
    trigger->setTrigger(true);
    Box("outside", {0, 1.3f}, {0.2f, 0.2f});
    Circle("other layer", {0, 0}, 0.2f, 9);

    auto found = world.OverlapCircleAll({0, 0}, 1.0f, ~(1u << 9));
    EXPECT_EQ(found, (std::vector<Collider*>{hitA, hitB, trigger}));
    EXPECT_EQ(world.OverlapCircle({0, 0}, 1.0f, ~(1u << 9)), hitA);
    // The default mask includes layer 9, so the circle excluded above joins the three others.
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 1.0f).size(), 4u);
    // The buffer is larger than the answer on purpose: it is cut to the number found, so no null
    // entries remain behind the result.
    std::vector<Collider*> buffer{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(world.OverlapCircleNonAlloc({1.2f, 0}, 0.01f, buffer), 1u);
    EXPECT_EQ(buffer, (std::vector<Collider*>{hitB}));
    // A turned box reaches the trigger's side but not the cell.
    EXPECT_EQ(world.OverlapBoxAll({0, 1.05f}, {0.1f, 2.0f}, 90.0f, ~(1u << 9)), (std::vector<Collider*>{trigger}));
    EXPECT_TRUE(world.OverlapCircleAll({5, 5}, 1.0f).empty());
}

// Each way of switching a collider off hides it from every query and from contacts.
TEST_F(QueryTest, SwitchedOffCollidersAreIgnoredEverywhere) {
    struct Case {
        const char* name;
        std::function<void(Collider&)> off;
    } cases[] = {
        {"object inactive", [](Collider& c) { c.object()->SetActive(false); }},
        {"parent inactive", [](Collider& c) { c.object()->parent()->SetActive(false); }},
        {"collider disabled", [](Collider& c) { c.setEnabled(false); }},
        {"pending destroy", [](Collider& c) { c.scene().Destroy(c.object()); }},
    };
    // A fresh scene for each case, since none of the switches is undone.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Scene s;
        Physics2D& w = Physics2D::Of(s);
        Object* parent = s.CreateObject("parent");
        Object* o = s.CreateObject("target", parent);
        auto* c = o->AddComponent<BoxCollider>(Vec2{1, 1});
        c->setTrigger(true);
        Object* mover = s.CreateObject("mover");
        // It spans y from 0.35 to 0.55, while the sweep along y = 0 reaches only 0.1 and the point
        // (0.4, 0.4) is 0.4 away. So once the target is off, none of these can hit the mover
        // instead.
        mover->setLocalPosition({0, 0.45f});  // touches the target, clear of every query below
        mover->AddComponent<Rigidbody2D>(BodyType::Kinematic);
        mover->AddComponent<CircleCollider>(0.1f);
        // Proves the target can be found while it is on; without this, the misses below would show
        // nothing.
        ASSERT_TRUE(w.Raycast({-5, 0}, {1, 0}));
        // Called directly to update the contacts without running a frame. No frame runs in this
        // test, so in the last case the object is still waiting for its destruction when the
        // queries look.
        w.AfterFixedUpdate(s);
        ASSERT_EQ(w.contactCount(), 1u);
        k.off(*c);
        EXPECT_FALSE(w.Raycast({-5, 0}, {1, 0}));
        EXPECT_FALSE(w.Raycast({0, 0}, {0, 0}));
        EXPECT_FALSE(w.CircleCast({-5, 0}, 0.1f, {1, 0}));
        EXPECT_EQ(w.OverlapCircleAll({0, 0}, 2.0f).size(), 1u);  // the mover only
        EXPECT_EQ(w.OverlapPoint({0.4f, 0.4f}), nullptr);
        // The contact made earlier must also be dropped on the next update, not just kept from
        // forming anew.
        w.AfterFixedUpdate(s);
        EXPECT_EQ(w.contactCount(), 0u);
    }
}

// Inside a physics step the world reuses one snapshot of poses until told to re-read them.
TEST_F(QueryTest, PosesAreSnapshotPerPhysicsStep) {
    // Does its work in FixedUpdate because the snapshot holds only inside a step. doomedHit and
    // freshHit start as the opposite of what is expected, so the test fails if FixedUpdate never
    // runs.
    struct Mover : Behaviour {
        Physics2D* world = nullptr;
        Object* target = nullptr;
        Object* doomed = nullptr;
        bool staleHit = false, freshHit = false, doomedHit = true;
        void FixedUpdate() override {
            world->Raycast({0, 0}, {1, 0}, 1.0f);  // takes the snapshot
            // The box now starts at x = 0.4, within the ray's length of 1, but the snapshot still
            // has it at x = 5, so the next ray misses.
            target->setLocalPosition({0.5f, 0});
            staleHit = world->Raycast({0, 0}, {1, 0}, 1.0f).has_value();
            // A destruction is honoured at once, snapshot or not.
            scene().Destroy(doomed);
            doomedHit = world->OverlapPoint({0, 2}) || world->Raycast({0, 1}, {0, 1}, 2.0f);
            // Re-reads the poses, so the same ray now meets the moved box.
            world->SyncTransforms();
            freshHit = world->Raycast({0, 0}, {1, 0}, 1.0f).has_value();
        }
    };
    Collider* target = Box("target", {5, 0}, {0.2f, 0.2f});
    auto* m = Make("mover", {0, 0})->AddComponent<Mover>();
    // FixedUpdate uses these pointers unchecked, so all three must be set before the step runs.
    m->world = &world;
    m->target = target->object();
    m->doomed = Box("doomed", {0, 2}, {0.2f, 0.2f})->object();
    StepPhysics();
    EXPECT_FALSE(m->doomedHit);
    EXPECT_FALSE(m->staleHit);
    EXPECT_TRUE(m->freshHit);
    // Outside a step a query always sees the transform as it is.
    target->object()->setLocalPosition({5, 0});
    // The box was moved back just above with no SyncTransforms, and the ray already misses it.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.0f));
}

// The grid walk must agree with testing every shape: CircleCast with radius 0 takes the
// plain sweep, Raycast the grid; the nearest hit and its tie-break must match exactly.
TEST_F(QueryTest, GridAgreesWithPlainSweepOnARandomField) {
    // A fixed seed gives the same field on each run, so the index printed on a failure leads back
    // to the same ray.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-4.0f, 4.0f), size(0.02f, 0.6f), unit(-1.0f, 1.0f), angle(0, 360);
    Object* field = Make("field", {0.3f, -0.2f});
    // Uneven scale, so the comparison also covers shapes that their parent stretches.
    field->setLocalScale(Vec2{1.3f, 0.9f});
    for (int i = 0; i < 300; ++i) {
        std::string name = "s";  // appended: "s" + to_string trips a false -Wrestrict in g++ 12
        name += std::to_string(i);
        Object* o = Make(name, {pos(rng), pos(rng)}, i % 4, field);
        o->setLocalRotation(i % 3 == 0 ? angle(rng) : 0.0f);
        if (i % 3 == 0)
            o->AddComponent<CircleCollider>(size(rng) * 0.5f);
        else if (i % 3 == 1)
            o->AddComponent<BoxCollider>(Vec2{size(rng), size(rng)});
        else
            o->AddComponent<PolygonCollider>(std::vector<Vec2>{{0, size(rng)}, {-size(rng), -0.1f}, {size(rng), -0.1f}});
    }
    // One wide shape below the random field, among many small ones.
    Box("floor", {0, -6}, {12, 0.5f});
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        // Origins reach 6 units out, past the edge of the field, so some rays start in empty space
        // and have to travel in.
        Vec2 o{pos(rng) * 1.5f, pos(rng) * 1.5f};
        Vec2 d{unit(rng), unit(rng)};
        // Every fiftieth query has no direction and so becomes a point query.
        if (i % 50 == 0) d = {0, 0};
        const float lengths[] = {kUnbounded, 3.0f, 0.3f};  // long, DDA walk, a bullet's step
        float maxDist = lengths[i % 3];
        // Shapes are spread over layers 0 to 3; this mask takes 0 and 2, so about half of them
        // must be passed over on every fifth ray.
        uint32_t mask = i % 5 == 0 ? 0b0101u : kAllLayers;
        auto grid = world.Raycast(o, d, maxDist, mask);
        auto plain = world.CircleCast(o, 0.0f, d, maxDist, mask);
        ASSERT_EQ(grid.has_value(), plain.has_value()) << i;
        if (!grid) continue;
        ++hits;
        EXPECT_EQ(grid->collider, plain->collider) << i;
        // Compared exactly, not within a tolerance: both ways must compute the same number, or
        // near ties could be decided differently.
        EXPECT_EQ(grid->distance, plain->distance) << i;
        // And every overlap the grid finds is what a zero-length sweep finds.
        float r = size(rng);
        auto over = world.OverlapCircleAll(o, r, mask);
        // Everything a sweep of length zero finds is at distance 0, so its sort falls back to
        // registration order, the order in which overlaps are returned.
        auto sweep = world.CircleCastAll(o, r, {0, 0}, 0.0f, mask);
        std::vector<Collider*> swept;
        for (auto& h : sweep) swept.push_back(h.collider);
        EXPECT_EQ(over, swept) << i;
    }
    // Rays that miss both ways agree trivially, so more than a third of the 600 have to hit
    // something.
    EXPECT_GT(hits, 200);
}

TEST(LayerTable, NamesRoundTripAndUnknownsFail) {
    struct Case {
        int layer;
        const char* name;
    } cases[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
                 {8, "Ball"}, {9, "Hitable"}, {11, "Player"}, {12, "PlayerInvincibility"},
                 {13, "ItemDrop"}, {14, "Wall"}, {16, "Trap"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Physics2D::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(Physics2D::LayerToName(c.layer), c.name);
    }
    // An unknown name answers -1 and a layer without a name answers the empty string, as does 32,
    // one past the last layer.
    EXPECT_EQ(Physics2D::NameToLayer("Enemy"), -1);
    EXPECT_EQ(Physics2D::NameToLayer(""), -1);
    EXPECT_EQ(Physics2D::LayerToName(3), "");
    EXPECT_EQ(Physics2D::LayerToName(32), "");
    // Bits 9, 11, 12 and 14: 512 + 2048 + 4096 + 16384.
    EXPECT_EQ(Physics2D::GetMask({"Hitable", "Player", "PlayerInvincibility", "Wall"}), 23040u);
    log::Capture capture;
    // The unknown name adds no bit and logs one line, while the known one still counts: bit 8 is
    // 256.
    EXPECT_EQ(Physics2D::GetMask({"Ball", "Nope"}), 256u);
    EXPECT_EQ(capture.lines(), 1);
}

TEST_F(QueryTest, LayerMatrixIsSymmetricAndRejectsBadLayers) {
    EXPECT_TRUE(world.GetIgnoreLayerCollision(8, 8));  // bullets do not meet bullets
    EXPECT_FALSE(world.GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(31, 0));
    // Set by name as (5, 11) and read back as (11, 5); the undo below is checked the other way
    // round, so both orders are seen to share one entry.
    world.IgnoreLayerCollision("UI", "Player");
    EXPECT_TRUE(world.GetIgnoreLayerCollision(11, 5));
    world.IgnoreLayerCollision(11, 5, false);
    EXPECT_FALSE(world.GetIgnoreLayerCollision(5, 11));

    log::Capture capture;
    // Each of the four bad calls, the read of layer 40 among them, logs one line and changes
    // nothing.
    world.IgnoreLayerCollision(32, 1);
    world.IgnoreLayerCollision(-1, 1);
    world.IgnoreLayerCollision("Nope", "Ball");
    EXPECT_FALSE(world.GetIgnoreLayerCollision(40, 1));
    EXPECT_EQ(capture.lines(), 4);
    // Goes through the whole table to show that no bad index landed on another pair and that only
    // the starting rule for layer 8 remains.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) EXPECT_EQ(world.GetIgnoreLayerCollision(a, b), a == 8 && b == 8) << a << "," << b;
}

TEST_F(QueryTest, DegenerateInputsFindNothingAndDoNotCrash) {
    Object* flat = Make("flat", {0, 0});
    // With no width the box encloses no area, so the ray straight through it and the wide overlap
    // must both pass it by.
    flat->setLocalScale(Vec2{0.0f, 1.0f});  // popping in from zero scale
    flat->AddComponent<BoxCollider>(Vec2{1, 1});
    // Opened before the collinear polygon is made, so its report is counted whether it comes at
    // creation or at the first query.
    log::Capture capture;
    Make("line", {3, 0})->AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(world.Raycast({-5, 0}, {1, 0}));
    // NaN in the origin or the length answers with no hit. Every ordered comparison with NaN is
    // false, so such input can slip past a plain range test.
    EXPECT_FALSE(world.Raycast({NAN, 0}, {1, 0}));
    EXPECT_FALSE(world.Raycast({-5, 0}, {1, 0}, NAN));
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 10.0f).empty());
    EXPECT_EQ(capture.lines(), 1);  // the collinear outline was reported
    // A world without a single collider must answer queries too.
    Scene empty;
    EXPECT_FALSE(Physics2D::Of(empty).Raycast({0, 0}, {1, 0}));
    EXPECT_TRUE(Physics2D::Of(empty).CircleCastAll({0, 0}, 1.0f, {1, 0}).empty());
}

}  // namespace
}  // namespace qx::test
