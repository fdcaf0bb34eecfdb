#include "engine/scene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/routine.h"

namespace qx {

namespace {

void HashBytes(uint64_t& h, const void* data, size_t n) { DigestBytes(h, data, n); }
template <class T>
void HashValue(uint64_t& h, const T& v) {
    DigestValue(h, v);
}
}  // namespace

// ---- type slots ------------------------------------------------------------------------

size_t detail::TypeSlots::Next(int family) {
    static size_t next[2] = {0, 0};
    return next[family]++;
}

// ---- Behaviour -------------------------------------------------------------------------

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_ && object_->scene_) object_->scene_->refile(this);
    if (!object_ || removed_ || !object_->activeInHierarchy()) return;
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (enabled_ && !enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineTask* Behaviour::StartRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) {
        log::Warning("[Routine] not started: the owner's object '" + (object_ ? object_->name() : std::string("?")) +
                     "' is inactive");
        return nullptr;
    }
    return scene().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineTask* task) {
    if (task) scene().routines().Stop(task);
}

void Behaviour::StopAllRoutines() { scene().routines().StopAllOwnedBy(this); }

// ---- refs ------------------------------------------------------------------------------

ObjRef::ObjRef(Object* o) : raw_(o) {
    if (o) ptr_ = o->weak_from_this();
}

Object* ObjRef::get() const { return ptr_.expired() ? nullptr : raw_; }

// ---- Object ----------------------------------------------------------------------------

Object::~Object() = default;

// Recomputes the cached flag for this object and, where it changed, below it. Runs right
// after every change of activity or parent, before any callback can look.
void Object::refreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below reads the same either way
    applyActiveInHierarchy(true);
}

// Depth first, the last child first (the order the behaviours reach the ready list in); a
// branch that reads the same as before is left alone.
void Object::applyActiveInHierarchy(bool top) {
    const bool v = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (!top && v == activeInHierarchy_) return;
    activeInHierarchy_ = v;
    if (scene_)
        for (auto& b : behaviours_) scene_->refile(b.get());
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->applyActiveInHierarchy(false);
}

void Object::attach(std::shared_ptr<Behaviour> b) {
    b->object_ = this;
    callsHint_ |= b->calls_;
    behaviours_.push_back(b);
    scene_->registerBehaviour(b);
    if (activeInHierarchy()) {
        b->awoken_ = true;
        b->Awake();
        if (b->enabled_ && !b->removed_ && activeInHierarchy() && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
        }
    }
}

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    refreshActiveInHierarchy();
    propagateActivation(was);
}

void Object::propagateActivation(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    // Collect first (depth first, each object before its children): callbacks may change the
    // hierarchy under us.
    std::vector<ObjRef> refs;
    collectSwitched(refs, true);
    // Each object's behaviours are held for the length of its calls, which may add or remove
    // some; most objects carry a handful, held without a list of their own.
    constexpr size_t kHeld = 8;
    std::array<std::shared_ptr<Behaviour>, kHeld> held;
    std::vector<std::shared_ptr<Behaviour>> heldMore;
    for (auto& r : refs) {
        Object* o = r.get();
        if (!o) continue;
        const size_t count = o->behaviours_.size();
        std::shared_ptr<Behaviour>* list = held.data();
        if (count <= kHeld) {
            std::copy(o->behaviours_.begin(), o->behaviours_.end(), held.begin());
        } else {
            heldMore = o->behaviours_;
            list = heldMore.data();
        }
        for (size_t k = 0; k < count; ++k) {
            const std::shared_ptr<Behaviour>& b = list[k];
            if (b->removed_) continue;
            if (now) {
                if (!o->activeInHierarchy()) break;
                if (!b->awoken_) {
                    b->awoken_ = true;
                    b->Awake();
                }
                if (b->enabled_ && !b->enabledCalled_ && o->activeInHierarchy()) {
                    b->enabledCalled_ = true;
                    b->OnEnable();
                }
            } else if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        }
        if (count <= kHeld) std::fill(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count), nullptr);
        else heldMore.clear();
    }
    if (!now) scene_->routines().StopInactive();
}

void Object::collectSwitched(std::vector<ObjRef>& out, bool top) {
    if (!top && !activeSelf_) return;  // stays inactive either way
    out.emplace_back(this);
    for (Object* c : children_) c->collectSwitched(out, false);
}

void Object::SetParent(Object* newParent) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsDescendantOf(this)) return;  // would make a cycle
    bool was = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        if (subtreeColliders_ != 0) parent_->addSubtreeColliders(-subtreeColliders_);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (subtreeColliders_ != 0) parent_->addSubtreeColliders(subtreeColliders_);
    }
    if (scene_) {
        ++scene_->births_;
        ++scene_->hierarchyVersion_;
    }
    touchTransform();
    refreshActiveInHierarchy();
    propagateActivation(was);
}

void Object::SetParentKeepWorld(Object* newParent) {
    Vec2 p = position();
    float r = rotation();
    Vec2 s = lossyScale();
    SetParent(newParent);
    setPosition(p);
    setRotation(r);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    setLocalScale(Vec2{ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y});
}

Object* Object::FindChild(std::string_view name, bool recursive) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    if (recursive)
        for (Object* c : children_)
            if (Object* f = c->FindChild(name, true)) return f;
    return nullptr;
}

Object* Object::FindChildContaining(std::string_view part, bool recursive) const {
    for (Object* c : children_)
        if (c->name_.find(part) != std::string::npos) return c;
    if (recursive)
        for (Object* c : children_)
            if (Object* f = c->FindChildContaining(part, true)) return f;
    return nullptr;
}

bool Object::IsDescendantOf(const Object* other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

// The parent's world matrix times the local one, the parent's as it keeps it: every object on
// the chain keeps the last product it worked out, keyed on its chain's version (versions only
// grow, so any change on the chain, a new parent included, gives a larger one), so a change
// high up costs one product per object below it, and reading a place again costs a walk up
// the chain and no product. An object out of its scene sets no versions and is worked out
// afresh, in the same order.
// A stale object whose parent holds its matrix takes the parent's as it stands; the parent's
// chain version, which says whether it holds, comes from the walk that gives this object's.
const Affine2& Object::keptWorldMatrix() const { return keptWorldMatrix(parent_ ? parent_->chainTransformVersion() : 0); }

const Affine2& Object::keptWorldMatrix(uint64_t parentChain) const {
    const uint64_t key = (transformVersion_ > parentChain ? transformVersion_ : parentChain) + 1;
    if (worldCacheKey_ == key) return worldCache_;
    if (!parent_) worldCache_ = localMatrix();
    else if (parent_->worldCacheKey_ == parentChain + 1) worldCache_ = parent_->worldCache_ * localMatrix();
    else worldCache_ = parent_->keptWorldMatrix() * localMatrix();
    worldCacheKey_ = key;
    return worldCache_;
}

Affine2 Object::localToWorld() const {
    if (scene_) return keptWorldMatrix();
    const Affine2 m = localMatrix();
    return parent_ ? parent_->localToWorld() * m : m;
}

void Object::setPosition(Vec2 world) { setLocalPosition(parent_ ? parent_->worldToLocal().apply(world) : world); }

float Object::rotation() const {
    float r = 0;
    for (const Object* o = this; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void Object::setRotation(float worldDeg) { setLocalRotation(worldDeg - (parent_ ? parent_->rotation() : 0.0f)); }

Vec2 Object::lossyScale() const {
    Vec2 s{1, 1};
    for (const Object* o = this; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
    return s;
}

void Object::Translate(Vec2 v) { setPosition(position() + Rotate(v, rotation())); }

// ---- Scene -----------------------------------------------------------------------------

Scene::Scene() : routines_(std::make_unique<RoutineScheduler>(*this)) {
    live_.push_back(this);
    current_ = this;
}

Scene::~Scene() {
    routines_.reset();  // coroutine frames may point at behaviours: end them first
    services_.clear();
    states_.clear();
    for (auto& o : objects_) {
        o->children_.clear();
        o->parent_ = nullptr;
    }
    objects_.clear();
    // Scenes may end in any order: the current one falls back to the newest scene still alive.
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
    if (current_ == this) current_ = live_.empty() ? nullptr : live_.back();
}

void MissingService(const char* typeName) {
    log::Error(std::string("[Scene] a required service is missing: ") + typeName);
    std::abort();
}

Scene& Scene::Get() {
    if (!current_) {
        std::fprintf(stderr, "no scene\n");
        std::abort();
    }
    return *current_;
}

void Scene::MakeCurrent() { current_ = this; }

Object* Scene::CreateObject(std::string name, Object* parent) {
    ++births_;
    auto sp = std::shared_ptr<Object>(new Object(this, nextObjectId_++, std::move(name)));
    Object* raw = sp.get();
    objects_.push_back(std::move(sp));
    raw->touchTransform();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return raw;
}

void Scene::Destroy(Object* obj) {
    if (!obj || obj->pendingDestroy_) return;
    std::vector<Object*> stack{obj};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        o->noteChange();
        for (Object* c : o->children_) stack.push_back(c);
    }
    pendingObjects_.push_back(obj);
}

void Scene::Destroy(Behaviour* b) {
    if (!b || b->removed_) return;
    if (std::find(pendingBehaviours_.begin(), pendingBehaviours_.end(), b) == pendingBehaviours_.end())
        pendingBehaviours_.push_back(b);
}

void Scene::DestroyImmediate(Object* obj) {
    if (!obj) return;
    obj->pendingDestroy_ = true;
    std::vector<Object*> tree;
    const size_t behaviours = removeObjectTree(obj, &tree);
    if (behaviours > 0) compactRegistry();
    if (tree.size() > 8) {
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const std::shared_ptr<Object>& o) { return o->scene_ == nullptr; }),
                       objects_.end());
        return;
    }
    // A small tree (a template's empty holder, most often) was made lately: it is found from
    // the back, without a walk over every object of the scene.
    for (Object* o : tree) {
        for (auto it = objects_.end(); it != objects_.begin();) {
            --it;
            if (it->get() == o) {
                if (!o->scene_) objects_.erase(it);
                break;
            }
        }
    }
}

Object* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->scene_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* Scene::FindIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (o->scene_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->scene_ && !o->parent_) out.push_back(o.get());
    return out;
}

void Scene::registerBehaviour(const std::shared_ptr<Behaviour>& b) {
    ++births_;
    b->order_ = nextOrder_++;
    registry_.push_back(b.get());
    // A service searched for by type in vain may be this one: its next lookup searches again.
    if (!typeMissTests_.empty()) {
        const std::type_info* type = &typeid(*b);
        if (std::find(typeMissClean_.begin(), typeMissClean_.end(), type) == typeMissClean_.end()) {
            bool matched = false;
            for (size_t k = 0; k < typeMissTests_.size();) {
                if (typeMissTests_[k].second(b.get())) {
                    matched = true;
                    typeMisses_[typeMissTests_[k].first] = 0;
                    typeMissTests_[k] = typeMissTests_.back();
                    typeMissTests_.pop_back();
                } else {
                    ++k;
                }
            }
            if (!matched) {
                if (typeMissClean_.size() >= 64) typeMissClean_.clear();
                typeMissClean_.push_back(type);
            }
        }
    }
    refile(b.get());
}

void Scene::flushStarts() {
    if (ready_.empty()) return;
    // In registration order, each ready behaviour starts; one that comes alive during the
    // flush starts in it when it comes later in the order than the one starting now, and at
    // the next flush otherwise. Those registered during the flush (a Start that builds more)
    // start at the next one.
    const uint64_t lastOrder = nextOrder_ - 1;
    auto later = [](const Behaviour* x, const Behaviour* y) { return x->order_ > y->order_; };
    std::sort(ready_.begin(), ready_.end(), later);  // smallest order at the back
    std::vector<Behaviour*> keep;
    uint64_t cursor = 0;
    size_t sortedSize = ready_.size();
    while (!ready_.empty()) {
        if (ready_.size() != sortedSize) {
            // Newcomers stand at the back, after the rest, which is still in order (what went
            // was taken out in place): only they are sorted, then merged in. Orders are unique,
            // so this is the order a sort of the whole list gives.
            const auto mid = std::is_sorted_until(ready_.begin(), ready_.end(), later);
            if (mid != ready_.end()) {
                std::sort(mid, ready_.end(), later);
                readyMerge_.resize(ready_.size());
                std::merge(ready_.begin(), mid, mid, ready_.end(), readyMerge_.begin(), later);
                ready_.swap(readyMerge_);
            }
        }
        Behaviour* b = ready_.back();
        ready_.pop_back();
        sortedSize = ready_.size();
        if (b->order_ <= cursor || b->order_ > lastOrder) {
            keep.push_back(b);
            continue;
        }
        b->inReady_ = false;
        cursor = b->order_;
        if (b->removed_ || b->started_ || !b->enabled_ || !b->object_->activeInHierarchy()) continue;
        b->started_ = true;
        b->Start();
        refile(b);
    }
    ready_.swap(keep);
}

void Scene::fileIn(PhaseList& list, Behaviour* b) {
    auto at = std::lower_bound(list.items.begin(), list.items.end(), b->order_,
                               [](const Behaviour* x, uint64_t order) { return x->order_ < order; });
    list.items.insert(at, b);
    b->inPhase_ |= list.call;
    ++list.edits;
}

void Scene::fileOut(PhaseList& list, Behaviour* b) {
    auto at = std::lower_bound(list.items.begin(), list.items.end(), b->order_,
                               [](const Behaviour* x, uint64_t order) { return x->order_ < order; });
    if (at != list.items.end() && *at == b) list.items.erase(at);
    b->inPhase_ &= static_cast<uint8_t>(~list.call);
    ++list.edits;
}

void Scene::refile(Behaviour* b) {
    const bool alive = !b->removed_ && b->enabled_ && b->object_ && b->object_->scene_ == this &&
                       b->object_->activeInHierarchy_;
    // A behaviour that has come alive and not started waits in the ready list for the next
    // start flush; one that goes again before it is simply passed over there.
    if (alive && !b->started_ && !b->inReady_) {
        b->inReady_ = true;
        ready_.push_back(b);
    }
    const bool live = alive && b->started_;
    for (PhaseList* list : {&fixedList_, &updateList_, &lateList_}) {
        const bool want = live && b->handles(list->call);
        const bool has = (b->inPhase_ & list->call) != 0;
        if (want && !has) fileIn(*list, b);
        else if (!want && has) fileOut(*list, b);
    }
}

void Scene::runPhase(PhaseList& list, void (Behaviour::*fn)()) {
    flushStarts();
    // Whatever comes alive or goes during the phase is filed in or out at once: a behaviour
    // later in the order that comes alive runs in this phase, one that goes does not. After
    // any edit the walk finds its place again by order. A class found not to override the
    // call leaves the list once the walk is done, all such in one pass (a stage that loads
    // hundreds of behaviours would otherwise shift the list once for each).
    auto& items = list.items;
    uint64_t edits = list.edits;
    bool prune = false;
    size_t i = 0;
    while (i < items.size()) {
        Behaviour* b = items[i];
        const uint64_t order = b->order_;
        if (b->handles(list.call)) {
            (b->*fn)();
            if (!b->handles(list.call)) {
                b->inPhase_ &= static_cast<uint8_t>(~list.call);
                prune = true;
            }
        }
        if (list.edits != edits) {
            edits = list.edits;
            i = static_cast<size_t>(std::upper_bound(items.begin(), items.end(), order,
                                                     [](uint64_t o, const Behaviour* x) { return o < x->order_; }) -
                                    items.begin());
        } else {
            ++i;
        }
    }
    if (prune) {
        const Behaviour::Call call = list.call;
        items.erase(std::remove_if(items.begin(), items.end(), [call](const Behaviour* x) { return !x->handles(call); }),
                    items.end());
        ++list.edits;
    }
}

void Scene::Step() {
    inFrame_ = true;
    for (auto& f : startOfFrame_) f();
    int steps = clock_.BeginFrame();
    for (int i = 0; i < steps; ++i) {
        clock_.BeginFixedStep();
        runPhase(fixedList_, &Behaviour::FixedUpdate);
        if (physicsHook_) physicsHook_->AfterFixedUpdate(*this);
        routines_->ResumeFixedWaits();
        clock_.EndFixedStep();
    }
    runPhase(updateList_, &Behaviour::Update);
    routines_->ResumeFrameWaits();
    runPhase(lateList_, &Behaviour::LateUpdate);
    processDestroys();
    for (auto& f : endOfFrame_) f();
    inFrame_ = false;
}

void Scene::processDestroys() {
    for (int guard = 0; guard < 64 && (!pendingObjects_.empty() || !pendingBehaviours_.empty()); ++guard) {
        auto behaviours = std::move(pendingBehaviours_);
        pendingBehaviours_.clear();
        std::vector<std::shared_ptr<Behaviour>> dying;  // freed only after the registry lets go
        for (Behaviour* b : behaviours) {
            if (b->removed_) continue;
            auto keep = b->shared_from_this();
            dying.push_back(keep);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            if (b->awoken_) b->OnDestroy();
            b->removed_ = true;
            refile(b);
            dropService(b);
            routines_->StopAllOwnedBy(b);
            auto& list = b->object_->behaviours_;
            list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (Object* o : objects)
            if (o->scene_) removeObjectTree(o);
        compactRegistry();
        dying.clear();
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const std::shared_ptr<Object>& o) { return o->scene_ == nullptr; }),
                       objects_.end());
    }
}

size_t Scene::removeObjectTree(Object* obj, std::vector<Object*>* removed) {
    std::vector<Object*> local;
    std::vector<Object*>& order = removed ? *removed : local;
    order.clear();
    std::vector<Object*> stack{obj};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (Object* c : o->children_) stack.push_back(c);
    }
    for (Object* o : order)
        for (auto& b : o->behaviours_)
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
    for (Object* o : order)
        for (auto& b : o->behaviours_) {
            if (b->awoken_ && !b->removed_) b->OnDestroy();
            b->removed_ = true;
            refile(b.get());
            dropService(b.get());
        }
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
        obj->refreshActiveInHierarchy();
    }
    for (Object* o : order) {
        if (journalOn_ && o->journalMark_ == journalRound_ && o->journalIndex_ < journal_.size() &&
            journal_[o->journalIndex_] == o)
            journal_[o->journalIndex_] = nullptr;
        o->scene_ = nullptr;  // marks it for erasure from objects_
        o->pendingDestroy_ = true;
    }
    // Routines belong to behaviours: a tree without any stops none.
    size_t behaviours = 0;
    for (Object* o : order) behaviours += o->behaviours_.size();
    if (behaviours > 0) routines_->StopInactive();
    return behaviours;
}

void Scene::compactRegistry() {
    auto gone = [](const Behaviour* b) { return b->removed_; };
    registry_.erase(std::remove_if(registry_.begin(), registry_.end(), gone), registry_.end());
    ready_.erase(std::remove_if(ready_.begin(), ready_.end(), gone), ready_.end());
}

void Scene::dropService(Behaviour* b) {
    if (!b->isService_) return;
    for (Behaviour*& slot : services_)
        if (slot == b) slot = nullptr;
    b->isService_ = false;
}

void Scene::SendApplicationPause(bool paused) {
    ForEachBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void Scene::SendApplicationFocus(bool focused) {
    ForEachBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void Scene::SendApplicationQuit() {
    ForEachBehaviour([&](Behaviour& b) { b.OnApplicationQuit(); });
}

SceneDigests Scene::ComputeDigests() const {
    constexpr uint64_t kOffset = 1469598103934665603ull;
    SceneDigests d{kOffset, kOffset};
    HashValue(d.play, clock_.frameCount());
    HashValue(d.screens, clock_.frameCount());
    for (auto& o : objects_) {
        if (!o->scene_) continue;
        const bool play = o->inPlayDigest();
        uint64_t& h = play ? d.play : d.screens;
        HashBytes(h, o->name_.data(), o->name_.size());
        HashValue(h, o->activeSelf_);
        HashValue(h, o->layer_);
        HashValue(h, o->localPosition_.x);
        HashValue(h, o->localPosition_.y);
        HashValue(h, o->localRotation_);
        HashValue(h, o->localScale_.x);
        HashValue(h, o->localScale_.y);
        for (auto& b : o->behaviours_)
            if (!b->removed_) {
                uint64_t& own = play && !b->digestsWithScreens() ? d.play : d.screens;
                HashValue(own, b->enabled_);
                b->Digest(own);
            }
    }
    return d;
}

uint64_t Scene::ComputeDigest() const {
    const SceneDigests d = ComputeDigests();
    uint64_t h = d.play;
    HashValue(h, d.screens);
    return h;
}

void Scene::castLearn(const std::type_info* type, size_t slot, bool is) const {
    if ((castCount_ + 1) * 2 > casts_.size()) {
        std::vector<CastAnswer> old;
        old.swap(casts_);
        casts_.assign(old.empty() ? 64 : old.size() * 2, CastAnswer{});
        for (const CastAnswer& a : old)
            if (a.type) *const_cast<CastAnswer*>(castFind(a.type, a.slot)) = a;
    }
    CastAnswer* place = const_cast<CastAnswer*>(castFind(type, slot));
    if (!place->type) ++castCount_;
    *place = CastAnswer{type, slot, is};
}

}  // namespace qx
