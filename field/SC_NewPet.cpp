/*
 * Moves a companion after its anchor on the hero and fires its patterns from bullet pools that are
 * filled once. Init must come first: it finds the anchor and the muzzles and builds one pool per
 * pattern. From then on LateUpdate drives everything: fireControl queues patterns and starts
 * volleys, firePattern turns a volley into delayed entries in shots_, and a later frame's runDue
 * hands each entry to shoot, which takes the next bullet of a pool. Firing and following share
 * isMove_ and isMoveAni_, so a laser volley can hold the pet in place. Animation time is only
 * added up in figureTime_ and is spent when the animation changes or the figure is posed.
 */
#include "field/SC_NewPet.h"

#include <algorithm>
#include <cmath>

#include "core/SCGlobal.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "field/FieldServices.h"
#include "field/SC_Bullet.h"
#include "profile/SC_EquipmentItem.h"
#include "profile/SharedRandom.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

using BT = SC_Bullet::BULLET_TYPE;
using IT = PetBullet::PET_BULLET_IMAGE_TYPE;

namespace {

// A wait as the routines measure it: from this frame's scaled time, a hair early so that a
// whole number of frames lands on its frame, and never in the frame it was made.
constexpr double kTickTolerance = 1e-4;

// Positions closer than this count as one (the engine's vector equality).
bool Same(qx::Vec2 a, qx::Vec2 b) { return (a - b).lengthSq() < 1e-10f; }

// A step that would reach or pass the goal returns the goal itself, so the pet lands on it exactly
// and never overshoots. From 0 to 10 in steps of 4 it goes 4, 8, 10.
qx::Vec2 MoveTowards(qx::Vec2 from, qx::Vec2 to, float maxStep) {
    qx::Vec2 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

// Where hero-side bullets live: the hero-bullet panel, else the play panel.
qx::Object* HeroBulletPanel(const RunRef& run) {
    // The result can be null when neither panel exists; Init passes it on to Instantiate as it is.
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* p = g->heroBulletPanel()) return p;
    if (PlayRunState* ui = run.state()) return ui->PlayPanel();
    return nullptr;
}

}  // namespace

SC_NewPet::PetBulletLook SC_NewPet::PetBulletLookOf(IT type) {
    switch (type) {
        case IT::PET_BULLET_001: return {"Prefabs/Bullet/Bullet_Pet_001", "Pet/weapon_shotgun_003", 0.6f, true};
        case IT::PET_BULLET_002: return {"Prefabs/Bullet/Bullet_Pet_002", "Pet/weapon_laser_004", 0.8f, true};
        case IT::PET_BULLET_003: return {"Prefabs/Bullet/Bullet_Pet_003", "Pet/weapon_missile_012", 0.4f, true};
        case IT::PET_BULLET_004: return {"Prefabs/Bullet/Bullet_Pet_004", "Pet/weapon_laser_010", 0.8f, true};
        case IT::PET_BULLET_005: return {"Prefabs/Bullet/Bullet_Pet_005", "Pet/mechanical_002", 0.8f, true};
        case IT::PET_BULLET_006: return {"Prefabs/Bullet/Bullet_Pet_006", "Pet/weapon_laser_011", 0.8f, true};
    }
    return {"Prefabs/Bullet/Bullet_Pet_001", nullptr, 1.0f, false};
}

std::string SC_NewPet::PET_BULLET_NAME(IT type) {
    PetBulletLook look = PetBulletLookOf(type);
    // An unknown type leaves the sound as the earlier patterns set it.
    if (look.known) {
        // An unknown type's sound is a null pointer, which a std::string must not be assigned
        // from, so the known test has to stay in front of this. The pet holds one sound and
        // volume, shared by its patterns.
        SOUND_FIRING_CLIP_NAME_ = look.sound;
        SOUND_FIRING_CLIP_VOLUME_ = look.volume;
    }
    return look.path;
}

void SC_NewPet::Awake() {
    if (!skeletonAnim_Character_) skeletonAnim_Character_ = object()->GetComponentInChildren<qx::SkeletonAnimation>(true);
    // The pet advances its figure itself, and poses it only when someone looks (PoseFigure).
    if (qx::SkeletonAnimation* a = skeletonAnim_Character_.get()) {
        // With the component switched off, advanceFigure is what moves the animation on, using the
        // time LateUpdate has gathered.
        a->setEnabled(false);
        a->state().Bind(nullptr);
    }
}

void SC_NewPet::advanceFigure() {
    qx::SkeletonAnimation* a = skeletonAnim_Character_.get();
    if (!a || !a->valid() || figureTime_ <= 0.0f) return;
    // The whole backlog is spent in one update, at the time scale in force now. It is then zeroed
    // so that the same time is not counted twice.
    a->state().Update(figureTime_ * a->timeScale);
    figureTime_ = 0.0f;
}

void SC_NewPet::PoseFigure() {
    qx::SkeletonAnimation* a = skeletonAnim_Character_.get();
    if (!a || !a->valid()) return;
    // The order matters: the animation state is brought up to now, then written into the skeleton,
    // and only then are the world transforms worked out from it.
    advanceFigure();
    a->state().Apply(a->skeleton());
    a->skeleton().UpdateWorldTransform();
}

void SC_NewPet::Init(const SC_EquipmentItem& item, bool isLeft) {
    // Each pet draws its own delay between 0.15 and 0.5 seconds, so two pets seldom set off
    // together. The draw comes from a shared generator, so adding or moving one here shifts what
    // later users of it get.
    fFollowDelay_ = SharedRandom().Range(0.15f, 0.5f);
    // The pet keeps its own copy, so the caller's item need not outlive this call.
    petItem_ = std::make_unique<SC_EquipmentItem>(item);
    PlayController* pc = run(scene()).controller();
    targetPlayer_.reset(pc ? pc->scPlayer_01.get() : nullptr);
    if (!targetPlayer_)
        if (SC_PlayData* pd = run(scene()).stats()) targetPlayer_.reset(pd->scPlayer.get());
    petLocation_ = isLeft ? PetLocation::Left : PetLocation::RIght;
    // Without a hero the anchor stays as it was; while it is unset, follow returns at once.
    if (SC_Player* hero = targetPlayer_.get()) targetTransform_ = isLeft ? hero->posLeftPet.get() : hero->posRightPet.get();
    // Taken once, here: shoot uses this stored figure for each shot, while the bonuses from the
    // run's stats are read afresh at firing time.
    iAttackPower_ = petItem_->GetPetFinalDamage();

    // The pools: 40 bullets per pattern, in pattern order, switched off until fired.
    PET_BULLET_FIRE_QUEUE_.clear();
    // One slot per pattern is enough, because fireControl never queues an index that is already in
    // the queue.
    PET_BULLET_FIRE_QUEUE_.reserve(petBulletList_.size());
    arPetBullet_.clear();
    qx::Object* panel = HeroBulletPanel(run(scene()));
    for (size_t i = 0; i < petBulletList_.size(); ++i) {
        PetBullet& p = petBulletList_[i];
        p.PET_BULLET_START_POS_.clear();
        // A name that is not found is left out and the later muzzles move up: with A, C found and
        // B missing, C gets index 1. Muzzle indices therefore refer to PET_BULLET_START_POS_, not
        // to muzzleNames_.
        for (const std::string& name : p.muzzleNames_) {
            if (qx::Object* m = object()->FindChild(name)) p.PET_BULLET_START_POS_.emplace_back(m);
            else qx::log::Error("[ SC_NewPet ] " + object()->name() + ": no muzzle named " + name + ", left out");
        }
        // Called for its side effect as well as the path: it also stores the fire sound that
        // firePattern plays later.
        const std::string path = PET_BULLET_NAME(p.petBulletImageType_);
        std::vector<qx::Ref<SC_Bullet>> pool;
        pool.reserve(kPoolSize);
        for (int k = 0; k < kPoolSize; ++k) {
            qx::Object* o = qx::Resources::Instantiate(path, panel);
            SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
            // The first failure ends the filling of this pool. The object made without a bullet is
            // destroyed here, since no pool would hold it.
            if (!b) {
                qx::log::Error("[ SC_NewPet ] bullet template " + path + " has no SC_Bullet; " + object()->name() +
                               " fires nothing from it");
                if (o) scene().Destroy(o);
                break;
            }
            o->setLocalScale(1.0f);
            o->setName("PET_008_Bullet_" + std::to_string(i));
            b->ArmAs(SC_Bullet::TYPE_BULLET_PET);
            b->SetSpeed(p.fSpeedPetBullet_);
            // The same authored range serves two purposes: the splash radius of a splashing mine
            // and the reach of a laser. Other kinds do not get it at set-up.
            if (p.petBulletType_ == BT::BULEET_MINE && p.bIsSplashDmamage_) {
                b->SplashOver(p.fBulletRange_);
            } else if (p.petBulletType_ == BT::BULLET_LASER) {
                b->SetRange(p.fBulletRange_);
            }
            o->SetActive(false);
            pool.emplace_back(b);
        }
        // Pushed even when it is empty, so that pool i keeps belonging to pattern i; shoot checks
        // for an empty pool before taking a bullet.
        arPetBullet_.push_back(std::move(pool));
    }
    iOrderPetBullet_.assign(petBulletList_.size(), 0);
    iOrderPetBulletLimite_.assign(petBulletList_.size(), kPoolSize);
    // Room for every shot one volley of every pattern can leave waiting, so firing never grows it.
    size_t most = 0;
    // The 3 covers the three angles of a radial shot and the 4 below leaves room for up to four
    // rounds per muzzle. Two patterns with two muzzles each need 4 * 3 * 4 = 48 entries; a larger
    // volley still works but makes the vector grow.
    for (const PetBullet& p : petBulletList_) most += p.muzzleNames_.size() * 3;
    shots_.reserve(std::max<size_t>(16, most * 4));
    animations_.reserve(8);
}

void SC_NewPet::Start() {
    if (qx::SkeletonAnimation* a = skeletonAnim_Character_.get(); a && a->valid())
        Skeleton_SetAnimation(0, AName_Idle_, true);
}

void SC_NewPet::setFiring(bool B) {
    IsFire_ = B;
    if (B) return;
    // Both sizes are checked, so the call also works before Init has built the pools. The queue,
    // the timers and the volley flags are left alone: they stand still while firing is off and
    // carry on from there when it is switched on again.
    for (size_t i = 0; i < arPetBullet_.size() && i < petBulletList_.size(); ++i) {
        if (petBulletList_[i].petBulletType_ == BT::BULLET_LASER) continue;
        for (auto& ref : arPetBullet_[i])
            if (SC_Bullet* b = ref.get()) b->object()->SetActive(false);
    }
    isMove_ = true;
}

void SC_NewPet::Skeleton_SetAnimation(int track, const std::string& name, bool loop) {
    qx::SkeletonAnimation* a = skeletonAnim_Character_.get();
    if (!a || !a->valid() || name.empty()) return;
    // The time gathered so far belongs to the animation being replaced. Without this step the new
    // one would be advanced by time that passed before it began.
    advanceFigure();
    a->state().SetAnimation(track, name, loop);
}

void SC_NewPet::Skeleton_AddAnimation(int track, const std::string& name, bool loop, float delay) {
    qx::SkeletonAnimation* a = skeletonAnim_Character_.get();
    if (!a || !a->valid() || name.empty()) return;
    advanceFigure();
    a->state().AddAnimation(track, name, loop, delay);
}

void SC_NewPet::SetSkeletonFlip(UNIT::SIDE side) {
    // Stored even when there is no skeleton, because firePattern uses the side to place the
    // muzzles. Any side other than LEFT faces the figure right.
    _side_ = side;
    if (qx::SkeletonAnimation* a = skeletonAnim_Character_.get())
        a->skeleton().scaleX = side == UNIT::SIDE::LEFT ? -1.0f : 1.0f;
}

void SC_NewPet::LateUpdate() {
    const float dt = scene().clock().deltaTime();
    figureTime_ += dt;
    // Waiting shots run whether or not firing is on. follow comes last so that it sees the isMove_
    // that fireControl may just have changed: a laser volley stops the pet in the very frame it
    // starts.
    runDue();
    if (IsFire_) fireControl(dt);
    if (isMove_) follow(dt);
}

bool SC_NewPet::inQueue(int p) const {
    return std::find(PET_BULLET_FIRE_QUEUE_.begin(), PET_BULLET_FIRE_QUEUE_.end(), p) != PET_BULLET_FIRE_QUEUE_.end();
}

void SC_NewPet::fireControl(float dt) {
    SC_PlayData* pd = run(scene()).stats();
    const float r = pd ? pd->PET_RATE_ATTACK_SPEED : 1.0f;
    if (!PET_BULLET_FIRE_QUEUE_.empty()) {
        const int head = PET_BULLET_FIRE_QUEUE_.front();
        PetBullet& h = petBulletList_[static_cast<size_t>(head)];
        // Only the head of the queue counts its wait, and faster at a higher fire rate: at r = 2 a
        // wait of 0.5 takes 0.25 seconds. Counting stops once the volley is out, but the value
        // stays at or above its limit, which keeps the branch below open until the after-wait has
        // ended.
        if (!isAllBulletEndFire_) h.fDelayFirePetBulletPreDelay_ += dt * r;
        if (h.fDelayFirePetBulletPreDelay_ >= h.fTermFirePetBulletPreDelay_) {
            if (petBullet_ < 0) petBullet_ = head;
            // This flag makes a volley fire once, although the branch is entered again each frame
            // of the after-wait.
            if (!isAllBulletEndFire_) {
                switch (petBulletList_[static_cast<size_t>(petBullet_)].petBulletType_) {
                    case BT::BULLET_NORMAL_CIRCLE:
                    case BT::BULLET_GUIDED_MISSILE:
                    case BT::BULEET_MINE:
                    case BT::BULLET_RADIAL:
                    case BT::BULEET_SCATTER:
                        isMoveAni_ = false;
                        firePattern(petBullet_);
                        isAllBulletEndFire_ = true;
                        break;
                    case BT::BULLET_LASER:
                        // The pet holds still while its beam is out.
                        isMoveAni_ = false;
                        isMove_ = false;
                        firePattern(petBullet_);
                        isAllBulletEndFire_ = true;
                        break;
                    default: break;  // a kind pets cannot fire: the queue stays blocked
                }
            }
            if (isAllBulletEndFire_) {
                // The wait after a volley runs on play time alone, not on the pet's fire rate.
                h.fDelayFirePetBulletAfterDelay_ += dt;
                if (h.fDelayFirePetBulletAfterDelay_ >= h.fTermFirePetBulletAfterDelay_) {
                    // The limits are subtracted rather than the timers zeroed, so the overshoot
                    // carries over: 0.52 against a limit of 0.5 leaves 0.02 for the pattern's next
                    // turn.
                    h.fDelayFirePetBulletAfterDelay_ -= h.fTermFirePetBulletAfterDelay_;
                    h.fDelayFirePetBulletPreDelay_ -= h.fTermFirePetBulletPreDelay_;
                    auto it = std::find(PET_BULLET_FIRE_QUEUE_.begin(), PET_BULLET_FIRE_QUEUE_.end(), petBullet_);
                    if (it != PET_BULLET_FIRE_QUEUE_.end()) PET_BULLET_FIRE_QUEUE_.erase(it);
                    petBullet_ = -1;
                    isAllBulletEndFire_ = false;
                    isMoveAni_ = true;
                    isMove_ = true;
                }
            }
        }
    }
    // A pattern waiting in the queue keeps counting, so its time there is not lost.
    for (size_t i = 0; i < petBulletList_.size(); ++i) {
        PetBullet& p = petBulletList_[i];
        p.fDelayFirePetBullet_ += dt * r;
        // One period is taken off per entry, and the rest stays. With a period of 2 at rate 1, a
        // pattern that spent 3 seconds in the queue is queued again in the frame it leaves, with 1
        // second already counted.
        if (p.fDelayFirePetBullet_ >= p.fTermFirePetBullet_ && !inQueue(static_cast<int>(i))) {
            p.fDelayFirePetBullet_ -= p.fTermFirePetBullet_;
            PET_BULLET_FIRE_QUEUE_.push_back(static_cast<int>(i));
        }
    }
}

void SC_NewPet::firePattern(int index) {
    PetBullet& p = petBulletList_[static_cast<size_t>(index)];
    SC_PlayData* pd = run(scene()).stats();
    // Each muzzle fires n rounds, 0.1 seconds apart, the first after 0.1. With n = 2, two muzzles
    // and a radial pattern, that makes 2 * 2 * 3 = 12 entries in shots_.
    const int n = pd ? pd->PET_BULLET_MULTIPLE : 1;
    for (size_t m = 0; m < p.PET_BULLET_START_POS_.size(); ++m) {
        qx::Object* muzzle = p.PET_BULLET_START_POS_[m].get();
        if (!muzzle) continue;
        // Muzzles sit on the side the pet turns its back to.
        qx::Vec2 lp = muzzle->localPosition();
        float x = lp.x;
        // On the right side x must not be positive, on the left not negative: 30 becomes -30
        // facing right and returns to 30 facing left. A side of N leaves it unchanged. The
        // mirrored value is only written back for the circle and laser kinds below.
        if ((_side_ == UNIT::SIDE::RIGHT && x > 0.0f) || (_side_ == UNIT::SIDE::LEFT && x < 0.0f)) x = -x;
        const int mi = static_cast<int>(m);
        for (int k = 1; k <= n; ++k) {
            const float delay = 0.1f * static_cast<float>(k);
            switch (p.petBulletType_) {
                case BT::BULLET_NORMAL_CIRCLE:
                    muzzle->setLocalPosition({x, lp.y});
                    scheduleShot(index, mi, 90.0f, false, delay);
                    break;
                // The true flag makes shoot use the FireBullet overload that is also given the
                // bullet type.
                case BT::BULLET_GUIDED_MISSILE: scheduleShot(index, mi, 90.0f, true, delay); break;
                case BT::BULLET_LASER:
                    muzzle->setLocalPosition({x, lp.y});
                    scheduleShot(index, mi, 90.0f, true, delay);
                    break;
                case BT::BULEET_MINE:
                case BT::BULEET_SCATTER: scheduleShot(index, mi, 90.0f, false, delay); break;
                case BT::BULLET_RADIAL:
                    for (float a : {70.0f, 90.0f, 110.0f}) scheduleShot(index, mi, a, false, delay);
                    break;
                default: break;
            }
        }
        // Played once per live muzzle when its rounds are scheduled, not once per round, so it
        // starts before the first bullet leaves.
        field::PlaySound(SOUND_FIRING_CLIP_NAME_, SOUND_FIRING_CLIP_VOLUME_);
    }
}

void SC_NewPet::scheduleShot(int pattern, int muzzle, float angle, bool special, float delay) {
    const qx::Clock& c = scene().clock();
    // The entry holds indices rather than pointers, and shoot checks them again when the shot
    // comes due. The tolerance is taken off after the conversion, so it is in ticks, not seconds.
    shots_.push_back({pattern, muzzle, angle, special,
                      c.scaledTicks() + static_cast<double>(delay) * qx::Clock::kTicksPerSecond - kTickTolerance,
                      c.frameCount()});
}

// The request keeps the address of the name, and requests are compared by that address. Pass one
// of the pet's own name members, never a temporary, which would be gone by the time runDue reads
// it.
void SC_NewPet::requestAnimation(const std::string& name, float delay) {
    // A request for what is already asked for (following asks every frame) would only repeat it.
    for (const PendingAnimation& req : animations_)
        if (req.name == &name) return;
    const qx::Clock& c = scene().clock();
    animations_.push_back(
        {&name, c.scaledTicks() + static_cast<double>(delay) * qx::Clock::kTicksPerSecond - kTickTolerance, c.frameCount()});
}

void SC_NewPet::runDue() {
    const qx::Clock& c = scene().clock();
    // Both conditions must hold: a later frame and enough scaled time. A delay of 0 therefore
    // means the next frame, even if scaled time stands still in between.
    auto due = [&c](double target, int64_t frame) { return c.frameCount() > frame && c.scaledTicks() >= target; };
    if (!animations_.empty()) {
        qx::SkeletonAnimation* a = skeletonAnim_Character_.get();
        for (const PendingAnimation& req : animations_) {
            if (!due(req.target, req.frame)) continue;
            if (a && a->valid()) {
                qx::TrackEntry* now = a->state().GetCurrent(0).get();
                // An animation that is already playing is not set again, as that would restart it
                // from its beginning.
                if (!now || now->name() != *req.name) {
                    advanceFigure();
                    trackEnty_ = a->state().SetAnimation(0, *req.name, true);
                }
                if (qx::TrackEntry* e = trackEnty_.get()) {
                    SC_PlayData* pd = run(scene()).stats();
                    if (req.name == &AName_Move_)
                        e->timeScale = fSkeletonTimeScale_Move_ + (1.0f - (pd ? pd->RATE_UP_SPEED_MOVE : 1.0f));
                    else if (req.name == &AName_Clear_) e->timeScale = fSkeletonTimeScale_Clear_;
                    else e->timeScale = 1.0f;
                }
            }
        }
        // Removed after the loop, so the list does not change while it is being walked. The clock
        // is the same in both passes, so exactly the requests handled above go.
        std::erase_if(animations_, [&](const PendingAnimation& req) { return due(req.target, req.frame); });
    }
    if (shots_.empty()) return;
    // Fired in the order they were made; a shot firing never adds another.
    size_t kept = 0;
    // The waiting entries are packed toward the front in place: from A due, B waiting, C due, D
    // waiting, the list becomes B, D. shoot gets a reference into this vector, so a call to
    // scheduleShot from there could move the storage under it.
    for (size_t i = 0; i < shots_.size(); ++i) {
        if (due(shots_[i].target, shots_[i].frame)) shoot(shots_[i]);
        else shots_[kept++] = shots_[i];
    }
    shots_.resize(kept);
}

void SC_NewPet::shoot(const PendingShot& s) {
    if (s.pattern < 0 || s.pattern >= static_cast<int>(petBulletList_.size())) return;
    const PetBullet& p = petBulletList_[static_cast<size_t>(s.pattern)];
    // The shot animation plays once and idle is lined up behind it. This comes before the pool
    // checks, so the pet makes the gesture even when no bullet can be fired.
    Skeleton_SetAnimation(0, p.petBulletAnimation_, false);
    Skeleton_AddAnimation(0, AName_Idle_, true, p.petBulletAnimationDelay_);
    // The pattern's own pool; an authored index that names no pool fires nothing.
    const int w = p.weaponIndex_;
    if (w < 0 || w >= static_cast<int>(arPetBullet_.size()) || arPetBullet_[static_cast<size_t>(w)].empty()) return;
    if (s.muzzle < 0 || s.muzzle >= static_cast<int>(p.PET_BULLET_START_POS_.size())) return;
    qx::Object* muzzle = p.PET_BULLET_START_POS_[static_cast<size_t>(s.muzzle)].get();
    // Pool and slot counter are both chosen by weaponIndex_, so patterns that name the same index
    // take turns from one pool.
    auto& pool = arPetBullet_[static_cast<size_t>(w)];
    const int limit = std::min(iOrderPetBulletLimite_[static_cast<size_t>(w)], static_cast<int>(pool.size()));
    int& order = iOrderPetBullet_[static_cast<size_t>(w)];
    // SetNextShot stores its slot unchecked, so a slot out of range starts again at 0. In a full
    // pool of 40, slot 39 is followed by 0.
    if (order < 0 || order >= limit) order = 0;
    SC_Bullet* b = pool[static_cast<size_t>(order)].get();
    // A bullet still in flight is simply fired again when its turn comes round.
    order = order + 1 >= limit ? 0 : order + 1;
    // Checked after the slot has moved on, so a bullet that is gone costs one shot and the next
    // call goes on to the following one.
    if (!b || !muzzle) return;
    // Read when the shot leaves, not when it was scheduled, so a bonus gained during the wait
    // already counts. Without stats there is no bonus and the critical power is 1.5.
    SC_PlayData* pd = run(scene()).stats();
    const float upAttack = pd ? pd->PET_RATE_UP_ATTACK : 0.0f;
    const float upCritical = pd ? pd->PET_RATE_CRITICAL : 0.0f;
    const float criticalPower = pd ? pd->PET_RATE_CRITICAL_POWER : 1.5f;
    const ItemSystem::ItemPet* def = petItem_ ? petItem_->itemPet() : nullptr;
    const float critical = (def ? def->petCriticalPer() : 0.0f) + upCritical;
    const float damage = static_cast<float>(iAttackPower_);
    if (s.special)
        b->FireBullet(DB_Enemy::EnemyType::None, p.petbulletEffectType_, p.petBulletType_, muzzle->position(), s.angle, damage,
                      p.fDamageRate_ + upAttack, critical, criticalPower, p.fSpeedPetBullet_, p.petBulletSound_, nullptr,
                      p.fNewScale_);
    else
        b->FireBullet(DB_Enemy::EnemyType::None, p.petbulletEffectType_, muzzle->position(), s.angle, damage,
                      p.fDamageRate_ + upAttack, critical, criticalPower, p.fSpeedPetBullet_, p.petBulletSound_, nullptr,
                      p.fNewScale_);
}

void SC_NewPet::follow(float dt) {
    qx::Object* anchor = targetTransform_.get();
    if (!anchor) return;
    const qx::Vec2 goal = anchor->position();
    // The hero has not moved since the pet came to rest.
    if (Same(goal, beforePos_)) return;
    // The pet reacts only after its delay.
    if (fFollowTimer_ < fFollowDelay_) {
        // The frame that completes the delay still returns, so movement starts one frame later.
        // The timer is only reset on coming to rest, so a pet that is already following does not
        // wait again.
        fFollowTimer_ += dt;
        return;
    }
    SC_PlayData* pd = run(scene()).stats();
    PlayController* pc = run(scene()).controller();
    // A missing source counts as a factor of 1. With the default speed of 0.9 and both rates at 1,
    // a frame of 0.02 seconds moves the pet by 0.018.
    const float step = dt * (pd ? pd->RATE_UP_SPEED_MOVE : 1.0f) * fFollowSpeed_ * (pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f);
    qx::Object* o = object();
    const qx::Vec2 at = MoveTowards(o->position(), goal, step);
    o->setPosition(at);
    SC_Player* hero = targetPlayer_.get();
    if (hero && hero->bMoveLeft) {
        if (!isMoveAni_) requestAnimation(AName_Move_, 0.0f);
        SetSkeletonFlip(UNIT::SIDE::LEFT);
    } else if (hero && hero->bMoveRight) {
        if (!isMoveAni_) requestAnimation(AName_Move_, 0.0f);
        SetSkeletonFlip(UNIT::SIDE::RIGHT);
    } else if (Same(at, goal)) {
        // Rest is only recognised while the hero is moving neither left nor right. Resetting the
        // timer brings back the delay for the next move, and beforePos_ makes follow return early
        // until the anchor leaves this spot.
        fFollowTimer_ = 0.0f;
        isMoveAni_ = false;
        beforePos_ = o->position();
        requestAnimation(AName_Idle_, 0.0f);
    }
}

// Only the waiting lists are emptied. The queue, timers and volley flags stay, so a pet that is
// switched on again resumes its cycle without the dropped shots.
void SC_NewPet::OnDisable() {
    // As routines would, what waits stops with the pet.
    shots_.clear();
    animations_.clear();
}

void SC_NewPet::OnDestroy() {
    for (PetBullet& p : petBulletList_)
        for (qx::ObjRef& o : p.Obj_PetGuideLine_)
            if (qx::Object* line = o.get()) scene().Destroy(line);
    // The bullets were created under the bullet panel rather than under the pet, so they have to
    // be destroyed one by one here.
    for (auto& pool : arPetBullet_)
        for (auto& ref : pool)
            if (SC_Bullet* b = ref.get()) scene().Destroy(b->object());
    arPetBullet_.clear();
}

void SC_NewPet::Digest(uint64_t& h) const {
    qx::DigestValue(h, IsFire_);
    qx::DigestValue(h, isMove_);
    qx::DigestValue(h, isMoveAni_);
    qx::DigestValue(h, petBullet_);
    qx::DigestValue(h, isAllBulletEndFire_);
    qx::DigestValue(h, fFollowDelay_);
    qx::DigestValue(h, fFollowTimer_);
    qx::DigestValue(h, _side_);
    qx::DigestValue(h, iAttackPower_);
    // The length goes in before the entries, so queues of different length feed different data
    // even where their entries agree.
    qx::DigestValue(h, PET_BULLET_FIRE_QUEUE_.size());
    for (int q : PET_BULLET_FIRE_QUEUE_) qx::DigestValue(h, q);
    for (const PetBullet& p : petBulletList_) {
        qx::DigestValue(h, p.fDelayFirePetBullet_);
        qx::DigestValue(h, p.fDelayFirePetBulletPreDelay_);
        qx::DigestValue(h, p.fDelayFirePetBulletAfterDelay_);
    }
    for (int o : iOrderPetBullet_) qx::DigestValue(h, o);
    // Waiting shots count by number alone; their targets and angles are not part of the digest.
    qx::DigestValue(h, shots_.size());
}
