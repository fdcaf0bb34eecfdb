// The one projectile of the play field: every shooter (hero volleys, wall bullets, monsters,
// bosses, pets, the launcher) keeps a fixed pool of these and relaunches them in turn. A
// bullet moves and tests its hits each physics step and on trigger contacts, and ends by
// switching its own object off; it is never destroyed by itself.
#pragma once

#include <cstdint>
#include <string>
#include <limits>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"
#include "stage/SC_Player.h"
#include "tables/DB_Enemy.h"

class FieldLabel;
class SC_Cell;
class SC_Sprite;
namespace qx {
class Collider;
}

class SC_Bullet : public qx::Behaviour, public RunBound {
public:
    // Owner kinds: how a cell turns the hit into damage and which hit sound plays.
    static constexpr int TYPE_BULLET_NONE = 0;
    static constexpr int TYPE_BULLET_PLAYER = 1;
    static constexpr int TYPE_BULLET_BALL = 2;
    static constexpr int TYPE_BULLET_ENEMY = 3;
    static constexpr int TYPE_BULLET_PET = 4;
    static constexpr int TYPE_BULLET_LUNCHER_MISSILE = 5;

    enum class BULLET_TYPE {
        BULLET_NORMAL_CIRCLE = 0,
        BULLET_RANDOM_ANGLE = 1,
        BULLET_TARGETING_GUIDELINE_ANGLE = 2,
        BULLET_TARGETING_ANGLE = 3,
        BULLET_GUIDED_MISSILE = 4,
        BULLET_LASER = 5,
        BULEET_MINE = 6,
        BULLET_RADIAL = 7,
        BULEET_SCATTER = 8,
        BULLET_REFLECTION = 9,
        BULLET_ONE_FLASH = 10,
        BULLET_REFLECTION_BOMB = 1000,
        BULLET_METEOR = 1001,
        BULLET_BOOMERANG = 1002,
        BULLET_FROZON = 1003,
        BULLET_FESTIVAL = 1004,
    };
    // The hero's damage intake owns the effect enum; a bullet only carries it there.
    using BULLET_EFFECT_TYPE = SC_Player::BULLET_EFFECT_TYPE;
    // 0..17 are ENEMY_BULLET_001..018; the rest as named.
    enum class BULLET_IMAGE_TYPE {
        ENEMY_BULLET_001 = 0,
        ENEMY_BULLET_018 = 17,
        ENEMY_BULLET_025 = 24,
        ENEMY_BULLET_DELAY_BOMB = 1000,
        ENEMY_BULLET_METEOR = 1001,
        ENEMY_BULLET_BOOMERANG = 1002,
        ENEMY_BULLET_FROZON = 1003,
    };
    // 0..17 are ENEMY_BULLET_001..018.
    enum class BULLET_SOUND {
        ENEMY_BULLET_001 = 0,
        ENEMY_BULLET_018 = 17,
        NONE = 18,
        HERO_BULLET = 19,
        HERO_BALL_BULLET = 20,
        ENEMY_BULLET_DELAY_BOMB = 1000,
        ENEMY_BULLET_METEOR = 1001,
        ENEMY_BULLET_BOOMERANG = 1002,
        ENEMY_BULLET_FROZON = 1003,
    };

    static constexpr int WALL_ID_LEFT = 1, WALL_ID_RIGHT = 2, WALL_ID_TOP = 3, WALL_ID_FLOOR = 4;

    // ---- the flight ----
    qx::ObjRef SpriteBullet;  // a beam's image: hidden at launch, shown once it has a target
    qx::Ref<SC_Cell> scCellBulletOwner;
    bool isPlayerBullet = false;
    bool isDamagable = false;
    bool isSplashDamage = false;
    float fBulletRange = 0.0f;
    int iTypeBullet = TYPE_BULLET_PLAYER;
    float fSpeed = 1.0f;
    int iDamage = 100;
    float fCriticalRate = 0.0f;
    float fCriticalDamageRate = 1.5f;
    BULLET_EFFECT_TYPE bulletEffectType = BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    int iEffectiveValue_A = 0;
    float fEffectiveValue_B = 0.0f;
    float iOrderNo = 0.0f;
    float fGeneratedTime = 0.0f;
    qx::Vec2 Direction{0.0f, 0.0f};
    float angle = 0.0f;
    bool isElementalFIre = false, isElementalIce = false, isElementalPoison = false, isElementalLightning = false;
    float CHAPTER_ENEMY_BULLET_SPEED = 1.0f;
    std::vector<qx::Ref<SC_Sprite>> Sprites;
    qx::Vec2 targetPos{0.0f, 0.0f};
    qx::Vec2 startPos{0.0f, 0.0f};
    BULLET_TYPE bulletType = BULLET_TYPE::BULLET_NORMAL_CIRCLE;
    qx::Vec2 guidedTargetPos{0.0f, 0.0f};
    float guildedTimer = 0.0f;
    qx::Ref<qx::Collider> beforeCollider;
    int Reflection_BulletMAXLife = 10;
    int reflection_BulletLife = 10;

    // ---- the bouncing and special flights (SC_BulletSpecial.cpp) ----
    qx::Vec2 baseOffsetDirectionUp{0.0f, 0.07f};
    qx::Vec2 baseOffsetDirectionDown{0.0f, -0.07f};
    float iWallCrashCountMax = 2.0f;
    int iLRWallCrashCount = 0;
    qx::Ref<FieldLabel> Label_Reflection_Bomb;
    float bombTimer = 5.0f;
    float bombDelay = 5.0f;
    bool bFistPlayerHit = false;
    float bomerangAttackDelay = 0.2f;
    float bomerangAttackTimer = 0.2f;
    float bomerangMoveBackDealy = 2.0f;
    float bomerangMoveBackTimer = 0.0f;
    // The boomerang's shooter as a death marker that outlives the shooter's object: its
    // death is told by the shooter's destroyed event, so a shooter that died during the
    // flight is still known as dead after its object went at the end of that frame.
    bool ownerDied = false;
    std::vector<qx::Ref<SC_Bullet>> bulletFestival = std::vector<qx::Ref<SC_Bullet>>(24);
    float bulletFesTivalTerm = 0.5f;
    float bulletFesTivalDelay = 0.0f;
    int bulletFestivalCount = 0;
    int festivalCount = 0;
    // What a festival carrier's shooter fills its slots with (FillFestival).
    std::string festivalBulletPath;

    qx::Object* thisTrs() const { return object(); }

    // The full launch.
    void FireBullet(DB_Enemy::EnemyType enemyType, BULLET_EFFECT_TYPE effectType, qx::Vec2 _startPos, float _angle,
                    float _damage, float _damageRate, float _critical, float _criticalDamage, float _speed,
                    BULLET_SOUND _SOUND, SC_Cell* scCellOwner, float NEW_SCALE);
    // The launch that also sets the flight behaviour (pets, the launcher, bosses).
    void FireBullet(DB_Enemy::EnemyType enemyType, BULLET_EFFECT_TYPE effectType, BULLET_TYPE _petBulletType,
                    qx::Vec2 startPos, float _angle, float _damage, float _damageRate, float _critical,
                    float _criticalDamage, float _speed, BULLET_SOUND _SOUND, SC_Cell* scCellOwner, float NEW_SCALE);
    // From a position at an angle, with the bullet's current damage and speed.
    void FireBullet(qx::Vec2 _startPos, float _angle);
    void OnComplete();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(qx::Collider& other) override;

    // The beam's hit test: true when a cell was hit. The mask is not used by the cast.
    bool LaserDamage(uint32_t layerMask);
    // The splash: true when it burst.
    bool ShowSplashDamange(uint32_t layerMask);
    static bool PlayerHitCrash(const std::string& hitTag);
    static bool PlayerCrash(const std::string& hitTag);

    // ---- the special flights (SC_BulletSpecial.cpp) ----
    // Builds the sub-bullets a festival carrier releases into its slots, from its authored
    // template, as the shooter's pool set-up: no bullet is made during play.
    void FillFestival();
    // The meteor's push on the hero for a burst d world units away: 30 at the impact, down
    // to 5 from 0.07 on; negative when the hero stands left of the burst.
    static float MeteorKnockForce(float d, bool heroLeft);
    // Whether a fire pattern's image type fits its template's flight: the four special
    // images take their own types, every other image a straight one.
    static bool ImageTypeAgrees(BULLET_IMAGE_TYPE image, BULLET_TYPE templateType);

    void Digest(uint64_t& h) const override;
    void OnDestroy() override;

private:
    void Deactivate();
    void HitCell(qx::Collider& other);
    void HitHero();
    // The hero's evasion roll (with the gloves' bonus) and the hit that was not evaded.
    bool EvadedByHero() const;
    void HurtHero(bool showEffect);
    // The special flights: the set-up at activation and at launch, and the step (true when
    // the type is one of them).
    void SpecialActivation();
    void SpecialLaunch();
    bool SpecialFlight(float dt, float mapRate);
    void ReflectionHero(float dt, float mapRate);
    void ReflectionEnemy(float dt, float mapRate);
    void ReflectionBomb(float dt, float mapRate);
    void MeteorStep(float mapRate);
    void BoomerangStep(float dt);
    void FrozonStep(float dt, float mapRate);
    void FestivalStep(float dt, float mapRate);
    void BombBurst(bool smashedHit, float mapRate);
    void HurtHeroInRadius(float radius);
    void ClampSides(bool clampTop);
    void Nudge();
    void WatchOwner(SC_Cell* cell);
    void EndSpecial();
    qx::Ref<SC_Cell> watchedOwner_;
    int ownerSubscription_ = 0;
    // The nearest cell's centre as the homing goal; false when there is no stage to look at.
    bool NearestCellGoal(bool turnEach);
    // World to the parent's units for a step, kept while nothing above the bullet moves.
    const qx::Affine2& ParentToLocal();
    qx::Affine2 toLocal_;
    const qx::Object* toLocalParent_ = nullptr;
    uint64_t toLocalVersion_ = 0;
    bool toLocalKept_ = false;
    // The heading the bullet was last turned to face, and the turn (NaN: none yet).
    qx::Vec2 turnedFor_{std::numeric_limits<float>::quiet_NaN(), 0.0f};
    float turnedTo_ = std::numeric_limits<float>::quiet_NaN();
};
