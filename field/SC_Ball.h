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
    // Centre sprites: 0 plain, c + 1 for the equipped star ball of code c (0-3).
    const std::array<std::string, 5> ballCenter{"main_ball_center_01", "main_ball_center_02", "main_ball_center_03",
                                                "main_ball_center_04", "main_ball_center_05"};
    std::string centerSprite = "main_ball_center_01";
    // Which of the five outline circles shows; -1: none (the profile's outline setting is off).
    int outlineShown = -1;

    qx::Vec2 Direction{};
    float Speed_Ball_Move = 0.0f;
    bool isSmashable = false;
    bool IS_FIRST_HIT = false;
    bool IS_FIRST_DOWN_DIRECTION = false;
    float ballSlowPosY = 0.0f;
    float fLimitSidePosX = 352.0f;
    float fLimitTopPosY = 642.0f;
    int iCurrentCrashedWallID = -1;
    int iWallBeforeCrashed = -1;
    int iLRWallCrashCount = 0;
    int iWallCrashCountMax = 2;
    qx::Vec2 baseOffsetDirectionUp{0.0f, 0.07f};
    qx::Vec2 baseOffsetDirectionDown{0.0f, -0.07f};
    int iTypeHit = 0;
    int iHitableCrashState = -1;
    float fAngleBeforeSmashed = 0.0f;
    float fAngleAfterSmashed = 0.0f;
    qx::ObjRef hitBeforeObject;
    int guideLineStatus = GUIDE_LINE_FALSE;
    float fDirectionAngle = 90.0f;
    // The spin of the shape sprite: a looping turn whose sense and period follow the quadrant
    // of travel; it stands while the ball travels along an axis.
    bool bTurningLeft = true;
    bool bTurningLeftThisTime = true;
    float fTurningLeftSpeed = 0.1f;
    float fTurningLeftSpeedSlowest = 0.6f;
    float fTurningLeftSpeedThisTime = 0.0f;
    bool spinOn = false;
    float spinPeriod = 0.4f;  // seconds per turn while spinOn
    float spinAngle = 0.0f;
    // The frame step runs only while this is set (the serve sets it; a parked ball clears it).
    bool stepEnabled = false;
    qx::Ref<SC_Player> scPlayer;
    int floorCrashCount = 0;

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
    qx::ObjRef Obj_Effect_Fire, Obj_Effect_Ice, Obj_Effect_Lighting, Obj_Effect_Posion, Obj_Effect_Slow;
    // The run's ball speed saved when the slow began; -1: nothing saved.
    float beforeBallSpeed = -1.0f;
    // Moving time gathered toward the next shockwave, and its period.
    float shockWaveDelay = 0.0f;
    float shockWaveTerm = 5.0f;
    // The wall bullets, fired in turn; every serve puts them all at rest.
    static constexpr int kWallBulletPoolSize = 50;
    std::vector<qx::Ref<SC_Bullet>> arBullet_002;
    int iOrderBullet_002 = 0;
    int iOrderBulletLimite_002 = 0;
    // The ring of elemental orbs that follows the ball.
    qx::Ref<SC_OrbController> scOrbController;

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
    bool HitAbleCrash(const qx::RaycastHit2D& hit);
    bool WallCrash(const qx::RaycastHit2D& hit);
    void FloorCrash();
    float heroLocalY() const;
    std::vector<qx::Collider*> shockWaveFound_;
};
