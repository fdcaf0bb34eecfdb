// The star ball: moves itself once a frame after everything else, sweeping the stretch it is
// about to travel with ray casts and reacting to what they meet (walls, the hero, cells, the
// floor), keeps inside the field and sets its own speed from its direction and height.
#pragma once

#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/scene.h"

class SC_Player;

class SC_Ball : public qx::Behaviour {
public:
    static constexpr int GUIDE_LINE_FALSE = -1, GUIDE_LINE_ACTIVE = 0, GUIDE_LINE_RESET = 1;
    static constexpr int WALL_ID_LEFT = 1, WALL_ID_RIGHT = 2, WALL_ID_TOP = 3, WALL_ID_BOTTOM = 4;
    static constexpr int HIT_PLAYER_FIRST = 1, HIT_PLAYER_SMASH = 2, HIT_HITABLE = 3, HIT_PLAYER_WALL = 5,
                         HIT_PLAYER_FLOOR = 6;
    static constexpr float BASE_LIMIT_SIDE_X = 355.0f;
    static constexpr float BASE_LIMIT_SIDE_TOP = 642.0f;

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
    bool bTurningLeft = true;
    float spinPeriod = 0.4f;  // seconds per turn of the shape sprite; 0 while it stands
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

    // One cast hit (tests call it with a made-up hit).
    void ProcessColliderAction(const qx::RaycastHit2D& hit);
    void SetRotationDirection(float angle);

    void Digest(uint64_t& h) const override;

private:
    bool HitAbleCrash(const qx::RaycastHit2D& hit);
    bool WallCrash(const qx::RaycastHit2D& hit);
    void FloorCrash();
    float heroLocalY() const;
};
