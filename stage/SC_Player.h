// The hero: movement and dash within the field, the serve and the smash reaction, damage
// intake with its status effects and invincibility, death with the resurrection skill, the
// revive offer or game over, and the commands every ball takes from it.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"

class SC_Ball;
class SC_Cell;

class SC_Player : public qx::Behaviour {
public:
    enum class BULLET_EFFECT_TYPE { EFFECT_NORMAL = 0, EFFECT_SLOW = 1, EFFECT_JUMP = 2, EFFECT_LOCK = 3 };

    // ---- life ----
    bool isPlayrDontDie = false;
    bool isPlayerDead = false;
    int bossHitCount = 0;
    int iPlayingLevel = 1;
    bool isGameOver = false;
    // The analytics event of the last game over ("STAGE_DIE_0007" and the like).
    std::string lastDeathEvent;

    // ---- status effects and invincibility ----
    bool bEffectOn_Slow = false, bEffectOn_Lock = false;
    float fSlowRate = 0.0f, fSlowDelay = 0.0f, fLockDelay = 0.0f;
    bool idInvincibility_On = false;
    float fInvincibility_Duration = 0.0f;
    float fInvincibility_Cooltime = 0.0f;

    // ---- movement and dash (local units of the play panel) ----
    static constexpr float BASE_LIMIT_SIDE_DISTANCE = 330.0f;
    static constexpr float BASE_LIMIT_SIDE_CHARACTER_SIZE = 110.0f;
    float fLimitSideOut = 330.0f;
    bool bMoveLeft = false, bMoveRight = false, bSlidingDoing = false;
    int slideDir = 0;
    // The dash comes back at 90 % of the cool-down; the gauge reads full from there.
    bool isDashable = true;
    float fDashCooltime = 0.0f;  // since the last dash, counted up to the cool-down
    float dashGauge = 1.0f;
    float fSlidingAnimationDelay = 0.0f;
    float fSlidingAnimationTime = 0.333f;
    qx::Vec2 vSlidingMoveTarget{1.0f, 1.0f};
    // Play-clock time of the last counted press per side; 0: none.
    float fDelayDoubleClick_Left = 0.0f, fDelayDoubleClick_Right = 0.0f;
    float dashColliderTerm = 0.1f;
    qx::ObjRef Obj_DashCollider;  // optional: shown briefly at each dash
    qx::ObjRef playerHitPoint;    // the hit box; its tag lets projectiles through during a dash
    int dashReadySignals = 0;     // how often the HUD was told the dash is ready

    // ---- serve ----
    std::vector<qx::Ref<SC_Ball>> balls;
    bool isDoingShot = false;
    bool isServeReady = false;
    float serveArrowAngle = 90.0f;
    float serveArrowTime = 0.0f;
    qx::Vec2 servePoint{0.0f, 60.0f};  // above the hero, local units
    float lastShotAngle = 90.0f;
    int shotCount = 0;

    // ---- HP gauge ----
    static constexpr int iSpritePlayerHPGagueWidthMax = 116;
    int hpGaugeWidth = iSpritePlayerHPGagueWidthMax;
    std::string hpLabel;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void DoReset_FirstStart();
    void SetDontDie(bool on) {
        isPlayrDontDie = on;
        isPlayerDead = false;
    }
    void Ball_Disable();
    void RefreshHPGaugeAndText();

    // ---- moving (from the input controller) ----
    void SetMove(int dir);  // -1 left, 0 stop, 1 right
    // A move button press: counts for the double-press dash, walks, and takes one step at once.
    void MoveLeft();
    void MoveRight();
    // Dash left (-1) or right (1); false when it is not charged or the hero is dead.
    bool Dash(int dir);
    bool DoSlidingSmash_Left() { return Dash(-1); }
    bool DoSlidingSmash_Right() { return Dash(1); }
    bool DashReady() const;

    // ---- serve and smash ----
    void ServeReady();
    void Serve();
    void PlayAnimationShot(int side, float angle, bool a, bool b);

    // ---- damage ----
    void AddDamage(BULLET_EFFECT_TYPE type, int damage, int A, float B, SC_Cell* owner);
    void AttackEffect(BULLET_EFFECT_TYPE type, int A, float B);
    void GameOver();
    void Resurrection();
    qx::Routine ResurrectionStart();

    void Digest(uint64_t& h) const override;

private:
    bool deathDecision();
    qx::Routine serveRoutine();
    qx::Routine makeSlidingInvincible();
    qx::Routine dashEffectCollider();
    void pressSide(int side);
    void stepWalk(int dir, float dt);
};
