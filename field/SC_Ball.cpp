/*
 * Moves the ball one frame at a time: LateUpdate casts ahead, ProcessColliderAction turns what was
 * met into a new heading, and then the ball is moved, kept inside the field and given its next
 * speed. The cell, wall and floor handlers leave the hit's outcome in members (wall id, cell
 * state), which ProcessColliderAction reads right after them to choose the bounce. The smashable
 * flag ties the contacts together: a cell or a wall sets it, and the hero spends it.
 * DoReset_FirstStart ends with the ball dismissed, so it must be shown and set stepping again
 * before it moves.
 */
#include "field/SC_Ball.h"
#include "stage/PlayRunState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/HXConfig.h"
#include "base/HXHaptics.h"
#include "core/SC_EffectController.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "core/UNIT.h"
#include "field/FieldBounds.h"
#include "field/FieldServices.h"
#include "field/HX_ID.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_OrbController.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {
bool IsHeroTag(const std::string& t) {
    return t == UNIT::TAG_PLAYER || t == UNIT::TAG_PLAYER_DASH || t == UNIT::TAG_PLAYER_HIT_POINT ||
           t == UNIT::TAG_PLAYER_INVINCIBILITY;
}
void Vibrate(HapticPattern p) {
    if (auto* h = HXHaptics::Ins()) h->DoVibration(p);
}
// A target within maxStep is returned exactly, so the step does not overshoot and the division
// never meets a zero length.
qx::Vec2 MoveTowards(qx::Vec2 from, qx::Vec2 to, float maxStep) {
    qx::Vec2 d = to - from;
    float l = d.length();
    if (l <= maxStep || l == 0.0f) return to;
    return from + d * (maxStep / l);
}
using field::Reflect;
// Wall ids go unchanged from HX_ID into OffWall and PushOffWall, so both sets of constants have to
// agree.
static_assert(SC_Ball::WALL_ID_LEFT == field::kWallLeft && SC_Ball::WALL_ID_RIGHT == field::kWallRight &&
              SC_Ball::WALL_ID_TOP == field::kWallTop && SC_Ball::WALL_ID_BOTTOM == field::kWallBottom);
}  // namespace

void SC_Ball::DoReset_FirstStart() {
    SetEffectFire(false);
    SetEffectIce(false);
    SetEffectLightning(false);
    SetEffectPoison(false);
    SetEffectSlow(false);
    // The field's transform (the input controller's) carries the chapter's map scale; the
    // limits stay where the frame's walls are, so in the field's own units they are divided
    // by it.
    qx::Vec2 s{1.0f, 1.0f};
    if (auto* pc = run(scene()).controller()) s = pc->object()->localScale();
    // A map scale of 0.5 turns the side limit of 355 into 710. A scale of zero or less counts as
    // 1, which keeps the division valid.
    fLimitSidePosX_ = BASE_LIMIT_SIDE_X / (s.x > 0.0f ? s.x : 1.0f);
    fLimitTopPosY_ = BASE_LIMIT_SIDE_TOP / (s.y > 0.0f ? s.y : 1.0f);
    // The look: without the character screen's ball slot view (not part of a run's scene) the
    // ball shows its plain centre, and outline 0 when the player keeps outlines on.
    centerSprite_ = ballCenter_[0];
    auto* profile = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    outlineShown_ = profile && profile->getUserGameSettingBall_OutLine() ? 0 : -1;
    if (SC_OrbController* ring = scOrbController_.get()) ring->DoReset_FirstStart();
    DismissBall();
}

void SC_Ball::Init() {
    iLRWallCrashCount_ = 0;
    isSmashable_ = false;
    // A remote maximum below 1 would correct on every bounce and outrun the cast.
    iWallCrashCountMax_ = std::max(1, HXConfig::BALL_WALL_CRASH_MAX);
    baseOffsetDirectionUp_ = {0.0f, HXConfig::BALL_WALL_CRASH_DEGREE_UP};
    baseOffsetDirectionDown_ = {0.0f, -HXConfig::BALL_WALL_CRASH_DEGREE_DOWN};
    InitBullet();
}

// Leaves stepEnabled_ as it is: after DismissBall the ball is visible but stands still until
// SetStepping(true).
void SC_Ball::ShowBall() {
    IS_FIRST_DOWN_DIRECTION_ = false;
    object()->SetActive(true);
    if (SC_OrbController* ring = scOrbController_.get()) ring->object()->SetActive(true);
    Direction_ = {};
}

void SC_Ball::DismissBall() {
    Direction_ = {};
    guideLineStatus_ = GUIDE_LINE_FALSE;
    stepEnabled_ = false;
    object()->SetActive(false);
    if (SC_OrbController* ring = scOrbController_.get()) ring->object()->SetActive(false);
}

float SC_Ball::heroLocalY() const {
    if (auto* p = scPlayer_.get()) return p->object()->localPosition().y;
    return -420.0f;
}

void SC_Ball::OnEnable() {
    iLRWallCrashCount_ = 0;
    // The height of the slow zone is taken once, here, and does not follow the hero afterwards.
    // With no hero set it is -420 + 100 = -320, so SetHero has to come before the ball is enabled
    // for the hero's height to count.
    ballSlowPosY_ = heroLocalY() + 100.0f;
}

void SC_Ball::OnDisable() { iLRWallCrashCount_ = 0; }

void SC_Ball::LateUpdate() {
    if (!stepEnabled_) return;
    float dt = scene().clock().deltaTime();
    auto& world = qx::Physics2D::Of(scene());
    qx::Vec2 pos = object()->position();
    constexpr uint32_t kCast1 = UNIT::LAYER_HITABLE | UNIT::LAYER_PLAYER | UNIT::LAYER_PLAYER_INVINCIBILITY | UNIT::LAYER_WALL;
    // The cast looks a fifth further than speed times frame time: at speed 10 and 0.02 s it
    // reaches 0.24, not 0.2.
    const float reach = Speed_Ball_Move_ * dt * 1.2f;
    if (auto hit = world.Raycast(pos, Direction_, reach, kCast1)) {
        const qx::Vec2 before = Direction_;
        ProcessColliderAction(*hit);
        // A bounce can turn the ball toward the floor it would reach within this step (a
        // bottom corner, a cell just over the floor): the floor has no limit to catch it, so
        // the ball looks once more along its new heading and bounces off the floor at once
        // instead of moving into it. The side and top limits keep the rest of the field.
        if (!(Direction_ == before))
            if (auto next = world.Raycast(object()->position(), Direction_, reach, UNIT::LAYER_WALL);
                next && next->collider != hit->collider && next->collider->object()->tag == UNIT::TAG_FLOOR) {
                iCurrentCrashedWallID_ = -1;  // the floor's bounce is the plain one, not a side wall's
                ProcessColliderAction(*next);
            }
    }
    // Looks for the hero once more, from the position at the start of the step but along the
    // heading the hits above left. If the first cast already ended in a smash that turned the
    // ball, hitBeforeObject_ holds that hero object and a second meeting with it returns at once.
    if (auto hit = world.Raycast(pos, Direction_, Speed_Ball_Move_ * dt, UNIT::LAYER_PLAYER)) ProcessColliderAction(*hit);
    // A stopped ball leaves before the speed rules below, which would otherwise give it its base
    // speed again.
    if (Speed_Ball_Move_ == 0.0f) return;

    float rate = 1.0f;
    if (auto* pc = run(scene()).controller()) rate = pc->RATE_SPEED_BY_MAP_SIZE();
    object()->TranslateWorld(Direction_ * (dt * Speed_Ball_Move_ * rate));
    // ProcessColliderAction does not clear these two itself. A wall id left over from this step
    // would make the next cell hit bounce as if off a side wall.
    iTypeHit_ = 0;
    iCurrentCrashedWallID_ = -1;

    KeepInsideTheField();
    const qx::Vec2 lp = object()->localPosition();

    auto* pd = run(scene()).stats();
    float base = pd ? pd->SPEED_BALL_MOVE() : 1.0f;
    float dy = Direction_.y;
    // After a smash the ball rises at the smash rate until it has once fallen above the slow
    // height; from then on it rises at the base speed. A level ball keeps its speed, and so does a
    // falling one whose speed is exactly 0.05.
    if (dy > 0.0f) {
        Speed_Ball_Move_ = IS_FIRST_DOWN_DIRECTION_ ? base : base * run(scene()).tuning().smashSpeedRate;
    } else if (dy < 0.0f && Speed_Ball_Move_ != 0.05f) {
        if (lp.y <= ballSlowPosY_) {
            Speed_Ball_Move_ = base * run(scene()).tuning().heightBelowEasyBallSpeed;
        } else {
            IS_FIRST_DOWN_DIRECTION_ = true;
            Speed_Ball_Move_ = base;
        }
    }
    // One turn takes spinPeriod_ seconds, so a period of 0.4 and a frame of 0.02 s turn the sprite
    // by 18 degrees. The fmod keeps the angle within one turn either way.
    if (spinOn_ && spinPeriod_ > 0.0f) spinAngle_ = std::fmod(spinAngle_ + (bTurningLeft_ ? 360.0f : -360.0f) * dt / spinPeriod_, 360.0f);
    PassiveSkillAble();
}

void SC_Ball::ProcessColliderAction(const qx::RaycastHit2D& hit) {
    iHitableCrashState_ = -1;
    qx::Object* other = hit.collider->object();
    const std::string& tag = other->tag;
    // An object just hit is ignored until something else has been recorded, so one contact is not
    // handled again on the next frame. Walls are exempt because WallCrash deals with repeats
    // itself.
    if (tag != UNIT::TAG_WALL && hitBeforeObject_.get() == other) return;
    if (tag == UNIT::TAG_ITEM_DROP || tag == UNIT::TAG_WALL_CHARACTER) return;
    bool hero = IsHeroTag(tag);
    // A ball that is not smashable passes through the hero: its heading stays and the hero is not
    // recorded as the last hit. The contact still clears the wall memory and IS_FIRST_HIT_.
    if (!isSmashable_ && hero) {
        iTypeHit_ = HIT_PLAYER_FIRST;
        iLRWallCrashCount_ = 0;
        iWallBeforeCrashed_ = -1;
        IS_FIRST_HIT_ = false;
        IS_FIRST_DOWN_DIRECTION_ = false;
        return;
    }
    if (isSmashable_ && hero) {
        iTypeHit_ = HIT_PLAYER_SMASH;
        iLRWallCrashCount_ = 0;
        isSmashable_ = false;
        iWallBeforeCrashed_ = -1;
        fAngleBeforeSmashed_ = field::Angle360(Direction_);
        // A rising ball, at 90 degrees say, also passes through unturned. Its smashable flag is
        // already spent by then, so it needs a cell or a wall before the hero can smash it.
        if (fAngleBeforeSmashed_ < 180.0f) return;
    } else if (tag == UNIT::TAG_HITABLE) {
        if (HitAbleCrash(hit)) iTypeHit_ = HIT_HITABLE;
    } else if (tag == UNIT::TAG_WALL) {
        if (WallCrash(hit)) iTypeHit_ = HIT_PLAYER_WALL;
    } else if (tag == UNIT::TAG_FLOOR) {
        FloorCrash();
        iTypeHit_ = HIT_PLAYER_FLOOR;
    }

    if (auto* fx = SC_EffectController::Ins()) {
        // Toward the point (Direction) itself, not along it: a quirk of the effect only.
        qx::Vec2 p = MoveTowards(object()->position(), Direction_, 1.2f * scene().clock().deltaTime());
        if (iTypeHit_ == HIT_PLAYER_FLOOR) fx->ShowEffect_Hit_Ground_Ball(p, 1.5f);
        else fx->ShowEffect_Spark_01(p);
    }

    if (iCurrentCrashedWallID_ == WALL_ID_LEFT || iCurrentCrashedWallID_ == WALL_ID_RIGHT) {
        Direction_ = field::OffWall(iCurrentCrashedWallID_, Direction_, hit.normal);
    } else if (iHitableCrashState_ != 2) {
        Direction_ = Reflect(Direction_, hit.normal);
        guideLineStatus_ = GUIDE_LINE_FALSE;
    }

    // Counts side bounces that leave nearly level. With an upper bound of 10 degrees, leaving the
    // left wall at 5 or the right wall at 172 counts. At the maximum the heading is nudged by the
    // vertical offsets and the count starts over; a cell, the hero or the floor also resets it.
    float a = field::Angle360(Direction_);
    float up = HXConfig::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP, down = HXConfig::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN;
    if (iCurrentCrashedWallID_ == WALL_ID_LEFT && ((a > 0.0f && a <= up) || (a >= 360.0f - down && a <= 360.0f)))
        ++iLRWallCrashCount_;
    if (iCurrentCrashedWallID_ == WALL_ID_RIGHT && a >= 180.0f - up && a <= 180.0f + down) ++iLRWallCrashCount_;
    if (iLRWallCrashCount_ >= iWallCrashCountMax_) {
        Direction_ = field::Nudge(Direction_, baseOffsetDirectionUp_, baseOffsetDirectionDown_);
        iLRWallCrashCount_ = 0;
    }

    if (iTypeHit_ == HIT_PLAYER_SMASH) {
        Vibrate(HapticPattern::LightImpact);
        IS_FIRST_HIT_ = false;
        IS_FIRST_DOWN_DIRECTION_ = false;
        // SmashAngle works on the heading already reflected above, and the direction is rebuilt
        // from its result, so the hero's shot animation gets the same angle the ball leaves at.
        fAngleAfterSmashed_ = field::SmashAngle(field::Angle360(Direction_));
        Direction_ = field::AngleDir(fAngleAfterSmashed_);
        if (auto* p = scPlayer_.get()) {
            int side = object()->localPosition().x < p->object()->localPosition().x ? 0 : 1;
            p->PlayAnimationShot(side, fAngleAfterSmashed_, false, false);
        }
    }
    fDirectionAngle_ = field::Angle360(Direction_);
    SetRotationDirection(fDirectionAngle_);
    hitBeforeObject_ = other;
}

bool SC_Ball::HitAbleCrash(const qx::RaycastHit2D& hit) {
    auto* hp = hit.collider->object()->GetComponent<SC_CellHitPoint>();
    float r = 1.0f;
    // The hero's contact clears the flag, so the first cell after it takes the smash rate and
    // later cells take 1.
    if (!IS_FIRST_HIT_) {
        IS_FIRST_HIT_ = true;
        r = HXConfig::SMASH_DAMAGE_RATE;
    }
    iHitableCrashState_ = hp ? hp->Hit_Ball(this, r) : SC_Cell::STATE_ALIVE;
    iLRWallCrashCount_ = 0;
    isSmashable_ = true;
    field::PlaySound("hit_4");
    iWallBeforeCrashed_ = -1;
    if (auto* pd = run(scene()).stats())
        if (auto* fx = SC_EffectController::Ins()) {
            qx::Vec2 p = object()->position();
            if (pd->AVAILABLE_BALL_FIRE()) fx->SpawnEffect_Hit_Fire(p, 1.5f);
            if (pd->AVAILABLE_BALL_ICE()) fx->SpawnEffect_Hit_Ice(p, 1.5f);
            if (pd->AVAILABLE_BALL_LIGHTNING()) fx->SpawnEffect_Hit_Lightning(p, 1.4f);
            if (pd->AVAILABLE_BALL_POISON()) fx->SpawnEffect_Hit_Poison(p, 1.5f);
        }
    return true;
}

bool SC_Ball::WallCrash(const qx::RaycastHit2D& hit) {
    guideLineStatus_ = GUIDE_LINE_RESET;
    isSmashable_ = true;
    field::PlaySound("hit_4");
    auto* id = hit.collider->object()->GetComponent<HX_ID>();
    iCurrentCrashedWallID_ = id ? id->ID : -1;
    // A volley is fired only when the wall differs from the last one. Left then left fires once;
    // left, cell, left fires twice, because the cell resets the memory to -1. A wall without an
    // HX_ID reads as -1 and fires nothing after such a reset.
    if (iCurrentCrashedWallID_ != iWallBeforeCrashed_) {
        iWallBeforeCrashed_ = iCurrentCrashedWallID_;
        FireBullet_Wall(iCurrentCrashedWallID_);
    } else {
        if (iCurrentCrashedWallID_ == WALL_ID_TOP || iCurrentCrashedWallID_ == WALL_ID_BOTTOM) iLRWallCrashCount_ = 0;
        if (iCurrentCrashedWallID_ == WALL_ID_LEFT || iCurrentCrashedWallID_ == WALL_ID_RIGHT ||
            iCurrentCrashedWallID_ == WALL_ID_TOP) {
            // Meeting the same wall again moves the ball off it. The limits hold in the field's
            // frame, so the position is converted there and back.
            const qx::Affine2 toField = LocalToField();
            const qx::Vec2 at = field::PushOffWall(iCurrentCrashedWallID_, toField.apply(object()->localPosition()),
                                                   {fLimitSidePosX_, fLimitTopPosY_});
            object()->setLocalPosition(toField.inverse().apply(at));
        }
    }
    return true;
}

qx::Affine2 SC_Ball::LocalToField() const {
    const qx::Object* parent = object()->parent();
    const PlayController* pc = run(scene()).controller();
    if (!parent || !pc) return {};
    const qx::Affine2 local = parent->localToWorld();
    const qx::Affine2 field = pc->object()->localToWorld();
    // The scales are divided by and the matrix inverted below, so a zero scale falls back to the
    // identity.
    if (field.a == 0.0f || field.d == 0.0f || local.det() == 0.0f) return {};
    // The field in the ball's own units: the controller's frame scaled as the ball's parent is
    // under it, but without the parent's offset.
    const qx::Affine2 fieldUnits = field * qx::Affine2::TRS({}, 0.0f, {local.a / field.a, local.d / field.d});
    // Only the parent's offset from the field remains, in ball units: with both at scale 0.5, a
    // panel shaken 10 world units sideways gives a shift of 20.
    return fieldUnits.inverse() * local;
}

void SC_Ball::KeepInsideTheField() {
    const qx::Affine2 toField = LocalToField();
    const field::KeptInField k =
        field::KeepInField(toField.apply(object()->localPosition()), Direction_, {fLimitSidePosX_, fLimitTopPosY_});
    // Returning here spares a ball inside the limits the rounding of a trip through the matrix and
    // its inverse.
    if (!k.changed) return;
    object()->setLocalPosition(toField.inverse().apply(k.pos));
    Direction_ = k.dir;
}

void SC_Ball::FloorCrash() {
    auto* pd = run(scene()).stats();
    // LateUpdate reads the speed again after the hits, so the restored base speed already applies
    // to this frame's move. Unlike a cell or a wall, the floor does not make the ball smashable.
    Speed_Ball_Move_ = pd ? pd->SPEED_BALL_MOVE() : 1.0f;
    iLRWallCrashCount_ = 0;
    iWallBeforeCrashed_ = -1;
    ++floorCrashCount_;
    if (auto* pc = run(scene()).controller())
        if (auto* hero = pc->scPlayer_01())
            hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, pd ? pd->GetDamageBallHitGround() : 0, 0, 0.0f,
                            nullptr);
    field::PlaySound("Weapon/Electric 1");
    Vibrate(HapticPattern::HeavyImpact);
    if (PlayRunState* ui = run(scene()).state()) ui->ShakePlayPanel();
}

// On an axis the spin only pauses and keeps its sense and period. Otherwise the quadrant gives the
// sense and the place within it the period: 135 degrees turns right with f = 0.5, extra = 0.6 *
// 0.5 = 0.3 and a period of 0.1 + 0.3 = 0.4 s.
void SC_Ball::SetRotationDirection(float a) {
    if (a == 0.0f || a == 90.0f || a == 180.0f || a == 270.0f || a == 360.0f) {
        spinOn_ = false;
        return;
    }
    spinOn_ = true;
    bool left;
    float f, extra;
    if (a < 90.0f) { left = true; f = a / 90.0f; extra = 1.0f - fTurningLeftSpeedSlowest_ * f; }
    else if (a < 180.0f) { left = false; f = (a - 90.0f) / 90.0f; extra = fTurningLeftSpeedSlowest_ * f; }
    else if (a < 270.0f) { left = true; f = (a - 180.0f) / 90.0f; extra = 1.0f - fTurningLeftSpeedSlowest_ * f; }
    else { left = false; f = (a - 270.0f) / 90.0f; extra = fTurningLeftSpeedSlowest_ * f; }
    bTurningLeftThisTime_ = left;
    fTurningLeftSpeedThisTime_ = extra;
    fDirectionAngle_ = f;
    // Only a change of sense restarts the tween; the same sense keeps its running period.
    if (bTurningLeft_ == left) return;
    bTurningLeft_ = left;
    spinPeriod_ = fTurningLeftSpeed_ + extra;
}

// The spin and the outline are not folded in, so two balls with equal digests may still differ in
// them.
void SC_Ball::Digest(uint64_t& h) const {
    qx::DigestValue(h, Direction_);
    qx::DigestValue(h, Speed_Ball_Move_);
    qx::DigestValue(h, isSmashable_);
    qx::DigestValue(h, IS_FIRST_HIT_);
    qx::DigestValue(h, IS_FIRST_DOWN_DIRECTION_);
    qx::DigestValue(h, iLRWallCrashCount_);
    qx::DigestValue(h, iWallBeforeCrashed_);
    qx::DigestValue(h, iWallCrashCountMax_);
    qx::DigestValue(h, stepEnabled_);
    qx::DigestValue(h, floorCrashCount_);
    qx::DigestValue(h, shockWaveDelay_);
    qx::DigestValue(h, beforeBallSpeed_);
    qx::DigestValue(h, iOrderBullet_002_);
}

void SC_Ball::SetHero(SC_Player* hero) { scPlayer_ = hero; }
