// The star ball: moves itself once a frame after everything else, sweeping the stretch it is
// about to travel with ray casts and reacting to what they meet (walls, the hero, cells, the
// floor), keeps inside the field and sets its own speed from its direction and height.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_Bullet;
class SC_OrbController;
class SC_Player;

class SC_Ball : public qx::Behaviour, public RunBound {
public:
    static constexpr int GUIDE_LINE_FALSE = -1, GUIDE_LINE_ACTIVE = 0, GUIDE_LINE_RESET = 1;
    static constexpr int WALL_ID_LEFT = 1, WALL_ID_RIGHT = 2, WALL_ID_TOP = 3, WALL_ID_BOTTOM = 4;
    static constexpr int HIT_PLAYER_FIRST = 1, HIT_PLAYER_SMASH = 2, HIT_HITABLE = 3, HIT_PLAYER_WALL = 5,
                         HIT_PLAYER_FLOOR = 6;
    static constexpr float BASE_LIMIT_SIDE_X = 355.0f;
    static constexpr float BASE_LIMIT_SIDE_TOP = 642.0f;

    // ---- set by the hero's serve, the tutorial and the screens
    void SetSpeed(float speed) { Speed_Ball_Move_ = speed; }
    void SetDirection(qx::Vec2 d) { Direction_ = d; }
    // Whether the ball's own step runs (off while it waits at the serve point).
    void SetStepping(bool on) { stepEnabled_ = on; }
    void SetHero(SC_Player* hero);
    // The outline drawn round the ball (-1 none).
    void SetOutline(int outline) { outlineShown_ = outline; }
    // The aiming guide of the ball starts over.
    void ResetGuideLine() { guideLineStatus_ = GUIDE_LINE_RESET; }
    // Set-ups of the ball as it stands (tests, screens): whether the hero may smash it, no
    // last hit object, the first fall, the wall it last met, its turn and spin, the next wall
    // bullet of its pool, the shock wave's clock and the aiming guide's state.
    void SetSmashable(bool on) { isSmashable_ = on; }
    void ForgetLastHit() { hitBeforeObject_ = {}; }
    void SetFirstDown(bool on) { IS_FIRST_DOWN_DIRECTION_ = on; }
    void SetWallBefore(int wallId) { iWallBeforeCrashed_ = wallId; }
    void SetTurningLeft(bool on) { bTurningLeft_ = on; }
    void SetSpinPeriod(float seconds) { spinPeriod_ = seconds; }
    void SetNextWallBullet(int slot) { iOrderBullet_002_ = slot; }
    void SetShockWaveDelay(float seconds) { shockWaveDelay_ = seconds; }
    void SetGuideLine(int status) { guideLineStatus_ = status; }
    // Which of the five outline circles shows; -1: none (the profile's outline setting is off).
    int outlineShown() const { return outlineShown_; }

    qx::Vec2 Direction() const { return Direction_; }
    float Speed_Ball_Move() const { return Speed_Ball_Move_; }
    bool isSmashable() const { return isSmashable_; }
    bool IS_FIRST_DOWN_DIRECTION() const { return IS_FIRST_DOWN_DIRECTION_; }
    float ballSlowPosY() const { return ballSlowPosY_; }
    float fLimitSidePosX() const { return fLimitSidePosX_; }
    float fLimitTopPosY() const { return fLimitTopPosY_; }
    int iWallBeforeCrashed() const { return iWallBeforeCrashed_; }
    int iLRWallCrashCount() const { return iLRWallCrashCount_; }
    int iWallCrashCountMax() const { return iWallCrashCountMax_; }
    int iHitableCrashState() const { return iHitableCrashState_; }
    const qx::ObjRef& hitBeforeObject() const { return hitBeforeObject_; }
    int guideLineStatus() const { return guideLineStatus_; }
    // The spin of the shape sprite: a looping turn whose sense and period follow the quadrant
    // of travel; it stands while the ball travels along an axis.
    bool bTurningLeft() const { return bTurningLeft_; }
    bool spinOn() const { return spinOn_; }
    float spinPeriod() const { return spinPeriod_; }
    float spinAngle() const { return spinAngle_; }
    // The frame step runs only while this is set (the serve sets it; a parked ball clears it).
    bool stepEnabled() const { return stepEnabled_; }
    const qx::Ref<SC_Player>& scPlayer() const { return scPlayer_; }

    void DoReset_FirstStart();
    void Init();
    void ShowBall();
    void DismissBall();
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The field limits after a move. They stand where the frame's walls do: they are taken in
    // the play field's own frame, so a play panel shaken or left off its place carries the
    // ball but not its limits.
    void KeepInsideTheField();
    // From the ball's local position to the field's frame, in the ball's units (the identity
    // while the play panel rests at its place).
    qx::Affine2 LocalToField() const;
    // One cast hit (tests call it with a made-up hit).
    void ProcessColliderAction(const qx::RaycastHit2D& hit);
    void SetRotationDirection(float angle);
    // ---- effects, speed, wall bullets and orbs (SC_BallEffects.cpp) ----
    // Shown while the element ball skills are learned, and while a boss slows the ball.
    const qx::ObjRef& Obj_Effect_Fire() const { return Obj_Effect_Fire_; }
    // ---- effects, speed, wall bullets and orbs (SC_BallEffects.cpp) ----
    // Shown while the element ball skills are learned, and while a boss slows the ball.
    const qx::ObjRef& Obj_Effect_Ice() const { return Obj_Effect_Ice_; }
    // ---- effects, speed, wall bullets and orbs (SC_BallEffects.cpp) ----
    // Shown while the element ball skills are learned, and while a boss slows the ball.
    const qx::ObjRef& Obj_Effect_Lighting() const { return Obj_Effect_Lighting_; }
    // ---- effects, speed, wall bullets and orbs (SC_BallEffects.cpp) ----
    // Shown while the element ball skills are learned, and while a boss slows the ball.
    const qx::ObjRef& Obj_Effect_Posion() const { return Obj_Effect_Posion_; }
    // ---- effects, speed, wall bullets and orbs (SC_BallEffects.cpp) ----
    // Shown while the element ball skills are learned, and while a boss slows the ball.
    const qx::ObjRef& Obj_Effect_Slow() const { return Obj_Effect_Slow_; }
    // Moving time gathered toward the next shockwave, and its period.
    float shockWaveDelay() const { return shockWaveDelay_; }
    // The wall bullets, fired in turn; every serve puts them all at rest.
    static constexpr int kWallBulletPoolSize = 50;
    const std::vector<qx::Ref<SC_Bullet>>& arBullet_002() const { return arBullet_002_; }
    int iOrderBullet_002() const { return iOrderBullet_002_; }
    // The ring of elemental orbs that follows the ball.
    const qx::Ref<SC_OrbController>& scOrbController() const { return scOrbController_; }

    // Puts the effect objects under the ball and its orb ring beside it, from their templates.
    void AttachEffectsAndOrbs();
    void SetEffectFire(bool B);
    void SetEffectIce(bool B);
    void SetEffectLightning(bool B);
    void SetEffectPoison(bool B);
    void SetEffectSlow(bool B);
    void SetOrb_Fire();
    void SetOrb_Ice();
    void SetOrb_Lighting();
    void SetOrb_Poison();
    void InitBullet();
    // The volleys thrown off a wall the ball has just met (not the one it met last).
    void FireBullet_Wall(int WALL_ID);
    qx::Routine GenerateBullet_Normal(float fGenDelay, qx::Vec2 START_POS, float ANGLE);
    // The shockwave skill, at the end of every frame in which the ball moves.
    void PassiveSkillAble();
    // The fan of one wall volley: the angles in the order their shots start, edge to edge.
    // Returns how many were written (none for the floor or an unknown wall).
    static int WallFan(int WALL_ID, int bulletCount, float (&angles)[7]);

    void Digest(uint64_t& h) const override;

private:
    // Centre sprites: 0 plain, c + 1 for the equipped star ball of code c (0-3).
    const std::array<std::string, 5> ballCenter_{"main_ball_center_01", "main_ball_center_02", "main_ball_center_03",
                                                "main_ball_center_04", "main_ball_center_05"};
    std::string centerSprite_ = "main_ball_center_01";
    // Which of the five outline circles shows; -1: none (the profile's outline setting is off).
    int outlineShown_ = -1;
    qx::Vec2 Direction_{};
    float Speed_Ball_Move_ = 0.0f;
    bool isSmashable_ = false;
    bool IS_FIRST_HIT_ = false;
    bool IS_FIRST_DOWN_DIRECTION_ = false;
    float ballSlowPosY_ = 0.0f;
    float fLimitSidePosX_ = 352.0f;
    float fLimitTopPosY_ = 642.0f;
    int iCurrentCrashedWallID_ = -1;
    int iWallBeforeCrashed_ = -1;
    int iLRWallCrashCount_ = 0;
    int iWallCrashCountMax_ = 2;
    qx::Vec2 baseOffsetDirectionUp_{0.0f, 0.07f};
    qx::Vec2 baseOffsetDirectionDown_{0.0f, -0.07f};
    int iTypeHit_ = 0;
    int iHitableCrashState_ = -1;
    float fAngleBeforeSmashed_ = 0.0f;
    float fAngleAfterSmashed_ = 0.0f;
    qx::ObjRef hitBeforeObject_;
    int guideLineStatus_ = GUIDE_LINE_FALSE;
    float fDirectionAngle_ = 90.0f;
    // The spin of the shape sprite: a looping turn whose sense and period follow the quadrant
    // of travel; it stands while the ball travels along an axis.
    bool bTurningLeft_ = true;
    bool bTurningLeftThisTime_ = true;
    float fTurningLeftSpeed_ = 0.1f;
    float fTurningLeftSpeedSlowest_ = 0.6f;
    float fTurningLeftSpeedThisTime_ = 0.0f;
    bool spinOn_ = false;
    float spinPeriod_ = 0.4f;  // seconds per turn while spinOn
    float spinAngle_ = 0.0f;
    // The frame step runs only while this is set (the serve sets it; a parked ball clears it).
    bool stepEnabled_ = false;
    qx::Ref<SC_Player> scPlayer_;
    int floorCrashCount_ = 0;
    // ---- effects, speed, wall bullets and orbs (SC_BallEffects.cpp) ----
    // Shown while the element ball skills are learned, and while a boss slows the ball.
    qx::ObjRef Obj_Effect_Fire_, Obj_Effect_Ice_, Obj_Effect_Lighting_, Obj_Effect_Posion_, Obj_Effect_Slow_;
    // The run's ball speed saved when the slow began; -1: nothing saved.
    float beforeBallSpeed_ = -1.0f;
    // Moving time gathered toward the next shockwave, and its period.
    float shockWaveDelay_ = 0.0f;
    float shockWaveTerm_ = 5.0f;
    std::vector<qx::Ref<SC_Bullet>> arBullet_002_;
    int iOrderBullet_002_ = 0;
    int iOrderBulletLimite_002_ = 0;
    // The ring of elemental orbs that follows the ball.
    qx::Ref<SC_OrbController> scOrbController_;

    bool HitAbleCrash(const qx::RaycastHit2D& hit);
    bool WallCrash(const qx::RaycastHit2D& hit);
    void FloorCrash();
    float heroLocalY() const;
    std::vector<qx::Collider*> shockWaveFound_;
};
