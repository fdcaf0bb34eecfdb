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
qx::Vec2 MoveTowards(qx::Vec2 from, qx::Vec2 to, float maxStep) {
    qx::Vec2 d = to - from;
    float l = d.length();
    if (l <= maxStep || l == 0.0f) return to;
    return from + d * (maxStep / l);
}
using field::Reflect;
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
    fLimitSidePosX = BASE_LIMIT_SIDE_X / (s.x > 0.0f ? s.x : 1.0f);
    fLimitTopPosY = BASE_LIMIT_SIDE_TOP / (s.y > 0.0f ? s.y : 1.0f);
    // The look: without the character screen's ball slot view (not part of a run's scene) the
    // ball shows its plain centre, and outline 0 when the player keeps outlines on.
    centerSprite = ballCenter[0];
    auto* profile = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    outlineShown = profile && profile->getUserGameSettingBall_OutLine() ? 0 : -1;
    if (SC_OrbController* ring = scOrbController.get()) ring->DoReset_FirstStart();
    DismissBall();
}

void SC_Ball::Init() {
    iLRWallCrashCount = 0;
    isSmashable = false;
    // A remote maximum below 1 would correct on every bounce and outrun the cast.
    iWallCrashCountMax = std::max(1, HXConfig::BALL_WALL_CRASH_MAX);
    baseOffsetDirectionUp = {0.0f, HXConfig::BALL_WALL_CRASH_DEGREE_UP};
    baseOffsetDirectionDown = {0.0f, -HXConfig::BALL_WALL_CRASH_DEGREE_DOWN};
    InitBullet();
}

void SC_Ball::ShowBall() {
    IS_FIRST_DOWN_DIRECTION = false;
    object()->SetActive(true);
    if (SC_OrbController* ring = scOrbController.get()) ring->object()->SetActive(true);
    Direction = {};
}

void SC_Ball::DismissBall() {
    Direction = {};
    guideLineStatus = GUIDE_LINE_FALSE;
    stepEnabled = false;
    object()->SetActive(false);
    if (SC_OrbController* ring = scOrbController.get()) ring->object()->SetActive(false);
}

float SC_Ball::heroLocalY() const {
    if (auto* p = scPlayer.get()) return p->object()->localPosition().y;
    return -420.0f;
}

void SC_Ball::OnEnable() {
    iLRWallCrashCount = 0;
    ballSlowPosY = heroLocalY() + 100.0f;
}

void SC_Ball::OnDisable() { iLRWallCrashCount = 0; }

void SC_Ball::LateUpdate() {
    if (!stepEnabled) return;
    float dt = scene().clock().deltaTime();
    auto& world = qx::Physics2D::Of(scene());
    qx::Vec2 pos = object()->position();
    constexpr uint32_t kCast1 = UNIT::LAYER_HITABLE | UNIT::LAYER_PLAYER | UNIT::LAYER_PLAYER_INVINCIBILITY | UNIT::LAYER_WALL;
    const float reach = Speed_Ball_Move * dt * 1.2f;
    if (auto hit = world.Raycast(pos, Direction, reach, kCast1)) {
        const qx::Vec2 before = Direction;
        ProcessColliderAction(*hit);
        // A bounce can turn the ball toward the floor it would reach within this step (a
        // bottom corner, a cell just over the floor): the floor has no limit to catch it, so
        // the ball looks once more along its new heading and bounces off the floor at once
        // instead of moving into it. The side and top limits keep the rest of the field.
        if (!(Direction == before))
            if (auto next = world.Raycast(object()->position(), Direction, reach, UNIT::LAYER_WALL);
                next && next->collider != hit->collider && next->collider->object()->tag == UNIT::TAG_FLOOR) {
                iCurrentCrashedWallID = -1;  // the floor's bounce is the plain one, not a side wall's
                ProcessColliderAction(*next);
            }
    }
    if (auto hit = world.Raycast(pos, Direction, Speed_Ball_Move * dt, UNIT::LAYER_PLAYER)) ProcessColliderAction(*hit);
    if (Speed_Ball_Move == 0.0f) return;

    float rate = 1.0f;
    if (auto* pc = run(scene()).controller()) rate = pc->RATE_SPEED_BY_MAP_SIZE();
    object()->TranslateWorld(Direction * (dt * Speed_Ball_Move * rate));
    iTypeHit = 0;
    iCurrentCrashedWallID = -1;

    KeepInsideTheField();
    const qx::Vec2 lp = object()->localPosition();

    auto* pd = run(scene()).stats();
    float base = pd ? pd->SPEED_BALL_MOVE() : 1.0f;
    float dy = Direction.y;
    if (dy > 0.0f) {
        Speed_Ball_Move = IS_FIRST_DOWN_DIRECTION ? base : base * run(scene()).tuning().smashSpeedRate;
    } else if (dy < 0.0f && Speed_Ball_Move != 0.05f) {
        if (lp.y <= ballSlowPosY) {
            Speed_Ball_Move = base * run(scene()).tuning().heightBelowEasyBallSpeed;
        } else {
            IS_FIRST_DOWN_DIRECTION = true;
            Speed_Ball_Move = base;
        }
    }
    if (spinOn && spinPeriod > 0.0f) spinAngle = std::fmod(spinAngle + (bTurningLeft ? 360.0f : -360.0f) * dt / spinPeriod, 360.0f);
    PassiveSkillAble();
}

void SC_Ball::ProcessColliderAction(const qx::RaycastHit2D& hit) {
    iHitableCrashState = -1;
    qx::Object* other = hit.collider->object();
    const std::string& tag = other->tag;
    if (tag != UNIT::TAG_WALL && hitBeforeObject.get() == other) return;
    if (tag == UNIT::TAG_ITEM_DROP || tag == UNIT::TAG_WALL_CHARACTER) return;
    bool hero = IsHeroTag(tag);
    if (!isSmashable && hero) {
        iTypeHit = HIT_PLAYER_FIRST;
        iLRWallCrashCount = 0;
        iWallBeforeCrashed = -1;
        IS_FIRST_HIT = false;
        IS_FIRST_DOWN_DIRECTION = false;
        return;
    }
    if (isSmashable && hero) {
        iTypeHit = HIT_PLAYER_SMASH;
        iLRWallCrashCount = 0;
        isSmashable = false;
        iWallBeforeCrashed = -1;
        fAngleBeforeSmashed = field::Angle360(Direction);
        if (fAngleBeforeSmashed < 180.0f) return;
    } else if (tag == UNIT::TAG_HITABLE) {
        if (HitAbleCrash(hit)) iTypeHit = HIT_HITABLE;
    } else if (tag == UNIT::TAG_WALL) {
        if (WallCrash(hit)) iTypeHit = HIT_PLAYER_WALL;
    } else if (tag == UNIT::TAG_FLOOR) {
        FloorCrash();
        iTypeHit = HIT_PLAYER_FLOOR;
    }

    if (auto* fx = SC_EffectController::Ins()) {
        // Toward the point (Direction) itself, not along it: a quirk of the effect only.
        qx::Vec2 p = MoveTowards(object()->position(), Direction, 1.2f * scene().clock().deltaTime());
        if (iTypeHit == HIT_PLAYER_FLOOR) fx->ShowEffect_Hit_Ground_Ball(p, 1.5f);
        else fx->ShowEffect_Spark_01(p);
    }

    if (iCurrentCrashedWallID == WALL_ID_LEFT || iCurrentCrashedWallID == WALL_ID_RIGHT) {
        Direction = field::OffWall(iCurrentCrashedWallID, Direction, hit.normal);
    } else if (iHitableCrashState != 2) {
        Direction = Reflect(Direction, hit.normal);
        guideLineStatus = GUIDE_LINE_FALSE;
    }

    float a = field::Angle360(Direction);
    float up = HXConfig::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP, down = HXConfig::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN;
    if (iCurrentCrashedWallID == WALL_ID_LEFT && ((a > 0.0f && a <= up) || (a >= 360.0f - down && a <= 360.0f)))
        ++iLRWallCrashCount;
    if (iCurrentCrashedWallID == WALL_ID_RIGHT && a >= 180.0f - up && a <= 180.0f + down) ++iLRWallCrashCount;
    if (iLRWallCrashCount >= iWallCrashCountMax) {
        Direction = field::Nudge(Direction, baseOffsetDirectionUp, baseOffsetDirectionDown);
        iLRWallCrashCount = 0;
    }

    if (iTypeHit == HIT_PLAYER_SMASH) {
        Vibrate(HapticPattern::LightImpact);
        IS_FIRST_HIT = false;
        IS_FIRST_DOWN_DIRECTION = false;
        fAngleAfterSmashed = field::SmashAngle(field::Angle360(Direction));
        Direction = field::AngleDir(fAngleAfterSmashed);
        if (auto* p = scPlayer.get()) {
            int side = object()->localPosition().x < p->object()->localPosition().x ? 0 : 1;
            p->PlayAnimationShot(side, fAngleAfterSmashed, false, false);
        }
    }
    fDirectionAngle = field::Angle360(Direction);
    SetRotationDirection(fDirectionAngle);
    hitBeforeObject = other;
}

bool SC_Ball::HitAbleCrash(const qx::RaycastHit2D& hit) {
    auto* hp = hit.collider->object()->GetComponent<SC_CellHitPoint>();
    float r = 1.0f;
    if (!IS_FIRST_HIT) {
        IS_FIRST_HIT = true;
        r = HXConfig::SMASH_DAMAGE_RATE;
    }
    iHitableCrashState = hp ? hp->Hit_Ball(this, r) : SC_Cell::STATE_ALIVE;
    iLRWallCrashCount = 0;
    isSmashable = true;
    field::PlaySound("hit_4");
    iWallBeforeCrashed = -1;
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
    guideLineStatus = GUIDE_LINE_RESET;
    isSmashable = true;
    field::PlaySound("hit_4");
    auto* id = hit.collider->object()->GetComponent<HX_ID>();
    iCurrentCrashedWallID = id ? id->ID : -1;
    if (iCurrentCrashedWallID != iWallBeforeCrashed) {
        iWallBeforeCrashed = iCurrentCrashedWallID;
        FireBullet_Wall(iCurrentCrashedWallID);
    } else {
        if (iCurrentCrashedWallID == WALL_ID_TOP || iCurrentCrashedWallID == WALL_ID_BOTTOM) iLRWallCrashCount = 0;
        if (iCurrentCrashedWallID == WALL_ID_LEFT || iCurrentCrashedWallID == WALL_ID_RIGHT ||
            iCurrentCrashedWallID == WALL_ID_TOP) {
            const qx::Affine2 toField = LocalToField();
            const qx::Vec2 at = field::PushOffWall(iCurrentCrashedWallID, toField.apply(object()->localPosition()),
                                                   {fLimitSidePosX, fLimitTopPosY});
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
    if (field.a == 0.0f || field.d == 0.0f || local.det() == 0.0f) return {};
    // The field in the ball's own units: the controller's frame scaled as the ball's parent is
    // under it, but without the parent's offset.
    const qx::Affine2 fieldUnits = field * qx::Affine2::TRS({}, 0.0f, {local.a / field.a, local.d / field.d});
    return fieldUnits.inverse() * local;
}

void SC_Ball::KeepInsideTheField() {
    const qx::Affine2 toField = LocalToField();
    const field::KeptInField k =
        field::KeepInField(toField.apply(object()->localPosition()), Direction, {fLimitSidePosX, fLimitTopPosY});
    if (!k.changed) return;
    object()->setLocalPosition(toField.inverse().apply(k.pos));
    Direction = k.dir;
}

void SC_Ball::FloorCrash() {
    auto* pd = run(scene()).stats();
    Speed_Ball_Move = pd ? pd->SPEED_BALL_MOVE() : 1.0f;
    iLRWallCrashCount = 0;
    iWallBeforeCrashed = -1;
    ++floorCrashCount;
    if (auto* pc = run(scene()).controller())
        if (auto* hero = pc->scPlayer_01())
            hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, pd ? pd->GetDamageBallHitGround() : 0, 0, 0.0f,
                            nullptr);
    field::PlaySound("Weapon/Electric 1");
    Vibrate(HapticPattern::HeavyImpact);
    if (PlayRunState* ui = run(scene()).state()) ui->ShakePlayPanel();
}

void SC_Ball::SetRotationDirection(float a) {
    if (a == 0.0f || a == 90.0f || a == 180.0f || a == 270.0f || a == 360.0f) {
        spinOn = false;
        return;
    }
    spinOn = true;
    bool left;
    float f, extra;
    if (a < 90.0f) { left = true; f = a / 90.0f; extra = 1.0f - fTurningLeftSpeedSlowest * f; }
    else if (a < 180.0f) { left = false; f = (a - 90.0f) / 90.0f; extra = fTurningLeftSpeedSlowest * f; }
    else if (a < 270.0f) { left = true; f = (a - 180.0f) / 90.0f; extra = 1.0f - fTurningLeftSpeedSlowest * f; }
    else { left = false; f = (a - 270.0f) / 90.0f; extra = fTurningLeftSpeedSlowest * f; }
    bTurningLeftThisTime = left;
    fTurningLeftSpeedThisTime = extra;
    fDirectionAngle = f;
    // Only a change of sense restarts the tween; the same sense keeps its running period.
    if (bTurningLeft == left) return;
    bTurningLeft = left;
    spinPeriod = fTurningLeftSpeed + extra;
}

void SC_Ball::Digest(uint64_t& h) const {
    qx::DigestValue(h, Direction);
    qx::DigestValue(h, Speed_Ball_Move);
    qx::DigestValue(h, isSmashable);
    qx::DigestValue(h, IS_FIRST_HIT);
    qx::DigestValue(h, IS_FIRST_DOWN_DIRECTION);
    qx::DigestValue(h, iLRWallCrashCount);
    qx::DigestValue(h, iWallBeforeCrashed);
    qx::DigestValue(h, iWallCrashCountMax);
    qx::DigestValue(h, stepEnabled);
    qx::DigestValue(h, floorCrashCount);
    qx::DigestValue(h, shockWaveDelay);
    qx::DigestValue(h, beforeBallSpeed);
    qx::DigestValue(h, iOrderBullet_002);
}
