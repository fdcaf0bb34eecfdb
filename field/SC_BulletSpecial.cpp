// The bullets that do not fly straight: the reflection bullets of both sides and the reflection
// bomb, which bounce; the meteor, the boomerang, the frozen bullet and the festival carrier,
// which each end by a rule of their own. Their set-up at activation and at launch, their
// physics step, and the template rules that tie a fire pattern's image to its bullet's flight.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/HXHaptics.h"
#include "base/OS_Support.h"
#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "field/BulletPools.h"
#include "field/FieldBounds.h"
#include "field/FieldLabel.h"
#include "field/FieldServices.h"
#include "field/HX_ID.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "core/SCGlobal.h"
#include "stage/PlayController.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/SC_Trap.h"

using BT = SC_Bullet::BULLET_TYPE;
using BI = SC_Bullet::BULLET_IMAGE_TYPE;

namespace {

// The hero's hit box sits on the PlayerInvincibility layer (the ball's casts find it there),
// so the queries that look for it by its tag take both hero layers; the tag decides.
constexpr uint32_t kHeroLayers = UNIT::LAYER_PLAYER | UNIT::LAYER_PLAYER_INVINCIBILITY;

using field::Reflect;

int WallId(const qx::Collider* c) {
    const auto* id = c->object()->GetComponent<HX_ID>();
    return id ? id->ID : -1;
}

SC_Player* Hero(const RunRef& run) { return run.hero(); }

float BallSpeed(const RunRef& run) {
    const SC_PlayData* pd = run.stats();
    return pd ? pd->SPEED_BALL_MOVE : 1.0f;
}

bool IsStill(qx::Vec2 d) { return d.x == 0.0f && d.y == 0.0f; }

void HitSound() { field::PlaySound("hit_4"); }

void FireBurst(qx::Vec2 at) {
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_EnemyDie(at, DB_Enemy::EnemyDieType::EXPLOSION_FIRE);
}

// The overlap buffer the steps share. A step that runs inside another's (a hit that sets off
// more) finds it taken and uses one of its own.
class Overlaps {
public:
    Overlaps(qx::Scene& scene, qx::Vec2 at, float radius, uint32_t mask) {
        hits_.swap(Spare());
        qx::Physics2D::Of(scene).OverlapCircleNonAlloc(at, radius, hits_, mask);
    }
    ~Overlaps() {
        if (hits_.capacity() > Spare().capacity()) hits_.swap(Spare());
    }
    Overlaps(const Overlaps&) = delete;
    Overlaps& operator=(const Overlaps&) = delete;
    const std::vector<qx::Collider*>& hits() const { return hits_; }

private:
    static std::vector<qx::Collider*>& Spare() {
        static std::vector<qx::Collider*> spare;
        return spare;
    }
    std::vector<qx::Collider*> hits_;
};

// A bounce off a side wall the bullet was flying into. It counts towards the nudge whether the
// reflection turned it already or the wall rule does.
bool SideBounce(int wallId, qx::Vec2 d) {
    return (wallId == SC_Bullet::WALL_ID_LEFT && d.x < 0.0f) || (wallId == SC_Bullet::WALL_ID_RIGHT && d.x > 0.0f);
}

bool IsHeroHitPoint(const qx::Collider* c) { return c->object()->tag == UNIT::TAG_PLAYER_HIT_POINT; }

// The hero's body as a push takes it, as a rigid body of mass 1 without gravity: a force
// acts over one physics step, then drag wears the sideways speed down. It rests, switched
// off, once the push has died out, so between pushes the hero walks as ever and nothing else
// moves its body.
class HeroPush final : public qx::Behaviour {
public:
    float velocity = 0.0f;  // world units per second
    float drag = 6.0f;
    void AddForce(float force) {
        velocity += force * scene().clock().fixedDeltaTime();
        setEnabled(true);
    }
    void FixedUpdate() override {
        const float dt = scene().clock().deltaTime();
        velocity *= 1.0f / (1.0f + drag * dt);
        // Sideways in the hero's own frame, so its height stays exactly where it was.
        qx::Object* o = object();
        const qx::Object* frame = o->parent();
        const float sx = frame ? frame->lossyScale().x : 1.0f;
        qx::Vec2 lp = o->localPosition();
        lp.x += velocity * dt / (sx != 0.0f ? sx : 1.0f);
        o->setLocalPosition(lp);
        if (std::fabs(velocity) < 1e-3f) {
            velocity = 0.0f;
            setEnabled(false);
        }
    }
    void Digest(uint64_t& h) const override { qx::DigestValue(h, velocity); }
};

}  // namespace

// ---- pure rules ----------------------------------------------------------------------------

float SC_Bullet::MeteorKnockForce(float d, bool heroLeft) {
    float f = std::clamp(40.0f - (d * 500.0f + 5.0f), 5.0f, 30.0f);
    return heroLeft ? -f : f;
}

bool SC_Bullet::ImageTypeAgrees(BULLET_IMAGE_TYPE image, BULLET_TYPE type) {
    const int i = static_cast<int>(image), t = static_cast<int>(type);
    if (i >= 1000 && i <= 1003) return i == t;
    return t >= 0 && t <= 8;
}

// ---- set-up --------------------------------------------------------------------------------

void SC_Bullet::SpecialActivation() {
    qx::Object* o = object();
    switch (bulletType_) {
        case BT::BULLET_REFLECTION_BOMB: {
            if (!Label_Reflection_Bomb_) Label_Reflection_Bomb_ = o->GetComponentInChildren<FieldLabel>(true);
            bombTimer_ = bombDelay_;
            if (FieldLabel* l = Label_Reflection_Bomb_.get()) {
                char buf[24];
                std::snprintf(buf, sizeof buf, "%g", static_cast<double>(bombDelay_));
                l->text = buf;
            }
            bFistPlayerHit_ = false;
            if (!o->children().empty()) {
                qx::Object* body = o->children().front();
                qx::Tween::KillAll(body);
                body->setLocalScale(qx::Vec2{1.0f, 1.0f});
            }
            break;
        }
        case BT::BULLET_METEOR: {
            // Only a launch drops it: the pool's own first switch-on makes no fall.
            if (!isDamagable_) break;
            targetPos_.y -= 0.1f;
            const qx::Vec2 here = o->position();
            const float height = (qx::Vec2{here.x, targetPos_.y} - here).length();
            qx::Tween::KillAll(o);
            qx::Tween::MoveY(o, targetPos_.y, 1.3f * height).SetEase(qx::Ease::InQuart);
            break;
        }
        case BT::BULLET_BOOMERANG:
            qx::Tween::KillAll(o);
            bomerangMoveBackTimer_ = 0.0f;
            // The first touch of the hero hits at once.
            bomerangAttackTimer_ = bomerangAttackDelay_;
            break;
        case BT::BULLET_FESTIVAL:
            bulletFesTivalDelay_ = 0.0f;
            bulletFestivalCount_ = 0;
            festivalCount_ = 0;
            break;
        default: break;
    }
}

void SC_Bullet::SpecialLaunch() {
    switch (bulletType_) {
        case BT::BULLET_BOOMERANG: {
            qx::Object* o = object();
            // A relaunch in flight starts a fresh outward flight.
            qx::Tween::KillAll(o);
            qx::Tween::Move(o, targetPos_, 1.0f).SetEase(qx::Ease::InOutCubic);
            WatchOwner(scCellBulletOwner_.get());
            break;
        }
        case BT::BULLET_FESTIVAL:
            bulletFesTivalDelay_ = 0.0f;
            bulletFestivalCount_ = 0;
            festivalCount_ = 0;
            break;
        default: break;
    }
}

void SC_Bullet::WatchOwner(SC_Cell* cell) {
    // A launch without an owner keeps the last one, and with it what is known of its death.
    if (!cell || watchedOwner_.get() == cell) return;
    if (SC_Cell* old = watchedOwner_.get(); old && ownerSubscription_) old->UnsubscribeDestroyed(ownerSubscription_);
    watchedOwner_.reset(cell);
    ownerDied_ = false;
    qx::Ref<SC_Bullet> self(this);
    ownerSubscription_ = cell->SubscribeDestroyed([self](SC_Cell* gone) {
        if (SC_Bullet* b = self.get()) {
            b->ownerDied_ = gone->isDead();
            b->ownerSubscription_ = 0;
        }
    });
}

void SC_Bullet::OnDestroy() {
    if (SC_Cell* owner = watchedOwner_.get(); owner && ownerSubscription_) owner->UnsubscribeDestroyed(ownerSubscription_);
    ownerSubscription_ = 0;
}

void SC_Bullet::FillFestival() {
    if (festivalBulletPath_.empty() || !qx::Resources::HasPrefab(festivalBulletPath_)) {
        qx::log::Error("[ SC_Bullet ] festival carrier " + object()->name() + " has no sub-bullet template (" +
                       festivalBulletPath_ + "); it releases nothing");
        return;
    }
    qx::Object* panel = nullptr;
    if (isPlayerBullet_) {
        if (SCGlobal* g = SCGlobal::Ins()) panel = g->heroBulletPanel();
    } else {
        panel = BulletPools::EnemyPanel(run(scene()));
    }
    for (qx::Ref<SC_Bullet>& slot : bulletFestival_) {
        if (slot) continue;
        qx::Object* o = qx::Resources::Instantiate(festivalBulletPath_, panel);
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) {
            qx::log::Error("[ SC_Bullet ] " + festivalBulletPath_ + " is no bullet; the festival carrier stays short");
            if (o) scene().Destroy(o);
            return;
        }
        o->setLocalScale(1.0f);
        b->isPlayerBullet_ = isPlayerBullet_;
        b->iTypeBullet_ = iTypeBullet_;
        o->SetActive(false);
        if (!isPlayerBullet_) BulletPools::Keep(run(scene()), o);
        slot = b;
    }
}

// ---- the step ------------------------------------------------------------------------------

bool SC_Bullet::SpecialFlight(float dt, float mapRate) {
    switch (bulletType_) {
        case BT::BULLET_REFLECTION:
            if (isPlayerBullet_) ReflectionHero(dt, mapRate);
            else ReflectionEnemy(dt, mapRate);
            return true;
        case BT::BULLET_REFLECTION_BOMB: ReflectionBomb(dt, mapRate); return true;
        case BT::BULLET_METEOR: MeteorStep(mapRate); return true;
        case BT::BULLET_BOOMERANG: BoomerangStep(dt); return true;
        case BT::BULLET_FROZON: FrozonStep(dt, mapRate); return true;
        case BT::BULLET_FESTIVAL: FestivalStep(dt, mapRate); return true;
        default: return false;
    }
}

void SC_Bullet::EndSpecial() {
    qx::Tween::KillAll(object());
    Deactivate();
}

void SC_Bullet::ClampSides(bool clampTop) {
    const PlayController* pc = run(scene()).controller();
    const float limX = pc ? pc->LIMITE_SIDE_BULLET_X : 400.0f, limY = pc ? pc->LIMITE_SIDE_BULLET_Y : 1000.0f;
    qx::Object* o = object();
    const qx::Vec2 was = o->localPosition();
    // Five units inside a side limit, so the next step does not find it on the line again;
    // onto the top one.
    const qx::Vec2 lp = field::BackInside(
        was, {limX, clampTop ? limY : std::numeric_limits<float>::infinity()}, {5.0f, 0.0f});
    if (!(lp == was)) o->setLocalPosition(lp);
}

void SC_Bullet::Nudge() {
    // After two side-wall bounces without a cell between them, every handled contact tilts
    // the path a little, so a bullet caught flying flat between the walls gets out.
    // A path flat to within float noise counts as not climbing.
    if (iWallCrashCountMax_ <= static_cast<float>(iLRWallCrashCount_))
        Direction_ = field::Nudge(Direction_, baseOffsetDirectionUp_, baseOffsetDirectionDown_, 1e-4f);
}

void SC_Bullet::ReflectionHero(float dt, float mapRate) {
    qx::Object* o = object();
    if (reflection_BulletLife_ < 1) Deactivate();
    const float ball = BallSpeed(run(scene()));
    o->TranslateWorld(Direction_ * (dt * ball * mapRate * 2.0f));
    auto hit = qx::Physics2D::Of(scene()).Raycast(o->position(), Direction_, ball * scene().clock().fixedDeltaTime() * 1.2f,
                                                  ~static_cast<uint32_t>(UNIT::LAYER_BALL));
    if (!hit || hit->collider == beforeCollider_.get()) return;
    const PlayController* pc = run(scene()).controller();
    if (o->localPosition().y < -(pc ? pc->LIMITE_SIDE_BULLET_Y : 1000.0f)) Deactivate();
    ClampSides(true);
    const std::string& tag = hit->collider->object()->tag;
    if (tag == UNIT::TAG_WALL) {
        const int id = WallId(hit->collider);
        const bool intoSide = SideBounce(id, Direction_);
        if (intoSide) ++iLRWallCrashCount_;
        if (intoSide || id == WALL_ID_TOP) HitSound();
        Direction_ = field::OffWall(id, Direction_, hit->normal);
    } else if (tag == UNIT::TAG_HITABLE && reflection_BulletLife_ >= 1) {
        --reflection_BulletLife_;
        HitSound();
        if (auto* hp = hit->collider->object()->GetComponent<SC_CellHitPoint>())
            if (SC_Cell* cell = hp->GetCell()) cell->Hit_Bullet(this);
        iLRWallCrashCount_ = 0;
        Direction_ = Reflect(Direction_, hit->normal);
    }
    Nudge();
    beforeCollider_ = hit->collider;
}

void SC_Bullet::ReflectionEnemy(float dt, float mapRate) {
    qx::Object* o = object();
    if (reflection_BulletLife_ < 1) Deactivate();
    o->TranslateWorld(Direction_ * (dt * fSpeed_ * mapRate * 2.0f));
    Overlaps found(scene(), o->position(), mapRate * 0.025f, kHeroLayers | UNIT::LAYER_WALL);
    ClampSides(false);
    for (qx::Collider* c : found.hits()) {
        const std::string& tag = c->object()->tag;
        if (tag == UNIT::TAG_WALL || tag == UNIT::TAG_FLOOR) {
            const int id = WallId(c);
            const field::Turned t = field::TurnFromWall(id, Direction_);
            if (t.turned) {
                if (id == WALL_ID_LEFT || id == WALL_ID_RIGHT) ++iLRWallCrashCount_;
                HitSound();
                Direction_ = t.dir;
            }
        } else if (tag == UNIT::TAG_PLAYER_HIT_POINT && reflection_BulletLife_ > 0) {
            HitHero();
        }
        Nudge();
        beforeCollider_ = c;
    }
}

void SC_Bullet::HurtHeroInRadius(float radius) {
    Overlaps found(scene(), object()->position(), radius, kHeroLayers);
    for (qx::Collider* c : found.hits())
        if (IsHeroHitPoint(c)) HurtHero(true);
}

void SC_Bullet::BombBurst(bool smashed, float mapRate) {
    const qx::Vec2 here = object()->position();
    FireBurst(here);
    const float radius = mapRate * 0.09f;
    if (smashed) {
        // Smashed back, it burns cells and hero alike with its own damage.
        Overlaps found(scene(), here, radius, UNIT::LAYER_HITABLE | kHeroLayers);
        for (qx::Collider* c : found.hits()) {
            const std::string& tag = c->object()->tag;
            if (tag == UNIT::TAG_PLAYER_HIT_POINT) {
                HurtHero(false);
            } else if (tag == UNIT::TAG_HITABLE) {
                if (auto* hp = c->object()->GetComponent<SC_CellHitPoint>()) hp->Hit_Ball(iDamage_, true);
            }
        }
    } else {
        HurtHeroInRadius(radius);
    }
    field::PlaySound("Explosion/Magic_SpellImpact37");
    Deactivate();
}

void SC_Bullet::ReflectionBomb(float dt, float mapRate) {
    qx::Object* o = object();
    // The countdown runs while the bomb lies on the floor or once the hero smashed it.
    if (IsStill(Direction_) || bFistPlayerHit_) {
        bombTimer_ -= dt;
        if (bombTimer_ >= 0.0f) {
            if (FieldLabel* l = Label_Reflection_Bomb_.get()) {
                char buf[24];
                std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(bombTimer_));
                l->text = buf;
            }
        } else {
            // A burst bomb is spent: it meets nothing more in this step.
            BombBurst(bFistPlayerHit_, mapRate);
            return;
        }
        if (IsStill(Direction_)) return;
    }
    const float ball = BallSpeed(run(scene()));
    o->TranslateWorld(Direction_ * (dt * mapRate * (bFistPlayerHit_ ? ball : fSpeed_)));
    constexpr uint32_t kLook = UNIT::LAYER_HITABLE | UNIT::LAYER_PLAYER | UNIT::LAYER_PLAYER_INVINCIBILITY | UNIT::LAYER_WALL;
    auto hit = qx::Physics2D::Of(scene()).Raycast(o->position(), Direction_, ball * scene().clock().fixedDeltaTime() * 1.2f, kLook);
    if (!hit || hit->collider == beforeCollider_.get()) return;
    ClampSides(true);
    const std::string& tag = hit->collider->object()->tag;
    if (tag == UNIT::TAG_WALL) {
        const int id = WallId(hit->collider);
        // A bomb rolled flat along the floor line comes down again by the nudge this count
        // starts, lands and bursts, instead of rolling between the walls for good.
        if (SideBounce(id, Direction_)) ++iLRWallCrashCount_;
        Direction_ = field::OffWall(id, Direction_, hit->normal);
        HitSound();
    } else if (tag == UNIT::TAG_FLOOR && Direction_.y <= 0.0f) {
        // It lands where the hero stands, and the countdown starts.
        HitSound();
        Direction_ = {0.0f, 0.0f};
        if (SC_Player* hero = Hero(run(scene()))) o->setPosition({o->position().x, hero->object()->position().y});
        HurtHeroInRadius(mapRate * 0.09f);
        if (!o->children().empty())
            qx::Tween::ScaleY(o->children().front(), 0.8f, 0.5f).SetEase(qx::Ease::Linear).SetLoops(-1, qx::LoopType::Yoyo);
        if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_Hit_Ground_Ball(o->position(), 1.5f);
        // A landed bomb lies still: a nudge now would set it creeping and its countdown
        // would never start.
        beforeCollider_ = hit->collider;
        return;
    } else if ((tag == UNIT::TAG_PLAYER || tag == UNIT::TAG_PLAYER_DASH || tag == UNIT::TAG_PLAYER_INVINCIBILITY) &&
               Direction_.y < 0.0f) {
        // The hero smashes it back like the ball; from now on it flies at the ball's pace.
        if (OS_Support::LOG_BALL) qx::log::Error("[ SC_Ball ] - PLAYER_TAG - Playing");
        if (auto* h = HXHaptics::Ins()) h->DoVibration(HapticPattern::LightImpact);
        HitSound();
        iLRWallCrashCount_ = 0;
        bFistPlayerHit_ = true;
        const float off = field::Angle360(Reflect(Direction_, hit->normal));
        const float a = field::SmashAngle(off);
        if (OS_Support::LOG_BALL && a != off)
            qx::log::Error(std::string("<Color=Yellow>■ --- ") + (a > 90.0f ? "2-A" : "2-B") +
                           ". fAngleNext : " + std::to_string(off) + "\n</Color>");
        if (SC_Player* hero = Hero(run(scene()))) {
            const UNIT::SIDE side = o->position().x >= hero->object()->position().x ? UNIT::SIDE::RIGHT : UNIT::SIDE::LEFT;
            // The strike's own finish (the hero back to walking or standing) comes with it.
            hero->PlayAnimationShot(side, a, false, false);
            hero->ShowEffectSmash(side, a);
        }
        Direction_ = field::AngleDir(a);
    } else if (tag == UNIT::TAG_HITABLE && bFistPlayerHit_) {
        // Smashed into a cell it bursts at once with the hero's own strength.
        const qx::Vec2 here = o->position();
        FireBurst(here);
        const SC_PlayData* pd = run(scene()).stats();
        const int damage = pd ? pd->GET_ATTACK_DAMAGE() : 0;
        Overlaps found(scene(), here, mapRate * 0.09f, UNIT::LAYER_HITABLE);
        for (qx::Collider* c : found.hits()) {
            const std::string& t = c->object()->tag;
            if (t == UNIT::TAG_PLAYER_HIT_POINT) {
                HurtHero(true);
            } else if (t == UNIT::TAG_HITABLE) {
                if (auto* hp = c->object()->GetComponent<SC_CellHitPoint>()) hp->Hit_Ball(damage, true);
            }
        }
        field::PlaySound("Explosion/Magic_SpellImpact37");
        Deactivate();
    }
    Nudge();
    beforeCollider_ = hit->collider;
}

void SC_Bullet::MeteorStep(float mapRate) {
    qx::Object* o = object();
    const qx::Vec2 here = o->position();
    auto hit = qx::Physics2D::Of(scene()).Raycast(here, Direction_, BallSpeed(run(scene())) * scene().clock().fixedDeltaTime() * 1.2f,
                                                  UNIT::LAYER_WALL | UNIT::LAYER_TRAP);
    const bool floor = hit && hit->collider->object()->tag == UNIT::TAG_FLOOR && Direction_.y <= 0.0f;
    // The hero stands higher over this field's floor than the look-ahead reaches from the
    // landing height, so the meteor also lands where its fall ends.
    const bool fallen = here.y <= targetPos_.y + 1e-4f;  // the fall's end, to a hair of float
    if (!floor && !fallen) return;
    EndSpecial();
    FireBurst(here);
    Overlaps found(scene(), here, mapRate * 0.09f, kHeroLayers);
    for (qx::Collider* c : found.hits()) {
        if (!IsHeroHitPoint(c)) continue;
        HurtHero(false);
        SC_Player* hero = Hero(run(scene()));
        if (!hero) continue;
        qx::Object* ho = hero->object();
        auto* push = ho->GetComponent<HeroPush>();
        if (!push) push = ho->AddComponent<HeroPush>();
        const qx::Vec2 hp = ho->position();
        push->AddForce(MeteorKnockForce((hp - here).length(), hp.x < here.x));
    }
    field::PlaySound("Explosion/Magic_SpellImpact37");
    SC_Trap::Create(SC_Trap::PATH_METEOR, static_cast<int>(bulletType_), {here.x, targetPos_.y});
}

void SC_Bullet::BoomerangStep(float dt) {
    qx::Object* o = object();
    {
        Overlaps found(scene(), o->position(), 0.002f, kHeroLayers);
        for (qx::Collider* c : found.hits()) {
            if (!IsHeroHitPoint(c)) continue;
            bomerangAttackTimer_ += dt;
            if (bomerangAttackTimer_ < bomerangAttackDelay_) continue;
            if (EvadedByHero()) continue;
            const SC_Player* hero = Hero(run(scene()));
            if (hero && hero->bSlidingDoing) continue;
            HurtHero(true);
            bomerangAttackTimer_ -= bomerangAttackDelay_;
        }
    }
    bomerangMoveBackTimer_ += dt;
    if (bomerangMoveBackTimer_ >= bomerangMoveBackDealy_) {
        bomerangMoveBackTimer_ = 0.0f;
        // Back to the shooter where it stands now; to where it left when the shooter is gone.
        if (SC_Cell* owner = scCellBulletOwner_.get()) startPos_ = owner->object()->position();
        qx::Tween::KillAll(o);
        qx::Ref<SC_Bullet> self(this);
        qx::Tween::Move(o, startPos_, 1.0f).SetEase(qx::Ease::InOutCubic).OnComplete([self] {
            if (SC_Bullet* b = self.get()) b->OnComplete();
        });
    }
    const SC_Cell* owner = scCellBulletOwner_.get();
    if ((owner && owner->isDead()) || ownerDied_) EndSpecial();
}

void SC_Bullet::FrozonStep(float dt, float mapRate) {
    qx::Object* o = object();
    o->TranslateWorld(Direction_ * (dt * fSpeed_ * mapRate * 2.0f));
    const qx::Vec2 here = o->position();
    auto hit = qx::Physics2D::Of(scene()).Raycast(here, Direction_, fSpeed_ * scene().clock().fixedDeltaTime() * 1.2f,
                                                  UNIT::LAYER_WALL);
    if (!hit) return;
    // The frost lies on the hero's floor wherever the bullet met the wall.
    SC_Trap::Create(SC_Trap::PATH_FROZON, static_cast<int>(bulletType_), {here.x, targetPos_.y});
    Deactivate();
}

void SC_Bullet::FestivalStep(float dt, float mapRate) {
    qx::Object* o = object();
    o->TranslateWorld(Direction_ * (dt * fSpeed_ * mapRate * 2.0f * 0.2f));
    bulletFesTivalDelay_ += dt;
    if (bulletFesTivalDelay_ < bulletFesTivalTerm_) return;
    if (festivalCount_ > 2) {
        bulletFesTivalDelay_ = 0.0f;
        bulletFestivalCount_ = 0;
        festivalCount_ = 0;
        Deactivate();
        return;
    }
    bulletFesTivalDelay_ -= bulletFesTivalTerm_;
    ++festivalCount_;
    const qx::Vec2 here = o->position();
    const int slots = static_cast<int>(bulletFestival_.size());
    if (slots == 0) return;
    // Ten sub-bullets a ring, each ring turned a further 12 degrees.
    for (int i = 0; i < 10; ++i) {
        if (SC_Bullet* sub = bulletFestival_[static_cast<size_t>(bulletFestivalCount_)].get())
            sub->FireBullet(here, static_cast<float>(i) * 36.0f + static_cast<float>(festivalCount_) * 12.0f);
        bulletFestivalCount_ += 1;
        if (bulletFestivalCount_ >= slots) bulletFestivalCount_ = 0;
    }
}

// ---- templates -----------------------------------------------------------------------------

void SC_Bullet::ReadSpecialTemplate(const prefabs::Json& f) {
    prefabs::Num(f, "bombDelay", bombDelay_);
    prefabs::Num(f, "bomerangAttackDelay", bomerangAttackDelay_);
    prefabs::Num(f, "bomerangMoveBackDealy", bomerangMoveBackDealy_);
    prefabs::Num(f, "bulletFesTivalTerm", bulletFesTivalTerm_);
    prefabs::Num(f, "iWallCrashCountMax", iWallCrashCountMax_);
    prefabs::Text(f, "festivalBullet", festivalBulletPath_);
    int slots = static_cast<int>(bulletFestival_.size());
    prefabs::Num(f, "festivalSlots", slots);
    if (slots >= 1 && slots <= 256) bulletFestival_.assign(static_cast<size_t>(slots), {});
    bombTimer_ = bombDelay_;
    bomerangAttackTimer_ = bomerangAttackDelay_;
}

namespace {

// "SC_BulletSpecial": {"bombDelay", "bomerangAttackDelay", "bomerangMoveBackDealy",
// "bulletFesTivalTerm", "festivalBullet" (the sub-bullets' template), "festivalSlots",
// "iWallCrashCountMax"}: the timings of the special flights where a template differs.
const prefabs::ComponentRegistration kReader("SC_BulletSpecial", [](qx::Object* o, const prefabs::Json& f) {
    prefabs::GetOrAdd<SC_Bullet>(o)->ReadSpecialTemplate(f);
});

// The flight a bullet template gives its bullets; -1 when the path builds no bullet.
int TemplateBulletType(qx::Scene& scene, const std::string& path) {
    static std::map<std::string, int> known;
    if (auto it = known.find(path); it != known.end()) return it->second;
    int type = -1;
    if (qx::Object* o = qx::Resources::Instantiate(path, nullptr)) {
        if (const auto* b = o->GetComponent<SC_Bullet>()) type = static_cast<int>(b->bulletType());
        scene.DestroyImmediate(o);
    }
    known[path] = type;
    return type;
}

constexpr int kImageTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 1000, 1001, 1002, 1003};

// A cell's fire pattern flies as its template says (cells launch without a type), so the
// pattern's image must name a template of the matching flight; a special template under an
// image path must carry its own type; a festival carrier must name straight sub-bullets.
const prefabs::CheckRegistration kCheck([](const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    qx::Scene& scene = root->scene();
    for (SC_Cell* cell : root->GetComponentsInChildren<SC_Cell>(true)) {
        for (size_t i = 0; i < cell->enemyBulletList().size(); ++i) {
            const EnemyBullet& p = cell->enemyBulletList()[i];
            const std::string tpl = SC_Cell::ENEMY_BULLET_NAME(p.enemyBulletImageType);
            const int type = TemplateBulletType(scene, tpl);
            if (type < 0) continue;  // a missing template is the loader's check
            if (!SC_Bullet::ImageTypeAgrees(p.enemyBulletImageType, static_cast<BT>(type)))
                problems.push_back(path + " / " + cell->object()->name() + ": pattern " + std::to_string(i) +
                                   ": image type " + std::to_string(static_cast<int>(p.enemyBulletImageType)) +
                                   " names " + tpl + ", whose bullets fly as type " + std::to_string(type));
        }
    }
    const SC_Bullet* b = root->GetComponent<SC_Bullet>();
    if (!b) return;
    for (int v : kImageTypes) {
        const auto image = static_cast<BI>(v);
        if (SC_Cell::ENEMY_BULLET_NAME(image) == path && !SC_Bullet::ImageTypeAgrees(image, b->bulletType()))
            problems.push_back(path + ": the template of image type " + std::to_string(v) + " flies as type " +
                               std::to_string(static_cast<int>(b->bulletType())));
    }
    if (b->bulletType() == BT::BULLET_FESTIVAL) {
        const int sub = b->festivalBulletPath().empty() ? -1 : TemplateBulletType(scene, b->festivalBulletPath());
        if (sub < 0) problems.push_back(path + ": festival carrier without a sub-bullet template");
        else if (sub > 8) problems.push_back(path + ": festival sub-bullets " + b->festivalBulletPath() + " do not fly straight");
    }
});

}  // namespace
