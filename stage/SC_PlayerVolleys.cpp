// The hero's weapon volleys: the pool of 75 hero bullets built for the equipped weapon, the
// layout of one volley per weapon (fans, fire points, the bat's ball shots, the blade's
// beams), its timed releases, and the missile launcher's cadence.
#include <array>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "core/SCGlobal.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/FieldServices.h"
#include "field/SC_Ball.h"
#include "field/SC_BeamFade.h"
#include "field/SC_Bullet.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/PlayRunState.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_MissileSkill.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

namespace {

using SP = SC_Player::BULLET_START_POS;

struct WeaponRow {
    const char* path;
    float speed;
};
// By equipped weapon type; every value but 2 to 6 is the racket.
WeaponRow WeaponOf(int type) {
    switch (type) {
        case 2: return {"Prefabs/Bullet/Bullet_Hero/Bullet_Hero_002", 1.0f};
        case 3: return {"Prefabs/Bullet/Bullet_Hero/Bullet_Hero_003", 1.3f};
        case 4: return {"Prefabs/Bullet/Bullet_Hero/Bullet_Hero_004", 1.6f};
        case 5: return {"Prefabs/Bullet/Bullet_Hero/Bullet_Hero_005", 1.0f};
        case 6: return {"Prefabs/Bullet/Bullet_Hero/Bullet_Hero_006", 0.0f};
        default: return {"Prefabs/Bullet/Bullet_Hero/Bullet_Hero_001", 1.3f};
    }
}

// Made once: a volley names its sounds without building a string per shot.
const std::string& FiringSound(int type) {
    static const std::array<std::string, 5> ids = {"Bullet/laser1", "Bullet/burst fire",
                                                   "Bullet/sci-fi_weapon_laser_small_fun_01",
                                                   "Bullet/laser_shooting_sfx", "Bullet/Rpg_A5_04123"};
    return type >= 2 && type <= 5 ? ids[static_cast<size_t>(type - 1)] : ids[0];
}

// The wand's and the saber's fire points by bullet count (2 to 5).
struct PointRow {
    int n;
    SP p[5];
};
const PointRow* PointsFor(int count) {
    static const PointRow rows[4] = {
        {2, {SP::CetnerLeft_1, SP::CetnerRight_1}},
        {3, {SP::Left_1, SP::Cetner, SP::Right_1}},
        {4, {SP::CetnerLeft_2, SP::CetnerLeft_1, SP::CetnerRight_1, SP::CetnerRight_2}},
        {5, {SP::Left_2, SP::Left_1, SP::Cetner, SP::Right_1, SP::Right_2}},
    };
    return count >= 2 && count <= 5 ? &rows[count - 2] : nullptr;
}

// The bat's sideways nudges of the ball's direction by bullet count (1 to 5), in firing order.
struct NudgeRow {
    int n;
    float dx[5];
};
const NudgeRow* NudgesFor(int count) {
    static const NudgeRow rows[5] = {
        {1, {0.0f}},
        {2, {-0.1f, 0.1f}},
        {3, {-0.1f, 0.0f, 0.1f}},
        {4, {-0.2f, -0.1f, 0.1f, 0.2f}},
        {5, {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}},
    };
    return count >= 1 && count <= 5 ? &rows[count - 1] : nullptr;
}

// The blade's beam half-width by bullet count (1 to 5); 0: no beam.
float BladeRange(int count) {
    static constexpr float ranges[5] = {0.005f, 0.006f, 0.007f, 0.008f, 0.01f};
    return count >= 1 && count <= 5 ? ranges[count - 1] : 0.0f;
}

// A bat shot from a ball that stands still (or one nudged only sideways) takes the serve
// arrow's heading instead.
bool StandingStill(qx::Vec2 d) {
    if (d.x == 0.0f && d.y == 0.0f) return true;
    return d.y == 0.0f && (d.x == 0.2f || d.x == 0.1f || d.x == -0.1f || d.x == -0.2f);
}

// The weapon and launcher templates: whose bullets they are, and that a weapon's beam can show
// itself and ends after its hit. A weapon's bullets are relaunched from a position and an angle
// only, which never restarts a homing or bouncing flight, so they fly straight or are beams.
const prefabs::CheckRegistration kHeroBulletCheck([](const std::string& path, qx::Object* root,
                                                      std::vector<std::string>& problems) {
    const bool weapon = path.rfind("Prefabs/Bullet/Bullet_Hero/", 0) == 0;
    const bool missile = path.rfind("Prefabs/Bullet/Bullet_Skill_", 0) == 0;
    if (!weapon && !missile) return;
    SC_Bullet* b = root->GetComponent<SC_Bullet>();
    if (!b) {
        problems.push_back(path + ": no SC_Bullet");
        return;
    }
    using BT = SC_Bullet::BULLET_TYPE;
    const int type = static_cast<int>(b->bulletType());
    const bool beam = b->bulletType() == BT::BULLET_LASER || b->bulletType() == BT::BULLET_ONE_FLASH;
    if (weapon) {
        if (b->iTypeBullet() != SC_Bullet::TYPE_BULLET_PLAYER) problems.push_back(path + ": a weapon bullet not of the hero");
        if (!beam && (type < 0 || type > 8 || b->bulletType() == BT::BULLET_GUIDED_MISSILE))
            problems.push_back(path + ": a weapon bullet of flight " + std::to_string(type) + " (straight or beam only)");
        if (beam && !root->FindChild("SpriteBullet")) problems.push_back(path + ": a beam without its SpriteBullet child");
        if (beam && !root->GetComponent<SC_BeamFade>()) problems.push_back(path + ": a beam that never ends (no SC_BeamFade)");
    } else if (b->iTypeBullet() != SC_Bullet::TYPE_BULLET_LUNCHER_MISSILE) {
        problems.push_back(path + ": a launcher missile not of the launcher");
    }
});

}  // namespace

qx::Object* SC_Player::HeroBulletPanel() {
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* p = g->heroBulletPanel()) return p;
    if (PlayRunState* ui = PlayRunState::Ins()) return ui->PlayPanel();
    return nullptr;
}

void SC_Player::OnEnable() {
    InitBullet();
    pendingShots_.reserve(256);
    // One routine for the whole life of the object releases every volley's bullets, so a
    // volley starts no routine of its own.
    if (!volleyPump_ || !scene().routines().IsRunning(volleyPump_)) volleyPump_ = StartRoutine(volleyReleases());
}

void SC_Player::OnDisable() {
    // As the routines of a volley would, the releases still waiting stop with the hero.
    pendingShots_.clear();
    if (volleyPump_ && scene().routines().IsRunning(volleyPump_)) StopRoutine(volleyPump_);
    volleyPump_ = nullptr;
}

void SC_Player::InitBullet() {
    // A new pool ends the volleys of the old one: what they still had to let go goes with it.
    pendingShots_.clear();
    for (qx::Ref<SC_Bullet>& r : arBullet)
        if (SC_Bullet* b = r.get()) scene().Destroy(b->object());
    arBullet.clear();
    arBullet.reserve(kVolleyPoolSize);
    DB_PlayerGameData* profile = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    poolWeaponType = profile ? profile->Equip_Item_Weapon_Type() : 0;
    const WeaponRow w = WeaponOf(poolWeaponType);
    qx::Object* panel = HeroBulletPanel();
    for (int i = 0; i < kVolleyPoolSize; ++i) {
        qx::Object* o = qx::Resources::Instantiate(w.path, panel);
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) {
            qx::log::Error(std::string("[ PLAYER ] bullet template ") + w.path + " has no SC_Bullet; the volleys fire nothing");
            if (o) scene().Destroy(o);
            break;
        }
        o->setLocalScale(1.0f);
        b->ArmAs(SC_Bullet::TYPE_BULLET_PLAYER);
        b->SetSpeed(w.speed);
        o->SetActive(false);
        arBullet.emplace_back(b);
    }
    iOrderBulletLimite = static_cast<int>(arBullet.size());
    if (iOrderBullet >= iOrderBulletLimite) iOrderBullet = 0;
}

void SC_Player::HideVolleyBullets() {
    for (qx::Ref<SC_Bullet>& r : arBullet)
        if (SC_Bullet* b = r.get()) b->object()->SetActive(false);
}

qx::Object* SC_Player::FirePoint(BULLET_START_POS p) const {
    const qx::ObjRef* ref = &posHeroBulletFire_C;
    switch (p) {
        case SP::Left_2: ref = &posHeroBulletFire_L2; break;
        case SP::Left_1: ref = &posHeroBulletFire_L1; break;
        case SP::Cetner: ref = &posHeroBulletFire_C; break;
        case SP::Right_1: ref = &posHeroBulletFire_R1; break;
        case SP::Right_2: ref = &posHeroBulletFire_R2; break;
        case SP::CetnerLeft_2: ref = &posHeroBulletFire_CL2; break;
        case SP::CetnerLeft_1: ref = &posHeroBulletFire_CL1; break;
        case SP::CetnerRight_1: ref = &posHeroBulletFire_CR1; break;
        case SP::CetnerRight_2: ref = &posHeroBulletFire_CR2; break;
    }
    if (qx::Object* o = ref->get()) return o;
    if (qx::Object* c = posHeroBulletFire_C.get()) return c;
    return object();
}

void SC_Player::PlaceFirePoints() {
    auto* pd = run(scene()).stats();
    const int weapon = pd ? pd->WEAPON_TYPE : 1;
    float H = 20.0f, V = 0.0f;
    if (weapon == 3) H = 80.0f, V = 20.0f;
    else if (weapon == 5 || weapon == 6) H = 0.0f, V = 20.0f;
    const struct {
        qx::ObjRef* point;
        float x, y;
    } rows[] = {{&posHeroBulletFire_L2, -2.0f * H, 74.0f - 2.0f * V}, {&posHeroBulletFire_L1, -H, 74.0f - V},
                {&posHeroBulletFire_C, 0.0f, 74.0f},                    {&posHeroBulletFire_R1, H, 74.0f - V},
                {&posHeroBulletFire_R2, 2.0f * H, 74.0f - 2.0f * V},  {&posHeroBulletFire_CL2, -1.5f * H, 74.0f - V},
                {&posHeroBulletFire_CL1, -0.5f * H, 74.0f},             {&posHeroBulletFire_CR1, 0.5f * H, 74.0f},
                {&posHeroBulletFire_CR2, 1.5f * H, 74.0f - V}};
    for (const auto& r : rows)
        // A centre that falls back to the hero itself is not moved: that would move the hero.
        if (qx::Object* o = r.point->get(); o && o != object()) o->setLocalPosition({r.x, r.y});
}

void SC_Player::FireBullet_Normal(UNIT::SIDE /*_SIDE*/) {
    auto* pd = run(scene()).stats();
    if (!pd) return;
    const qx::Vec2 S = FirePoint(SP::Cetner)->position();
    const int count = pd->WEAPON_BULLET_CNT;
    const int waves = pd->WEAPON_BULLET_MULTIPLE;
    fGenDelay = 0.0f;
    if (waves < 1) return;
    for (int w = 0; w < waves; ++w) {
        const int weapon = pd->WEAPON_TYPE;
        switch (weapon) {
            case 2: {
                // A single hammer bullet goes straight up, as the racket's does: a fan of one
                // has no spread to divide.
                if (count == 1) {
                    GenerateBullet_2_Hammer(w, fGenDelay, S, 90.0f);
                } else {
                    fMinAngle = count <= 3 ? 70.0f : 60.0f;
                    fMaxAngle = 180.0f - fMinAngle;
                    fDiffAngle = (fMaxAngle - fMinAngle) / static_cast<float>(count - 1);
                    for (int i = 0; i < count; ++i)
                        GenerateBullet_2_Hammer(w, fGenDelay, S, fMinAngle + fDiffAngle * static_cast<float>(i));
                }
                GenerateBullet_Sound(2, fGenDelay);
                fGenDelay += 0.2f;
                break;
            }
            case 3:
            case 4: {
                const bool wand = weapon == 3;
                const int subWaves = wand ? 2 : 5;
                const float step = wand ? 0.07f : 0.1f;
                const PointRow* row = PointsFor(count);
                for (int k = 0; k < subWaves; ++k) {
                    const float o = step * static_cast<float>(k);
                    for (int i = 0; row && i < row->n; ++i) {
                        if (wand) GenerateBullet_3_Wand(w, fGenDelay + o, row->p[i], 90.0f);
                        else GenerateBullet_4_Lightsaber(w, fGenDelay + o, row->p[i], 90.0f);
                    }
                    GenerateBullet_Sound(weapon, fGenDelay + o + step);
                }
                fGenDelay += 0.2f;
                break;
            }
            case 5: {
                SC_Ball* ball = balls.empty() ? nullptr : balls[0].get();
                const NudgeRow* row = NudgesFor(count);
                if (ball && row) {
                    const qx::Vec2 B = ball->object()->position();
                    const qx::Vec2 D = ball->Direction();
                    for (int i = 0; i < row->n; ++i) GenerateBullet_5_WoodenBat(w, fGenDelay, B, D + qx::Vec2{row->dx[i], 0.0f});
                }
                fGenDelay += 0.2f;
                GenerateBullet_Sound(5, fGenDelay);
                break;
            }
            case 6: {
                // One beam a wave, 0.1 s apart; more bullets reach further at full damage
                // (the order number starts below 0) and widen the beam.
                const float range = BladeRange(count);
                if (range > 0.0f) GenerateBullet_6_JapaneseSword(w - (count - 1), 0.1f * static_cast<float>(w), S, 90.0f, range);
                break;
            }
            default: {
                if (count == 1) {
                    GenerateBullet_Normal(w, fGenDelay, S, 90.0f);
                } else {
                    fMinAngle = count >= 7 ? 47.5f : 65.0f;
                    fMaxAngle = 180.0f - fMinAngle;
                    fDiffAngle = (fMaxAngle - fMinAngle) / static_cast<float>(count - 1);
                    for (int i = 0; i < count; ++i)
                        GenerateBullet_Normal(w, fGenDelay, S, fMinAngle + fDiffAngle * static_cast<float>(i));
                }
                GenerateBullet_Sound(1, fGenDelay);
                fGenDelay += 0.15f;
                break;
            }
        }
    }
}

void SC_Player::schedule(PendingShot shot, float delay) {
    const qx::Clock& c = scene().clock();
    // As a wait on play time: from the next frame on, once the scaled clock has reached it.
    shot.due = c.scaledTicks() + static_cast<double>(delay) * qx::Clock::kTicksPerSecond - 1e-4;
    shot.frame = c.frameCount();
    pendingShots_.push_back(shot);
}

void SC_Player::GenerateBullet_Normal(int iOrderNo, float delay, qx::Vec2 START_POS, float ANGLE) {
    PendingShot s;
    s.kind = PendingShot::Kind::Straight;
    s.order = iOrderNo;
    s.pos = START_POS;
    s.angle = ANGLE;
    schedule(s, delay);
}

void SC_Player::GenerateBullet_2_Hammer(int iOrderNo, float delay, qx::Vec2 START_POS, float ANGLE) {
    GenerateBullet_Normal(iOrderNo, delay, START_POS, ANGLE);
}

void SC_Player::GenerateBullet_3_Wand(int iOrderNo, float delay, BULLET_START_POS eStartPos, float ANGLE) {
    PendingShot s;
    s.kind = PendingShot::Kind::FromPoint;
    s.order = iOrderNo;
    s.point = static_cast<int>(eStartPos);
    s.angle = ANGLE;
    schedule(s, delay);
}

void SC_Player::GenerateBullet_4_Lightsaber(int iOrderNo, float delay, BULLET_START_POS eStartPos, float ANGLE) {
    GenerateBullet_3_Wand(iOrderNo, delay, eStartPos, ANGLE);
}

void SC_Player::GenerateBullet_5_WoodenBat(int iOrderNo, float delay, qx::Vec2 eStartPos, qx::Vec2 direction) {
    PendingShot s;
    s.kind = PendingShot::Kind::Bat;
    s.order = iOrderNo;
    s.pos = eStartPos;
    s.dir = direction;
    schedule(s, delay);
}

void SC_Player::GenerateBullet_6_JapaneseSword(int iOrderNo, float delay, qx::Vec2 eStartPos, float ANGLE, float range) {
    PendingShot s;
    s.kind = PendingShot::Kind::Blade;
    s.order = iOrderNo;
    s.pos = eStartPos;
    s.angle = ANGLE;
    s.range = range;
    schedule(s, delay);
}

void SC_Player::GenerateBullet_Sound(int TYPE, float delay) {
    if (TYPE == 6) return;
    PendingShot s;
    s.kind = PendingShot::Kind::Sound;
    s.order = TYPE;
    schedule(s, delay);
}

qx::Routine SC_Player::volleyReleases() {
    while (true) {
        co_await qx::NextFrame();
        if (pendingShots_.empty()) continue;
        const qx::Clock& c = scene().clock();
        // In the order they were laid out, as routines started one after another resume.
        size_t keep = 0;
        for (size_t i = 0; i < pendingShots_.size(); ++i) {
            const PendingShot s = pendingShots_[i];
            if (c.frameCount() > s.frame && c.scaledTicks() >= s.due) release(s);
            else pendingShots_[keep++] = s;
        }
        pendingShots_.resize(keep);
    }
}

SC_Bullet* SC_Player::takeBullet() {
    if (iOrderBulletLimite <= 0 || arBullet.empty()) return nullptr;
    if (iOrderBullet < 0 || iOrderBullet >= static_cast<int>(arBullet.size())) iOrderBullet = 0;
    SC_Bullet* b = arBullet[static_cast<size_t>(iOrderBullet)].get();
    iOrderBullet += 1;
    if (iOrderBullet >= iOrderBulletLimite) iOrderBullet = 0;
    return b;
}

void SC_Player::release(const PendingShot& s) {
    using K = PendingShot::Kind;
    if (s.kind == K::Sound) {
        field::PlaySound(FiringSound(s.order), 0.5f);
        return;
    }
    SC_Bullet* b = takeBullet();
    if (!b) return;
    const float order = static_cast<float>(s.order);
    switch (s.kind) {
        case K::Straight:
            b->FireBullet(s.pos, s.angle);
            b->SetOrder(order);
            break;
        case K::FromPoint:
            // From where the fire point is now, so the bullets follow the hero.
            b->FireBullet(FirePoint(static_cast<BULLET_START_POS>(s.point))->position(), s.angle);
            b->SetOrder(order);
            break;
        case K::Bat: {
            b->FireBullet(s.pos, 0.0f);
            b->SetOrder(order);
            b->Aim(StandingStill(s.dir) ? field::AngleDir(serveArrowAngle).normalized() + s.dir : s.dir);
            auto* pd = run(scene()).stats();
            b->SetSpeed((pd ? pd->SPEED_BALL_MOVE : 1.0f) * run(scene()).tuning().smashSpeedRate);
            break;
        }
        case K::Blade:
            b->FireBullet(s.pos, s.angle);
            b->SetOrder(order);
            b->SetRange(s.range);
            break;
        case K::Sound: break;
    }
}

void SC_Player::missileLauncherStep(float dt) {
    auto* pd = run(scene()).stats();
    if (!pd || !(pd->AVAILABLE_GUIDE_MISSILE_FIRE || pd->AVAILABLE_GUIDE_MISSILE_ICE ||
                 pd->AVAILABLE_GUIDE_MISSILE_POISON || pd->AVAILABLE_GUIDE_MISSILE_LIGHTNING))
        return;
    fSkillGuide_Missile_Launcher_Colltime += dt;
    SC_MissileSkill* launcher = skillMissileLauncher.get();
    if (launcher && launcher->IsFire &&
        fSkillGuide_Missile_Launcher_Colltime > HXConfig::SETTING_PLAY_GUIDE_MISSILE_LAUNCHER_COLLTIME) {
        fSkillGuide_Missile_Launcher_Colltime = 0.0f;
        launcher->FireBullet();
    }
}
