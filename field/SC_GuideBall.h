// The path guides that show where the star ball will go:
// - SC_GuideBallLine, on a ball in a chapter's early stages: while the ball falls toward the
//   hero it releases ghost balls (SC_GuideBall) that race ahead along its path, bouncing off
//   the walls by a reduced copy of the ball's wall rules and passing through cells;
// - SC_GuideArrowLine, on the serve arrow: a dotted line of eight dots along the arrow while
//   the serve is aimed.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_Player;
class SC_GuideBallLine;

class SC_GuideBall : public qx::Behaviour, public RunBound {
public:
    static constexpr int WALL_ID_LEFT = 1, WALL_ID_RIGHT = 2, WALL_ID_TOP = 3, WALL_ID_BOTTOM = 4;
    static constexpr float BASE_LIMIT_SIDE_X = 355.0f;
    static constexpr float BASE_LIMIT_SIDE_TOP = 642.0f;

    qx::Vec2 Direction{};
    float Speed_Ball_Move = 0.0f;
    int iCurrentCrashedWallID = -1;
    int iWallBeforeCrashed = -1;
    int iLRWallCrashCount = 0;
    float iWallCrashCountMax = 2.0f;
    qx::Vec2 baseOffsetDirectionUp{0.0f, 0.07f};
    qx::Vec2 baseOffsetDirectionDown{0.0f, -0.07f};
    float fLimitSidePosX = 352.0f;
    float fLimitTopPosY = 642.0f;
    int iHitableCrashState = -1;
    qx::ObjRef beforeObject;
    float fDirectionAngle = 90.0f;
    // The hero's height when the ghost first started: it ends there.
    float endPosY = 0.0f;

    void Start() override;
    // The set-up of a ghost's first start (limits from the field's scale, the hero's height),
    // also made on the first step its line gives it.
    void SetUpOnce();
    // Steps itself only once its line is gone; until then the line steps all its ghosts at once.
    void LateUpdate() override;
    // One step after all other objects: hides itself at the hero's height, moves, keeps inside
    // the sides, then (CastStep) casts along its path and hides itself once it turns upward.
    // `toWorld` and `toLocal` are the ghost's parent's transforms, shared by a line's ghosts.
    void MoveStep(float dt, float rate, const qx::Affine2& toWorld, const qx::Affine2& toLocal);
    void CastStep(float dt, qx::Physics2D& world);
    // One cast hit (tests call it with a made-up hit).
    void ProcessColliderAction(const qx::RaycastHit2D& hit);

    qx::Ref<SC_GuideBallLine> line;

private:
    qx::Vec2 castFrom_{};
    bool setUp_ = false;
};

class SC_GuideBallLine : public qx::Behaviour, public RunBound {
public:
    static constexpr const char* kGhostTemplate = "Prefabs/InGame/GuideBall/prefabGuideBall";

    void Start() override;
    void Update() override;
    // Steps the flying ghosts: all move first, then all cast. A ghost meets only walls and
    // cells, never another ghost, so this is the same as each stepping in turn, and the
    // collision world is brought up to date once instead of once per ghost.
    void LateUpdate() override;

    // A line on every ball of the hero's list when `on`, none otherwise.
    // The ghost balls of the line.
    const std::vector<qx::Ref<SC_GuideBall>>& guideBall() const { return guideBall_; }
    static void SetOnBalls(SC_Player& hero, bool on);
    // The run start's choice: lines when the chapter shows the guide in its early stages.
    static void SetForRun(SC_Player& hero);
    // After a stage clear: the lines go once the chapter's cleared stages reach its guide count.
    static void RemoveAfterClears(SC_Player& hero, int clearedStages);

private:
    std::vector<qx::Ref<SC_GuideBall>> guideBall_;
    int guideBallMaxCount_ = 50;
    int guideBallCount_ = 0;
    float guideBallDealy_ = 0.0f;
    float guideBallTerm_ = 0.1f;

    void HideAll();
    // The ghosts shown and not yet seen hiding themselves.
    std::vector<qx::Ref<SC_GuideBall>> flying_;
    std::vector<SC_GuideBall*> stepping_;
};

class SC_GuideArrowLine : public qx::Behaviour {
public:
    static constexpr const char* kDotTemplate = "Prefabs/InGame/GuideBall/prefabArrowGuideBall";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The hero's set-up: the serve arrow carries the line when the chapter says so.
    static void SetOnArrow(qx::Object* arrow, bool on);
    // The arrow's dots.
    const std::vector<qx::ObjRef>& guideBall() const { return guideBall_; }

private:
    int guideBallMaxCount_ = 8;
    std::vector<qx::ObjRef> guideBall_;
    qx::ObjRef thisTrs_;

    void RemoveDots();
};
