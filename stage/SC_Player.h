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
    // Optional signs of the hero's template, shown while the effect lasts.
    qx::ObjRef OBJ_Invincibility, Effect_Slow, Effect_Lock;

    // ---- movement and dash (local units of the play panel) ----
    static constexpr float BASE_LIMIT_SIDE_DISTANCE = 330.0f;
    static constexpr float BASE_LIMIT_SIDE_CHARACTER_SIZE = 110.0f;
    float fLimitSideOut = 330.0f;
    bool bMoveLeft = false, bMoveRight = false, bSlidingDoing = false;
    int slideDir = 0;
    UNIT::SIDE sideDirection = UNIT::SIDE::RIGHT;
    // The frozen-floor slide: traps build slipAcc while the hero walks on them (positive
    // slides left); the late frame step lets it run out once the move buttons are released.
    bool bSlip = false;
    float slipAcc = 0.0f;
    UNIT::SIDE beforeSide = UNIT::SIDE::LEFT;
    bool isAnimationWin = false;
    // The dash comes back at 90 % of the cool-down; the play screen's gauge (the run
    // director's) reads full from there.
    bool isDashable = true;
    float fDashCooltime = 0.0f;  // since the last dash, counted up to the cool-down
    float fSlidingAnimationDelay = 0.0f;
    float fSlidingAnimationTime = 0.333f;
    qx::Vec2 vSlidingMoveTarget{1.0f, 1.0f};
    // Play-clock time of the last counted press per side; 0: none.
    float fDelayDoubleClick_Left = 0.0f, fDelayDoubleClick_Right = 0.0f;
    float dashColliderTerm = 0.1f;
    qx::ObjRef Obj_DashCollider;  // optional: shown briefly at each dash
    qx::ObjRef Effect_Sliding_Tail;  // optional: shown while the hit box lets projectiles by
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
    qx::ObjRef Obj_StarballGuideArrow;  // optional: shown while the serve waits
    // The angle handed to the strike reaction of a serve.
    float fBallAngleTestZ = 0.0f;
    float fAngleChooseAnimation_TopAttack_Min = 63.0f, fAngleChooseAnimation_TopAttack_Max = 117.0f;
    // The smash-effect ring in use (filled by the skin rebuild) and the top-smash effects.
    std::vector<qx::Ref<SA_SpriteAnimation>> spriteAnimation_Effect_Smash_Normal_Imsi, spriteAnimation_Effect_Smash_Top;
    int iSpriteAnimationArrayOrder_Effect_Smash_Normal = 0, iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit = 0;
    float fBaseScaleWeapon = 1.0f;
    float fSkillGuide_Missile_Launcher_Colltime = 10.0f;
    qx::Ref<SC_MissileSkill> skillMissileLauncher;

    // ---- weapon volleys (SC_PlayerVolleys.cpp) ----
    // The nine fire points, named as the spelling of the game's data has them.
    enum class BULLET_START_POS {
        Left_2 = 0, Left_1 = 1, Cetner = 2, Right_1 = 3, Right_2 = 4,
        CetnerLeft_2 = 5, CetnerLeft_1 = 6, CetnerRight_1 = 7, CetnerRight_2 = 8,
    };
    static constexpr int kVolleyPoolSize = 75;
    std::vector<qx::Ref<SC_Bullet>> arBullet;
    int iOrderBullet = 0;
    int iOrderBulletLimite = 0;
    float fMinAngle = 0.0f, fMaxAngle = 0.0f, fDiffAngle = 0.0f;
    float fGenDelay = 0.0f;
    qx::ObjRef posHeroBulletFire_L2, posHeroBulletFire_L1, posHeroBulletFire_C, posHeroBulletFire_R1,
        posHeroBulletFire_R2, posHeroBulletFire_CL2, posHeroBulletFire_CL1, posHeroBulletFire_CR1,
        posHeroBulletFire_CR2;
    // The weapon type the pool was built for; -1 before the first build.
    int poolWeaponType = -1;

    // Rebuilds the pool of hero bullets for the equipped weapon.
    void InitBullet();
    // Lays out one volley of the run's weapon; the side is not used.
    void FireBullet_Normal(UNIT::SIDE _SIDE);
    // The timed releases of one volley: each takes the next pool bullet (or plays its sound)
    // once its delay has run out in play time.
    void GenerateBullet_Normal(int iOrderNo, float fGenDelay, qx::Vec2 START_POS, float ANGLE);
    void GenerateBullet_2_Hammer(int iOrderNo, float fGenDelay, qx::Vec2 START_POS, float ANGLE);
    void GenerateBullet_3_Wand(int iOrderNo, float fGenDelay, BULLET_START_POS eStartPos, float ANGLE);
    void GenerateBullet_4_Lightsaber(int iOrderNo, float fGenDelay, BULLET_START_POS eStartPos, float ANGLE);
    void GenerateBullet_5_WoodenBat(int iOrderNo, float fGenDelay, qx::Vec2 eStartPos, qx::Vec2 direction);
    void GenerateBullet_6_JapaneseSword(int iOrderNo, float fGenDelay, qx::Vec2 eStartPos, float ANGLE, float range);
    void GenerateBullet_Sound(int TYPE, float fGenDelay);
    // The fire point a start position names; the centre for any other value.
    qx::Object* FirePoint(BULLET_START_POS p) const;
    // Places the fire points for the run's weapon (the run start's step).
    void PlaceFirePoints();
    // The parent of hero-side bullets: the hero-bullet panel, else the play panel.
    static qx::Object* HeroBulletPanel();
    // Switches off every bullet of the pool (the balls are dismissed).
    void HideVolleyBullets();
    // Releases still waiting (tests read them).
    size_t pendingVolleyReleases() const { return pendingShots_.size(); }

    // ---- pets ----
    // The two anchors the pets hover at (children of the hero) and the play screen's panel the
    // pets live under; the pets themselves come from the worn pet items at every run start.
    qx::ObjRef posLeftPet, posRightPet, Obj_Pet;
    qx::Ref<SC_NewPet> newPetLeft, newPetRight;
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
    // The hero's animated figure and its skin composer (a child object made by the play
    // screen); without them animations are only recorded.
    qx::Ref<qx::SkeletonAnimation> skeletonAnim_Character;
    qx::Ref<HXSkeletonSkin> skinComposer_Character;
    // The figure's own object, which the intro squashes and stretches, and the scale it rests
    // at (scripted scales are shares of the authored rest scale 0.92).
    qx::ObjRef skeletonUtility_Character;
    float fSkeletonRestScale = 1.0f;
    std::shared_ptr<qx::TrackEntry> trackEnty;
    std::string AName_Beshot = "Beshot", AName_Clear = "Clear", AName_Die = "Die", AName_Idle = "Idle",
                AName_Move = "Move", AName_Serve_Ready = "Serve_Ready", AName_Serve = "Serve", AName_Shot = "Shot",
                AName_Smash = "Smash", AName_SlidingShot = "SlidingShot", AName_Start = "Start";
    // The last animation asked for, and the last base one (idle, walk or death) that a hit
    // reaction returns to.
    std::string nowAni = "null", beforeAni = "null";
    bool beforeLoop = false;
    float aniBeshotPlaySec = 0.333f;
    float fSkeletonTimeScale_Move = 2.5f;
    // The smash-effect rings of each weapon; the skin rebuild makes one of them the ring in use.
    std::vector<qx::Ref<SA_SpriteAnimation>> spriteAnimation_Effect_Smash_Normal,
        spriteAnimation_Effect_Smash_Normal_Hammer, spriteAnimation_Effect_Smash_Normal_Wand,
        spriteAnimation_Effect_Smash_Normal_LightSaber, spriteAnimation_Effect_Smash_Normal_Wooden_Bat,
        spriteAnimation_Effect_Smash_Normal_Japanese_Sword;
    int iSpriteAnimationArrayOrder_Effect_Smash_Top_Limit = 0;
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
    int hpGaugeWidth = iSpritePlayerHPGagueWidthMax;
    bool hpGaugeShown = true;
    std::string hpLabel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // The frozen-floor slide runs after every other frame update.
    void LateUpdate() override;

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
    void MoveLeftStop();
    void MoveRightStop();
    // Faces a side; the figure turns, the transform never does.
    void SetSkeletonFlip(UNIT::SIDE side);
    UNIT::SIDE GetCharacterDirection() const { return sideDirection; }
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
    // The shield above the hero: shown once the shield skill is learned, hidden at run start.
    qx::ObjRef OBJ_Shield;
    void ShowShield(bool on);
    // The radius of the smash circle on the hero's own object (local units).
    void SetSmashAreaRadius(float radius);
    // The skin rebuild from the run's weapon and the worn costumes (the big-smash skill asks
    // for the big weapon), and the smash effects' scale.
    bool isBigSmashSkin = false;
    float fScaleEffectSmash = 1.2f;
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
};
