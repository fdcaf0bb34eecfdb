// The play-effect spawner every play object asks for a short effect at a point of the field:
// sparks from its own pool of thirty frame animations, handed out in turn, and particle
// effects (elemental hits, hero hits, the ball's ground hit, deaths, the shock wave and the
// ice explosion) from the scene's effect pool. Also the small component on the root of every
// particle template that holds its renderers and base scale.
#pragma once

#include <string>
#include <vector>

#include "core/EffectParticles.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "tables/DB_Enemy.h"

class SA_SpriteAnimation;

class SC_ParticleSystemSupport : public qx::Behaviour {
public:
    const std::vector<qx::Ref<ParticleBurst>>& renderers() const { return arParticleRenderer_; }
    void AddRenderer(qx::Ref<ParticleBurst> burst) { arParticleRenderer_.push_back(std::move(burst)); }
    const Vec3f& scaleOrigin() const { return scaleOrigin_; }
    void setScaleOrigin(const Vec3f& scale) { scaleOrigin_ = scale; }

    // Every renderer of the effect, in array order.
    void SetSortingOrder(int SORTING_ORDER);
    // Authoring aid: takes the object's current local scale as the base scale.
    void Init();

private:
    std::vector<qx::Ref<ParticleBurst>> arParticleRenderer_;
    Vec3f scaleOrigin_{1.0f, 1.0f, 1.0f};
};

class SC_EffectController : public qx::Behaviour {
public:
    enum class ShowEffectType { SHOCK_WAVE = 0, EXPLOSION_ICE = 1 };

    static constexpr int kSparkPoolSize = 30;
    static constexpr int kOrderHit = 27;
    static constexpr int kOrderFront = 41;
    static constexpr float kGroundHitMinY = -360.0f;

    // The registered spawner; null until its object is created (no lookup, no creation).
    static SC_EffectController* Ins();

    // Points every effect at its template in the folder (the hit, death and wave effects by
    // their file names); until then every effect is skipped.
    void UseTemplates(const std::string& folder);

    // The spark pool, in the order it hands them out, and the next one's index.
    const std::vector<qx::Ref<SA_SpriteAnimation>>& sparks() const { return arSA_Effect_Spark_01_; }
    int nextSpark() const { return iOrder_Effect_Spart_01_; }
    int sparkLimit() const { return iArrayLImite_Effect_Spart_01_; }

    void ShowEffect_Spark_01(qx::Vec2 tartgetPos);
    void ShowEffect(qx::Vec2 TARGET_POS, ShowEffectType enemyDieType);
    void ShowEffect_EnemyDie(qx::Vec2 TARGET_POS, DB_Enemy::EnemyDieType enemyDieType);
    void SpawnEffect_Hit_Fire(qx::Vec2 TARGET_POS, float SCALE_RATE);
    void SpawnEffect_Hit_Ice(qx::Vec2 TARGET_POS, float SCALE_RATE);
    void SpawnEffect_Hit_Lightning(qx::Vec2 TARGET_POS, float SCALE_RATE);
    void SpawnEffect_Hit_Poison(qx::Vec2 TARGET_POS, float SCALE_RATE);
    void ShowEffect_Hit_Hero(qx::Vec2 TARGET_POS, float SCALE_RATE);
    void ShowEffect_Hit_Ground_Ball(qx::Vec2 TARGET_POS, float SCALE_RATE);

    void Awake() override;
    void Start() override;

    // Builds the scene's effect pool (every particle template of the effects file, preloaded
    // under the play-effect panel) and the spawner with its fifteen references.
    static SC_EffectController* BuildInScene(qx::Scene& scene, qx::Object* effectPanel);

private:
    // Effect templates by resource path; empty means none is set.
    std::string EFFECT_HIT_FIRE_, EFFECT_HIT_ICE_, EFFECT_HIT_LIGHTNING_, EFFECT_HIT_POISON_, EFFECT_HIT_GROUND_;
    std::string EFFECT_FIREWORK_GREEN_, EFFECT_FIREWORK_BLUE_, EFFECT_FIREWORK_YELLOW_, EFFECT_FIREWORK_RED_,
        EFFECT_FIREWORK_PURPLE_, EFFECT_FIREWORK_BLACK_, EFFECT_EXPLOSION_FIRE_, EFFECT_EXPLOSION_BIG_SMOKE_;
    std::string EFFECT_SHOCK_WAVE_, EFFECT_EXPLOSION_ICE_;

    std::vector<qx::Ref<SA_SpriteAnimation>> arSA_Effect_Spark_01_;
    int iOrder_Effect_Spart_01_ = 0;
    int iArrayLImite_Effect_Spart_01_ = 0;

    // The next pooled instance of the template placed at the point, or null (skipped).
    qx::Object* show(const std::string& templatePath, qx::Vec2 pos, int sortingOrder);
    void showScaled(const std::string& templatePath, qx::Vec2 pos, int sortingOrder, float rate);
    void buildSparkPool();
};
