// The scene graph: objects with transforms and behaviours, the per-frame phases and the
// deferred destruction. A Scene owns everything in it, so a test makes a fresh one and
// nothing leaks between tests.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/time.h"

namespace qx {

class Scene;
class Object;

// Folds bytes into an FNV-1a digest (behaviours use it in their Digest overrides).
inline void DigestBytes(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
template <class T>
inline void DigestValue(uint64_t& h, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    DigestBytes(h, &v, sizeof(v));
}

// The scene's state in two digests. The play digest covers the objects marked as play
// (Object::setPlayDigest) and all below them: their names, activity, layers, transforms and
// their behaviours' Digest, widgets' looks aside. The screens digest covers the rest: every
// other object and every widget (labels, sprites, panels). Both fold in the frame count.
struct SceneDigests {
    uint64_t play = 0;
    uint64_t screens = 0;
    bool operator==(const SceneDigests&) const = default;
};
class Collider;
class Rigidbody2D;
class RoutineScheduler;
class Routine;
struct RoutineTask;

// A component on an object. Override only the calls you need.
//
// The per-step calls a class leaves alone cost nothing after their first frame: the empty
// versions here clear the behaviour's bit for that call when they run, and the scene (and
// the collision world, for the trigger calls) stops calling it. So an override must not
// call these empty versions itself (Behaviour::Update() from a subclass's Update): that
// would read as "this class has no Update" and the override would never run again.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    // Bits of the calls a behaviour may still want; see handles().
    enum Call : uint8_t {
        kFixedUpdateCall = 1,
        kUpdateCall = 2,
        kLateUpdateCall = 4,
        kTriggerEnterCall = 8,
        kTriggerStayCall = 16,
        kTriggerExitCall = 32,
    };

    virtual ~Behaviour() = default;

    Object* object() const { return object_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Routines owned by this behaviour; they stop when its object is deactivated or destroyed.
    RoutineTask* StartRoutine(Routine routine);
    void StopRoutine(RoutineTask* task);
    void StopAllRoutines();

    // Lifecycle. Awake runs once, the first time the object is active; OnEnable and OnDisable
    // follow every switch of isActiveAndEnabled; Start runs once before the first update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skipCall(kFixedUpdateCall); }
    virtual void Update() { skipCall(kUpdateCall); }
    virtual void LateUpdate() { skipCall(kLateUpdateCall); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) { skipCall(kTriggerEnterCall); }
    virtual void OnTriggerStay(Collider& /*other*/) { skipCall(kTriggerStayCall); }
    virtual void OnTriggerExit(Collider& /*other*/) { skipCall(kTriggerExitCall); }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Folded into the scene digest; override to add state that matters for determinism.
    virtual void Digest(uint64_t& /*hash*/) const {}
    // True for a widget: its own state (text, size, colour, sprite) is the screens' wherever it
    // stands, so a label on the field moves the screens digest, not the play one.
    virtual bool digestsWithScreens() const { return false; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint64_t order() const { return order_; }
    // False once the empty base version of that call has run: the class does not override it.
    bool handles(Call call) const { return (calls_ & call) != 0; }
    uint8_t wantedCalls() const { return calls_; }

    // What the collision world looks for among an object's behaviours (its colliders and
    // bodies), told apart without a cast.
    enum class PhysicsRole : uint8_t { None, Collider, Body };
    PhysicsRole physicsRole() const { return physicsRole_; }

protected:
    void setPhysicsRole(PhysicsRole r) { physicsRole_ = r; }

private:
    friend class Object;
    friend class Scene;
    void skipCall(Call call) { calls_ &= static_cast<uint8_t>(~call); }

    Object* object_ = nullptr;
    uint8_t calls_ = 0xff;
    PhysicsRole physicsRole_ = PhysicsRole::None;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool removed_ = false;        // destroyed or pending removal
    bool isService_ = false;      // held in a service slot: cleared there when it goes
    uint8_t inPhase_ = 0;         // the phase lists (Call bits) it is filed in now
    bool inReady_ = false;        // waiting in the scene's list of those ready to start
    uint64_t order_ = 0;          // registration order: the fixed order within a phase
};

namespace detail {
// A small dense number per type, handed out on first use, so per-scene tables of services
// and class state are plain arrays indexed without hashing.
struct TypeSlots {
    static size_t Next(int family);
};
template <class T, int Family>
size_t TypeSlot() {
    static const size_t slot = TypeSlots::Next(Family);
    return slot;
}
constexpr int kServiceFamily = 0;
constexpr int kStateFamily = 1;
}  // namespace detail

// A weak reference to a behaviour: empty once the behaviour or its object is gone. Game
// objects live on the main thread only, so reading one asks whether it still lives (a plain
// read of its count) instead of taking and dropping a strong reference, two locked
// instructions on every use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) { reset(p); }  // NOLINT(google-explicit-constructor)
    void reset(T* p = nullptr) {
        raw_ = p;
        if (!p) {
            ptr_.reset();
            return;
        }
        auto sp = static_cast<Behaviour*>(p)->shared_from_this();
        ptr_ = std::shared_ptr<T>(sp, p);
    }
    T* get() const { return ptr_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

// A weak reference to an object.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(Object* o);  // NOLINT(google-explicit-constructor)
    Object* get() const;
    Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjRef& o) const { return get() == o.get(); }

private:
    std::weak_ptr<Object> ptr_;
    Object* raw_ = nullptr;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    ~Object();

    Scene& scene() const { return *scene_; }
    uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string n);
    std::string tag = "Untagged";
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        noteChange();
    }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and every change of parent, so reading it is free.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    // Marked for removal at the end of the frame; still readable until then.
    bool pendingDestroy() const { return pendingDestroy_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Keeps the local transform (the world position changes with the new parent).
    void SetParent(Object* newParent);
    // Keeps the world position and rotation.
    void SetParentKeepWorld(Object* newParent);
    Object* FindChild(std::string_view name, bool recursive = true) const;
    Object* FindChildContaining(std::string_view part, bool recursive = true) const;
    bool IsDescendantOf(const Object* other) const;

    // Transform.
    // A setter that writes back the very bits already there changes nothing, so it leaves
    // the transform's version (and what is keyed on it) alone.
    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) {
        if (SameBits(localPosition_, p)) return;
        localPosition_ = p;
        touchTransform();
    }
    float localZ() const { return localZ_; }
    void setLocalZ(float z) {
        if (SameBits(localZ_, z)) return;
        localZ_ = z;
        touchTransform();
    }
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float deg) {
        if (SameBits(localRotation_, deg)) return;
        localRotation_ = deg;
        touchTransform();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        if (SameBits(localScale_, s)) return;
        localScale_ = s;
        touchTransform();
    }
    void setLocalScale(float s) { setLocalScale(Vec2{s, s}); }

    // Changes whenever a local transform setter changes this object's placement or it changes
    // parent. Versions come from one counter per scene, so a
    // newer change always has a larger number, and the largest version along the parent
    // chain (chainTransformVersion) changes whenever anything that places the object does.
    uint64_t transformVersion() const { return transformVersion_; }
    uint64_t chainTransformVersion() const {
        uint64_t v = transformVersion_;
        for (const Object* o = parent_; o; o = o->parent_) v = v > o->transformVersion_ ? v : o->transformVersion_;
        return v;
    }

    // As Affine2::TRS; the rotation's cosine and sine are kept while the rotation stands
    // (objects mostly move without turning).
    Affine2 localMatrix() const {
        if (localRotation_ == 0.0f) return Affine2::TRS(localPosition_, 0.0f, localScale_);
        if (std::bit_cast<uint32_t>(localRotation_) != trigKey_) {
            const float r = localRotation_ * kDeg2Rad;
            trigCos_ = std::cos(r);
            trigSin_ = std::sin(r);
            trigKey_ = std::bit_cast<uint32_t>(localRotation_);
        }
        return Affine2::FromTrig(localPosition_, trigCos_, trigSin_, localScale_);
    }
    // The parent's world matrix times the local one (kept per object; see scene.cpp).
    Affine2 localToWorld() const;
    // The parent's chain version (0 without a parent): chainTransformVersion() is the larger of
    // it and transformVersion(). A reader that needs both the version and the matrix walks the
    // chain once with these two.
    uint64_t parentChainVersion() const { return parent_ ? parent_->chainTransformVersion() : 0; }
    // localToWorld(), given parentChainVersion() as it stands: the same matrix, kept the same way.
    Affine2 localToWorldBelow(uint64_t parentChain) const {
        return scene_ ? keptWorldMatrix(parentChain) : localToWorld();
    }
    // The world matrix localToWorld() last worked out, while the chain still has the version
    // `chainVersion` (as chainTransformVersion() says); null when it was not kept for it. It is
    // the parent's kept matrix times the local one, bit for bit.
    const Affine2* keptWorld(uint64_t chainVersion) const {
        return scene_ && worldCacheKey_ == chainVersion + 1 ? &worldCache_ : nullptr;
    }
    Affine2 worldToLocal() const { return localToWorld().inverse(); }
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;  // world rotation in degrees
    void setRotation(float worldDeg);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
    Vec2 TransformVector(Vec2 v) const { return localToWorld().applyVector(v); }
    // Moves by v rotated by the object's world rotation but not scaled ("own space").
    void Translate(Vec2 v);
    void TranslateWorld(Vec2 v) { setPosition(position() + v); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // The calls some behaviour here may still want (Behaviour::handles), kept as a superset:
    // a behaviour joining adds its own, and a caller that has just read every behaviour's
    // wanted calls with none of them run may narrow it to what it read.
    uint8_t callsHint() const { return callsHint_; }
    void narrowCallsHint(uint8_t calls) const { callsHint_ = calls; }

    // Survives scene loads: the game never loads another scene, so this is only recorded.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }

    // Marks the object, and everything that stands below it now or later, as play: the
    // scene's play digest covers it (Scene::ComputeDigests), the screens digest the rest.
    void setPlayDigest(bool on) { playDigest_ = on; }
    // Whether it or one above it is marked as play.
    bool inPlayDigest() const {
        for (const Object* o = this; o; o = o->parent_)
            if (o->playDigest_) return true;
        return false;
    }

    // Enabled colliders and bodies on this object (the collision world keeps the counts).
    int colliderCount() const { return colliderCount_; }
    int bodyCount() const { return bodyCount_; }
    // Enabled colliders on the object and everywhere below it.
    int subtreeColliders() const { return subtreeColliders_; }

private:
    friend class Scene;
    friend class Behaviour;
    friend class Collider;
    friend class Rigidbody2D;
    Object(Scene* scene, uint64_t id, std::string name) : scene_(scene), id_(id), name_(std::move(name)) {}
    void attach(std::shared_ptr<Behaviour> b);
    void propagateActivation(bool wasActive);
    // This object (always, as `top`) and, depth first, those below it that are switched on.
    void collectSwitched(std::vector<ObjRef>& out, bool top);
    void refreshActiveInHierarchy();
    void applyActiveInHierarchy(bool top);
    void touchTransform();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
public:
    // Files the object in its scene's change journal (placement, layer, destruction, or the
    // shape of a collider on it changed), once until the journal is next taken.
    void noteChange();

private:
    // Called by the colliders as they are switched on and off: counts the change on this
    // object and on every one above it.
    void addSubtreeColliders(int n) {
        for (Object* o = this; o; o = o->parent_) o->subtreeColliders_ += n;
    }
    static bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
    Scene* scene_;
    uint64_t id_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool playDigest_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    Vec2 localPosition_{};
    float localZ_ = 0.0f;
    float localRotation_ = 0.0f;
    // The rotation (as bits) trigCos_ and trigSin_ belong to; 0 is never asked for.
    mutable uint32_t trigKey_ = 0;
    mutable float trigCos_ = 1.0f, trigSin_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    uint64_t transformVersion_ = 0;
    int layer_ = 0;
    uint16_t colliderCount_ = 0;
    uint16_t bodyCount_ = 0;
    mutable uint8_t callsHint_ = 0;
    int32_t subtreeColliders_ = 0;  // enabled colliders on it and below it
    // The last world matrix worked out, keyed on the chain's version (plus one; 0: none).
    // Only for an object in its scene: brings the kept matrices up the chain up to date.
    const Affine2& keptWorldMatrix() const;
    const Affine2& keptWorldMatrix(uint64_t parentChain) const;
    mutable Affine2 worldCache_{};
    mutable uint64_t worldCacheKey_ = 0;
    uint64_t journalMark_ = 0;   // the journal round it was last filed in
    uint32_t journalIndex_ = 0;  // its place in that round's list
};

// Called for every behaviour and every placement read, so kept where the compiler sees them.
inline Scene& Behaviour::scene() const { return object_->scene(); }
inline bool Behaviour::isActiveAndEnabled() const {
    return !removed_ && enabled_ && object_ && object_->activeInHierarchy();
}
inline Vec2 Object::position() const {
    const Affine2 m = localToWorld();
    return {m.tx, m.ty};
}

// The hook through which the physics world joins the frame: it runs right after the
// behaviours' FixedUpdate of every physics step.
class PhysicsStepHook {
public:
    virtual ~PhysicsStepHook() = default;
    virtual void AfterFixedUpdate(Scene& scene) = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game code talks to through the Ins services. Set while a Scene is alive
    // (the most recently created one wins); when it is destroyed, the newest scene still
    // alive takes its place, or none.
    static Scene* Current() { return current_; }
    static Scene& Get();  // aborts when there is no scene
    void MakeCurrent();

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Deferred to the end of the frame; always safe to call, also twice.
    void Destroy(Object* obj);
    void Destroy(Behaviour* b);
    // Removes at once (outside the frame, for tear-down).
    void DestroyImmediate(Object* obj);

    // Queries in creation order.
    Object* Find(std::string_view name) const;  // active objects only
    Object* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<Object*> roots() const;

    // dynamic_cast<T*>(b), with the answer for b's class remembered: whether a behaviour is a
    // T depends on its class alone, so the walks over a scene's or an object's behaviours ask
    // dynamic_cast once per class met (and again for each T found) and otherwise read a table.
    template <class T>
    T* As(Behaviour* b) const;
    size_t objectCount() const { return objects_.size(); }

    // Services reached through a static Ins: cached per scene so tests never share one.
    template <class T>
    T* service() const;
    template <class T>
    void setService(T* t);
    template <class T>
    void clearService(T* t);
    // Finds a T in the scene or creates it on a new object of the given name.
    template <class T>
    T* FindOrCreate(const char* objectName);
    // A service lookup that found none stays empty until something could make one appear
    // (births() moves on). Lookups of a service that is absent
    // on the play screen (the lobby's hub during a run) then cost a compare, not a walk of
    // the whole scene every frame.
    template <class T>
    bool serviceKnownAbsent() const;
    template <class T>
    void noteServiceAbsent();
    // Moves on with every object made, renamed or moved to another parent and every behaviour
    // added: a list of what lies below an object, taken at one count, holds while it stays.
    uint64_t births() const { return births_; }
    // Moves on whenever an object in the scene changes parent: while it stands, every object's
    // chain of ancestors is what it was (an object's destruction takes those below it along).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // For lookups by type alone: a search for a T that found none stands until a T is
    // registered, whatever else is born meanwhile (bullets, effects and labels are born
    // every frame of a busy stage).
    template <class T>
    bool typeKnownAbsent() const;
    template <class T>
    void noteTypeAbsent();

    // Per-scene storage for what game classes keep as class-wide state (a pause status, a
    // counter of open boxes): it starts fresh with every scene, so tests never share it.
    template <class T>
    T& State() {
        const size_t i = detail::TypeSlot<T, detail::kStateFamily>();
        if (i >= states_.size()) states_.resize(i + 1);
        auto& slot = states_[i];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return *routines_; }

    void setPhysicsHook(PhysicsStepHook* hook) { physicsHook_ = hook; }
    PhysicsStepHook* physicsHook() const { return physicsHook_; }
    // Runs at the very end of every frame, after deferred destruction (store commits).
    void addEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    // Runs at the start of every frame before physics (input sampling).
    void addStartOfFrame(std::function<void()> fn) { startOfFrame_.push_back(std::move(fn)); }

    // One frame: physics steps, update, routines, late update, deferred destruction.
    void Step();
    // Application events, delivered to every behaviour in order.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // The change journal: the objects whose placement, layer or destruction changed, or the
    // shape of a collider on them, since it was last taken. Off (and free) until a consumer
    // switches it on; the collision world does, so its snapshot re-reads only those objects
    // and what hangs below them. An object removed from the scene leaves a null entry.
    void EnableChangeJournal() { journalOn_ = true; }
    bool changeJournalOn() const { return journalOn_; }
    bool changeJournalEmpty() const { return journal_.empty(); }
    void TakeChangeJournal(std::vector<Object*>& out) {
        out.clear();
        out.swap(journal_);
        ++journalRound_;
    }

    // FNV-1a over every object's name, activity, layer and transform and each behaviour's
    // Digest, in creation order, split into the play and the screens digests.
    SceneDigests ComputeDigests() const;
    // Both digests folded into one: the whole scene.
    uint64_t ComputeDigest() const;

    // Behaviours in registration order (live ones).
    template <class F>
    void ForEachBehaviour(F&& f) const {
        for (size_t i = 0; i < registry_.size(); ++i)
            if (Behaviour* b = registry_[i]; !b->removed_) f(*b);
    }

private:
    friend class Object;
    friend class Behaviour;
    // The behaviours that can run in one phase now: started, enabled, on an object active in
    // the hierarchy, not removed, and still handling the phase's call, in registration order.
    // Kept up to date as those change, so a phase never walks what cannot run.
    struct PhaseList {
        Behaviour::Call call;
        std::vector<Behaviour*> items;
        uint64_t edits = 0;  // bumped by every insertion and removal
    };
    void registerBehaviour(const std::shared_ptr<Behaviour>& b);
    void runPhase(PhaseList& list, void (Behaviour::*fn)());
    // Files a behaviour in, or takes it out of, each phase list to match its state.
    void refile(Behaviour* b);
    static void fileIn(PhaseList& list, Behaviour* b);
    static void fileOut(PhaseList& list, Behaviour* b);
    void dropService(Behaviour* b);
    void flushStarts();
    void processDestroys();
    // Takes the object and everything below it out of the scene (the objects stay in objects_,
    // marked, until erased); lists them in `removed` when given; says how many behaviours went.
    size_t removeObjectTree(Object* obj, std::vector<Object*>* removed = nullptr);
    void compactRegistry();

    Clock clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    uint64_t nextObjectId_ = 1;
    uint64_t nextOrder_ = 1;
    std::vector<std::shared_ptr<Object>> objects_;  // creation order
    // Live behaviours in registration order. Raw pointers are safe: a behaviour leaves the
    // list (compactRegistry) before it is freed, which happens only in deferred destruction.
    std::vector<Behaviour*> registry_;
    PhaseList fixedList_{Behaviour::kFixedUpdateCall, {}, 0};
    PhaseList updateList_{Behaviour::kUpdateCall, {}, 0};
    PhaseList lateList_{Behaviour::kLateUpdateCall, {}, 0};
    // Behaviours that came alive (registered on an active object, enabled, or their object
    // switched on) and have not started: only these are looked at by the start flush, so a
    // pool of switched-off objects that never started costs nothing per phase.
    std::vector<Behaviour*> ready_;
    std::vector<Behaviour*> readyMerge_;  // scratch of the start flush
    std::vector<Object*> pendingObjects_;
    std::vector<Behaviour*> pendingBehaviours_;
    // Indexed by detail::TypeSlot. A service slot holds a live behaviour or nothing: a
    // behaviour is taken out of every slot as it is removed.
    std::vector<Behaviour*> services_;
    // Per service slot, the births_ count at which a lookup last found none (0: not known).
    std::vector<uint64_t> serviceMisses_;
    uint64_t births_ = 1;  // see births()
    uint64_t hierarchyVersion_ = 1;  // see hierarchyVersion()
    // Per service slot: no T since its last search; with the test each new behaviour is put
    // to while that stands.
    std::vector<char> typeMisses_;
    std::vector<std::pair<size_t, bool (*)(const Behaviour*)>> typeMissTests_;
    // Classes (by their type record) known to pass none of the tests above: most behaviours
    // born during play are of a few classes, which then skip the tests. Emptied when a test
    // is added.
    std::vector<const std::type_info*> typeMissClean_;
    std::vector<std::shared_ptr<void>> states_;
    // The remembered answers of As(): open addressing over (class, service slot of T), the
    // table's size a power of two, at most half full.
    struct CastAnswer {
        const std::type_info* type = nullptr;  // null: a free place
        size_t slot = 0;
        bool is = false;
    };
    mutable std::vector<CastAnswer> casts_;
    mutable size_t castCount_ = 0;
    static size_t CastHash(const std::type_info* type, size_t slot) {
        uint64_t h = (reinterpret_cast<uintptr_t>(type) >> 3) ^ (static_cast<uint64_t>(slot) << 40);
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32);
    }
    // The remembered answer's place, or the free place it would take.
    const CastAnswer* castFind(const std::type_info* type, size_t slot) const {
        if (casts_.empty()) return nullptr;
        const size_t mask = casts_.size() - 1;
        for (size_t i = CastHash(type, slot) & mask;; i = (i + 1) & mask) {
            const CastAnswer& a = casts_[i];
            if (a.type == nullptr || (a.type == type && a.slot == slot)) return &a;
        }
    }
    void castLearn(const std::type_info* type, size_t slot, bool is) const;
    PhysicsStepHook* physicsHook_ = nullptr;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> startOfFrame_;
    static inline Scene* current_ = nullptr;  // see Current()
    static inline std::vector<Scene*> live_;   // every scene alive, oldest first
    bool inFrame_ = false;
    uint64_t transformClock_ = 0;  // the last transform version handed out
    bool journalOn_ = false;
    uint64_t journalRound_ = 1;
    std::vector<Object*> journal_;
};

// An object already taken out of its scene (kept alive by a reference) has no clock to read.
// Only what can move a collider is filed: an object with no enabled collider on it or below
// it changes nothing the collision world reads (a collider switched on later is read afresh).
inline void Object::noteChange() {
    if (subtreeColliders_ == 0 || !scene_ || !scene_->journalOn_ || journalMark_ == scene_->journalRound_) return;
    journalMark_ = scene_->journalRound_;
    journalIndex_ = static_cast<uint32_t>(scene_->journal_.size());
    scene_->journal_.push_back(this);
}

inline void Object::setName(std::string n) {
    name_ = std::move(n);
    if (scene_) ++scene_->births_;
}

inline void Object::touchTransform() {
    if (!scene_) return;
    transformVersion_ = ++scene_->transformClock_;
    noteChange();
}

// Lookups of a scene's one instance of a class (the game's static Ins services). Each says
// what it does when there is none:
//   FindService<T>()     the registered one, else the first in the current scene (active or
//                        not), registered for the next call; null when there is none (or no
//                        scene), so the caller decides what a missing one means.
//   RequireService<T>()  the same where a missing one is a fault of the program: it is logged
//                        and the program stops.
//   FindOrCreateService<T>(name)  for the services that make themselves: one is made on a new
//                        object of that name when missing. Without a scene there is nothing to
//                        make it in: that is logged and the program stops.
//   FindOrMakeService<T>(make)    the same where making one takes more than an object of its
//                        own: make(scene) builds it and returns it.
template <class T>
T* FindService();
template <class T>
T& RequireService();
template <class T>
T* FindOrCreateService(const char* objectName);
template <class T, class Make>
T* FindOrMakeService(Make&& make);

// ---- templates -------------------------------------------------------------------------

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
    auto sp = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = sp.get();
    attach(std::move(sp));
    return raw;
}

template <class T>
T* Scene::As(Behaviour* b) const {
    const std::type_info* type = &typeid(*b);
    const size_t slot = detail::TypeSlot<std::remove_cv_t<T>, detail::kServiceFamily>();
    if (const CastAnswer* a = castFind(type, slot); a && a->type) return a->is ? dynamic_cast<T*>(b) : nullptr;
    T* t = dynamic_cast<T*>(b);
    castLearn(type, slot, t != nullptr);
    return t;
}

namespace detail {
// An object taken out of its scene has no table to ask.
template <class T>
T* ComponentAs(const Scene* scene, Behaviour* b) {
    return scene ? scene->As<T>(b) : dynamic_cast<T*>(b);
}
}  // namespace detail

template <class T>
T* Object::GetComponent() const {
    for (auto& b : behaviours_)
        if (!b->removed_)
            if (auto* t = detail::ComponentAs<T>(scene_, b.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& b : behaviours_)
        if (!b->removed_)
            if (auto* t = detail::ComponentAs<T>(scene_, b.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

// Depth first, an object's own components before its children's, as a player's scene lists them.
template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& b : behaviours_)
        if (!b->removed_)
            if (auto* t = detail::ComponentAs<T>(scene_, b.get())) out.push_back(t);
    for (Object* c : children_) c->collectInChildren(out, includeInactive);
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Behaviour* b : registry_) {
        if (b->removed_) continue;
        if (!includeInactive && !b->object()->activeInHierarchy()) continue;
        if (auto* t = As<T>(b)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Behaviour* b : registry_) {
        if (b->removed_) continue;
        if (!includeInactive && !b->object()->activeInHierarchy()) continue;
        if (auto* t = As<T>(b)) out.push_back(t);
    }
    return out;
}

template <class T>
T* Scene::service() const {
    const size_t i = detail::TypeSlot<T, detail::kServiceFamily>();
    return i < services_.size() ? static_cast<T*>(services_[i]) : nullptr;
}

template <class T>
void Scene::setService(T* t) {
    const size_t i = detail::TypeSlot<T, detail::kServiceFamily>();
    if (i >= services_.size()) services_.resize(i + 1, nullptr);
    Behaviour* b = t;
    if (b && b->removed_) b = nullptr;  // a removed behaviour is no service
    if (b) b->isService_ = true;
    services_[i] = b;
}

template <class T>
bool Scene::serviceKnownAbsent() const {
    const size_t i = detail::TypeSlot<T, detail::kServiceFamily>();
    return i < serviceMisses_.size() && serviceMisses_[i] == births_;
}

template <class T>
bool Scene::typeKnownAbsent() const {
    const size_t i = detail::TypeSlot<T, detail::kServiceFamily>();
    return i < typeMisses_.size() && typeMisses_[i];
}

template <class T>
void Scene::noteTypeAbsent() {
    const size_t i = detail::TypeSlot<T, detail::kServiceFamily>();
    if (i >= typeMisses_.size()) typeMisses_.resize(i + 1, 0);
    if (typeMisses_[i]) return;
    typeMisses_[i] = 1;
    typeMissTests_.emplace_back(i, [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; });
    typeMissClean_.clear();
}

template <class T>
void Scene::noteServiceAbsent() {
    const size_t i = detail::TypeSlot<T, detail::kServiceFamily>();
    if (i >= serviceMisses_.size()) serviceMisses_.resize(i + 1, 0);
    serviceMisses_[i] = births_;
}

template <class T>
void Scene::clearService(T* t) {
    if (t && service<T>() == t) setService<T>(nullptr);
}

namespace detail {
// The search behind FindService once the slot is empty, kept out of line so the lookup that
// finds its service stays a few instructions at every call site.
template <class T>
[[gnu::noinline]] T* SearchService(Scene& s) {
    if (s.typeKnownAbsent<T>()) return nullptr;
    T* found = s.FindObjectOfType<T>(true);
    if (found) s.setService(found);
    else s.noteTypeAbsent<T>();
    return found;
}
}  // namespace detail

template <class T>
inline T* FindService() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    if (T* t = s->service<T>()) return t;
    return detail::SearchService<T>(*s);
}

template <class T>
T* FindOrCreateService(const char* objectName) {
    return Scene::Get().FindOrCreate<T>(objectName);
}

template <class T, class Make>
T* FindOrMakeService(Make&& make) {
    Scene& s = Scene::Get();
    if (T* t = FindService<T>()) return t;
    T* made = make(s);
    if (made) s.setService(made);
    return made;
}

[[noreturn]] void MissingService(const char* typeName);

template <class T>
T& RequireService() {
    if (T* t = FindService<T>()) return *t;
    MissingService(typeid(T).name());
}

template <class T>
T* Scene::FindOrCreate(const char* objectName) {
    if (T* t = service<T>()) return t;
    T* t = FindObjectOfType<T>(true);
    if (!t) {
        Object* o = CreateObject(objectName);
        o->DontDestroyOnLoad();
        t = o->AddComponent<T>();
    }
    setService(t);
    return t;
}

}  // namespace qx
