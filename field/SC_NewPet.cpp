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

qx::Vec2 MoveTowards(qx::Vec2 from, qx::Vec2 to, float maxStep) {
    qx::Vec2 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

// Where hero-side bullets live: the hero-bullet panel, else the play panel.
qx::Object* HeroBulletPanel(const RunRef& run) {
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* p = g->OBJ_PANEL_BULLET_HERO.get()) return p;
    if (PlayRunState* ui = run.state()) return ui->Obj_PlayPanel.get();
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
        SOUND_FIRING_CLIP_NAME = look.sound;
        SOUND_FIRING_CLIP_VOLUME = look.volume;
    }
    return look.path;
}

void SC_NewPet::Awake() {
    if (!skeletonAnim_Character) skeletonAnim_Character = object()->GetComponentInChildren<qx::SkeletonAnimation>(true);
    // The pet advances its figure itself, and poses it only when someone looks (PoseFigure).
    if (qx::SkeletonAnimation* a = skeletonAnim_Character.get()) {
        a->setEnabled(false);
        a->state().Bind(nullptr);
    }
}

void SC_NewPet::advanceFigure() {
    qx::SkeletonAnimation* a = skeletonAnim_Character.get();
    if (!a || !a->valid() || figureTime_ <= 0.0f) return;
    a->state().Update(figureTime_ * a->timeScale);
    figureTime_ = 0.0f;
}

void SC_NewPet::PoseFigure() {
    qx::SkeletonAnimation* a = skeletonAnim_Character.get();
    if (!a || !a->valid()) return;
    advanceFigure();
    a->state().Apply(a->skeleton());
    a->skeleton().UpdateWorldTransform();
}

void SC_NewPet::Init(const SC_EquipmentItem& item, bool isLeft) {
    fFollowDelay = SharedRandom().Range(0.15f, 0.5f);
    petItem = std::make_unique<SC_EquipmentItem>(item);
    PlayController* pc = run(scene()).controller();
    targetPlayer.reset(pc ? pc->scPlayer_01() : nullptr);
    if (!targetPlayer)
        if (SC_PlayData* pd = run(scene()).stats()) targetPlayer.reset(pd->scPlayer.get());
    petLocation = isLeft ? PetLocation::Left : PetLocation::RIght;
    if (SC_Player* hero = targetPlayer.get()) targetTransform = isLeft ? hero->posLeftPet().get() : hero->posRightPet().get();
    iAttackPower = petItem->GetPetFinalDamage();

    // The pools: 40 bullets per pattern, in pattern order, switched off until fired.
    PET_BULLET_FIRE_QUEUE.clear();
    PET_BULLET_FIRE_QUEUE.reserve(petBulletList.size());
    arPetBullet.clear();
    qx::Object* panel = HeroBulletPanel(run(scene()));
    for (size_t i = 0; i < petBulletList.size(); ++i) {
        PetBullet& p = petBulletList[i];
        p.PET_BULLET_START_POS.clear();
        for (const std::string& name : p.muzzleNames) {
            if (qx::Object* m = object()->FindChild(name)) p.PET_BULLET_START_POS.emplace_back(m);
            else qx::log::Error("[ SC_NewPet ] " + object()->name() + ": no muzzle named " + name + ", left out");
        }
        const std::string path = PET_BULLET_NAME(p.petBulletImageType);
        std::vector<qx::Ref<SC_Bullet>> pool;
        pool.reserve(kPoolSize);
        for (int k = 0; k < kPoolSize; ++k) {
            qx::Object* o = qx::Resources::Instantiate(path, panel);
            SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
            if (!b) {
                qx::log::Error("[ SC_NewPet ] bullet template " + path + " has no SC_Bullet; " + object()->name() +
                               " fires nothing from it");
                if (o) scene().Destroy(o);
                break;
            }
            o->setLocalScale(1.0f);
            o->setName("PET_008_Bullet_" + std::to_string(i));
            b->isPlayerBullet = true;
            b->fSpeed = p.fSpeedPetBullet;
            b->iTypeBullet = SC_Bullet::TYPE_BULLET_PET;
            if (p.petBulletType == BT::BULEET_MINE && p.bIsSplashDmamage) {
                b->isSplashDamage = true;
                b->fBulletRange = p.fBulletRange;
            } else if (p.petBulletType == BT::BULLET_LASER) {
                b->fBulletRange = p.fBulletRange;
            }
            o->SetActive(false);
            pool.emplace_back(b);
        }
        arPetBullet.push_back(std::move(pool));
    }
    iOrderPetBullet.assign(petBulletList.size(), 0);
    iOrderPetBulletLimite.assign(petBulletList.size(), kPoolSize);
    // Room for every shot one volley of every pattern can leave waiting, so firing never grows it.
    size_t most = 0;
    for (const PetBullet& p : petBulletList) most += p.muzzleNames.size() * 3;
    shots_.reserve(std::max<size_t>(16, most * 4));
    animations_.reserve(8);
}

void SC_NewPet::Start() {
    if (qx::SkeletonAnimation* a = skeletonAnim_Character.get(); a && a->valid())
        Skeleton_SetAnimation(0, AName_Idle, true);
}

void SC_NewPet::setFiring(bool B) {
    IsFire = B;
    if (B) return;
    for (size_t i = 0; i < arPetBullet.size() && i < petBulletList.size(); ++i) {
        if (petBulletList[i].petBulletType == BT::BULLET_LASER) continue;
        for (auto& ref : arPetBullet[i])
            if (SC_Bullet* b = ref.get()) b->object()->SetActive(false);
    }
    isMove = true;
}

void SC_NewPet::Skeleton_SetAnimation(int track, const std::string& name, bool loop) {
    qx::SkeletonAnimation* a = skeletonAnim_Character.get();
    if (!a || !a->valid() || name.empty()) return;
    advanceFigure();
    a->state().SetAnimation(track, name, loop);
}

void SC_NewPet::Skeleton_AddAnimation(int track, const std::string& name, bool loop, float delay) {
    qx::SkeletonAnimation* a = skeletonAnim_Character.get();
    if (!a || !a->valid() || name.empty()) return;
    advanceFigure();
    a->state().AddAnimation(track, name, loop, delay);
}

void SC_NewPet::SetSkeletonFlip(UNIT::SIDE side) {
    _side = side;
    if (qx::SkeletonAnimation* a = skeletonAnim_Character.get())
        a->skeleton().scaleX = side == UNIT::SIDE::LEFT ? -1.0f : 1.0f;
}

void SC_NewPet::LateUpdate() {
    const float dt = scene().clock().deltaTime();
    figureTime_ += dt;
    runDue();
    if (IsFire) fireControl(dt);
    if (isMove) follow(dt);
}

bool SC_NewPet::inQueue(int p) const {
    return std::find(PET_BULLET_FIRE_QUEUE.begin(), PET_BULLET_FIRE_QUEUE.end(), p) != PET_BULLET_FIRE_QUEUE.end();
}

void SC_NewPet::fireControl(float dt) {
    SC_PlayData* pd = run(scene()).stats();
    const float r = pd ? pd->PET_RATE_ATTACK_SPEED() : 1.0f;
    if (!PET_BULLET_FIRE_QUEUE.empty()) {
        const int head = PET_BULLET_FIRE_QUEUE.front();
        PetBullet& h = petBulletList[static_cast<size_t>(head)];
        if (!isAllBulletEndFire) h.fDelayFirePetBulletPreDelay += dt * r;
        if (h.fDelayFirePetBulletPreDelay >= h.fTermFirePetBulletPreDelay) {
            if (petBullet < 0) petBullet = head;
            if (!isAllBulletEndFire) {
                switch (petBulletList[static_cast<size_t>(petBullet)].petBulletType) {
                    case BT::BULLET_NORMAL_CIRCLE:
                    case BT::BULLET_GUIDED_MISSILE:
                    case BT::BULEET_MINE:
                    case BT::BULLET_RADIAL:
                    case BT::BULEET_SCATTER:
                        isMoveAni = false;
                        firePattern(petBullet);
                        isAllBulletEndFire = true;
                        break;
                    case BT::BULLET_LASER:
                        // The pet holds still while its beam is out.
                        isMoveAni = false;
                        isMove = false;
                        firePattern(petBullet);
                        isAllBulletEndFire = true;
                        break;
                    default: break;  // a kind pets cannot fire: the queue stays blocked
                }
            }
            if (isAllBulletEndFire) {
                // The wait after a volley runs on play time alone, not on the pet's fire rate.
                h.fDelayFirePetBulletAfterDelay += dt;
                if (h.fDelayFirePetBulletAfterDelay >= h.fTermFirePetBulletAfterDelay) {
                    h.fDelayFirePetBulletAfterDelay -= h.fTermFirePetBulletAfterDelay;
                    h.fDelayFirePetBulletPreDelay -= h.fTermFirePetBulletPreDelay;
                    auto it = std::find(PET_BULLET_FIRE_QUEUE.begin(), PET_BULLET_FIRE_QUEUE.end(), petBullet);
                    if (it != PET_BULLET_FIRE_QUEUE.end()) PET_BULLET_FIRE_QUEUE.erase(it);
                    petBullet = -1;
                    isAllBulletEndFire = false;
                    isMoveAni = true;
                    isMove = true;
                }
            }
        }
    }
    // A pattern waiting in the queue keeps counting, so its time there is not lost.
    for (size_t i = 0; i < petBulletList.size(); ++i) {
        PetBullet& p = petBulletList[i];
        p.fDelayFirePetBullet += dt * r;
        if (p.fDelayFirePetBullet >= p.fTermFirePetBullet && !inQueue(static_cast<int>(i))) {
            p.fDelayFirePetBullet -= p.fTermFirePetBullet;
            PET_BULLET_FIRE_QUEUE.push_back(static_cast<int>(i));
        }
    }
}

void SC_NewPet::firePattern(int index) {
    PetBullet& p = petBulletList[static_cast<size_t>(index)];
    SC_PlayData* pd = run(scene()).stats();
    const int n = pd ? pd->PET_BULLET_MULTIPLE() : 1;
    for (size_t m = 0; m < p.PET_BULLET_START_POS.size(); ++m) {
        qx::Object* muzzle = p.PET_BULLET_START_POS[m].get();
        if (!muzzle) continue;
        // Muzzles sit on the side the pet turns its back to.
        qx::Vec2 lp = muzzle->localPosition();
        float x = lp.x;
        if ((_side == UNIT::SIDE::RIGHT && x > 0.0f) || (_side == UNIT::SIDE::LEFT && x < 0.0f)) x = -x;
        const int mi = static_cast<int>(m);
        for (int k = 1; k <= n; ++k) {
            const float delay = 0.1f * static_cast<float>(k);
            switch (p.petBulletType) {
                case BT::BULLET_NORMAL_CIRCLE:
                    muzzle->setLocalPosition({x, lp.y});
                    scheduleShot(index, mi, 90.0f, false, delay);
                    break;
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
        field::PlaySound(SOUND_FIRING_CLIP_NAME, SOUND_FIRING_CLIP_VOLUME);
    }
}

void SC_NewPet::scheduleShot(int pattern, int muzzle, float angle, bool special, float delay) {
    const qx::Clock& c = scene().clock();
    shots_.push_back({pattern, muzzle, angle, special,
                      c.scaledTicks() + static_cast<double>(delay) * qx::Clock::kTicksPerSecond - kTickTolerance,
                      c.frameCount()});
}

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
    auto due = [&c](double target, int64_t frame) { return c.frameCount() > frame && c.scaledTicks() >= target; };
    if (!animations_.empty()) {
        qx::SkeletonAnimation* a = skeletonAnim_Character.get();
        for (const PendingAnimation& req : animations_) {
            if (!due(req.target, req.frame)) continue;
            if (a && a->valid()) {
                qx::TrackEntry* now = a->state().GetCurrent(0).get();
                if (!now || now->name() != *req.name) {
                    advanceFigure();
                    trackEnty = a->state().SetAnimation(0, *req.name, true);
                }
                if (qx::TrackEntry* e = trackEnty.get()) {
                    SC_PlayData* pd = run(scene()).stats();
                    if (req.name == &AName_Move)
                        e->timeScale = fSkeletonTimeScale_Move + (1.0f - (pd ? pd->RATE_UP_SPEED_MOVE() : 1.0f));
                    else if (req.name == &AName_Clear) e->timeScale = fSkeletonTimeScale_Clear;
                    else e->timeScale = 1.0f;
                }
            }
        }
        std::erase_if(animations_, [&](const PendingAnimation& req) { return due(req.target, req.frame); });
    }
    if (shots_.empty()) return;
    // Fired in the order they were made; a shot firing never adds another.
    size_t kept = 0;
    for (size_t i = 0; i < shots_.size(); ++i) {
        if (due(shots_[i].target, shots_[i].frame)) shoot(shots_[i]);
        else shots_[kept++] = shots_[i];
    }
    shots_.resize(kept);
}

void SC_NewPet::shoot(const PendingShot& s) {
    if (s.pattern < 0 || s.pattern >= static_cast<int>(petBulletList.size())) return;
    const PetBullet& p = petBulletList[static_cast<size_t>(s.pattern)];
    Skeleton_SetAnimation(0, p.petBulletAnimation, false);
    Skeleton_AddAnimation(0, AName_Idle, true, p.petBulletAnimationDelay);
    // The pattern's own pool; an authored index that names no pool fires nothing.
    const int w = p.weaponIndex;
    if (w < 0 || w >= static_cast<int>(arPetBullet.size()) || arPetBullet[static_cast<size_t>(w)].empty()) return;
    if (s.muzzle < 0 || s.muzzle >= static_cast<int>(p.PET_BULLET_START_POS.size())) return;
    qx::Object* muzzle = p.PET_BULLET_START_POS[static_cast<size_t>(s.muzzle)].get();
    auto& pool = arPetBullet[static_cast<size_t>(w)];
    const int limit = std::min(iOrderPetBulletLimite[static_cast<size_t>(w)], static_cast<int>(pool.size()));
    int& order = iOrderPetBullet[static_cast<size_t>(w)];
    if (order < 0 || order >= limit) order = 0;
    SC_Bullet* b = pool[static_cast<size_t>(order)].get();
    // A bullet still in flight is simply fired again when its turn comes round.
    order = order + 1 >= limit ? 0 : order + 1;
    if (!b || !muzzle) return;
    SC_PlayData* pd = run(scene()).stats();
    const float upAttack = pd ? pd->PET_RATE_UP_ATTACK() : 0.0f;
    const float upCritical = pd ? pd->PET_RATE_CRITICAL() : 0.0f;
    const float criticalPower = pd ? pd->PET_RATE_CRITICAL_POWER() : 1.5f;
    const ItemSystem::ItemPet* def = petItem ? petItem->itemPet() : nullptr;
    const float critical = (def ? def->petCriticalPer : 0.0f) + upCritical;
    const float damage = static_cast<float>(iAttackPower);
    if (s.special)
        b->FireBullet(DB_Enemy::EnemyType::None, p.petbulletEffectType, p.petBulletType, muzzle->position(), s.angle, damage,
                      p.fDamageRate + upAttack, critical, criticalPower, p.fSpeedPetBullet, p.petBulletSound, nullptr,
                      p.fNewScale);
    else
        b->FireBullet(DB_Enemy::EnemyType::None, p.petbulletEffectType, muzzle->position(), s.angle, damage,
                      p.fDamageRate + upAttack, critical, criticalPower, p.fSpeedPetBullet, p.petBulletSound, nullptr,
                      p.fNewScale);
}

void SC_NewPet::follow(float dt) {
    qx::Object* anchor = targetTransform.get();
    if (!anchor) return;
    const qx::Vec2 goal = anchor->position();
    // The hero has not moved since the pet came to rest.
    if (Same(goal, beforePos)) return;
    // The pet reacts only after its delay.
    if (fFollowTimer < fFollowDelay) {
        fFollowTimer += dt;
        return;
    }
    SC_PlayData* pd = run(scene()).stats();
    PlayController* pc = run(scene()).controller();
    const float step = dt * (pd ? pd->RATE_UP_SPEED_MOVE() : 1.0f) * fFollowSpeed * (pc ? pc->RATE_SPEED_BY_MAP_SIZE() : 1.0f);
    qx::Object* o = object();
    const qx::Vec2 at = MoveTowards(o->position(), goal, step);
    o->setPosition(at);
    SC_Player* hero = targetPlayer.get();
    if (hero && hero->bMoveLeft()) {
        if (!isMoveAni) requestAnimation(AName_Move, 0.0f);
        SetSkeletonFlip(UNIT::SIDE::LEFT);
    } else if (hero && hero->bMoveRight()) {
        if (!isMoveAni) requestAnimation(AName_Move, 0.0f);
        SetSkeletonFlip(UNIT::SIDE::RIGHT);
    } else if (Same(at, goal)) {
        fFollowTimer = 0.0f;
        isMoveAni = false;
        beforePos = o->position();
        requestAnimation(AName_Idle, 0.0f);
    }
}

void SC_NewPet::OnDisable() {
    // As routines would, what waits stops with the pet.
    shots_.clear();
    animations_.clear();
}

void SC_NewPet::OnDestroy() {
    for (PetBullet& p : petBulletList)
        for (qx::ObjRef& o : p.Obj_PetGuideLine)
            if (qx::Object* line = o.get()) scene().Destroy(line);
    for (auto& pool : arPetBullet)
        for (auto& ref : pool)
            if (SC_Bullet* b = ref.get()) scene().Destroy(b->object());
    arPetBullet.clear();
}

void SC_NewPet::Digest(uint64_t& h) const {
    qx::DigestValue(h, IsFire);
    qx::DigestValue(h, isMove);
    qx::DigestValue(h, isMoveAni);
    qx::DigestValue(h, petBullet);
    qx::DigestValue(h, isAllBulletEndFire);
    qx::DigestValue(h, fFollowDelay);
    qx::DigestValue(h, fFollowTimer);
    qx::DigestValue(h, _side);
    qx::DigestValue(h, iAttackPower);
    qx::DigestValue(h, PET_BULLET_FIRE_QUEUE.size());
    for (int q : PET_BULLET_FIRE_QUEUE) qx::DigestValue(h, q);
    for (const PetBullet& p : petBulletList) {
        qx::DigestValue(h, p.fDelayFirePetBullet);
        qx::DigestValue(h, p.fDelayFirePetBulletPreDelay);
        qx::DigestValue(h, p.fDelayFirePetBulletAfterDelay);
    }
    for (int o : iOrderPetBullet) qx::DigestValue(h, o);
    qx::DigestValue(h, shots_.size());
}
