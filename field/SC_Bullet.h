// The one projectile of the play field: every shooter (hero volleys, wall bullets, monsters,
// bosses, pets, the launcher) keeps a fixed pool of these and relaunches them in turn. A
// bullet moves and tests its hits each physics step and on trigger contacts, and ends by
// switching its own object off; it is never destroyed by itself.
#pragma once

#include <cstdint>
#include <string>
#include <limits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

    // ---- what the shooters, the cells and the drawing read ----
    const qx::ObjRef& SpriteBullet() const { return SpriteBullet_; }
    bool isPlayerBullet() const { return isPlayerBullet_; }
    bool isDamagable() const { return isDamagable_; }
    bool isSplashDamage() const { return isSplashDamage_; }
    float fBulletRange() const { return fBulletRange_; }
    int iTypeBullet() const { return iTypeBullet_; }
    float fSpeed() const { return fSpeed_; }
    int iDamage() const { return iDamage_; }
    float fCriticalRate() const { return fCriticalRate_; }
    float fCriticalDamageRate() const { return fCriticalDamageRate_; }
    BULLET_EFFECT_TYPE bulletEffectType() const { return bulletEffectType_; }
    float iOrderNo() const { return iOrderNo_; }
    qx::Vec2 Direction() const { return Direction_; }
    float angle() const { return angle_; }
    bool isElementalFIre() const { return isElementalFIre_; }
    bool isElementalIce() const { return isElementalIce_; }
    bool isElementalPoison() const { return isElementalPoison_; }
    bool isElementalLightning() const { return isElementalLightning_; }
    const std::vector<qx::Ref<SC_Sprite>>& Sprites() const { return Sprites_; }
    BULLET_TYPE bulletType() const { return bulletType_; }
    float bombTimer() const { return bombTimer_; }
    const std::vector<qx::Ref<SC_Bullet>>& bulletFestival() const { return bulletFestival_; }
    const std::string& festivalBulletPath() const { return festivalBulletPath_; }

    // ---- a shooter's set-up of its pool and of a shot ----
    // The owner kind (TYPE_BULLET_*): every kind but the enemy's is on the hero's side.
    void ArmAs(int ownerType) {
        iTypeBullet_ = ownerType;
        isPlayerBullet_ = ownerType != TYPE_BULLET_ENEMY;
    }
    void SetSpeed(float speed) { fSpeed_ = speed; }
    void SetRange(float range) { fBulletRange_ = range; }
    void SplashOver(float range) {
        isSplashDamage_ = true;
        fBulletRange_ = range;
    }
    void SetFlight(BULLET_TYPE type) { bulletType_ = type; }
    enum class Element { Fire, Ice, Poison, Lightning };
    void MakeElemental(Element e) {
        switch (e) {
            case Element::Fire: isElementalFIre_ = true; break;
            case Element::Ice: isElementalIce_ = true; break;
            case Element::Poison: isElementalPoison_ = true; break;
            case Element::Lightning: isElementalLightning_ = true; break;
        }
    }
    // A festival carrier's sub-bullets, shared from its shooter's pattern.
    void SetFestivalSlots(const std::vector<qx::Ref<SC_Bullet>>& slots) { bulletFestival_ = slots; }
    // The hero's volleys: the shot's place in its volley and the heading of a bat swing.
    void SetOrder(float order) { iOrderNo_ = order; }
    void Aim(qx::Vec2 dir) { Direction_ = dir; }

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

    // The timings of the special flights where a template differs ("SC_BulletSpecial").
    void ReadSpecialTemplate(const nlohmann::ordered_json& f);

    void Digest(uint64_t& h) const override;
    void OnDestroy() override;

private:
    // ---- the flight ----
    qx::ObjRef SpriteBullet_;  // a beam's image: hidden at launch, shown once it has a target
    qx::Ref<SC_Cell> scCellBulletOwner_;
    bool isPlayerBullet_ = false;
    bool isDamagable_ = false;
    bool isSplashDamage_ = false;
    float fBulletRange_ = 0.0f;
    int iTypeBullet_ = TYPE_BULLET_PLAYER;
    float fSpeed_ = 1.0f;
    int iDamage_ = 100;
    float fCriticalRate_ = 0.0f;
    float fCriticalDamageRate_ = 1.5f;
    BULLET_EFFECT_TYPE bulletEffectType_ = BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    int iEffectiveValue_A_ = 0;
    float fEffectiveValue_B_ = 0.0f;
    float iOrderNo_ = 0.0f;
    float fGeneratedTime_ = 0.0f;
    qx::Vec2 Direction_{0.0f, 0.0f};
    float angle_ = 0.0f;
    bool isElementalFIre_ = false, isElementalIce_ = false, isElementalPoison_ = false, isElementalLightning_ = false;
    float CHAPTER_ENEMY_BULLET_SPEED_ = 1.0f;
    std::vector<qx::Ref<SC_Sprite>> Sprites_;
    qx::Vec2 targetPos_{0.0f, 0.0f};
    qx::Vec2 startPos_{0.0f, 0.0f};
    BULLET_TYPE bulletType_ = BULLET_TYPE::BULLET_NORMAL_CIRCLE;
    qx::Vec2 guidedTargetPos_{0.0f, 0.0f};
    float guildedTimer_ = 0.0f;
    qx::Ref<qx::Collider> beforeCollider_;
    int Reflection_BulletMAXLife_ = 10;
    int reflection_BulletLife_ = 10;

    // ---- the bouncing and special flights (SC_BulletSpecial.cpp) ----
    qx::Vec2 baseOffsetDirectionUp_{0.0f, 0.07f};
    qx::Vec2 baseOffsetDirectionDown_{0.0f, -0.07f};
    float iWallCrashCountMax_ = 2.0f;
    int iLRWallCrashCount_ = 0;
    qx::Ref<FieldLabel> Label_Reflection_Bomb_;
    float bombTimer_ = 5.0f;
    float bombDelay_ = 5.0f;
    bool bFistPlayerHit_ = false;
    float bomerangAttackDelay_ = 0.2f;
    float bomerangAttackTimer_ = 0.2f;
    float bomerangMoveBackDealy_ = 2.0f;
    float bomerangMoveBackTimer_ = 0.0f;
    // The boomerang's shooter as a death marker that outlives the shooter's object: its
    // death is told by the shooter's destroyed event, so a shooter that died during the
    // flight is still known as dead after its object went at the end of that frame.
    bool ownerDied_ = false;
    std::vector<qx::Ref<SC_Bullet>> bulletFestival_ = std::vector<qx::Ref<SC_Bullet>>(24);
    float bulletFesTivalTerm_ = 0.5f;
    float bulletFesTivalDelay_ = 0.0f;
    int bulletFestivalCount_ = 0;
    int festivalCount_ = 0;
    // What a festival carrier's shooter fills its slots with (FillFestival).
    std::string festivalBulletPath_;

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
    // Tests set up a bullet's state directly (tests/field/bullet_test_access.h).
    friend struct SC_Bullet_TestAccess;

public:
    // The fields a bullet template sets by name, for the template loader (stage/PrefabLoader.cpp).
    struct TemplateField {
        static constexpr auto bulletType = &SC_Bullet::bulletType_;
        static constexpr auto iTypeBullet = &SC_Bullet::iTypeBullet_;
        static constexpr auto fSpeed = &SC_Bullet::fSpeed_;
        static constexpr auto iDamage = &SC_Bullet::iDamage_;
        static constexpr auto bulletEffectType = &SC_Bullet::bulletEffectType_;
        static constexpr auto iEffectiveValue_A = &SC_Bullet::iEffectiveValue_A_;
        static constexpr auto fEffectiveValue_B = &SC_Bullet::fEffectiveValue_B_;
        static constexpr auto isSplashDamage = &SC_Bullet::isSplashDamage_;
        static constexpr auto fBulletRange = &SC_Bullet::fBulletRange_;
        static constexpr auto Reflection_BulletMAXLife = &SC_Bullet::Reflection_BulletMAXLife_;
    };
};
