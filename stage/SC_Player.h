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
    float fLimitSideOut = 320.0f;
    bool bMoveLeft = false, bMoveRight = false, bSlidingDoing = false;
    int slideDir = 0;
    float slideLeft = 0.0f;
    float fDashElapsed = 10.0f;  // since the last dash
    float dashGauge = 1.0f;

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
    void SetDontDie(bool on) { isPlayrDontDie = on; }
    void Ball_Disable();
    void RefreshHPGaugeAndText();

    // ---- moving (from the input controller) ----
    void SetMove(int dir);  // -1 left, 0 stop, 1 right
    bool Dash(int dir);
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
};
