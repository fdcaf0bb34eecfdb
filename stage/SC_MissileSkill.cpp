/*
 * Runs the missile launcher's volley as a chain of tweens and a timed routine. The first enable
 * builds one reusable missile per element under the hero's bullet panel. FireBullet() shows the
 * launcher and shakes it, the end of the shake starts SkillBulletFire, and that charges and
 * launches the learned elements in turn before shrinking the launcher and switching it off.
 * OnDisable resets the launcher, so the next volley has to restore its scale and position.
 */
#include "stage/SC_MissileSkill.h"

#include <string>

#include "core/SA_SpriteAnimation.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "field/FieldServices.h"
#include "field/SC_Bullet.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {
const std::string kSoundCharge = "Bullet/sci-fi_weapon_laser_small_fun_01";
const std::string kSoundLaunch = "Pet/weapon_missile_012";
}  // namespace

// A failed search is not remembered, so callers must handle null and the next call looks again.
SC_SpriteTiledAnimation* SC_MissileSkill::targetSpirtTiledAnimation() {
    if (!_targetSpirtTiledAnimation) _targetSpirtTiledAnimation.reset(object()->GetComponentInChildren<SC_SpriteTiledAnimation>(true));
    return _targetSpirtTiledAnimation.get();
}

// Collapses the effect to no width but keeps its height, so it does not show its last length when
// the launcher appears again.
void SC_MissileSkill::setEffectWidthZero() {
    if (SC_SpriteTiledAnimation* fx = targetSpirtTiledAnimation())
        if (qx::UISprite* s = fx->targetSprite().get()) s->setSize(0, s->height());
}

void SC_MissileSkill::OnEnable() {
    thisTrs = object();
    if (!built_) buildMissiles();
}

void SC_MissileSkill::buildMissiles() {
    // Set before the loop, so a template that failed is not tried again on a later enable; its
    // slot stays empty and FireBullet skips it.
    built_ = true;
    qx::Object* panel = SC_Player::HeroBulletPanel();
    struct Kind {
        const char* path;
        qx::Ref<SC_Bullet>* slot;
        SC_Bullet::Element element;
    } kinds[] = {{kMissileFire, &launcherMissileFire, SC_Bullet::Element::Fire},
                 {kMissileIce, &launcherMissileIce, SC_Bullet::Element::Ice},
                 {kMissilePoison, &launcherMissilePoison, SC_Bullet::Element::Poison},
                 {kMissileLightning, &launcherMissileLightning, SC_Bullet::Element::Lightning}};
    for (const Kind& k : kinds) {
        qx::Object* o = qx::Resources::Instantiate(k.path, panel);
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) {
            qx::log::Error(std::string("[ SC_MissileSkill ] missile template ") + k.path + " has no SC_Bullet; it is left out");
            if (o) scene().Destroy(o);
            continue;
        }
        o->setLocalScale(1.0f);
        b->ArmAs(SC_Bullet::TYPE_BULLET_LUNCHER_MISSILE);
        b->SetSpeed(1.0f);
        b->SetFlight(SC_Bullet::BULLET_TYPE::BULLET_GUIDED_MISSILE);
        b->MakeElemental(k.element);
        // Missiles wait switched off in their slots, and later volleys fire these same objects
        // again.
        o->SetActive(false);
        k.slot->reset(b);
    }
}

void SC_MissileSkill::OnDisable() {
    // A launcher switched off mid-volley drops the rest of it; missiles in flight fly on.
    qx::Tween::KillAll(object());
    StopAllRoutines();
    object()->setLocalScale(0.0f);
    // The launcher can be disabled through a parent while its own switch is still on. Clearing it
    // keeps the launcher from coming back by itself with the parent.
    if (object()->activeSelf()) object()->SetActive(false);
}

// The missiles hang under the bullet panel and not under the launcher, so they have to be
// destroyed by hand.
void SC_MissileSkill::OnDestroy() {
    for (qx::Ref<SC_Bullet>* r : {&launcherMissileFire, &launcherMissileIce, &launcherMissilePoison, &launcherMissileLightning})
        if (SC_Bullet* b = r->get()) scene().Destroy(b->object());
}

void SC_MissileSkill::FireBullet() {
    ++volleys;
    object()->SetActive(true);
    setEffectWidthZero();
    qx::Object* o = object();
    SC_PlayData* pd = run(scene()).stats();
    // Local positions are copied directly, which puts the launcher on the hero as long as both
    // parents share one space. Without a hero it stays where it was.
    if (SC_Player* hero = pd ? pd->scPlayer.get() : nullptr) o->setLocalPosition(hero->object()->localPosition());
    o->setLocalScale(1.0f);
    qx::Tween::ShakeScale(o, 1.0f, {1.0f, 1.0f}, 10.0f, 90.0f, true)
        .SetEase(qx::Ease::OutQuad)
        .OnComplete([this] {
            if (object()->activeInHierarchy()) StartRoutine(SkillBulletFire());
        });
}

// Unlearned elements cost no time. With fire and poison learned, the punches start at 0.5 s and
// 1.0 s and the shrink at 2.0 s.
qx::Routine SC_MissileSkill::SkillBulletFire() {
    SC_PlayData* pd = run(scene()).stats();
    struct Step {
        bool SC_PlayData::*learned;
        qx::Ref<SC_Bullet>* missile;
    };
    const Step steps[] = {{&SC_PlayData::AVAILABLE_GUIDE_MISSILE_FIRE, &launcherMissileFire},
                          {&SC_PlayData::AVAILABLE_GUIDE_MISSILE_ICE, &launcherMissileIce},
                          {&SC_PlayData::AVAILABLE_GUIDE_MISSILE_POISON, &launcherMissilePoison},
                          {&SC_PlayData::AVAILABLE_GUIDE_MISSILE_LIGHTNING, &launcherMissileLightning}};
    for (const Step& s : steps) {
        if (!pd || !(pd->*s.learned)) continue;
        if (SC_SpriteTiledAnimation* fx = targetSpirtTiledAnimation()) fx->Init();
        co_await qx::WaitSeconds(0.5f);
        field::PlaySound(kSoundCharge, 0.5f);
        // The callback runs after the loop may have moved on, so it holds its own reference to
        // this element's missile.
        qx::Ref<SC_Bullet> missile = *s.missile;
        qx::Tween::PunchScale(object(), {0.2f, -0.2f}, 0.2f, 1.0f, 0.0f).OnComplete([this, missile] {
            field::PlaySound(kSoundLaunch);
            FireBullet(missile.get());
        });
    }
    co_await qx::WaitSeconds(1.0f);
    qx::Tween::Scale(object(), 0.0f, 0.5f).SetEase(qx::Ease::InOutElastic).OnComplete([this] {
        setEffectWidthZero();
        object()->SetActive(false);
    });
}

// An empty slot launches nothing and is not counted, so missilesLaunched can lag behind the
// charges played. Without a start point the missile leaves from the launcher itself.
void SC_MissileSkill::FireBullet(SC_Bullet* bullet) {
    if (!bullet) return;
    qx::Object* from = bulletStartPos.get();
    qx::Vec2 start = (from ? from : object())->position();
    bullet->FireBullet(DB_Enemy::EnemyType::None, bullet->bulletEffectType(), SC_Bullet::BULLET_TYPE::BULLET_GUIDED_MISSILE,
                       start, 90.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, SC_Bullet::BULLET_SOUND::HERO_BULLET, nullptr, 1.0f);
    ++missilesLaunched;
}

// The counters and the firing flag are hashed; the tween and routine progress is not.
void SC_MissileSkill::Digest(uint64_t& h) const {
    qx::DigestValue(h, IsFire);
    qx::DigestValue(h, volleys);
    qx::DigestValue(h, missilesLaunched);
}
