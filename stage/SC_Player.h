// The hero: movement and dash within the field, the serve and the smash reaction, damage
// intake with its status effects and invincibility, death with the resurrection skill, the
// revive offer or game over, and the commands every ball takes from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/UNIT.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "stage/Run.h"

class HXSkeletonSkin;
class SA_SpriteAnimation;
namespace qx {
class SkeletonAnimation;
struct TrackEntry;
}
class SC_Ball;
class SC_Bullet;
class SC_Cell;
class SC_EquipmentItem;
class SC_NewPet;
class SC_MissileSkill;

class SC_Player : public qx::Behaviour, public RunBound {
public:
    enum class BULLET_EFFECT_TYPE { EFFECT_NORMAL = 0, EFFECT_SLOW = 1, EFFECT_JUMP = 2, EFFECT_LOCK = 3 };

    // ---- life ----

    // ---- status effects and invincibility ----

    // ---- movement and dash (local units of the play panel) ----
    static constexpr float BASE_LIMIT_SIDE_DISTANCE = 330.0f;
    static constexpr float BASE_LIMIT_SIDE_CHARACTER_SIZE = 110.0f;
    static constexpr float fSlidingAnimationTime = 0.333f;
    static constexpr float dashColliderTerm = 0.1f;

    // ---- serve ----
    static constexpr float fAngleChooseAnimation_TopAttack_Min = 63.0f, fAngleChooseAnimation_TopAttack_Max = 117.0f;

    // ---- weapon volleys (SC_PlayerVolleys.cpp) ----
    // The nine fire points, named as the spelling of the game's data has them.
    enum class BULLET_START_POS {
        Left_2 = 0, Left_1 = 1, Cetner = 2, Right_1 = 3, Right_2 = 4,
        CetnerLeft_2 = 5, CetnerLeft_1 = 6, CetnerRight_1 = 7, CetnerRight_2 = 8,
    };
    static constexpr int kVolleyPoolSize = 75;

    // Rebuilds the pool of hero bullets for the equipped weapon.
    void InitBullet();
    // Lays out one volley of the run's weapon; the side is not used.
    void FireBullet_Normal(UNIT::SIDE _SIDE);
    // The timed releases of one volley: each takes the next pool bullet (or plays its sound)
    // once its delay has run out in play time.
    void GenerateBullet_Normal(int iOrderNo, float fGenDelay_, qx::Vec2 START_POS, float ANGLE);
    void GenerateBullet_2_Hammer(int iOrderNo, float fGenDelay_, qx::Vec2 START_POS, float ANGLE);
    void GenerateBullet_3_Wand(int iOrderNo, float fGenDelay_, BULLET_START_POS eStartPos, float ANGLE);
    void GenerateBullet_4_Lightsaber(int iOrderNo, float fGenDelay_, BULLET_START_POS eStartPos, float ANGLE);
    void GenerateBullet_5_WoodenBat(int iOrderNo, float fGenDelay_, qx::Vec2 eStartPos, qx::Vec2 direction);
    void GenerateBullet_6_JapaneseSword(int iOrderNo, float fGenDelay_, qx::Vec2 eStartPos, float ANGLE, float range);
    void GenerateBullet_Sound(int TYPE, float fGenDelay_);
    // The fire point a start position names; the centre for any other value.
    qx::Object* FirePoint(BULLET_START_POS p) const;
    // Places the fire points for the run's weapon (the run start's step).
    void PlaceFirePoints();
    // The parent of hero-side bullets: the hero-bullet panel, else the run's play panel.
    static qx::Object* HeroBulletPanel(const RunRef& run);
    // Switches off every bullet of the pool (the balls are dismissed).
    void HideVolleyBullets();
    // Releases still waiting (tests read them).
    size_t pendingVolleyReleases() const { return pendingShots_.size(); }

    // ---- pets ----
    static constexpr const char* PET_TYPE[6] = {"Prefabs/InGame/Pet/NewPet_01", "Prefabs/InGame/Pet/NewPet_02",
                                                "Prefabs/InGame/Pet/NewPet_03", "Prefabs/InGame/Pet/NewPet_04",
                                                "Prefabs/InGame/Pet/NewPet_05", "Prefabs/InGame/Pet/NewPet_06"};
    // Creates (or replaces) one side's pet from a pet item; none, or an item that is no pet,
    // hides that side's pet.
    void PetSetting(const SC_EquipmentItem* item, bool isLeft);
    // The pet item the profile wears on a side, or none.
    static const SC_EquipmentItem* WornPet(bool isLeft);
    // The template of a pet item; empty (and a log line) for an item that is not a pet, an id
    // that is no pet id, or one whose template index falls outside the six.
    static std::string PetTemplate(const SC_EquipmentItem& item);
    // The run start's part: the anchors go to their places, then both sides are set up.
    void SetUpPets();
    void SetPetsFiring(bool on);

    // ---- animation and skin ----
    // The figure's animation names.
    static inline const std::string AName_Beshot = "Beshot";
    static inline const std::string AName_Clear = "Clear";
    static inline const std::string AName_Die = "Die";
    static inline const std::string AName_Idle = "Idle";
    static inline const std::string AName_Move = "Move";
    static inline const std::string AName_Serve_Ready = "Serve_Ready";
    static inline const std::string AName_Serve = "Serve";
    static inline const std::string AName_Shot = "Shot";
    static inline const std::string AName_Smash = "Smash";
    static inline const std::string AName_SlidingShot = "SlidingShot";
    static inline const std::string AName_Start = "Start";
    static constexpr float aniBeshotPlaySec = 0.333f;
    static constexpr float fSkeletonTimeScale_Move = 2.5f;
    // Makes every ring's instances from the effects content (its smash templates) under
    // `parent`, the panel the hero plays on; a ring the content lacks stays empty.
    void BuildSmashEffects(qx::Object* parent);

    // Every animation of the hero goes through here (track, name, loop, restart it, the run
    // start's own call, time scale).
    void AnimationPlay(int TRACK_INDEX, const std::string& ANIM_NAME, bool LOOP, bool FORCE_START, bool IS_START,
                       float aniTimeScale);
    // Goes back to walking or standing after a strike or a dash, after DELAY seconds of play.
    void AnimationPlayCurrent(float DELAY);
    qx::Routine AnimationPlayCurrentCor(float DELAY);
    void PlayAnimation_Idle();
    void PlayAnimation_Clear();
    void SetSortingOrder(int ORDER);
    void SetAnimationSpeed(float SPEED);

    // ---- HP gauge ----
    static constexpr int iSpritePlayerHPGagueWidthMax = 116;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // The frozen-floor slide runs after every other frame update.
    void LateUpdate() override;

    void DoReset_FirstStart();
    void SetDontDie(bool on) {
        isPlayrDontDie_ = on;
        isPlayerDead_ = false;
    }
    void Ball_Disable();
    void RefreshHPGaugeAndText();

    // ---- moving (from the input controller) ----
    void SetMove(int dir);  // -1 left, 0 stop, 1 right
    // A move button press: counts for the double-press dash, walks, and takes one step at once.
    void MoveLeft();
    void MoveRight();
    void MoveLeftStop();
    void MoveRightStop();
    // Faces a side; the figure turns, the transform never does.
    void SetSkeletonFlip(UNIT::SIDE side);
    UNIT::SIDE GetCharacterDirection() const { return sideDirection_; }
    // Lifts the hero by JUMP_POWER along its own up axis at once.
    void DoJumpCharacter(float JUMP_POWER);
    // Dash left (-1) or right (1); false when it is not charged or the hero is dead.
    bool Dash(int dir);
    bool DoSlidingSmash_Left() { return Dash(-1); }
    bool DoSlidingSmash_Right() { return Dash(1); }
    bool DashReady() const;

    // ---- serve and smash ----
    void ServeReady();
    // Serves along the guide arrow's angle, from the side the hero faces.
    void Serve();
    void Serve(UNIT::SIDE side, float angle);
    // The strike reaction: sounds, the turn to the ball, the volley and the strike pose.
    void PlayAnimationShot(UNIT::SIDE SIDE, float DIRECTION_BALL_ANGLE, bool IS_JUST_ANIM, bool IS_SERVER);
    void PlayAnimationShot(int side, float angle, bool justAnim, bool server) {
        PlayAnimationShot(side == 0 ? UNIT::SIDE::LEFT : UNIT::SIDE::RIGHT, angle, justAnim, server);
    }
    void ShowEffectSmash(UNIT::SIDE SIDE, float DIRECTION_BALL_ANGLE) { ShowEffectSmashNormal(SIDE, DIRECTION_BALL_ANGLE); }
    void ShowEffectSmashNormal(UNIT::SIDE SIDE, float DIRECTION_BALL_ANGLE);

    // ---- damage ----
    void AddDamage(BULLET_EFFECT_TYPE type, int damage, int A, float B, SC_Cell* owner);
    void AttackEffect(BULLET_EFFECT_TYPE type, int A, float B);
    void DamageReflection(SC_Cell* scCellBulletOwner);
    void ShowEffect_Slow();
    void DismissEffect_Slow();
    void ShowEffect_Lock();
    void DismissEffect_Lock();
    void GameOver();
    void Resurrection();
    qx::Routine ResurrectionStart();

    void Digest(uint64_t& h) const override;

    // ---- skill effects (run stats) ----
    void ShowShield(bool on);
    // The radius of the smash circle on the hero's own object (local units).
    void SetSmashAreaRadius(float radius);
    void Reset_SKELETON_CharacterSkin(bool IS_BIG_SMASH);
    void SetScaleEffectSmash(float SCALE);
    // The elemental orbs and ball effects that skills switch on, and the slow two bosses put
    // on the balls: each goes to every ball in use.
    void Ball_SetOrbFire();
    void Ball_SetOrbIce();
    void Ball_SetOrbLightning();
    void Ball_SetOrbPoison();
    void Ball_SetEffectFire(bool B);
    void Ball_SetEffectIce(bool B);
    void Ball_SetEffectLightning(bool B);
    void Ball_SetEffectPoison(bool B);
    void Ball_SetEffectSlow(bool B);
    // Lights one orb: 0 fire, 1 ice, 2 lightning, 3 poison.
    void Orb_Add(int type);
    // ---- end skill effects ----

    // ---- what the run, the field and the screens read of the hero ----
    bool isPlayrDontDie() const { return isPlayrDontDie_; }
    bool isPlayerDead() const { return isPlayerDead_; }
    void SetPlayerDead(bool dead) { isPlayerDead_ = dead; }
    // Hits taken in the boss stage (the devil's offer counts them).
    int bossHitCount() const { return bossHitCount_; }
    void SetBossHitCount(int hits) { bossHitCount_ = hits; }
    int iPlayingLevel() const { return iPlayingLevel_; }
    void SetPlayingLevel(int level) { iPlayingLevel_ = level; }
    bool isGameOver() const { return isGameOver_; }
    // The analytics event of the last game over ("STAGE_DIE_0007" and the like).
    const std::string& lastDeathEvent() const { return lastDeathEvent_; }

    bool bEffectOn_Slow() const { return bEffectOn_Slow_; }
    float fSlowRate() const { return fSlowRate_; }
    float fSlowDelay() const { return fSlowDelay_; }
    float fLockDelay() const { return fLockDelay_; }
    // The slow's rate and the time it has left; the lock's time left.
    void SetSlow(float rate, float delay) {
        fSlowRate_ = rate;
        fSlowDelay_ = delay;
    }
    void SetLockDelay(float delay) { fLockDelay_ = delay; }
    bool idInvincibility_On() const { return idInvincibility_On_; }
    void SetInvincible(bool on) { idInvincibility_On_ = on; }
    // The invincibility's time left (a hit's short one, the resurrection's long one).
    void SetInvincibilityDuration(float seconds) { fInvincibility_Duration_ = seconds; }
    // The optional sign shown while the hero is invincible.
    const qx::ObjRef& OBJ_Invincibility() const { return OBJ_Invincibility_; }

    // How far from the middle the hero may walk (local units of the play panel).
    float fLimitSideOut() const { return fLimitSideOut_; }
    bool bMoveLeft() const { return bMoveLeft_; }
    bool bMoveRight() const { return bMoveRight_; }
    // The walk a held move button keeps going, as the move buttons set it.
    void HoldMoveLeft(bool held) { bMoveLeft_ = held; }
    void HoldMoveRight(bool held) { bMoveRight_ = held; }
    bool bSlidingDoing() const { return bSlidingDoing_; }
    void SetSlidingDoing(bool on) { bSlidingDoing_ = on; }
    qx::Vec2 vSlidingMoveTarget() const { return vSlidingMoveTarget_; }
    void SetSlidingMoveTarget(qx::Vec2 target) { vSlidingMoveTarget_ = target; }
    int slideDir() const { return slideDir_; }
    // The frozen floor under a walking hero builds the slide by `accel` a second, up to the
    // trap's limit either way.
    void Slip(float accel);
    bool bSlip() const { return bSlip_; }
    float slipAcc() const { return slipAcc_; }
    bool isAnimationWin() const { return isAnimationWin_; }
    void SetAnimationWin(bool on) { isAnimationWin_ = on; }
    bool isDashable() const { return isDashable_; }
    void SetDashable(bool on) { isDashable_ = on; }
    float fDashCooltime() const { return fDashCooltime_; }
    // How often the HUD was told the dash is ready.
    int dashReadySignals() const { return dashReadySignals_; }
    // The hit box; its tag lets projectiles through during a dash.
    const qx::ObjRef& playerHitPoint() const { return playerHitPoint_; }

    const std::vector<qx::Ref<SC_Ball>>& balls() const { return balls_; }
    bool isDoingShot() const { return isDoingShot_; }
    void SetDoingShot(bool on) { isDoingShot_ = on; }
    bool isServeReady() const { return isServeReady_; }
    void SetServeReady(bool ready) { isServeReady_ = ready; }
    float serveArrowAngle() const { return serveArrowAngle_; }
    void SetServeArrowAngle(float degrees) { serveArrowAngle_ = degrees; }
    float serveArrowTime() const { return serveArrowTime_; }
    qx::Vec2 servePoint() const { return servePoint_; }  // above the hero, local units
    float lastShotAngle() const { return lastShotAngle_; }
    int shotCount() const { return shotCount_; }
    const qx::ObjRef& Obj_StarballGuideArrow() const { return Obj_StarballGuideArrow_; }

    // The smash-effect ring of a weapon type, the ring in use and the top-smash effects, and
    // the last index of each.
    const std::vector<qx::Ref<SA_SpriteAnimation>>& SmashRingOf(int weaponType) const;
    const std::vector<qx::Ref<SA_SpriteAnimation>>& spriteAnimation_Effect_Smash_Normal_Imsi() const {
        return spriteAnimation_Effect_Smash_Normal_Imsi_;
    }
    const std::vector<qx::Ref<SA_SpriteAnimation>>& spriteAnimation_Effect_Smash_Top() const {
        return spriteAnimation_Effect_Smash_Top_;
    }
    int iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit() const {
        return iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit_;
    }
    int iSpriteAnimationArrayOrder_Effect_Smash_Top_Limit() const { return iSpriteAnimationArrayOrder_Effect_Smash_Top_Limit_; }
    bool isBigSmashSkin() const { return isBigSmashSkin_; }
    float fScaleEffectSmash() const { return fScaleEffectSmash_; }
    float fSkillGuide_Missile_Launcher_Colltime() const { return fSkillGuide_Missile_Launcher_Colltime_; }
    const qx::Ref<SC_MissileSkill>& skillMissileLauncher() const { return skillMissileLauncher_; }

    // The volley pool, the next bullet it hands out and its size.
    const std::vector<qx::Ref<SC_Bullet>>& arBullet() const { return arBullet_; }
    int iOrderBullet() const { return iOrderBullet_; }
    int iOrderBulletLimite() const { return iOrderBulletLimite_; }

    const qx::ObjRef& posLeftPet() const { return posLeftPet_; }
    const qx::ObjRef& posRightPet() const { return posRightPet_; }
    const qx::ObjRef& Obj_Pet() const { return Obj_Pet_; }
    const qx::Ref<SC_NewPet>& newPetLeft() const { return newPetLeft_; }
    const qx::Ref<SC_NewPet>& newPetRight() const { return newPetRight_; }

    const qx::Ref<qx::SkeletonAnimation>& skeletonAnim_Character() const { return skeletonAnim_Character_; }
    const qx::Ref<HXSkeletonSkin>& skinComposer_Character() const { return skinComposer_Character_; }
    const qx::ObjRef& skeletonUtility_Character() const { return skeletonUtility_Character_; }
    float fSkeletonRestScale() const { return fSkeletonRestScale_; }
    // The last animation asked for.
    const std::string& nowAni() const { return nowAni_; }
    int hpGaugeWidth() const { return hpGaugeWidth_; }
    const qx::ObjRef& OBJ_Shield() const { return OBJ_Shield_; }

    // ---- the play screen's parts of the hero ----
    void AttachHitPoint(qx::Object* hitBox) { playerHitPoint_ = hitBox; }
    void AttachShield(qx::Object* shield) { OBJ_Shield_ = shield; }
    void AttachPetAnchor(bool left, qx::Object* anchor) { (left ? posLeftPet_ : posRightPet_) = anchor; }
    void AttachPetPanel(qx::Object* panel) { Obj_Pet_ = panel; }
    void AttachServeArrow(qx::Object* arrow) { Obj_StarballGuideArrow_ = arrow; }
    void AttachFirePoint(BULLET_START_POS p, qx::Object* point);
    void AttachMissileLauncher(SC_MissileSkill* launcher);
    void AddBall(SC_Ball* ball);
    // The figure, its skin composer, its object and the scale it rests at.
    void AttachFigure(HXSkeletonSkin* composer, qx::SkeletonAnimation* figure, qx::Object* o, float restScale);

private:
    // One timed release of a volley, kept in a list made once, so a volley costs no
    // allocation: the releases wait as routines would (in play time, from the next frame on,
    // in the order they were laid out) and go when the owner is switched off.
    struct PendingShot {
        enum class Kind : uint8_t { Straight, FromPoint, Bat, Blade, Sound };
        Kind kind = Kind::Straight;
        int order = 0;   // the volley's wave number, or the sound type
        int point = 2;   // BULLET_START_POS of a fire-point release
        double due = 0;  // scaled ticks
        int64_t frame = 0;
        qx::Vec2 pos, dir;
        float angle = 0.0f, range = 0.0f;
    };
    std::vector<PendingShot> pendingShots_;
    void schedule(PendingShot shot, float delay);
    qx::Routine volleyReleases();
    void release(const PendingShot& s);
    SC_Bullet* takeBullet();
    void missileLauncherStep(float dt);
    qx::RoutineTask* volleyPump_ = nullptr;

    bool deathDecision();
    static const char* EffectName(BULLET_EFFECT_TYPE t);
    qx::Routine SpawnFirstBallsRoutine(UNIT::SIDE side, float angle);
    qx::Routine PlayAnimationShotFinish();
    int usedBallCount() const;
    qx::Routine makeSlidingInvincible();
    qx::Routine dashEffectCollider();
    void pressSide(int side);
    void stepWalk(int dir, float dt);
    bool isPlayrDontDie_ = false;
    bool isPlayerDead_ = false;
    int bossHitCount_ = 0;
    int iPlayingLevel_ = 1;
    bool isGameOver_ = false;
    // The analytics event of the last game over ("STAGE_DIE_0007" and the like).
    std::string lastDeathEvent_;
    bool bEffectOn_Slow_ = false, bEffectOn_Lock_ = false;
    float fSlowRate_ = 0.0f, fSlowDelay_ = 0.0f, fLockDelay_ = 0.0f;
    bool idInvincibility_On_ = false;
    float fInvincibility_Duration_ = 0.0f;
    float fInvincibility_Cooltime_ = 0.0f;
    // Optional signs of the hero's template, shown while the effect lasts.
    qx::ObjRef OBJ_Invincibility_, Effect_Slow_, Effect_Lock_;
    float fLimitSideOut_ = 330.0f;
    bool bMoveLeft_ = false, bMoveRight_ = false, bSlidingDoing_ = false;
    int slideDir_ = 0;
    UNIT::SIDE sideDirection_ = UNIT::SIDE::RIGHT;
    // The frozen-floor slide: traps build the slide while the hero walks on them (positive
    // slides left); the late frame step lets it run out once the move buttons are released.
    bool bSlip_ = false;
    float slipAcc_ = 0.0f;
    UNIT::SIDE beforeSide_ = UNIT::SIDE::LEFT;
    bool isAnimationWin_ = false;
    // The dash comes back at 90 % of the cool-down; the play screen's gauge (the run
    // director's) reads full from there.
    bool isDashable_ = true;
    float fDashCooltime_ = 0.0f;  // since the last dash, counted up to the cool-down
    float fSlidingAnimationDelay_ = 0.0f;
    qx::Vec2 vSlidingMoveTarget_{1.0f, 1.0f};
    // Play-clock time of the last counted press per side; 0: none.
    float fDelayDoubleClick_Left_ = 0.0f, fDelayDoubleClick_Right_ = 0.0f;
    qx::ObjRef Obj_DashCollider_;  // optional: shown briefly at each dash
    qx::ObjRef Effect_Sliding_Tail_;  // optional: shown while the hit box lets projectiles by
    qx::ObjRef playerHitPoint_;    // the hit box; its tag lets projectiles through during a dash
    int dashReadySignals_ = 0;     // how often the HUD was told the dash is ready
    std::vector<qx::Ref<SC_Ball>> balls_;
    bool isDoingShot_ = false;
    bool isServeReady_ = false;
    float serveArrowAngle_ = 90.0f;
    float serveArrowTime_ = 0.0f;
    qx::Vec2 servePoint_{0.0f, 60.0f};  // above the hero, local units
    float lastShotAngle_ = 90.0f;
    int shotCount_ = 0;
    qx::ObjRef Obj_StarballGuideArrow_;  // optional: shown while the serve waits
    // The angle handed to the strike reaction of a serve.
    float fBallAngleTestZ_ = 0.0f;
    // The smash-effect ring in use (filled by the skin rebuild) and the top-smash effects.
    std::vector<qx::Ref<SA_SpriteAnimation>> spriteAnimation_Effect_Smash_Normal_Imsi_, spriteAnimation_Effect_Smash_Top_;
    int iSpriteAnimationArrayOrder_Effect_Smash_Normal_ = 0, iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit_ = 0;
    float fBaseScaleWeapon_ = 1.0f;
    float fSkillGuide_Missile_Launcher_Colltime_ = 10.0f;
    qx::Ref<SC_MissileSkill> skillMissileLauncher_;
    std::vector<qx::Ref<SC_Bullet>> arBullet_;
    int iOrderBullet_ = 0;
    int iOrderBulletLimite_ = 0;
    float fMinAngle_ = 0.0f, fMaxAngle_ = 0.0f, fDiffAngle_ = 0.0f;
    float fGenDelay_ = 0.0f;
    qx::ObjRef posHeroBulletFire_L2_, posHeroBulletFire_L1_, posHeroBulletFire_C_, posHeroBulletFire_R1_,
        posHeroBulletFire_R2_, posHeroBulletFire_CL2_, posHeroBulletFire_CL1_, posHeroBulletFire_CR1_,
        posHeroBulletFire_CR2_;
    // The weapon type the pool was built for; -1 before the first build.
    int poolWeaponType_ = -1;
    // The two anchors the pets hover at (children of the hero) and the play screen's panel the
    // pets live under; the pets themselves come from the worn pet items at every run start.
    qx::ObjRef posLeftPet_, posRightPet_, Obj_Pet_;
    qx::Ref<SC_NewPet> newPetLeft_, newPetRight_;
    // The hero's animated figure and its skin composer (a child object made by the play
    // screen); without them animations are only recorded.
    qx::Ref<qx::SkeletonAnimation> skeletonAnim_Character_;
    qx::Ref<HXSkeletonSkin> skinComposer_Character_;
    // The figure's own object, which the intro squashes and stretches, and the scale it rests
    // at (scripted scales are shares of the authored rest scale 0.92).
    qx::ObjRef skeletonUtility_Character_;
    float fSkeletonRestScale_ = 1.0f;
    std::shared_ptr<qx::TrackEntry> trackEnty_;
    // The last animation asked for, and the last base one (idle, walk or death) that a hit
    // reaction returns to.
    std::string nowAni_ = "null", beforeAni_ = "null";
    bool beforeLoop_ = false;
    // The smash-effect rings of each weapon; the skin rebuild makes one of them the ring in use.
    std::vector<qx::Ref<SA_SpriteAnimation>> spriteAnimation_Effect_Smash_Normal_,
        spriteAnimation_Effect_Smash_Normal_Hammer_, spriteAnimation_Effect_Smash_Normal_Wand_,
        spriteAnimation_Effect_Smash_Normal_LightSaber_, spriteAnimation_Effect_Smash_Normal_Wooden_Bat_,
        spriteAnimation_Effect_Smash_Normal_Japanese_Sword_;
    int iSpriteAnimationArrayOrder_Effect_Smash_Top_Limit_ = 0;
    int hpGaugeWidth_ = iSpritePlayerHPGagueWidthMax;
    bool hpGaugeShown_ = true;
    std::string hpLabel_;
    // The shield above the hero: shown once the shield skill is learned, hidden at run start.
    qx::ObjRef OBJ_Shield_;
    // The skin rebuild from the run's weapon and the worn costumes (the big-smash skill asks
    // for the big weapon), and the smash effects' scale.
    bool isBigSmashSkin_ = false;
    float fScaleEffectSmash_ = 1.2f;
};
