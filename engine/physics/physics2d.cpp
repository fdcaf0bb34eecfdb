#include "engine/physics/physics2d.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/log.h"
#include "engine/physics/geometry.h"

namespace qx {

namespace {

constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ball", "Hitable", "",
    "Player", "PlayerInvincibility", "ItemDrop", "Wall", "", "Trap"};

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float Fraction(float distance, float maxDistance) {
    return std::isfinite(maxDistance) && maxDistance > 0.0f ? distance / maxDistance : 0.0f;
}

// Cell index of a grid coordinate, clamped to the grid (NaN lands in cell 0).
inline int CellOf(float v, float last) {
    // Clamped as floats first: at or past the last cell's start gives the last cell, as it
    // would truncated. `last`: the last cell's index as a float.
#if defined(__SSE__)
    // The compiler makes compares and branches of the two selections below; the SSE max and
    // min are exactly them (the first operand when the comparison holds, else the second, so
    // NaN gives 0) without a branch. Every grid lookup comes through here.
    const __m128 low = _mm_max_ss(_mm_set_ss(v), _mm_setzero_ps());
    return static_cast<int>(_mm_cvtss_f32(_mm_min_ss(low, _mm_set_ss(last))));
#else
    const float low = 0.0f < v ? v : 0.0f;
    return static_cast<int>(low < last ? low : last);
#endif
}

// Boxes are this much larger in the grid than in truth, so a shape that only touches a cell
// border is still found from either side.
constexpr float kPad = 1e-5f;

}  // namespace

// ---- layers ----------------------------------------------------------------------------

int Physics2D::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (kLayerNames[i] == name) return i;
    return -1;
}

std::string_view Physics2D::LayerToName(int layer) { return ValidLayer(layer) ? kLayerNames[layer] : std::string_view{}; }

uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        if (l < 0)
            log::Warning("[Physics2D] unknown layer name '" + std::string(n) + "' left out of a mask");
        else
            mask |= 1u << l;
    }
    return mask;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        log::Error("[Physics2D] IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
}

void Physics2D::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    int la = NameToLayer(a), lb = NameToLayer(b);
    if (la < 0 || lb < 0) {
        log::Error("[Physics2D] IgnoreLayerCollision: unknown layer '" + std::string(la < 0 ? a : b) + "'");
        return;
    }
    IgnoreLayerCollision(la, lb, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        log::Error("[Physics2D] GetIgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return false;
    }
    return (matrix_[a] & (1u << b)) == 0;
}

// ---- world lifetime --------------------------------------------------------------------

Physics2D& Physics2D::Of(Scene& scene) {
    scene.EnableChangeJournal();
    Physics2D* w = scene.FindOrCreate<Physics2D>("Physics2D");
    if (scene.physicsHook() != w) scene.setPhysicsHook(w);
    return *w;
}

Physics2D::Physics2D() {
    matrix_.fill(kAllLayers);
    // Bullets share the Ball layer and must not report one another.
    const int ball = NameToLayer("Ball");
    matrix_[ball] &= ~(1u << ball);
}

void Physics2D::Awake() {
    scene().EnableChangeJournal();
    if (!scene().physicsHook()) scene().setPhysicsHook(this);
}

void Physics2D::OnDestroy() {
    if (scene().physicsHook() == this) scene().setPhysicsHook(nullptr);
    scene().clearService(this);
}

namespace {
bool EarlierOrder(const Collider* x, const Collider* y) { return x->order() < y->order(); }
}  // namespace

// Whether the world's tables are laid out for the list as it stands, so an entry's index is
// the collider's own.
bool Physics2D::inStep(const Collider* c) const {
    const size_t n = colliders_.size();
    return !listChanged_ && caches_.size() == n && shapes_.size() == n && c->cacheIndex_ < n &&
           colliders_[c->cacheIndex_] == c;
}

void Physics2D::compactColliders() {
    if (holes_ == 0) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    holes_ = 0;
    listChanged_ = true;
}

void Physics2D::addCollider(Collider* c) {
    c->registered_ = true;
    if (c->live_) ++liveColliders_;
    dirty_ = true;
    const size_t n = colliders_.size();
    // Colliders are mostly made after all the others: such a one joins the end of the tables
    // and is read at the next snapshot like any changed entry.
    if (!listChanged_ && caches_.size() == n && shapes_.size() == n && (n == 0 || caches_.back().order < c->order())) {
        const uint32_t i = static_cast<uint32_t>(n);
        colliders_.push_back(c);
        Cache& k = caches_.emplace_back();
        k.collider = c;
        k.object = c->object();
        k.order = c->order();
        k.kind = c->shape();
        Shape& sh = shapes_.emplace_back();
        sh.collider = c;
        sh.object = k.object;
        sh.active = false;
        sh.pending = true;
        sh.vertexCount = 0;
        sh.firstVertex = static_cast<uint32_t>(vertices_.size());
        marks_.push_back(0u);
        stamps_.push_back(0u);
        c->cacheIndex_ = i;
        pendingEntries_.push_back(i);
        return;
    }
    compactColliders();
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, EarlierOrder);
    if (it == colliders_.end() || *it != c) colliders_.insert(it, c);
    listChanged_ = true;
}

void Physics2D::colliderSwitched(Collider* c, bool on) {
    if (on) ++liveColliders_;
    else if (liveColliders_ > 0) --liveColliders_;
    dirty_ = true;
    // Its entry is looked at again at the next snapshot (a list laid out anew reads all).
    if (inStep(c)) pendingEntries_.push_back(c->cacheIndex_);
}

void Physics2D::removeCollider(Collider* c, bool wasLive) {
    if (!c->registered_) return;
    c->registered_ = false;
    if (wasLive && liveColliders_ > 0) --liveColliders_;
    dirty_ = true;
    if (inStep(c)) {
        // Leaves a hole, so no other entry moves; the next snapshot takes it out of the grids.
        const uint32_t i = c->cacheIndex_;
        colliders_[i] = nullptr;
        ++holes_;
        pendingEntries_.push_back(i);
        return;
    }
    compactColliders();
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, EarlierOrder);
    if (it != colliders_.end() && *it == c) colliders_.erase(it);
    listChanged_ = true;
}

void Physics2D::colliderDestroyed(Collider* c, bool wasLive, bool deliverExits) {
    removeCollider(c, wasLive);
    // Lists are only marked here, never resized: a dispatch may be walking them.
    for (auto* list : {&contacts_, &next_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Contact& k = (*list)[i];
            if (k.dead || (k.a != c && k.b != c)) continue;
            if (deliverExits) sendExit(k);
            k.dead = true;
            if (k.a == c) k.a = nullptr;
            if (k.b == c) k.b = nullptr;
        }
    }
}

// A body decides for the colliders on its object and below it: those are looked at again,
// and their body lookups, keyed on the epoch, are made afresh.
void Physics2D::addBody(Rigidbody2D* b, Object* at) {
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), b,
                               [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->order() < y->order(); });
    if (it == bodies_.end() || *it != b) bodies_.insert(it, b);
    bodyChanged(at);
}

void Physics2D::removeBody(Rigidbody2D* b, Object* at) {
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), b,
                               [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->order() < y->order(); });
    if (it == bodies_.end() || *it != b) return;
    bodies_.erase(it);
    bodyChanged(at);
}

void Physics2D::bodyChanged(Object* at) {
    ++bodyEpoch_;
    dirty_ = true;
    if (at) at->noteChange();
    else bodiesUnknown_ = true;
}

Rigidbody2D* Physics2D::resolveBody(Collider& c, Cache& k) {
    if (k.hierarchy != hierarchy_ || k.epoch != bodyEpoch_) {
        k.body = c.attachedRigidbody();
        k.hierarchy = hierarchy_;
        k.epoch = bodyEpoch_;
    }
    return k.body;
}

// ---- grid cells ------------------------------------------------------------------------

inline int Physics2D::Grid::cellX(float v) const { return CellOf((v - x) * inv, lastX); }
inline int Physics2D::Grid::cellY(float v) const { return CellOf((v - y) * inv, lastY); }

inline bool Physics2D::Grid::inside(const Shape& s) const {
    return s.minX >= x && s.minY >= y && s.maxX <= x1 && s.maxY <= y1;
}

// Called for every moved member of a grid: kept inline (the compiler would otherwise make
// it a call of its own).
[[gnu::always_inline]] inline Physics2D::Grid::Span Physics2D::Grid::spanOf(const Shape& s) const {
    return Span{static_cast<uint16_t>(cellX(s.minX)), static_cast<uint16_t>(cellY(s.minY)),
                static_cast<uint16_t>(cellX(s.maxX)), static_cast<uint16_t>(cellY(s.maxY))};
}

// ---- snapshot --------------------------------------------------------------------------

void Physics2D::SyncTransforms() {
    sync();
    syncedStep_ = scene().clock().inFixedStep() ? scene().clock().fixedStepCount() : -1;
}

// Every query starts here, so the test that the step's snapshot stands is kept inline.
inline void Physics2D::ensureSynced() {
    const Clock& clk = object()->scene().clock();
    if (clk.inFixedStep() && !dirty_ && syncedStep_ == clk.fixedStepCount()) return;
    SyncTransforms();
}

namespace {

// Bit-for-bit equality: the same bits in give the same world shape out, NaN and -0 included.
inline uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
template <size_t N>
inline bool SameBits(const float* a, const float* b) {
    uint32_t diff = 0;
    for (size_t i = 0; i < N; ++i) diff |= Bits(a[i]) ^ Bits(b[i]);
    return diff == 0;
}
bool SamePoints(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec2)) == 0);
}

// A circle's world shape from its world matrix: the centre, and the radius grown by the
// longer of the two axes.
// `sameAxes`: the matrix's axes and the radius are those the kept radius came from, so only
// the centre moved (a bullet in flight).
template <class W>
[[gnu::always_inline]] inline void BuildWorldCircle(const CircleCollider& c, const Affine2& m, W& w,
                                                    bool sameAxes = false) {
    w.circle = true;
    if (!w.vertices.empty()) w.vertices.clear();
    w.center = m.apply(c.offset());
    if (!sameAxes) {
        const float sx2 = m.a * m.a + m.b * m.b, sy2 = m.c * m.c + m.d * m.d;
        w.radius = c.radius() * std::sqrt(std::max(sx2, sy2));
    }
    w.usable = w.radius > 0.0f && std::isfinite(w.radius) && Finite(w.center);
    if (!w.usable) return;
    w.minX = w.center.x - w.radius - kPad;
    w.maxX = w.center.x + w.radius + kPad;
    w.minY = w.center.y - w.radius - kPad;
    w.maxY = w.center.y + w.radius + kPad;
}

// Builds a box's or polygon's world shape from its world matrix into the cache entry.
template <class W>
void BuildWorldPolygon(const Collider& c, ColliderShape kind, const Affine2& m, W& w) {
    w.usable = false;
    w.vertices.clear();
    // Zero or broken scale leaves no area to meet (objects popping in from scale 0).
    w.circle = false;
    float det = m.det();
    if (!(std::fabs(det) > 1e-18f) || !std::isfinite(det)) return;
    if (kind == ColliderShape::Box) {
        const auto& bc = static_cast<const BoxCollider&>(c);
        const Vec2 size = bc.size();
        float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
        if (!(hx > 0.0f) || !(hy > 0.0f)) return;
        const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        for (Vec2 p : local) w.vertices.push_back(m.apply(c.offset() + p));
    } else {
        const auto& pts = static_cast<const PolygonCollider&>(c).points();
        if (pts.size() < 3) return;
        for (Vec2 p : pts) w.vertices.push_back(m.apply(c.offset() + p));
    }
    if (det < 0.0f) std::reverse(w.vertices.begin(), w.vertices.end());  // a mirror flips the winding
    w.minX = w.maxX = w.vertices[0].x;
    w.minY = w.maxY = w.vertices[0].y;
    for (Vec2 v : w.vertices) {
        if (!Finite(v)) {
            w.vertices.clear();
            return;
        }
        w.minX = std::min(w.minX, v.x);
        w.maxX = std::max(w.maxX, v.x);
        w.minY = std::min(w.minY, v.y);
        w.maxY = std::max(w.maxY, v.y);
    }
    w.minX -= kPad;
    w.minY -= kPad;
    w.maxX += kPad;
    w.maxY += kPad;
    w.usable = true;
}

}  // namespace

namespace {

// Whether the parameters a shape was last built from are bit-for-bit the collider's own.
template <class W>
inline bool ParamsHold(const Collider& c, const W& w) {
    const Vec2 offset = c.offset();
    uint32_t diff = (Bits(offset.x) ^ Bits(w.params[0])) | (Bits(offset.y) ^ Bits(w.params[1]));
    switch (w.kind) {
        case ColliderShape::Circle:
            diff |= Bits(static_cast<const CircleCollider&>(c).radius()) ^ Bits(w.params[2]);
            return diff == 0;
        case ColliderShape::Box: {
            const Vec2 size = static_cast<const BoxCollider&>(c).size();
            diff |= (Bits(size.x) ^ Bits(w.params[2])) | (Bits(size.y) ^ Bits(w.params[3]));
            return diff == 0;
        }
        case ColliderShape::Polygon:
            return diff == 0 && SamePoints(static_cast<const PolygonCollider&>(c).points(), w.localPoints);
    }
    return false;
}

}  // namespace

// What a snapshot reads again for every live entry: layers and trigger flags change freely.
inline void Physics2D::readFlags(Shape& s, const Collider& c, const Object& o) {
    s.layer = o.layer();
    s.layerBit = ValidLayer(s.layer) ? 1u << s.layer : 0u;
    s.trigger = c.isTrigger();
}

inline void Physics2D::setBody(Shape& s, const Rigidbody2D* body) {
    s.body = body;
    s.isStatic = !body || body->bodyType() == BodyType::Static;
}

// Nothing on the chain was set since the key was checked, so neither the matrix nor the
// chain's layout (and with it the body lookup) can differ.
inline bool Physics2D::keyHolds(const Collider& c, const Cache& w, uint64_t version) const {
    return w.version == version && w.epoch == bodyEpoch_ && ParamsHold(c, w);
}

// `known`: s holds c's shape from the last snapshot, so only a changed cache entry is copied.
inline bool Physics2D::buildShape(Collider& c, Cache& w, Shape& s, bool known, bool& changed) {
    const Object* o = w.object;
    s.collider = &c;
    s.object = o;
    readFlags(s, c, *o);
    s.pending = false;
    const uint64_t above = o->parentChainVersion();
    const uint64_t version = std::max(o->transformVersion(), above);
    // Most colliders end here.
    if (w.keyed && keyHolds(c, w, version)) {
        setBody(s, w.body);
        if (!known) copyShape(s, w);
        return w.usable;
    }
    return rebuildShape(c, w, s, version, above, known, changed);
}

void Physics2D::copyShape(Shape& s, const Cache& w) {
    s.circle = w.circle;
    s.center = w.center;
    s.radius = w.radius;
    s.minX = w.minX;
    s.minY = w.minY;
    s.maxX = w.maxX;
    s.maxY = w.maxY;
}

// A keyed circle's world shape from its chain's matrix, built anew unless the matrix and the
// parameters are the bits it was built from; a matrix that only moved keeps the radius. Says
// the body the circle hangs on. Circles on moving bodies come here every step: the general
// path of rebuildShape without its detours, the same expressions in the same order, so the
// same bits come out. Kept inline: it is most of the per-step refresh of a bullet.
[[gnu::always_inline]] inline Rigidbody2D* Physics2D::rekeyCircle(Collider& c, Cache& w, uint64_t version,
                                                                 uint64_t above, bool& changed) {
    const Object* o = w.object;
    const auto& cc = static_cast<const CircleCollider&>(c);
    const float params[3] = {c.offset().x, c.offset().y, cc.radius()};
    const bool sameParams = SameBits<3>(w.params, params);
    // The world matrix the object keeps (worked out here when stale, and kept for the next
    // reader): the parent's kept matrix times the local one.
    const Affine2 m = o->localToWorldBelow(above);
    Rigidbody2D* body = w.hierarchy == hierarchy_ && w.epoch == bodyEpoch_ ? w.body : resolveBody(c, w);
    w.version = version;
    const float key[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    const bool sameAxes = sameParams && SameBits<4>(w.matrix, key);
    if (sameAxes && SameBits<2>(w.matrix + 4, key + 4)) return body;  // set again to the same place
    BuildWorldCircle(cc, m, w, sameAxes);
    std::memcpy(w.matrix, key, sizeof key);
    std::memcpy(w.params, params, sizeof params);
    changed = true;
    return body;
}

bool Physics2D::rebuildShape(Collider& c, Cache& w, Shape& s, uint64_t version, uint64_t above, bool known,
                             bool& changed) {
    const Object* o = w.object;
    if (w.kind == ColliderShape::Circle && w.keyed) {
        bool built = false;
        setBody(s, rekeyCircle(c, w, version, above, built));
        changed = changed || built;
        if (built || !known) copyShape(s, w);
        return w.usable;
    }
    // The cache key: the whole world matrix and every parameter the shape is built from.
    const ColliderShape kind = w.kind;
    float params[4] = {c.offset().x, c.offset().y, 0.0f, 0.0f};
    const std::vector<Vec2>* pts = nullptr;
    switch (kind) {
        case ColliderShape::Circle: params[2] = static_cast<const CircleCollider&>(c).radius(); break;
        case ColliderShape::Box:
            params[2] = static_cast<const BoxCollider&>(c).size().x;
            params[3] = static_cast<const BoxCollider&>(c).size().y;
            break;
        case ColliderShape::Polygon: pts = &static_cast<const PolygonCollider&>(c).points(); break;
    }
    const bool sameParams = w.keyed && SameBits<4>(w.params, params) && (!pts || SamePoints(*pts, w.localPoints));
    const Affine2 m = o->localToWorldBelow(above);
    setBody(s, resolveBody(c, w));
    w.version = version;
    const float key[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    if (sameParams && SameBits<6>(w.matrix, key)) {
        // Set again to the same place: the shape stands.
        if (!known) copyShape(s, w);
        return w.usable;
    }
    if (kind == ColliderShape::Circle)
        BuildWorldCircle(static_cast<const CircleCollider&>(c), m, w);
    else
        BuildWorldPolygon(c, kind, m, w);
    std::memcpy(w.matrix, key, sizeof key);
    std::memcpy(w.params, params, sizeof params);
    if (pts) w.localPoints = *pts;
    w.keyed = true;
    changed = true;
    copyShape(s, w);
    // The vertices themselves are placed by sync(); an unusable shape has none.
    return w.usable;
}

void Physics2D::remapCaches() {
    // Both lists run in registration order: a collider still registered takes its entry
    // along, a new one starts empty. Stale entries are matched by order and address only.
    std::vector<Cache> old;
    old.swap(caches_);
    caches_.resize(colliders_.size());
    size_t j = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        const uint64_t order = c->order();
        while (j < old.size() && old[j].order < order) ++j;
        Cache& k = caches_[i];
        if (j < old.size() && old[j].order == order && old[j].collider == c) {
            k = std::move(old[j++]);
        } else {
            k.collider = c;
            k.object = c->object();
            k.order = order;
            k.kind = c->shape();
        }
        c->cacheIndex_ = static_cast<uint32_t>(i);
    }
    marks_.assign(caches_.size(), 0u);
}

// Refreshes entry i of the snapshot from its collider. `known`: shapes_[i] holds this
// collider's shape from the last snapshot. Says what the grids must hear of it.
inline Physics2D::Refresh Physics2D::refreshOne(uint32_t i, bool known, bool reflow) {
    Collider* c = colliders_[i];
    Cache& w = caches_[i];
    Shape& s = shapes_[i];
    Refresh r;
    r.oldSlot = w.gridSlot;
    r.oldLayerBit = s.layerBit;
    r.oldTrigger = s.trigger;
    uint32_t vertexCount = 0;
    // Switched off, destroyed (a hole in the list) or about to go: in no grid, nothing read.
    if (!c || !c->live_ || w.object->pendingDestroy()) {
        if (!known || !s.pending || s.collider != c) {
            s = Shape{};
            s.collider = c;
            s.object = c ? w.object : nullptr;
            s.active = false;
            s.pending = true;
        }
        if (!c) {
            w.collider = nullptr;
            w.object = nullptr;
            w.keyed = false;
            w.vertices.clear();
        }
    } else {
        s.active = buildShape(*c, w, s, known && !s.pending, r.changed);
        vertexCount = static_cast<uint32_t>(w.vertices.size());
    }
    if (!reflow) {
        if (vertexCount != s.vertexCount)
            r.reflow = true;
        else if (r.changed && vertexCount)
            std::copy(w.vertices.begin(), w.vertices.end(), vertices_.begin() + s.firstVertex);
    }
    s.vertexCount = vertexCount;
    r.slot = !s.active ? kSlotNone : s.body ? kSlotMoving : kSlotStatic;
    w.gridSlot = r.slot;
    return r;
}

// Files a refreshed entry with its grids: one that leaves a grid is taken out of its cells,
// one that joins a grid or moves within it is filed under its new cells, and a grid it does
// not fit in (outside it, or a cell full) is rebuilt.
inline void Physics2D::fileRefresh(uint32_t i, const Refresh& r, bool rebuild[3]) {
    if (r.slot != r.oldSlot) {
        if (r.oldSlot != kSlotNone && !rebuild[r.oldSlot]) refiles_[r.oldSlot].push_back({i, {}, RefileKind::Leave});
        if (r.slot != kSlotNone && !rebuild[r.slot]) {
            const Shape& s = shapes_[i];
            const Grid& g = r.slot == kSlotStatic ? staticGrid_ : movingGrid_;
            if (g.empty() || !g.inside(s))
                rebuild[r.slot] = true;
            else
                refiles_[r.slot].push_back({i, g.spanOf(s), RefileKind::Join});
        }
    } else if (r.changed && r.slot != kSlotNone && !rebuild[r.slot]) {
        const Shape& s = shapes_[i];
        const Grid& g = r.slot == kSlotStatic ? staticGrid_ : movingGrid_;
        if (g.empty() || i >= g.spans.size() || !g.inside(s))
            rebuild[r.slot] = true;
        else if (const Grid::Span to = g.spanOf(s); !(to == g.spans[i]))
            refiles_[r.slot].push_back({i, to, RefileKind::Move});
    }
}

// The common case of a step, a keyed circle that stands in a grid (a bullet, the ball, the
// hero, a walking monster, a falling drop): what refreshOne and fileRefresh do for it, in one
// place and without their general cases (the shape is built by rekeyCircle, as in
// rebuildShape), so the same cells come out. kNotQuick, with nothing touched, when the entry
// needs the general path; otherwise the grid slot it now has, and in `was` the one it had.
// Forced inline: the walks over the entries then keep the tables' addresses in registers
// instead of reloading them for each entry.
[[gnu::always_inline]] inline uint8_t Physics2D::refreshQuick(uint32_t i, bool rebuild[3], bool& members, bool& layers,
                                                              uint8_t& was) {
    Collider* c = colliders_[i];
    Cache& w = caches_[i];
    Shape& s = shapes_[i];
    if (!c || !c->live_ || !w.keyed || w.kind != ColliderShape::Circle || w.gridSlot == kSlotNone || s.pending ||
        s.vertexCount != 0)
        return kNotQuick;
    const Object* o = w.object;
    if (o->pendingDestroy()) return kNotQuick;
    const uint32_t oldLayerBit = s.layerBit;
    const bool oldTrigger = s.trigger;
    readFlags(s, *c, *o);
    layers = layers || s.layerBit != oldLayerBit || s.trigger != oldTrigger;
    const uint64_t above = o->parentChainVersion();
    const uint64_t version = std::max(o->transformVersion(), above);
    bool changed = false;
    Rigidbody2D* body = w.body;
    if (!keyHolds(*c, w, version)) {
        body = rekeyCircle(*c, w, version, above, changed);
        if (changed) copyShape(s, w);
    }
    setBody(s, body);
    s.active = w.usable;
    const uint8_t slot = !s.active ? kSlotNone : body ? kSlotMoving : kSlotStatic;
    was = w.gridSlot;
    w.gridSlot = slot;
    if (slot != was) {
        // Leaving its grid: the general filing.
        Refresh r;
        r.changed = changed;
        r.slot = slot;
        r.oldSlot = was;
        fileRefresh(i, r, rebuild);
        members = true;
        return slot;
    }
    if (changed && !rebuild[slot]) {
        const Grid& g = slot == kSlotStatic ? staticGrid_ : movingGrid_;
        if (g.empty() || i >= g.spans.size() || !g.inside(s))
            rebuild[slot] = true;
        else if (const Grid::Span to = g.spanOf(s); !(to == g.spans[i]))
            refiles_[slot].push_back({i, to, RefileKind::Move});
    }
    return slot;
}

// The common case of the rest: an entry nothing was set on since the last snapshot (a block
// while the bullets fly). What refreshOne reads again for it, and nothing else: the shape, its
// vertices and its cells stand. kNotQuick, with nothing touched, for the general path.
inline uint8_t Physics2D::refreshStanding(uint32_t i) {
    Collider* c = colliders_[i];
    Cache& w = caches_[i];
    Shape& s = shapes_[i];
    if (!c || !c->live_ || !w.keyed || s.pending || s.collider != c) return kNotQuick;
    const Object* o = w.object;
    if (o->pendingDestroy() || !keyHolds(*c, w, o->chainTransformVersion())) return kNotQuick;
    readFlags(s, *c, *o);
    setBody(s, w.body);
    s.active = w.usable;
    return w.gridSlot;
}

void Physics2D::sync() {
    Scene& sc = scene();
    // Nothing came, went, switched or moved since the last snapshot: it stands. Queries
    // between steps mostly find it so, since only objects that carry colliders are filed.
    if (!dirty_ && !listChanged_ && !bodiesUnknown_ && journalKept_ && pendingEntries_.empty() &&
        sc.changeJournalOn() && sc.changeJournalEmpty())
        return;
    hierarchy_ = sc.hierarchyVersion();
    for (auto& r : refiles_) r.clear();
    // What moved, changed layer or shape, or is going since the last snapshot. When the
    // list of colliders and their bodies stand, only those (and what hangs below them) are
    // read again; everything else is known to be as it was.
    sc.TakeChangeJournal(journal_);
    // Holes left by destroyed colliders are squeezed out once they are many, or when the
    // list is laid out anew anyway.
    if (holes_ > 0 && (listChanged_ || (holes_ > 64 && holes_ * 4 > colliders_.size()))) compactColliders();
    const size_t n = colliders_.size();
    // When most of the field moved, one walk over every collider costs less than finding
    // each moved one through the journal.
    const bool partial = !listChanged_ && !bodiesUnknown_ && journalKept_ && sc.changeJournalOn() &&
                         shapes_.size() == n && caches_.size() == n &&
                         (journal_.size() + pendingEntries_.size()) * 2 < n;
    journalKept_ = sc.changeJournalOn();
    bodiesUnknown_ = false;
    if (partial) syncChanged(n);
    else syncAll(n);
    pendingEntries_.clear();
    listChanged_ = false;
    dirty_ = false;
}

void Physics2D::syncChanged(size_t n) {
    // The colliders on the journal's objects and on everything below them, in index order.
    if (++markRound_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0u);
        markRound_ = 1;
    }
    touched_.clear();
    walk_.clear();
    for (Object* o : journal_)
        if (o) walk_.push_back(o);
    while (!walk_.empty()) {
        const Object* o = walk_.back();
        walk_.pop_back();
        if (o->colliderCount() > 0) {
            // Each collider knows its entry.
            for (const auto& b : o->behaviours()) {
                if (b->physicsRole() != Behaviour::PhysicsRole::Collider) continue;
                const auto* c = static_cast<const Collider*>(b.get());
                const uint32_t i = c->cacheIndex_;
                if (i >= colliders_.size() || colliders_[i] != c || marks_[i] == markRound_) continue;
                marks_[i] = markRound_;
                touched_.push_back(i);
            }
        }
        // A branch with no enabled collider has nothing to refresh: a collider switched off
        // there is already on the pending list.
        if (o->subtreeColliders() > o->colliderCount())
            for (Object* c : o->children())
                if (c->subtreeColliders() > 0) walk_.push_back(c);
    }
    for (uint32_t i : pendingEntries_) {
        if (marks_[i] == markRound_) continue;
        marks_[i] = markRound_;
        touched_.push_back(i);
    }
    if (touched_.empty()) return;
    // The journal mostly runs in the order the objects were made, which is the list's.
    if (!std::is_sorted(touched_.begin(), touched_.end())) std::sort(touched_.begin(), touched_.end());

    bool reflow = false, members = false, layers = false;
    bool rebuild[3] = {false, false, false};
    slotMoves_.clear();
    for (uint32_t i : touched_) {
        uint8_t was = kSlotNone;
        if (const uint8_t slot = refreshQuick(i, rebuild, members, layers, was); slot != kNotQuick) {
            if (slot != was) slotMoves_.push_back({i, was, slot});
            continue;
        }
        const Refresh r = refreshOne(i, true, reflow);
        reflow = reflow || r.reflow;
        fileRefresh(i, r, rebuild);
        const Shape& s = shapes_[i];
        if (r.slot != r.oldSlot) {
            members = true;
            slotMoves_.push_back({i, r.oldSlot, r.slot});
        }
        layers = layers || s.layerBit != r.oldLayerBit || s.trigger != r.oldTrigger;
    }
    (void)n;
    if (reflow) reflowVertices();
    // Entries that left or joined a grid leave or join its member list (kept in index order).
    for (const SlotMove& m : slotMoves_) {
        if (m.from != kSlotNone) {
            auto& list = m.from == kSlotStatic ? staticMembers_ : movingMembers_;
            auto it = std::lower_bound(list.begin(), list.end(), m.index);
            if (it != list.end() && *it == m.index) list.erase(it);
        }
        if (m.to != kSlotNone) {
            auto& list = m.to == kSlotStatic ? staticMembers_ : movingMembers_;
            auto it = std::lower_bound(list.begin(), list.end(), m.index);
            if (it == list.end() || *it != m.index) list.insert(it, m.index);
        }
    }
#ifndef NDEBUG
    // The lists as a full walk would give them.
    if (!slotMoves_.empty()) {
        std::vector<uint32_t> lists[3];
        for (uint32_t i = 0; i < caches_.size(); ++i) lists[caches_[i].gridSlot].push_back(i);
        assert(lists[kSlotStatic] == staticMembers_ && lists[kSlotMoving] == movingMembers_);
    }
#endif
    if (members || layers) gridLayers();
    fileGrids(rebuild);
}

void Physics2D::syncAll(size_t n) {
    // Unless colliders came or went, shapes_[i] still holds colliders_[i] from the last
    // snapshot and vertices_ its vertices: only what changed is written again.
    const bool known = shapes_.size() == n && caches_.size() == n && !listChanged_;
    bool reflow = !known;
    shapes_.resize(n);
    staticMembers_.clear();
    movingMembers_.clear();
    bool rebuild[3] = {false, listChanged_, listChanged_};
    if (!known || caches_.size() != n) remapCaches();
    bool members = false, layers = false;  // both are worked out again below anyway
    for (uint32_t i = 0; i < n; ++i) {
        if (known) {
            uint8_t was = kSlotNone;
            uint8_t slot = refreshQuick(i, rebuild, members, layers, was);
            if (slot == kNotQuick) slot = refreshStanding(i);
            if (slot != kNotQuick) {
                if (slot != kSlotNone) (slot == kSlotStatic ? staticMembers_ : movingMembers_).push_back(i);
                continue;
            }
        }
        const Refresh r = refreshOne(i, known, reflow);
        reflow = reflow || r.reflow;
        fileRefresh(i, r, rebuild);
        if (r.slot == kSlotNone) continue;
        (r.slot == kSlotStatic ? staticMembers_ : movingMembers_).push_back(i);
    }
    if (reflow) reflowVertices();
    // Stamps only ever compare equal to the current query's, so old values can stay.
    stamps_.resize(n, 0u);
    gridLayers();
    fileGrids(rebuild);
}

void Physics2D::reflowVertices() {
    vertices_.clear();
    for (uint32_t i = 0; i < shapes_.size(); ++i) {
        Shape& s = shapes_[i];
        s.firstVertex = static_cast<uint32_t>(vertices_.size());
        if (s.vertexCount) {
            const auto& v = caches_[i].vertices;
            vertices_.insert(vertices_.end(), v.begin(), v.end());
        }
    }
}

void Physics2D::gridLayers() {
    // Layers of each grid's members: all, solid ones and triggers.
    uint32_t lay[3][3] = {};
    for (const auto* list : {&staticMembers_, &movingMembers_}) {
        uint32_t* l = lay[list == &staticMembers_ ? kSlotStatic : kSlotMoving];
        for (uint32_t i : *list) {
            const Shape& s = shapes_[i];
            l[0] |= s.layerBit;
            l[s.trigger ? 2 : 1] |= s.layerBit;
        }
    }
    staticGrid_.layers = lay[kSlotStatic][0];
    staticGrid_.solidLayers = lay[kSlotStatic][1];
    staticGrid_.triggerLayers = lay[kSlotStatic][2];
    movingGrid_.layers = lay[kSlotMoving][0];
    movingGrid_.solidLayers = lay[kSlotMoving][1];
    movingGrid_.triggerLayers = lay[kSlotMoving][2];
}

void Physics2D::fileGrids(bool rebuild[3]) {
    for (uint8_t slot : {kSlotStatic, kSlotMoving}) {
        Grid& g = slot == kSlotStatic ? staticGrid_ : movingGrid_;
        for (size_t k = 0; k < refiles_[slot].size() && !rebuild[slot]; ++k) {
            const Refile& f = refiles_[slot][k];
            switch (f.kind) {
                case RefileKind::Move: rebuild[slot] = !g.refile(f.index, f.to); break;
                case RefileKind::Leave: g.remove(f.index); break;
                case RefileKind::Join: rebuild[slot] = !g.insert(f.index, f.to); break;
            }
        }
    }
    // Bodies move all the time: their grid gets room to take them in without a rebuild.
    if (rebuild[kSlotStatic]) staticGrid_.build(shapes_, staticMembers_, 1, 2);
    if (rebuild[kSlotMoving]) movingGrid_.build(shapes_, movingMembers_, 2, 8);
}



void Physics2D::Grid::build(const std::vector<Shape>& shapes, const std::vector<uint32_t>& members, int margin,
                            int slack) {
    cellsX = cellsY = 0;
    if (members.empty()) return;
    const Shape& first = shapes[members[0]];
    float minX = first.minX, minY = first.minY, maxX = first.maxX, maxY = first.maxY;
    double extents = 0.0;
    for (uint32_t i : members) {
        const Shape& s = shapes[i];
        minX = std::min(minX, s.minX);
        minY = std::min(minY, s.minY);
        maxX = std::max(maxX, s.maxX);
        maxY = std::max(maxY, s.maxY);
        extents += std::max(s.maxX - s.minX, s.maxY - s.minY);
    }
    float w = maxX - minX, h = maxY - minY;
    const float n = static_cast<float>(members.size());
    // About one shape per cell, but never cells much smaller than a typical shape.
    float c = std::max(std::sqrt(w * h / n), static_cast<float>(extents / n));
    constexpr int kMaxCells = 256;
    c = std::max({c, w / kMaxCells, h / kMaxCells, 1e-6f});
    x = minX - static_cast<float>(margin) * c;
    y = minY - static_cast<float>(margin) * c;
    cell = c;
    inv = 1.0f / c;
    cellsX = std::clamp(static_cast<int>(std::ceil(w * inv)), 1, kMaxCells) + 2 * margin;
    cellsY = std::clamp(static_cast<int>(std::ceil(h * inv)), 1, kMaxCells) + 2 * margin;

    x1 = x + cell * cellsX;
    y1 = y + cell * cellsY;
    lastX = static_cast<float>(cellsX - 1);
    lastY = static_cast<float>(cellsY - 1);
    const size_t cells = static_cast<size_t>(cellsX) * cellsY;
    count.assign(cells, 0);
    spans.resize(shapes.size());
    for (uint32_t i : members) {
        const Span sp = spanOf(shapes[i]);
        spans[i] = sp;
        for (int cy = sp.y0; cy <= sp.y1; ++cy)
            for (int cx = sp.x0; cx <= sp.x1; ++cx) ++count[static_cast<size_t>(cy) * cellsX + cx];
    }
    start.resize(cells + 1);
    start[0] = 0;
    for (size_t i = 0; i < cells; ++i) start[i + 1] = start[i] + count[i] + static_cast<uint32_t>(slack);
    items.resize(start.back());
    std::fill(count.begin(), count.end(), 0u);
    for (uint32_t i : members) {
        const Span& sp = spans[i];
        for (int cy = sp.y0; cy <= sp.y1; ++cy)
            for (int cx = sp.x0; cx <= sp.x1; ++cx) {
                const size_t k = static_cast<size_t>(cy) * cellsX + cx;
                items[start[k] + count[k]++] = i;
            }
    }
}


inline void Physics2D::Grid::takeOut(size_t k, uint32_t i) {
    // The cell's last item takes the place of the one leaving.
    uint32_t* b = items.data() + start[k];
    uint32_t* e = b + count[k];
    uint32_t* at = std::find(b, e, i);
    if (at == e) return;
    *at = e[-1];
    --count[k];
}

// Kept inline in the pass over a sync's refiles, a hundred or more a step while bullets fly.
[[gnu::always_inline]] inline bool Physics2D::Grid::refile(uint32_t i, Span to) {
    const Span from = spans[i];
    auto within = [](const Span& sp, int cx, int cy) { return cx >= sp.x0 && cx <= sp.x1 && cy >= sp.y0 && cy <= sp.y1; };
    for (int cy = from.y0; cy <= from.y1; ++cy)
        for (int cx = from.x0; cx <= from.x1; ++cx) {
            if (within(to, cx, cy)) continue;
            takeOut(static_cast<size_t>(cy) * cellsX + cx, i);
        }
    for (int cy = to.y0; cy <= to.y1; ++cy)
        for (int cx = to.x0; cx <= to.x1; ++cx) {
            if (within(from, cx, cy)) continue;
            const size_t k = static_cast<size_t>(cy) * cellsX + cx;
            if (start[k] + count[k] == start[k + 1]) return false;
            items[start[k] + count[k]++] = i;
        }
    spans[i] = to;
    return true;
}

void Physics2D::Grid::remove(uint32_t i) {
    const Span from = spans[i];
    for (int cy = from.y0; cy <= from.y1; ++cy)
        for (int cx = from.x0; cx <= from.x1; ++cx) takeOut(static_cast<size_t>(cy) * cellsX + cx, i);
}

bool Physics2D::Grid::insert(uint32_t i, Span to) {
    for (int cy = to.y0; cy <= to.y1; ++cy)
        for (int cx = to.x0; cx <= to.x1; ++cx) {
            const size_t k = static_cast<size_t>(cy) * cellsX + cx;
            if (start[k] + count[k] == start[k + 1]) return false;
        }
    for (int cy = to.y0; cy <= to.y1; ++cy)
        for (int cx = to.x0; cx <= to.x1; ++cx) {
            const size_t k = static_cast<size_t>(cy) * cellsX + cx;
            items[start[k] + count[k]++] = i;
        }
    if (i >= spans.size()) spans.resize(i + 1);
    spans[i] = to;
    return true;
}

// ---- narrow phase on snapshot shapes ---------------------------------------------------

bool Physics2D::accepts(const Shape& s, uint32_t mask) const {
    return (mask & s.layerBit) && (queriesHitTriggers || !s.trigger);
}

bool Physics2D::mayAccept(const Grid& g, uint32_t mask) const {
    return (mask & (queriesHitTriggers ? g.layers : g.solidLayers)) != 0;
}

bool Physics2D::gone(const Shape& s) {
    // Read live, but only for shapes that were hit: a Destroy mid-step tells nobody.
    return s.object->pendingDestroy();
}

bool Physics2D::castShape(const Shape& s, Vec2 o, float radius, Vec2 d, float maxDist, RaycastHit2D& hit) const {
    geom::CastHit h;
    bool ok;
    if (s.circle)
        ok = radius > 0.0f ? geom::CircleCastCircle(o, radius, d, maxDist, s.center, s.radius, h)
                           : geom::RayCircle(o, d, maxDist, s.center, s.radius, h);
    else {
        const Vec2* v = vertices_.data() + s.firstVertex;
        int n = static_cast<int>(s.vertexCount);
        ok = radius > 0.0f ? geom::CircleCastPolygon(o, radius, d, maxDist, v, n, h)
                           : geom::RayPolygon(o, d, maxDist, v, n, h);
    }
    if (!ok) return false;
    hit.collider = s.collider;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

bool Physics2D::overlapsCircle(const Shape& s, Vec2 c, float r) const {
    if (s.circle) {
        float sum = s.radius + r;
        return (s.center - c).lengthSq() <= sum * sum;
    }
    return geom::CircleOverlapsPolygon(c, r, vertices_.data() + s.firstVertex, static_cast<int>(s.vertexCount));
}

bool Physics2D::overlapsPolygon(const Shape& s, const Vec2* v, int n) const {
    if (s.circle) return geom::CircleOverlapsPolygon(s.center, s.radius, v, n);
    return geom::PolygonsOverlap(vertices_.data() + s.firstVertex, static_cast<int>(s.vertexCount), v, n);
}

bool Physics2D::shapesOverlap(const Shape& a, const Shape& b) const {
    if (a.circle) return overlapsCircle(b, a.center, a.radius);
    return overlapsPolygon(b, vertices_.data() + a.firstVertex, static_cast<int>(a.vertexCount));
}

uint32_t Physics2D::nextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

template <class F>
void Physics2D::forCells(const Grid& g, int x0, int y0, int x1, int y1, F&& f) {
    if (x0 == x1 && y0 == y1) {
        // One cell holds each member once: nothing to tell apart, so no stamps (most
        // bullets' rays and small overlaps end here).
        const size_t c = static_cast<size_t>(y0) * g.cellsX + x0;
        const uint32_t* it = g.items.data() + g.start[c];
        const uint32_t* const end = it + g.count[c];
        for (; it != end; ++it) f(*it);
        return;
    }
    const uint32_t st = nextStamp();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            size_t c = static_cast<size_t>(y) * g.cellsX + x;
            for (uint32_t k = g.first(c); k < g.last(c); ++k) {
                uint32_t i = g.items[k];
                if (stamps_[i] == st) continue;
                stamps_[i] = st;
                f(i);
            }
        }
}

template <class F>
void Physics2D::forCellsInRect(const Grid& g, float minX, float minY, float maxX, float maxY, F&& f) {
    if (g.empty()) return;
    float gx1 = g.x1, gy1 = g.y1;
    if (maxX < g.x || maxY < g.y || minX > gx1 || minY > gy1) return;
    forCells(g, g.cellX(minX), g.cellY(minY), g.cellX(maxX), g.cellY(maxY), f);
}

template <class F>
void Physics2D::walkRay(const Grid& g, Vec2 o, Vec2 d, float maxDist, float invX, float invY,
                        const bool& haveBest, const float& bestDistance, F&& test) {
    if (g.empty()) return;
    // A short ray (a bullet's next step) just tests the few cells round it.
    if (maxDist < kUnbounded) {
        Vec2 e = o + d * maxDist;
        float minX = std::min(o.x, e.x), maxX = std::max(o.x, e.x);
        float minY = std::min(o.y, e.y), maxY = std::max(o.y, e.y);
        const int x0 = g.cellX(minX), x1 = g.cellX(maxX), y0 = g.cellY(minY), y1 = g.cellY(maxY);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) <= 4) {
            float gx1 = g.x1, gy1 = g.y1;
            if (maxX < g.x || maxY < g.y || minX > gx1 || minY > gy1) return;
            forCells(g, x0, y0, x1, y1, test);
            return;
        }
    }

    // Clip the ray to the grid, then walk the cells it crosses in order of distance.
    const float gx1 = g.x1, gy1 = g.y1;
    float t0 = 0.0f, t1 = maxDist;
    const float lo[2] = {g.x, g.y}, hi[2] = {gx1, gy1}, org[2] = {o.x, o.y}, inv[2] = {invX, invY};
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 ? d.x : d.y) == 0.0f) {
            if (org[axis] < lo[axis] || org[axis] > hi[axis]) return;
            continue;
        }
        float ta = (lo[axis] - org[axis]) * inv[axis];
        float tb = (hi[axis] - org[axis]) * inv[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) return;
    Vec2 p = o + d * t0;
    int cx = g.cellX(p.x);
    int cy = g.cellY(p.y);
    const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
    const int stepY = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
    const float inf = kUnbounded;
    float tMaxX = stepX > 0 ? (g.x + (cx + 1) * g.cell - o.x) * invX
                  : stepX < 0 ? (g.x + cx * g.cell - o.x) * invX : inf;
    float tMaxY = stepY > 0 ? (g.y + (cy + 1) * g.cell - o.y) * invY
                  : stepY < 0 ? (g.y + cy * g.cell - o.y) * invY : inf;
    const float dX = stepX ? g.cell * std::fabs(invX) : inf;
    const float dY = stepY ? g.cell * std::fabs(invY) : inf;

    const uint32_t st = nextStamp();
    float tEnter = t0;
    for (;;) {
        // Any hit in a later cell is farther than the cell's entry; equal distance still
        // goes on so that the earlier-registered collider wins a tie.
        if (haveBest && tEnter > bestDistance) break;
        size_t c = static_cast<size_t>(cy) * g.cellsX + cx;
        for (uint32_t k = g.first(c); k < g.last(c); ++k) {
            uint32_t i = g.items[k];
            if (stamps_[i] == st) continue;
            stamps_[i] = st;
            test(i);
        }
        if (tMaxX < tMaxY) {
            tEnter = tMaxX;
            cx += stepX;
            tMaxX += dX;
            if (cx < 0 || cx >= g.cellsX) break;
        } else {
            tEnter = tMaxY;
            cy += stepY;
            tMaxY += dY;
            if (cy < 0 || cy >= g.cellsY) break;
        }
        if (tEnter > t1) break;
    }
}

// ---- queries ---------------------------------------------------------------------------

namespace {
// Slab test of a ray against a shape's box; most shapes in a crossed cell are misses.
[[gnu::always_inline]] inline bool RayMissesBox(float minX, float minY, float maxX, float maxY, Vec2 o, Vec2 d,
                                                float maxDist, float invX, float invY) {
    float lo = 0.0f, hi = maxDist;
    if (d.x != 0.0f) {
        float a = (minX - o.x) * invX, b = (maxX - o.x) * invX;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    } else if (o.x < minX || o.x > maxX) {
        return true;
    }
    if (d.y != 0.0f) {
        float a = (minY - o.y) * invY, b = (maxY - o.y) * invY;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    } else if (o.y < minY || o.y > maxY) {
        return true;
    }
    return lo > hi;
}
// The same test for a ray moving on both axes, which leaves out the axis-parallel cases.
[[gnu::always_inline]] inline bool RayMissesBoxOblique(float minX, float minY, float maxX, float maxY, Vec2 o,
                                                       float maxDist, float invX, float invY) {
    float a = (minX - o.x) * invX, b = (maxX - o.x) * invX;
    float lo = std::max(0.0f, std::min(a, b)), hi = std::min(maxDist, std::max(a, b));
    a = (minY - o.y) * invY, b = (maxY - o.y) * invY;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
    return lo > hi;
}
}  // namespace

template <class F>
void Physics2D::rayCells(Vec2 o, Vec2 d, float maxDist, uint32_t mask, float invX, float invY,
                         const bool& haveBest, const float& bestDistance, F&& test) {
    // Each grid is walked on its own; the nearest hit so far cuts both walks short.
    for (const Grid* g : {&staticGrid_, &movingGrid_}) {
        if (!mayAccept(*g, mask)) continue;
        if (d.x == 0.0f && d.y == 0.0f)
            forCellsInRect(*g, o.x, o.y, o.x, o.y, test);
        else
            walkRay(*g, o, d, maxDist, invX, invY, haveBest, bestDistance, test);
    }
}

// A shape the nearest-hit test of a ray met the box of: cast exactly, and kept when nearer
// than the best so far (equal distances go to the earlier-registered collider).
void Physics2D::considerNearest(const Shape& s, uint32_t i, Vec2 o, Vec2 d, float maxDist, IndexedHit& best,
                                bool& haveBest) const {
    RaycastHit2D h;
    if (!castShape(s, o, 0.0f, d, maxDist, h) || gone(s)) return;
    if (!haveBest || h.distance < best.hit.distance || (h.distance == best.hit.distance && i < best.index)) {
        best.hit = h;
        best.index = i;
        haveBest = true;
    }
}

// The nearest-hit test of one ray for the general walks, with what it reads held by value.
struct Physics2D::NearestProbe {
    const Physics2D& world;
    const Shape* shapes;
    Vec2 o, d;
    float maxDist, invX, invY;
    uint32_t mask;
    bool skipTriggers;
    bool haveBest;
    IndexedHit& best;

    [[gnu::always_inline]] void operator()(uint32_t i) {
        const Shape& s = shapes[i];
        if (!(mask & s.layerBit) || (skipTriggers && s.trigger) ||
            RayMissesBox(s.minX, s.minY, s.maxX, s.maxY, o, d, maxDist, invX, invY))
            return;
        world.considerNearest(s, i, o, d, maxDist, best, haveBest);
    }
};

bool Physics2D::rayNearest(Vec2 o, Vec2 d, float maxDist, uint32_t mask, IndexedHit& best) {
    if (staticGrid_.empty() && movingGrid_.empty()) return false;
    best.hit.distance = 0.0f;
    const float invX = d.x != 0.0f ? 1.0f / d.x : kUnbounded, invY = d.y != 0.0f ? 1.0f / d.y : kUnbounded;
    const bool skipTriggers = !queriesHitTriggers;
    bool haveBest = false;
    // The general walks, for what the common case below leaves.
    auto walk = [&](const Grid& g, auto&& run) {
        NearestProbe test{*this, shapes_.data(), o, d, maxDist, invX, invY, mask, skipTriggers, haveBest, best};
        run(g, test);
        haveBest = test.haveBest;
    };
    const bool moving = d.x != 0.0f || d.y != 0.0f;
    Vec2 e = o + d * maxDist;
    const float minX = std::min(o.x, e.x), maxX = std::max(o.x, e.x);
    const float minY = std::min(o.y, e.y), maxY = std::max(o.y, e.y);
    for (const Grid* gp : {&staticGrid_, &movingGrid_}) {
        const Grid& g = *gp;
        if (!mayAccept(g, mask) || g.empty()) continue;
        if (moving && maxDist < kUnbounded) {
            // The common case, a bullet's next step: a cell or two round the ray, whose
            // items are tested right here (the same cells and order walkRay would take).
            const int x0 = g.cellX(minX), x1 = g.cellX(maxX), y0 = g.cellY(minY), y1 = g.cellY(maxY);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) <= 4) {
                const float gx1 = g.x1, gy1 = g.y1;
                if (maxX < g.x || maxY < g.y || minX > gx1 || minY > gy1) continue;
                if (x0 == x1 && y0 == y1 && d.x != 0.0f && d.y != 0.0f) {
                    // One cell, and a ray moving on both axes, as bullets nearly always have:
                    // the box test with its values held here.
                    const size_t c = static_cast<size_t>(y0) * g.cellsX + x0;
                    const uint32_t* it = g.items.data() + g.start[c];
                    const uint32_t* const end = it + g.count[c];
                    const Shape* const shapes = shapes_.data();
                    for (; it != end; ++it) {
                        const Shape& s = shapes[*it];
                        if (!(mask & s.layerBit) || (skipTriggers && s.trigger) ||
                            RayMissesBoxOblique(s.minX, s.minY, s.maxX, s.maxY, o, maxDist, invX, invY))
                            continue;
                        considerNearest(s, *it, o, d, maxDist, best, haveBest);
                    }
                } else {
                    walk(g, [&](const Grid& gg, NearestProbe& t) { forCells(gg, x0, y0, x1, y1, t); });
                }
                continue;
            }
        }
        if (!moving)
            walk(g, [&](const Grid& gg, NearestProbe& t) { forCellsInRect(gg, o.x, o.y, o.x, o.y, t); });
        else
            walk(g, [&](const Grid& gg, NearestProbe& t) {
                walkRay(gg, o, d, maxDist, invX, invY, t.haveBest, best.hit.distance, t);
            });
    }
    return haveBest;
}

void Physics2D::rayAll(Vec2 o, Vec2 d, float maxDist, uint32_t mask) {
    hits_.clear();
    if (staticGrid_.empty() && movingGrid_.empty()) return;
    const bool haveBest = false;  // every hit counts: no walk is cut short
    const float noBest = 0.0f;
    const float invX = d.x != 0.0f ? 1.0f / d.x : kUnbounded, invY = d.y != 0.0f ? 1.0f / d.y : kUnbounded;
    auto test = [&](uint32_t i) {
        const Shape& s = shapes_[i];
        if (!accepts(s, mask) || RayMissesBox(s.minX, s.minY, s.maxX, s.maxY, o, d, maxDist, invX, invY)) return;
        RaycastHit2D h;
        if (!castShape(s, o, 0.0f, d, maxDist, h) || gone(s)) return;
        hits_.push_back({h, i});
    };
    rayCells(o, d, maxDist, mask, invX, invY, haveBest, noBest, test);
}

void Physics2D::circleCast(Vec2 o, float radius, Vec2 d, float maxDist, uint32_t mask, bool all) {
    hits_.clear();
    if (staticGrid_.empty() && movingGrid_.empty()) return;
    // Sweeps are few (beams, lasers), so they test every shape whose box meets the swept box.
    float reach = maxDist;
    if (!std::isfinite(reach)) {
        // Far enough to leave the box round every shape.
        float gx0 = kUnbounded, gy0 = kUnbounded, gx1 = -kUnbounded, gy1 = -kUnbounded;
        for (const Grid* g : {&staticGrid_, &movingGrid_}) {
            if (g->empty()) continue;
            gx0 = std::min(gx0, g->x);
            gy0 = std::min(gy0, g->y);
            gx1 = std::max(gx1, g->x1);
            gy1 = std::max(gy1, g->y1);
        }
        float fx = std::max(std::fabs(o.x - gx0), std::fabs(o.x - gx1));
        float fy = std::max(std::fabs(o.y - gy0), std::fabs(o.y - gy1));
        reach = std::sqrt(fx * fx + fy * fy) + radius;
    }
    Vec2 e = o + d * reach;
    float minX = std::min(o.x, e.x) - radius, maxX = std::max(o.x, e.x) + radius;
    float minY = std::min(o.y, e.y) - radius, maxY = std::max(o.y, e.y) + radius;
    for (uint32_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        if (!s.active || s.maxX < minX || s.minX > maxX || s.maxY < minY || s.minY > maxY) continue;
        if (!accepts(s, mask)) continue;
        RaycastHit2D h;
        if (!castShape(s, o, radius, d, maxDist, h) || gone(s)) continue;
        if (all) {
            hits_.push_back({h, i});
        } else if (hits_.empty() || h.distance < hits_[0].hit.distance) {
            hits_.assign(1, {h, i});
        }
    }
}

std::vector<RaycastHit2D> Physics2D::sortedHits(float maxDist) {
    std::sort(hits_.begin(), hits_.end(), [](const IndexedHit& x, const IndexedHit& y) {
        return x.hit.distance < y.hit.distance || (x.hit.distance == y.hit.distance && x.index < y.index);
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits_.size());
    for (auto& h : hits_) {
        out.push_back(h.hit);
        out.back().fraction = Fraction(h.hit.distance, maxDist);
    }
    return out;
}

namespace {
bool BadCast(Vec2 origin, Vec2 dir, float& maxDistance) {
    if (!Finite(origin) || !Finite(dir) || std::isnan(maxDistance)) return true;
    if (maxDistance < 0.0f) maxDistance = 0.0f;
    return false;
}
}  // namespace

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask) {
    if (BadCast(origin, dir, maxDistance)) return std::nullopt;
    ensureSynced();
    IndexedHit best;
    if (!rayNearest(origin, dir.normalized(), maxDistance, layerMask, best)) return std::nullopt;
    best.hit.fraction = Fraction(best.hit.distance, maxDistance);
    return best.hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask) {
    if (BadCast(origin, dir, maxDistance)) return {};
    ensureSynced();
    rayAll(origin, dir.normalized(), maxDistance, layerMask);
    return sortedHits(maxDistance);
}

std::optional<RaycastHit2D> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 dir, float maxDistance,
                                                  uint32_t layerMask) {
    if (BadCast(origin, dir, maxDistance) || !std::isfinite(radius)) return std::nullopt;
    ensureSynced();
    circleCast(origin, std::max(radius, 0.0f), dir.normalized(), maxDistance, layerMask, false);
    if (hits_.empty()) return std::nullopt;
    RaycastHit2D h = hits_[0].hit;
    h.fraction = Fraction(h.distance, maxDistance);
    return h;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 dir, float maxDistance,
                                                   uint32_t layerMask) {
    if (BadCast(origin, dir, maxDistance) || !std::isfinite(radius)) return {};
    ensureSynced();
    circleCast(origin, std::max(radius, 0.0f), dir.normalized(), maxDistance, layerMask, true);
    return sortedHits(maxDistance);
}

void Physics2D::overlapCircle(Vec2 c, float r, uint32_t mask) {
    found_.clear();
    if (!Finite(c) || !std::isfinite(r)) return;
    r = std::max(r, 0.0f);
    ensureSynced();
    auto test = [&](uint32_t i) {
        const Shape& s = shapes_[i];
        if (accepts(s, mask) && overlapsCircle(s, c, r) && !gone(s)) found_.push_back(i);
    };
    for (const Grid* g : {&staticGrid_, &movingGrid_})
        if (mayAccept(*g, mask)) forCellsInRect(*g, c.x - r, c.y - r, c.x + r, c.y + r, test);
    std::sort(found_.begin(), found_.end());
}

std::vector<Collider*> Physics2D::overlapResult() {
    std::vector<Collider*> out;
    out.reserve(found_.size());
    for (uint32_t i : found_) out.push_back(shapes_[i].collider);
    return out;
}

std::vector<Collider*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    overlapCircle(center, radius, layerMask);
    return overlapResult();
}

size_t Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
    overlapCircle(center, radius, layerMask);
    out.clear();
    for (uint32_t i : found_) out.push_back(shapes_[i].collider);
    return out.size();
}

Collider* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    overlapCircle(center, radius, layerMask);
    return found_.empty() ? nullptr : shapes_[found_[0]].collider;
}

std::vector<Collider*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    overlapCircle(point, 0.0f, layerMask);
    return overlapResult();
}

Collider* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    overlapCircle(point, 0.0f, layerMask);
    return found_.empty() ? nullptr : shapes_[found_[0]].collider;
}

std::vector<Collider*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) {
    found_.clear();
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!Finite(center) || !std::isfinite(angleDeg) || !(hx > 0.0f) || !(hy > 0.0f) || !std::isfinite(hx * hy))
        return {};
    ensureSynced();
    Vec2 box[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    float minX = kUnbounded, minY = kUnbounded, maxX = -kUnbounded, maxY = -kUnbounded;
    for (Vec2& p : box) {
        p = center + Rotate(p, angleDeg);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    auto test = [&](uint32_t i) {
        const Shape& s = shapes_[i];
        if (accepts(s, layerMask) && overlapsPolygon(s, box, 4) && !gone(s)) found_.push_back(i);
    };
    for (const Grid* g : {&staticGrid_, &movingGrid_})
        if (mayAccept(*g, layerMask)) forCellsInRect(*g, minX, minY, maxX, maxY, test);
    std::sort(found_.begin(), found_.end());
    return overlapResult();
}

// ---- the physics step ------------------------------------------------------------------

void Physics2D::AfterFixedUpdate(Scene& scene) {
    const float dt = scene.clock().fixedDeltaTime();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* b = bodies_[i];
        if (b->bodyType() == BodyType::Dynamic && !b->object()->pendingDestroy()) b->Integrate(gravity, dt);
    }
    SyncTransforms();
    findContacts();
    dispatchContacts();
}

size_t Physics2D::contactCount() const {
    return static_cast<size_t>(
        std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& k) { return !k.dead; }));
}

inline bool Physics2D::keyLess(const Contact& x, const Contact& y) {
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    if (x.orderB != y.orderB) return x.orderB < y.orderB;
    if (x.genA != y.genA) return x.genA < y.genA;
    return x.genB < y.genB;
}

bool Physics2D::alive(const Collider* c, uint32_t gen) {
    return c && c->live_ && c->generation_ == gen && !c->object()->pendingDestroy();
}

template <bool Member, class F>
void Physics2D::pairsInGrid(const Grid& g, uint32_t i, F&& f) {
    if (g.empty()) return;
    // Held here: f adds to the contact list, which the compiler cannot tell from the tables.
    const Shape* const shapes = shapes_.data();
    const uint32_t* const items = g.items.data();
    const uint32_t* const first = g.start.data();
    const uint32_t* const used = g.count.data();
    const Shape& a = shapes[i];
    int x0, x1, y0, y1;
    if constexpr (Member) {
        // A member of the grid lies inside it, filed under the cells of its box.
        const Grid::Span& sp = g.spans[i];
        x0 = sp.x0, x1 = sp.x1, y0 = sp.y0, y1 = sp.y1;
    } else {
        if (a.maxX < g.x || a.maxY < g.y || a.minX > g.x1 || a.minY > g.y1) return;
        x0 = g.cellX(a.minX), x1 = g.cellX(a.maxX), y0 = g.cellY(a.minY), y1 = g.cellY(a.maxY);
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t c = static_cast<size_t>(y) * g.cellsX + x;
            for (const uint32_t *k = items + first[c], *end = k + used[c]; k != end; ++k) {
                const uint32_t j = *k;
                // Only later members are a member's partners.
                if (Member && j <= i) continue;
                const Shape& b = shapes[j];
                float mx = std::max(a.minX, b.minX), my = std::max(a.minY, b.minY);
                if ((mx > std::min(a.maxX, b.maxX)) | (my > std::min(a.maxY, b.maxY))) continue;  // one branch, not two
                // A pair sharing several cells is taken only in the cell of its overlap's corner.
                if (g.cellX(mx) != x || g.cellY(my) != y) continue;
                f(j);
            }
        }
}

void Physics2D::findContacts() {
    next_.clear();
    auto pass = [&](uint32_t i, const Grid& g, auto later) {
        const Shape& a = shapes_[i];
        if (!ValidLayer(a.layer)) return;
        const uint32_t meets = matrix_[a.layer];
        // A pair needs a trigger on one side and layers that meet.
        if (!(meets & (a.trigger ? g.layers : g.triggerLayers))) return;
        pairsInGrid<decltype(later)::value>(g, i, [&](uint32_t j) {
            const Shape& b = shapes_[j];
            if (!a.trigger && !b.trigger) return;
            if (a.isStatic && b.isStatic) return;
            if (!(meets & b.layerBit)) return;
            if (a.object == b.object || (a.body && a.body == b.body)) return;
            // The earlier-registered collider is the first side, as in the contact key.
            const Shape& first = i < j ? a : b;
            const Shape& second = i < j ? b : a;
            if (!shapesOverlap(first, second)) return;
            Collider* p = first.collider;
            Collider* q = second.collider;
            next_.push_back(Contact{p, q, p->order(), q->order(), p->generation_, q->generation_, false, false, false});
        });
    };
    // Two colliders without a body never meet, so a pair has a side on a body. Pairs of a
    // collider on a body and one without are found from whichever side has fewer members,
    // searching the other side's grid; those on bodies look for later ones among themselves.
    // Either way finds each pair once, and the order of discovery does not matter: the list
    // is sorted.
    const bool fromStatic = staticMembers_.size() < movingMembers_.size();
    if (fromStatic)
        for (uint32_t i : staticMembers_) pass(i, movingGrid_, std::false_type{});
    for (uint32_t i : movingMembers_) {
        if (!fromStatic) pass(i, staticGrid_, std::false_type{});
        pass(i, movingGrid_, std::true_type{});
    }
    std::sort(next_.begin(), next_.end(), [](const Contact& x, const Contact& y) { return keyLess(x, y); });
}

inline Behaviour::Call Physics2D::callOf(Event ev) {
    return ev == Event::Enter  ? Behaviour::kTriggerEnterCall
           : ev == Event::Stay ? Behaviour::kTriggerStayCall
                               : Behaviour::kTriggerExitCall;
}

// Most objects have nothing for most calls (a bullet takes no stays): told here, inline,
// before any of the delivery is set up.
inline void Physics2D::send(Contact& k, bool sideA, Event ev) {
    const Collider* self = sideA ? k.a : k.b;
    if (self && !(self->object()->callsHint() & callOf(ev))) return;
    deliver(k, sideA, ev);
}

void Physics2D::deliver(Contact& k, bool sideA, Event ev) {
    // Pointers are read through the contact on every call: a callback that destroys a
    // collider clears its side, and one that switches it off changes what alive() says.
    auto self = [&] { return sideA ? k.a : k.b; };
    auto other = [&] { return sideA ? k.b : k.a; };
    const uint32_t gs = sideA ? k.genA : k.genB, go = sideA ? k.genB : k.genA;
    auto stillOn = [&] {
        return other() && alive(self(), gs) && (ev == Event::Exit || alive(other(), go));
    };
    const Behaviour::Call call = callOf(ev);
    if (!stillOn()) return;
    Object* obj = self()->object();
    std::shared_ptr<Object> keep;  // taken before the first call that may run game code
    const size_t n = obj->behaviours().size();
    uint8_t wanted = 0;
    for (size_t q = 0; q < n && q < obj->behaviours().size(); ++q) {
        // Classes that leave this call alone are passed over without touching their counts.
        wanted |= obj->behaviours()[q]->wantedCalls();
        if (!obj->behaviours()[q]->handles(call)) continue;
        if (!keep) keep = obj->shared_from_this();
        std::shared_ptr<Behaviour> b = obj->behaviours()[q];
        if (!b->isActiveAndEnabled()) continue;
        if (!stillOn()) return;
        Collider& o = *other();
        switch (ev) {
            case Event::Enter: b->OnTriggerEnter(o); break;
            case Event::Stay: b->OnTriggerStay(o); break;
            case Event::Exit: b->OnTriggerExit(o); break;
        }
    }
    // Nobody here takes this call: every behaviour was read and none run.
    if (!keep) obj->narrowCallsHint(wanted);
}

void Physics2D::sendExit(Contact& k) {
    const bool a = k.enteredA, b = k.enteredB;
    k.enteredA = k.enteredB = false;  // cleared first so a nested destroy cannot repeat them
    if (a) send(k, true, Event::Exit);
    if (b) send(k, false, Event::Exit);
}

void Physics2D::dispatchContacts() {
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < next_.size()) {
        const bool oldFirst = j >= next_.size() || (i < contacts_.size() && keyLess(contacts_[i], next_[j]));
        const bool newFirst = !oldFirst && (i >= contacts_.size() || keyLess(next_[j], contacts_[i]));
        if (oldFirst) {
            Contact& old = contacts_[i++];
            if (!old.dead) sendExit(old);
        } else if (newFirst) {
            Contact& k = next_[j++];
            if (k.dead) continue;
            k.enteredA = alive(k.a, k.genA) && alive(k.b, k.genB);
            if (k.enteredA) send(k, true, Event::Enter);
            k.enteredB = !k.dead && alive(k.a, k.genA) && alive(k.b, k.genB);
            if (k.enteredB) send(k, false, Event::Enter);
        } else {
            Contact& old = contacts_[i++];
            Contact& k = next_[j++];
            k.enteredA = old.enteredA;
            k.enteredB = old.enteredB;
            old.enteredA = old.enteredB = false;
            if (k.dead) continue;
            if (k.enteredA) send(k, true, Event::Stay);
            if (k.enteredB && !k.dead) send(k, false, Event::Stay);
        }
    }
    contacts_.swap(next_);
    next_.clear();
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [](const Contact& k) { return k.dead; }),
                    contacts_.end());
}

}  // namespace qx
