// The collision world of one scene: layer names and the layer-collision matrix, world-space
// queries (rays, circle casts, overlaps) and the trigger contacts computed after every
// physics step. Reach it with Physics2D::Of(scene); it lives on an object of that scene.
//
// When shapes are read: a query made outside a physics step always sees the transforms as
// they are. Inside a physics step (FixedUpdate and trigger callbacks) the world snapshots
// the collider poses at the step's first query and reuses them for the rest of the step,
// so hundreds of bullets can each cast without re-reading every transform. The snapshot
// holds pose, layer and trigger flag; colliders being switched on or off refresh it, an
// object pending destruction is skipped at once, and SyncTransforms() forces a refresh
// after moving a target (or changing its layer) that a later query in the step must see.
//
// Triggers: a pair reports OnTriggerEnter on the first step it overlaps, OnTriggerStay on
// every later step, and OnTriggerExit on the first step it no longer does, which includes
// one side being switched off or pending destruction (the survivor gets the exit; a
// collider destroyed outright hands its exits out during its destruction). A collider
// switched off and on again meets its partners anew. Calls go to the active, enabled
// behaviours on each collider's own object, first side then second side, pairs in
// registration order; once a side is switched off its pair gets no further calls.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace qx {

struct RaycastHit2D {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;  // unit, facing back towards the origin
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / maxDistance; 0 when the distance is unbounded
};

constexpr uint32_t kAllLayers = ~0u;
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

class Physics2D final : public Behaviour, public PhysicsStepHook {
public:
    // The scene's world, created and installed as its physics-step hook on first use.
    static Physics2D& Of(Scene& scene);
    Physics2D();

    // The project's layer table. Unknown names give -1, unnamed layers an empty name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // Mask of the named layers; unknown names are logged and skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    Vec2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;

    // The matrix decides which layers meet for trigger contacts only; queries use masks.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    void IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Nearest hit along dir (only its heading counts; a zero dir tests the origin point).
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 dir, float maxDistance = kUnbounded,
                                        uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider the ray meets, by distance then registration order.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 dir, float maxDistance = kUnbounded,
                                         uint32_t layerMask = kDefaultRaycastLayers);
    std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 dir, float maxDistance = kUnbounded,
                                           uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 dir, float maxDistance = kUnbounded,
                                            uint32_t layerMask = kDefaultRaycastLayers);

    // Overlaps list colliders (an object with two colliders in range appears twice) in
    // registration order; the single forms return the first of them.
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
    // Fills `out` (cleared first) without allocating once it has grown; returns the count.
    size_t OverlapCircleNonAlloc(Vec2 center, float radius, std::vector<Collider*>& out,
                                 uint32_t layerMask = kDefaultRaycastLayers);
    Collider* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                         uint32_t layerMask = kDefaultRaycastLayers);

    // Re-reads every collider's pose now.
    void SyncTransforms();

    // Integrates Dynamic bodies, then computes and reports trigger contacts.
    void AfterFixedUpdate(Scene& scene) override;

    // Colliders switched on.
    size_t colliderCount() const { return liveColliders_; }
    // Trigger pairs in contact as of the last step (less those destroyed since).
    size_t contactCount() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class Rigidbody2D;

    struct Shape {
        Collider* collider;
        const Object* object;
        const Rigidbody2D* body;
        uint32_t layerBit;
        int layer;
        bool active;  // false: pending destruction, or no area this snapshot
        bool circle;
        bool trigger;
        bool isStatic;
        bool pending;  // skipped for pending destruction: nothing else in it was read
        Vec2 center;
        float radius;
        uint32_t firstVertex, vertexCount;
        float minX, minY, maxX, maxY;
    };
    // A uniform grid over some of the snapshot's shapes; items are shape indices, in no
    // particular order within a cell (every reader tie-breaks or sorts by index). Each cell
    // owns a stretch of `items` with some room to spare, so members that move to other cells
    // are refiled in place until a cell runs full.
    struct Grid {
        float x = 0, y = 0, cell = 1, inv = 1;
        int cellsX = 0, cellsY = 0;
        float x1 = 0, y1 = 0;        // the far edges, x + cell * cellsX and y + cell * cellsY
        float lastX = 0, lastY = 0;  // the last cell's index on each axis, as a float
        std::vector<uint32_t> start;  // cell c owns items[start[c], start[c + 1])
        std::vector<uint32_t> count;  // of which the first count[c] are in use
        std::vector<uint32_t> items;
        struct Span {
            uint16_t x0, y0, x1, y1;
            bool operator==(const Span&) const = default;
        };
        std::vector<Span> spans;  // by shape index, for members: the cells each was filed in
        // Layers of the members as of the snapshot (read every sync: layers change freely),
        // so a query or contact pass that can meet none of them skips the grid.
        uint32_t layers = 0, solidLayers = 0, triggerLayers = 0;
        // `margin` cells of border round the members and `slack` spare places per cell make
        // room for members that move; both are zero for shapes that rarely do.
        void build(const std::vector<Shape>& shapes, const std::vector<uint32_t>& members, int margin, int slack);
        int cellX(float v) const;
        int cellY(float v) const;
        bool empty() const { return cellsX == 0; }
        uint32_t first(size_t c) const { return start[c]; }
        uint32_t last(size_t c) const { return start[c] + count[c]; }
        // Whether a member's new box still lies inside the grid (queries clip to it).
        bool inside(const Shape& s) const;
        Span spanOf(const Shape& s) const;
        // Refiles member i under a new span; false when a cell it joins is full, which leaves
        // the grid half-updated: the caller then rebuilds it.
        bool refile(uint32_t i, Span to);
        // A member leaving the grid, and one joining it under `to` (false when a cell it
        // joins is full, as for refile).
        void remove(uint32_t i);
        bool insert(uint32_t i, Span to);
        // Takes member i out of cell k, if it is filed there.
        void takeOut(size_t k, uint32_t i);
    };
    struct Contact {
        Collider* a;
        Collider* b;
        uint64_t orderA, orderB;
        uint32_t genA, genB;
        bool enteredA, enteredB;
        bool dead;
    };
    enum class Event { Enter, Stay, Exit };
    // What the caches below promise (each is relied on by the fast paths of sync()):
    //  1. caches_[i] and shapes_[i] belong to colliders_[i]; a cache entry moves with its
    //     collider when the list is laid out anew (matched by order and address), and a new
    //     collider starts with an empty one (`keyed` false).
    //  2. A keyed entry's world shape (centre, radius, box, vertices) is a pure function of the
    //     six matrix floats and the shape parameters it keeps, bit for bit: the same bits give
    //     the same shape, so the shape is rebuilt only when they differ.
    //  3. Its matrix is the owner's world matrix as Object::localToWorld gives it: the parent's
    //     kept world matrix times the local one. It is read through the owner's own keeping
    //     (Object::localToWorldBelow, with the parent's chain version from the same walk that
    //     gave `version`), so a stale one is worked out once, from the parent's kept matrix, and
    //     kept on the object for the next reader; the chain is never multiplied again.
    //  4. While `version` equals the owner's chain version, `epoch` the world's body epoch and
    //     the parameters their kept bits, nothing the shape or the body lookup depends on has
    //     changed, and the entry is used without reading the matrix.
    //  5. `body` is the body the collider hangs on while `hierarchy` (the scene's hierarchy
    //     version: no object changed parent since) and `epoch` hold; any body coming or going
    //     bumps the epoch.
    //  6. shapes_[i] copies the entry's shape as of the last snapshot; the layer and trigger
    //     flags are read again at every snapshot, since they change without a version.
    //  7. A grid member's span is the set of cells it is filed in; `gridSlot` names the grid
    //     that holds it (none while it is switched off, pending destruction or has no area).
    // One collider's world shape as of the last snapshot, kept in a dense table by
    // registration index (carried along when colliders come or go). Most colliders do not
    // move between two snapshots, so the world keeps the shape while the full world matrix
    // and the shape's own parameters are bit-for-bit what they were, and rebuilds it
    // otherwise.
    struct Cache {
        Collider* collider = nullptr;  // only compared once stale, never followed
        const Object* object = nullptr;
        uint64_t order = 0;
        // The owner's chain transform version when the key was last checked: while it and the
        // body epoch hold, the world matrix and the attached body are known without reading them.
        uint64_t version = 0;
        // The body lookup, against the scene's hierarchy version and the world's body epoch.
        Rigidbody2D* body = nullptr;
        uint64_t hierarchy = 0;
        uint64_t epoch = ~0ull;
        bool keyed = false;
        ColliderShape kind = ColliderShape::Circle;
        uint8_t gridSlot = 0;  // which of the world's grids held it at the last snapshot
        bool usable = false;   // false: no area, or not finite
        bool circle = false;
        float params[4] = {};  // offset, then radius or size
        float matrix[6] = {};
        Vec2 center;
        float radius = 0.0f;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        std::vector<Vec2> localPoints;  // polygons: the points the vertices came from
        std::vector<Vec2> vertices;
    };

    void addCollider(Collider* c);
    void colliderSwitched(Collider* c, bool on);
    void removeCollider(Collider* c, bool wasLive);
    void colliderDestroyed(Collider* c, bool wasLive, bool deliverExits);
    bool inStep(const Collider* c) const;
    void compactColliders();
    // `at`: the body's object, whose colliders (and those below it) must look again; null
    // when it cannot be named, which makes the next snapshot read everything.
    void addBody(Rigidbody2D* b, Object* at);
    void removeBody(Rigidbody2D* b, Object* at);
    Rigidbody2D* resolveBody(Collider& c, Cache& k);
    void remapCaches();

    void ensureSynced();
    void sync();
    void syncAll(size_t n);
    void syncChanged(size_t n);
    static constexpr uint8_t kSlotNone = 0, kSlotStatic = 1, kSlotMoving = 2;  // grid slots
    struct Refresh {
        bool changed = false;  // the world shape was built anew
        bool reflow = false;   // its vertex count changed: the vertex table is laid out again
        uint8_t slot = 0, oldSlot = 0;
        uint32_t oldLayerBit = 0;
        bool oldTrigger = false;
    };
    Refresh refreshOne(uint32_t i, bool known, bool reflow);
    static constexpr uint8_t kNotQuick = 0xFF;
    uint8_t refreshQuick(uint32_t i, bool rebuild[3], bool& members, bool& layers, uint8_t& was);
    uint8_t refreshStanding(uint32_t i);
    void fileRefresh(uint32_t i, const Refresh& r, bool rebuild[3]);
    void reflowVertices();
    void gridLayers();
    void fileGrids(bool rebuild[3]);
    void bodyChanged(Object* at);
    static void readFlags(Shape& s, const Collider& c, const Object& o);
    static void setBody(Shape& s, const Rigidbody2D* body);
    bool keyHolds(const Collider& c, const Cache& w, uint64_t version) const;
    bool buildShape(Collider& c, Cache& w, Shape& s, bool known, bool& changed);
    // `above`: the owner's parent chain version, as the version was worked out from.
    bool rebuildShape(Collider& c, Cache& w, Shape& s, uint64_t version, uint64_t above, bool known, bool& changed);
    Rigidbody2D* rekeyCircle(Collider& c, Cache& w, uint64_t version, uint64_t above, bool& changed);
    static void copyShape(Shape& s, const Cache& w);

    bool accepts(const Shape& s, uint32_t mask) const;
    bool mayAccept(const Grid& g, uint32_t mask) const;
    static bool gone(const Shape& s);
    bool castShape(const Shape& s, Vec2 o, float radius, Vec2 d, float maxDist, RaycastHit2D& hit) const;
    bool overlapsCircle(const Shape& s, Vec2 c, float r) const;
    bool overlapsPolygon(const Shape& s, const Vec2* v, int n) const;
    bool shapesOverlap(const Shape& a, const Shape& b) const;
    uint32_t nextStamp();
    template <class F>
    void forCells(const Grid& g, int x0, int y0, int x1, int y1, F&& f);
    template <class F>
    void forCellsInRect(const Grid& g, float minX, float minY, float maxX, float maxY, F&& f);
    template <class F>
    void walkRay(const Grid& g, Vec2 o, Vec2 d, float maxDist, float invX, float invY, const bool& haveBest,
                 const float& bestDistance, F&& test);
    // `Member`: i is a member of g, and only later members are its partners.
    template <bool Member, class F>
    void pairsInGrid(const Grid& g, uint32_t i, F&& f);
    template <class F>
    void rayCells(Vec2 o, Vec2 d, float maxDist, uint32_t mask, float invX, float invY, const bool& haveBest,
                  const float& bestDistance, F&& test);
    struct IndexedHit {
        RaycastHit2D hit;
        uint32_t index;
    };
    struct NearestProbe;
    [[gnu::noinline]] void considerNearest(const Shape& s, uint32_t i, Vec2 o, Vec2 d, float maxDist, IndexedHit& best,
                                           bool& haveBest) const;
    bool rayNearest(Vec2 o, Vec2 d, float maxDist, uint32_t mask, IndexedHit& best);
    void rayAll(Vec2 o, Vec2 d, float maxDist, uint32_t mask);
    void circleCast(Vec2 o, float radius, Vec2 d, float maxDist, uint32_t mask, bool all);
    std::vector<RaycastHit2D> sortedHits(float maxDist);
    void overlapCircle(Vec2 c, float r, uint32_t mask);
    std::vector<Collider*> overlapResult();

    void findContacts();
    void dispatchContacts();
    static Behaviour::Call callOf(Event ev);
    // send() passes over a side whose object takes no such call; deliver() makes the calls.
    void send(Contact& k, bool sideA, Event ev);
    void deliver(Contact& k, bool sideA, Event ev);
    void sendExit(Contact& k);
    static bool keyLess(const Contact& x, const Contact& y);
    static bool alive(const Collider* c, uint32_t gen);

    std::array<uint32_t, 32> matrix_{};  // bit j of row i: layers i and j meet

    // Registered colliders by registration order, switched-off ones included. A destroyed one
    // leaves a null in its place while the tables are in step with the list, so the others
    // keep their indices; the nulls are squeezed out when the list is laid out anew.
    std::vector<Collider*> colliders_;
    size_t liveColliders_ = 0;
    size_t holes_ = 0;  // nulls in colliders_
    // Entries that changed without an object in the change journal: new ones at the end of
    // the list and holes left by destroyed colliders.
    std::vector<uint32_t> pendingEntries_;
    std::vector<Rigidbody2D*> bodies_;  // live, by registration order
    uint64_t bodyEpoch_ = 0;
    bool bodiesUnknown_ = false;  // a body went without naming its object: read everything

    // Snapshot of world shapes, one per registered collider (by index), and two grids over
    // them: colliders without a body rarely move, so their grid is rebuilt only when one of
    // them changes; the grid of colliders on bodies is rebuilt when any of those changes.
    bool dirty_ = true;
    bool listChanged_ = true;  // colliders registered or removed since the last snapshot
    int64_t syncedStep_ = -1;
    std::vector<Shape> shapes_;
    std::vector<Cache> caches_;  // by index, as shapes_
    std::vector<Vec2> vertices_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    Grid staticGrid_, movingGrid_;
    std::vector<uint32_t> staticMembers_, movingMembers_;
    enum class RefileKind : uint8_t { Move, Leave, Join };
    struct Refile {
        uint32_t index;
        Grid::Span to;
        RefileKind kind;
    };
    std::vector<Refile> refiles_[3];  // by grid slot: members that changed cells this sync
    // The change journal as last taken, and the snapshot's entries it reached, with a round
    // mark per entry so one reached twice is refreshed once.
    std::vector<Object*> journal_;
    bool journalKept_ = false;  // every change since the last snapshot is in the journal
    std::vector<uint32_t> marks_;
    uint32_t markRound_ = 0;
    std::vector<uint32_t> touched_;
    struct SlotMove {
        uint32_t index;
        uint8_t from, to;
    };
    std::vector<SlotMove> slotMoves_;  // entries that left or joined a grid this sync
    std::vector<const Object*> walk_;

    // Query scratch, reused between calls.
    std::vector<IndexedHit> hits_;
    std::vector<uint32_t> found_;

    std::vector<Contact> contacts_;  // as of the last step, by key
    std::vector<Contact> next_;
    // The scene's hierarchy version as of the sync under way: a body lookup made under it holds
    // while it stands.
    uint64_t hierarchy_ = 0;
};

}  // namespace qx
