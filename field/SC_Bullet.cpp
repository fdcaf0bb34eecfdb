/*
 * Runs one bullet from launch to switch-off. FireBullet places it, stores damage, heading and
 * speed and activates the object; FixedUpdate then aims it, makes the hit tests for beams and
 * mines and flies it, while OnTriggerEnter takes the contacts of the other kinds. isDamagable_
 * ties these together: a launch sets it, a hit clears it, and while it is clear contacts are
 * ignored and a beam stands still. Cells are hurt through Hit_Bullet, the hero through AddDamage.
 * A finished bullet is switched off rather than destroyed, so the same object can be fired again.
 */
#include "field/SC_Bullet.h"

#include <cmath>
#include <string>

#include "base/OS_Support.h"
#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "field/FieldServices.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "stage/PlayRunState.h"
#include "stage/PlayController.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_PlayData.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

using BT = SC_Bullet::BULLET_TYPE;
using BE = SC_Bullet::BULLET_EFFECT_TYPE;

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// The angle toward a goal as the homing parts take it: atan of the slope, half a turn more when
// the goal lies to the left. A goal on the bullet itself has no direction: keep `previous`.
float GoalAngle(qx::Vec2 from, qx::Vec2 to, float previous) {
    double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    if (dx == 0.0 && dy == 0.0) return previous;
    // With dx at 0 the division gives an infinity, whose atan is 90 or -90, so straight up and
    // down need no case of their own. For a goal at (-1, 1) seen from the origin, atan(-1) is -45
    // and the half turn makes it 135. Results run from -90 to 270.
    double a = std::atan(dy / dx) * kRadToDeg;
    if (from.x - to.x > 0.0f) a += 180.0;
    return static_cast<float>(a);
}

}  // namespace

bool SC_Bullet::PlayerHitCrash(const std::string& tag) { return tag == UNIT::TAG_PLAYER_HIT_POINT; }
// Matches the hero's body whether plain, dashing or invincible. The hit point carries a separate
// tag, tested by PlayerHitCrash.
bool SC_Bullet::PlayerCrash(const std::string& tag) {
    return tag == UNIT::TAG_PLAYER || tag == UNIT::TAG_PLAYER_DASH || tag == UNIT::TAG_PLAYER_INVINCIBILITY;
}

void SC_Bullet::Awake() {
    // A beam's image is the child the template names for it.
    if (!SpriteBullet_) SpriteBullet_ = object()->FindChild("SpriteBullet");
    // The chapter's pace for bullets of the other side is taken once, for the object's life.
    auto* table = DB_Chapter::Ins();
    auto* profile = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    if (table && profile) {
        int c = profile->getSelectedChapter();
        // A chapter outside the table leaves the pace at its initial value, as does a missing
        // table or profile.
        if (c >= 0 && c < static_cast<int>(table->CHAPTER().size())) CHAPTER_ENEMY_BULLET_SPEED_ = table->CHAPTER()[c].enemyBulletSpeed();
    }
}

// Runs when a launch activates the object, after FireBullet has placed it and taken the first
// step, so startPos_ is that stepped position. Full alpha has to be restored here because the fade
// past the hero and SC_BeamFade both leave the sprites dimmed. A bullet fired again while still
// active does not pass through here.
void SC_Bullet::OnEnable() {
    if (Sprites_.empty())
        for (SC_Sprite* s : object()->GetComponentsInChildren<SC_Sprite>(true)) Sprites_.emplace_back(s);
    for (auto& ref : Sprites_)
        if (SC_Sprite* s = ref.get()) s->color.a = 1.0f;
    startPos_ = object()->position();
    if (auto* pd = run(scene()).stats())
        if (SC_Player* hero = pd->scPlayer.get()) targetPos_ = hero->object()->position();
    beforeCollider_.reset();
    SpecialActivation();
}

void SC_Bullet::FireBullet(DB_Enemy::EnemyType enemyType, BULLET_EFFECT_TYPE effectType, qx::Vec2 _startPos,
                           float _angle, float _damage, float _damageRate, float _critical, float _criticalDamage,
                           float _speed, BULLET_SOUND _SOUND, SC_Cell* scCellOwner, float NEW_SCALE) {
    if (OS_Support::LOG_BULLET) qx::log::Error("[ SC_Bullet ] - FireBullet() - \n");
    qx::Object* o = object();
    // A NEW_SCALE of 0 keeps the scale the object has.
    if (NEW_SCALE != 0.0f && o->localScale().x != NEW_SCALE) o->setLocalScale(qx::Vec2{NEW_SCALE, NEW_SCALE});
    if (scCellOwner) scCellBulletOwner_.reset(scCellOwner);
    o->setPosition(_startPos);
    angle_ = _angle;
    Direction_ = field::AngleDir(_angle);
    // A rate of 0 means unscaled damage, not none. The product is cut to a whole number: 15 at
    // rate 1.5 is 22.5 and is stored as 22.
    iDamage_ = static_cast<int>(_damageRate != 0.0f ? _damage * _damageRate : _damage);
    fCriticalRate_ = _critical;
    fCriticalDamageRate_ = _criticalDamage;
    // Only enemy types numbered above 1 take the run's SPEED_ENEMY_BULLET; without stats the
    // factor is 1. The product is stored, so a later change of the stat does not reach a bullet
    // already in flight.
    fSpeed_ = static_cast<int>(enemyType) > 1 ? _speed * (run(scene()).stats() ? run(scene()).stats()->SPEED_ENEMY_BULLET : 1.0f)
                                             : _speed;
    // The first step is taken here, in world space and without the map or chapter rates. It has to
    // come before activation, because OnEnable records the position. At speed 1.3 and a frame of
    // 0.02 s it is 0.026 units.
    o->TranslateWorld(Direction_ * (scene().clock().deltaTime() * fSpeed_));
    bulletEffectType_ = effectType;
    isDamagable_ = true;
    fGeneratedTime_ = 0.0f;
    o->SetActive(true);

    switch (bulletType_) {
        case BT::BULLET_LASER:
        case BT::BULLET_ONE_FLASH:
            // A beam that finds nothing ends half a second later.
            fGeneratedTime_ = 9.5f;
            // The image stays hidden until FixedUpdate has found cells to aim at, so the beam is
            // not drawn along its launch angle first.
            if (qx::Object* s = SpriteBullet_.get()) s->SetActive(false);
            break;
        case BT::BULLET_REFLECTION:
        case BT::BULLET_REFLECTION_BOMB: reflection_BulletLife_ = Reflection_BulletMAXLife_; break;
        default: break;
    }
    SpecialLaunch();

    // The effect picks the sound first. The sound number counts only for the remaining effects: 0
    // to 17 and 1000 to 1002 share one clip at half volume, while 18, say, is silent.
    int snd = static_cast<int>(_SOUND);
    if (effectType == BE::EFFECT_LOCK) field::PlaySound("Enemy_Bullet/sci-fi_weapon_laser_small_fun_05", 1.0f);
    else if (effectType == BE::EFFECT_JUMP) field::PlaySound("Enemy_Bullet/sci-fi_weapon_laser_small_fun_02", 1.0f);
    else if (effectType == BE::EFFECT_SLOW) field::PlaySound("Enemy_Bullet/sci-fi_weapon_laser_small_fun_04", 1.0f);
    else if ((snd >= 0 && snd <= 17) || (snd >= 1000 && snd <= 1002))
        field::PlaySound("Enemy_Bullet/sci-fi_weapon_laser_small_01", 0.5f);
}

void SC_Bullet::FireBullet(DB_Enemy::EnemyType enemyType, BULLET_EFFECT_TYPE effectType, BULLET_TYPE _petBulletType,
                           qx::Vec2 _startPos, float _angle, float _damage, float _damageRate, float _critical,
                           float _criticalDamage, float _speed, BULLET_SOUND _SOUND, SC_Cell* scCellOwner,
                           float NEW_SCALE) {
    // The kind must be set before the common launch below, which branches on it for beams and
    // reflecting bullets.
    bulletType_ = _petBulletType;
    guildedTimer_ = 0.0f;
    // A far goal up and to the right stands in until a search finds an active cell. The timer at 0
    // makes a guided missile begin its turn from straight up again.
    guidedTargetPos_ = {1000.0f, 1000.0f};
    FireBullet(enemyType, effectType, _startPos, _angle, _damage, _damageRate, _critical, _criticalDamage, _speed,
               _SOUND, scCellOwner, NEW_SCALE);
}

// Fires again with the damage and speed the bullet already holds. Rate 1 leaves the damage
// unscaled, critical chance is 0 and the scale is set to 1. The ball's wall volleys come this way,
// after InitBullet has set their speed.
void SC_Bullet::FireBullet(qx::Vec2 _startPos, float _angle) {
    FireBullet(DB_Enemy::EnemyType::None, BE::EFFECT_NORMAL, _startPos, _angle, static_cast<float>(iDamage_), 1.0f,
               0.0f, 1.5f, fSpeed_, BULLET_SOUND::NONE, nullptr, 1.0f);
}

// SC_BeamFade calls this when a struck beam has finished fading.
void SC_Bullet::OnComplete() { object()->SetActive(false); }

void SC_Bullet::Deactivate() { object()->SetActive(false); }

// Walks the stage's cells, keeping the smallest distance so far, and leaves the goal in
// guidedTargetPos_. True says only that there was a cell list to search; the goal may still be the
// one from before.
bool SC_Bullet::NearestCellGoal(bool turnEach) {
    auto* ui = run(scene()).state();
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    if (!sc || sc->arCells.empty()) return false;
    qx::Vec2 here = object()->position();
    float smallest = 100000.0f;
    for (auto& ref : sc->arCells) {
        SC_Cell* cell = ref.get();
        if (!cell) continue;
        // Distance is measured to the cell's own position, whereas the aim below goes to the
        // character's centre when the cell has one.
        float d = (cell->object()->position() - here).length();
        if (d >= smallest) continue;
        smallest = d;
        if (cell->object()->activeInHierarchy()) {
            qx::Object* centre = cell->transformCenterOfCharacter().get();
            guidedTargetPos_ = centre ? centre->position() : cell->object()->position();
        }
        // Beams ask for this and turn at once. The guided missile passes false and blends its
        // angle itself.
        if (turnEach) angle_ = GoalAngle(here, guidedTargetPos_, angle_);
    }
    return true;
}

// The order matters: aim first, so the hit tests use the new heading, then the hits, and movement
// last, so a struck beam or a burst mine does not move on.
void SC_Bullet::FixedUpdate() {
    qx::Object* o = object();
    const float dt = scene().clock().deltaTime();
    PlayController* pc = run(scene()).controller();
    const float mapRate = pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f;

    // Aiming.
    if (bulletType_ == BT::BULLET_GUIDED_MISSILE) {
        auto* ui = run(scene()).state();
        StageController* sc = ui ? ui->CurrentStage() : nullptr;
        if (sc && !sc->arCells.empty()) {
            guildedTimer_ += dt;
            // After the first second the angle is no longer updated and the missile flies straight
            // on. With the goal at angle 0 and the timer at 0.25, the blend below gives 0.75 * 90
            // + 0.25 * 0 = 67.5 degrees.
            if (guildedTimer_ < 1.0f) {
                NearestCellGoal(false);
                float goal = GoalAngle(o->position(), guidedTargetPos_, angle_);
                // Straight up at first, turning toward the goal over the first second.
                angle_ = (1.0f - guildedTimer_) * 90.0f + guildedTimer_ * goal;
            }
            Direction_ = field::AngleDir(angle_);
        }
    } else if (bulletType_ == BT::BULLET_LASER || bulletType_ == BT::BULLET_ONE_FLASH) {
        // An armed beam aims anew on each step. With no cells it keeps its launch angle and stays
        // hidden.
        if (isDamagable_ && NearestCellGoal(true)) {
            Direction_ = field::AngleDir(angle_);
            if (qx::Object* s = SpriteBullet_.get()) s->SetActive(true);
        }
    }

    // Hit tests before the flight.
    if (bulletType_ == BT::BULLET_LASER || bulletType_ == BT::BULLET_ONE_FLASH) {
        // A struck beam stops here, so it neither moves nor ages; the time limit further down
        // cannot end it, which is left to SC_BeamFade. A beam that strikes nothing goes on into
        // the flight and runs out of time there.
        if (!isDamagable_) return;
        if (LaserDamage(UNIT::LAYER_HITABLE)) isDamagable_ = false;
    } else if (bulletType_ == BT::BULEET_MINE && isSplashDamage_) {
        // The wall is looked for ahead of the flight, so the mine bursts before its step could
        // carry it into the wall.
        if (ShowSplashDamange(UNIT::LAYER_WALL)) {
            Deactivate();
            return;
        }
    }

    // The hero's shots fade out as they head down past the hero.
    if (isPlayerBullet_ && Direction_.y < 0.0f) {
        // World height serves directly as alpha. At map rate 1 the line is 0.35: a shot at y 0.65
        // is at full strength, at 0 it has 0.35, and below -0.35 it is switched off, which also
        // keeps the alpha from going negative.
        float y = o->position().y;
        float line = (2.0f - mapRate) * 0.35f;
        if (y < -line) {
            Deactivate();
            return;
        }
        for (auto& ref : Sprites_)
            if (SC_Sprite* s = ref.get()) s->color.a = y + line;
    }

    // The bouncing and special bullets fly by their own rules (SC_BulletSpecial.cpp).
    if (SpecialFlight(dt, mapRate)) return;
    // The straight flight.
    float pace = dt * fSpeed_ * mapRate * (isPlayerBullet_ ? 1.0f : CHAPTER_ENEMY_BULLET_SPEED_);
    // The step is taken in the panel's own units, through the panel's placement kept from the
    // last step while nothing above the bullet moved.
    qx::Vec2 lp = o->localPosition() + ParentToLocal().applyVector(Direction_ * pace);
    o->setLocalPosition(lp);
    fGeneratedTime_ += dt;
    float limX = pc ? pc->LIMITE_SIDE_BULLET_X : 400.0f, limY = pc ? pc->LIMITE_SIDE_BULLET_Y : 1000.0f;
    // The side limits are compared with the local position, so they are in the panel's units, not
    // the world's. A beam starts its clock at 9.5 and reaches the 10 second limit early.
    if (fGeneratedTime_ > 10.0f || lp.x < -limX || lp.x > limX || lp.y < -limY || lp.y > limY) {
        isDamagable_ = false;
        Deactivate();
        return;
    }
    // A straight flight keeps its heading: the turn is worked out again only when it changed.
    if (Direction_.x != turnedFor_.x || Direction_.y != turnedFor_.y || o->localRotation() != turnedTo_) {
        // The heading is kept together with the angle it gave. Comparing the object's rotation as
        // well means a turn made elsewhere is put back even if the heading is unchanged.
        turnedFor_ = Direction_;
        turnedTo_ = field::Angle360(Direction_);
        o->setLocalRotation(turnedTo_);
    }
}

const qx::Affine2& SC_Bullet::ParentToLocal() {
    const qx::Object* parent = object()->parent();
    const uint64_t v = parent ? parent->chainTransformVersion() : 0;
    // Both parent and version are compared, since another parent could carry the same version
    // number. toLocalKept_ forces the first calculation, because a bullet with no parent has a
    // null parent and version 0. Without a parent the placement is the identity.
    if (parent != toLocalParent_ || v != toLocalVersion_ || !toLocalKept_) {
        toLocal_ = parent ? parent->worldToLocal() : qx::Affine2{};
        toLocalParent_ = parent;
        toLocalVersion_ = v;
        toLocalKept_ = true;
    }
    return toLocal_;
}

bool SC_Bullet::LaserDamage(uint32_t /*layerMask*/) {
    if (bulletType_ != BT::BULLET_LASER && bulletType_ != BT::BULLET_ONE_FLASH) return false;
    // The cast sweeps a circle of radius fBulletRange_ along the heading. Hit points are gathered
    // before any damage is dealt, so the chain can be sorted first.
    auto hits = qx::Physics2D::Of(scene()).CircleCastAll(object()->position(), fBulletRange_, Direction_);
    std::vector<SC_CellHitPoint*> points;
    for (const qx::RaycastHit2D& h : hits)
        if (auto* hp = h.collider->object()->GetComponent<SC_CellHitPoint>()) points.push_back(hp);
    SC_EffectController* fx = SC_EffectController::Ins();
    qx::Vec2 here = object()->position();
    if (bulletType_ == BT::BULLET_ONE_FLASH) {
        // Nearest first, so the chain's damage falls off outwards.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j)
                if ((points[j]->object()->position() - here).length() < (points[i]->object()->position() - here).length())
                    std::swap(points[i], points[j]);
    }
    for (SC_CellHitPoint* hp : points) {
        if (SC_Cell* cell = hp->GetCell()) cell->Hit_Bullet(this);
        if (fx) fx->SpawnEffect_Hit_Lightning(hp->object()->position(), 0.5f);
        // Raised after each hit, so the nearest target is struck at the value the beam arrived
        // with, the next at one more; three targets leave it 3 higher.
        if (bulletType_ == BT::BULLET_ONE_FLASH) iOrderNo_ += 1.0f;
    }
    return !points.empty();
}

// Serves two callers. With the wall mask it bursts only if a wall lies just ahead; with the
// hitable mask it needs no wall but bursts only if a hit point is in range. Without a burst it
// returns false and shows no explosion.
bool SC_Bullet::ShowSplashDamange(uint32_t layerMask) {
    qx::Physics2D& world = qx::Physics2D::Of(scene());
    qx::Vec2 here = object()->position();
    bool burst = false;
    // The ray reaches 1.2 times one fixed step, so the wall is noticed slightly before contact:
    // speed 1.3 at a 0.02 s step looks 0.0312 ahead.
    if (layerMask == UNIT::LAYER_WALL)
        burst = world.Raycast(here, Direction_, fSpeed_ * scene().clock().fixedDeltaTime() * 1.2f, layerMask).has_value();
    if (layerMask != UNIT::LAYER_HITABLE && !burst) return false;
    PlayController* pc = run(scene()).controller();
    float radius = fBulletRange_ * (pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f);
    for (qx::Collider* c : world.OverlapCircleAll(here, radius, layerMask)) {
        auto* hp = c->object()->GetComponent<SC_CellHitPoint>();
        if (!hp) continue;
        if (SC_Cell* cell = hp->GetCell()) cell->Hit_Bullet(this);
        burst = true;
    }
    if (!burst) return false;
    if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_EnemyDie(here, DB_Enemy::EnemyDieType::EXPLOSION_FIRE);
    return true;
}

void SC_Bullet::OnTriggerEnter(qx::Collider& other) {
    // A bullet that has already struck may still be reported touching something; this keeps it
    // from hurting twice.
    if (!isDamagable_) return;
    const std::string& tag = other.object()->tag;
    switch (bulletType_) {
        case BT::BULLET_METEOR:
        case BT::BULLET_BOOMERANG:
        case BT::BULLET_FROZON:
        case BT::BULLET_FESTIVAL: return;
        case BT::BULLET_REFLECTION_BOMB:
        case BT::BULLET_REFLECTION:
            if (!isPlayerBullet_) {
                // Back to unit length along its own heading; a bomb lying still (no heading,
                // angle 0) starts to roll to the right.
                if (tag == UNIT::TAG_PLAYER || tag == UNIT::TAG_PLAYER_DASH)
                    Direction_ = field::AngleDir(field::Angle360(Direction_));
                return;
            }
            // Only a level or downward heading ends it at the floor; a bullet on its way up
            // passes. The bomb kind is not ended by this contact.
            if (bulletType_ == BT::BULLET_REFLECTION && tag == UNIT::TAG_FLOOR && Direction_.y <= 0.0f) Deactivate();
            return;
        default: break;
    }
    if (isPlayerBullet_) {
        if (tag == UNIT::TAG_FLOOR) Deactivate();
        else if (tag == UNIT::TAG_HITABLE) HitCell(other);
        return;
    }
    // Only the hit point hurts the hero. Touching the plain or dashing body does nothing, so the
    // bullet flies on and may still reach the hit point; the invincible body, walls and the floor
    // just end it.
    if (PlayerHitCrash(tag)) HitHero();
    else if (tag == UNIT::TAG_PLAYER_INVINCIBILITY || tag == UNIT::TAG_WALL || tag == UNIT::TAG_FLOOR) Deactivate();
}

void SC_Bullet::HitCell(qx::Collider& other) {
    if (auto* hp = other.object()->GetComponent<SC_CellHitPoint>()) {
        // A splash replaces the direct hit instead of adding to it, so the struck cell is not hurt
        // twice.
        if (isSplashDamage_) ShowSplashDamange(UNIT::LAYER_HITABLE);
        else if (SC_Cell* cell = hp->GetCell()) cell->Hit_Bullet(this);
    }
    // Disarmed only after the damage is dealt. From here a contact with a second cell in the same
    // step is ignored.
    isDamagable_ = false;
    Deactivate();
    switch (iTypeBullet_) {
        case TYPE_BULLET_PLAYER: {
            field::PlaySound("hit_4");
            auto* pd = run(scene()).stats();
            SC_EffectController* fx = SC_EffectController::Ins();
            // The four element skills are tested separately, so a hero holding several gets
            // several effects on one hit.
            if (pd && fx) {
                qx::Vec2 here = object()->position();
                if (pd->AVAILABLE_BULLET_FIRE) fx->SpawnEffect_Hit_Fire(here, 1.2f);
                if (pd->AVAILABLE_BULLET_ICE) fx->SpawnEffect_Hit_Ice(here, 1.2f);
                if (pd->AVAILABLE_BULLET_LIGHTNING) fx->SpawnEffect_Hit_Lightning(here, 1.2f);
                if (pd->AVAILABLE_BULLET_POISON) fx->SpawnEffect_Hit_Poison(here, 1.2f);
            }
            break;
        }
        // Pet beams get no sound here. A type without a case, such as TYPE_BULLET_BALL, ends
        // silently too.
        case TYPE_BULLET_PET:
            if (bulletType_ == BT::BULLET_GUIDED_MISSILE) field::PlaySound("Pet/explosion_med_014");
            else if (bulletType_ == BT::BULEET_MINE) field::PlaySound("Pet/mechanical_002");
            else if (bulletType_ != BT::BULLET_LASER && bulletType_ != BT::BULLET_ONE_FLASH) field::PlaySound("hit_4");
            break;
        case TYPE_BULLET_LUNCHER_MISSILE: field::PlaySound("Pet/mechanical_002"); break;
        default: break;
    }
}

bool SC_Bullet::EvadedByHero() const {
    auto* pd = run(scene()).stats();
    // The number is drawn before the stats are looked at, so each call takes exactly one draw from
    // the shared random sequence, whatever the hero's state.
    float r = SharedRandom().Range(0.0f, 1.0f);
    float evasion = pd ? pd->RATE_EVASION : 0.0f;
    // The gloves' bonus is whole below full HP and nothing at full HP. A run without a
    // maximum (HP_MAX 0) has nothing to compare with and gets no bonus.
    if (pd && pd->AVAILABLE_INCLINED_GLOVES && pd->HP_MAX > 0) {
        // The bonus rests on whole-number division: 99 of 100 HP gives 0, 100 of 100 gives 1. With
        // an evasion rate of 0.1 the wounded hero gets 0.1 + 0.02 = 0.12, the unhurt one 0.1.
        int q = pd->HP() / pd->HP_MAX;
        evasion += pd->RATE_EVASION * 0.2f * static_cast<float>(1 - q);
    }
    // Strictly less, so an evasion of 0 never evades, even on a draw of 0.
    return r < evasion;
}

void SC_Bullet::HurtHero(bool showEffect) {
    PlayController* pc = run(scene()).controller();
    // Without a hero no damage is dealt, but the effect below is still shown if asked for.
    if (SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr)
        hero->AddDamage(bulletEffectType_, iDamage_, iEffectiveValue_A_, fEffectiveValue_B_, scCellBulletOwner_.get());
    if (showEffect)
        if (SC_EffectController* fx = SC_EffectController::Ins()) fx->ShowEffect_Hit_Hero(object()->position(), 2.0f);
}

// The bullet is spent whether or not the hero evaded it.
void SC_Bullet::HitHero() {
    if (!EvadedByHero()) HurtHero(true);
    Deactivate();
}

// Folds in the values that decide the bullet's further flight and hits. The kept placement and
// turn are left out, as they can be worked out again from the parent and Direction_.
void SC_Bullet::Digest(uint64_t& h) const {
    qx::DigestValue(h, isDamagable_);
    qx::DigestValue(h, iDamage_);
    qx::DigestValue(h, fSpeed_);
    qx::DigestValue(h, fGeneratedTime_);
    qx::DigestValue(h, Direction_);
    qx::DigestValue(h, angle_);
    qx::DigestValue(h, bulletType_);
    qx::DigestValue(h, bulletEffectType_);
    qx::DigestValue(h, iOrderNo_);
    qx::DigestValue(h, guildedTimer_);
    qx::DigestValue(h, reflection_BulletLife_);
    qx::DigestValue(h, iLRWallCrashCount_);
    qx::DigestValue(h, bombTimer_);
    qx::DigestValue(h, bFistPlayerHit_);
    qx::DigestValue(h, bomerangAttackTimer_);
    qx::DigestValue(h, bomerangMoveBackTimer_);
    qx::DigestValue(h, festivalCount_);
}
