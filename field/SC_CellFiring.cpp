// A cell's firing: the start condition on the stage's remaining monsters, the resting cycle,
// the fire queue of its patterns, the bullet pools and aiming lines built for them, and the
// aim and launch of one shot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/OS_Support.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/BulletPools.h"
#include "field/SC_Bullet.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideLine.h"
#include "profile/SharedRandom.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

// Both count limits are inclusive: with a phase value of 3, the "under" form holds at 3 monsters
// and the "over" form at 3 as well. A cell whose phase type is None gets false here, so FiringStep
// can only start it by running its pre-delay out; the same goes for a cell without a stage driver.
bool SC_Cell::PhaseConditionHolds() const {
    const StageController* sc = stageController_.get();
    if (!sc) return false;
    switch (phaseType_) {
        case PHASE_TYPE::TotalEnemyCount_Under: return sc->GetEnemyCount() <= phaseValue_Count_;
        case PHASE_TYPE::TotalEnemyCount_Over: return sc->GetEnemyCount() >= phaseValue_Count_;
        case PHASE_TYPE::TotalEnemyRate_Under: return sc->GetEnemyRestRate() <= phaseValue_Rate_;
        case PHASE_TYPE::TotalEnemyRate_Over: return sc->GetEnemyRestRate() >= phaseValue_Rate_;
        case PHASE_TYPE::None: break;
    }
    return false;
}

void SC_Cell::FiringStep(float dt) {
    if (!isFiring_) return;
    // Firing begins when the condition holds or one step after the delay ran out.
    if (!isFiringFinalCheck_) {
        // The test is strictly below zero and comes before the countdown, so a pre-delay of 0
        // still costs one step: the first step takes it to -dt, the second one starts the firing.
        // The flag then latches, and a condition that stops holding later does not silence the
        // cell in this method.
        if (fFiringPreDelay_ < 0.0f || PhaseConditionHolds()) isFiringFinalCheck_ = true;
        else fFiringPreDelay_ -= dt;
    }
    if (!isFiringFinalCheck_) return;
    // A maximum of 0 switches the resting cycle off. Otherwise the cell alternates between
    // gathering firing time and counting down a rest, never both in one step.
    if (fRestingCooltime_Max_ > 0.0f) {
        if (fRestingTime_Delay_ > 0.0f) {
            fRestingTime_Delay_ -= dt;
        } else if (fRestingCooltime_Delay_ < fRestingCooltime_Max_) {
            fRestingCooltime_Delay_ += dt;
            if (fRestingCooltime_Delay_ >= fRestingCooltime_Max_) {
                // Subtracting the maximum and adding the rest, instead of assigning, carries the
                // overshoot of both clocks into the next round. With a rest of 2 s whose last
                // countdown ended at -0.01, the next rest starts at 1.99. The fire step below is
                // already skipped in the step that begins a rest.
                fRestingCooltime_Delay_ -= fRestingCooltime_Max_;
                fRestingTime_Delay_ += fRestingTime_Max_;
            }
        }
    }
    if (fRestingTime_Delay_ <= 0.0f) FirePatternStep(dt);
}

// Two parts run each step: the head of the queue works through its wait, shot and after-shot wait,
// then every pattern's period clock advances and may queue it. Only the head acts, so patterns
// take turns and a slow one holds back those behind it. isAllNormalBulletEndFire_ belongs to the
// current head and must be cleared when it leaves, or the next pattern would be dropped without a
// shot.
void SC_Cell::FirePatternStep(float dt) {
    ++firingSteps_;
    using BT = SC_Bullet::BULLET_TYPE;
    if (!BULLET_FIRE_QUEUE_.empty()) {
        const int headIndex = BULLET_FIRE_QUEUE_.front();
        EnemyBullet& head = enemyBulletList_[static_cast<size_t>(headIndex)];
        head.fDelayFireBulletPreDelay += dt;
        if (head.fDelayFireBulletPreDelay >= head.fTermPreFireBullet) {
            head.fDelayFireBulletPreDelay = 0.0f;
            if (isAllNormalBulletEndFire_) {
                // This wait grows only in steps that have passed the pre-fire wait again, because
                // that clock was just set back to 0. With a pre-fire term of 0 it grows by dt
                // every step.
                head.fDelayFireAfterDelay += dt;
                if (head.fDelayFireAfterDelay >= head.fAfterShotDelay) {
                    head.fDelayFireAfterDelay = 0.0f;
                    BULLET_FIRE_QUEUE_.pop_front();
                    isAllNormalBulletEndFire_ = false;
                }
            } else if (head.enemyBulletType == BT::BULLET_TARGETING_GUIDELINE_ANGLE) {
                // Without lines the pattern waits at the head for good, as authored.
                for (auto& ref : guideLine_) {
                    SC_GuideLine* line = ref.get();
                    if (!line) continue;
                    line->GuideLineUpdate();
                    if (line->guideLineStatus() != GuideShot::GUILD_LINE_STATUS::FIRE) continue;
                    // The line's angle is turned back by 90 degrees into the bullets' scale, where
                    // 270 points straight down: a guide angle of 360 gives 270. The loop goes on
                    // after a shot, so several lines that are ready can fire in the same step.
                    for (int k = 0; k < head.iOnetimeBulletNumber; ++k)
                        FireBullet(head.weaponIndex, head, line->fGuideAngle() - 90.0f);
                    line->Recharge();
                    head.fDelayFireBulletPreDelay = 0.0f;
                    isAllNormalBulletEndFire_ = true;
                }
            } else {
                head.fDelayFireBulletPreDelay = 0.0f;
                // The pool is chosen by weaponIndex, not by the index in the queue. GenerateBullet
                // also reads the effect, damage rate, sound and scale from the list entry of that
                // number, while type and speed come from the head, so the two indices have to
                // agree for a shot to belong wholly to one pattern.
                FireBullet(head.weaponIndex, head, 270.0f);
                isAllNormalBulletEndFire_ = true;
            }
        }
    }
    for (size_t i = 0; i < enemyBulletList_.size(); ++i) {
        EnemyBullet& p = enemyBulletList_[i];
        p.fDelayFireBullet += dt;
        if (p.fDelayFireBullet < p.fTermFireBullet) continue;
        const int index = static_cast<int>(i);
        // A pattern stands in the queue at most once. Its clock keeps running while it waits
        // there, so one held up for longer than its period is queued again, at the back, in the
        // very step it leaves.
        if (std::find(BULLET_FIRE_QUEUE_.begin(), BULLET_FIRE_QUEUE_.end(), index) != BULLET_FIRE_QUEUE_.end()) continue;
        // Starting below zero lengthens the next period at random: a term of 3 with a random part
        // of 1 starts between -1 and 0 and comes due after 3 to 4 s. A term of 0 takes no random
        // part and is due again at every step.
        p.fDelayFireBullet = p.fTermFireBullet == 0.0f ? 0.0f : -SharedRandom().Range(0.0f, p.fTermRandomFireBullet);
        BULLET_FIRE_QUEUE_.push_back(index);
    }
}

std::string SC_Cell::ENEMY_BULLET_NAME(SC_Bullet::BULLET_IMAGE_TYPE type) {
    int v = static_cast<int>(type);
    // The file number is one above the enum value: 1 gives 002 and 17 gives 018. Values without a
    // case of their own, 0 among them, fall back to 001.
    if (v >= 1 && v <= 17) {
        char name[48];
        std::snprintf(name, sizeof name, "Prefabs/Bullet/Bullet_Enemy_%03d", v + 1);
        return name;
    }
    switch (v) {
        case 24: return "Prefabs/Bullet/Bullet_Enemy_025";
        case 1000: return "Prefabs/Bullet/Special/Bullet_Enemy_Delay_Bomb_001";
        case 1001: return "Prefabs/Bullet/Special/Bullet_Enemy_Meteor_001";
        case 1002: return "Prefabs/Bullet/Special/Bullet_Enemy_Boomerang_001";
        case 1003: return "Prefabs/Bullet/Special/Bullet_Enemy_Frozon_001";
        default: return "Prefabs/Bullet/Bullet_Enemy_001";
    }
}

// The pools, the two order lists and enemyBulletList_ share one index, so every pattern must add
// exactly one pool, even an empty one. Muzzles have to be resolved before the aiming lines, which
// are built one per muzzle.
void SC_Cell::InitBullet() {
    arBullet_.clear();
    iOrderBullet_.assign(enemyBulletList_.size(), 0);
    iOrderBulletLimite_.assign(enemyBulletList_.size(), 0);
    if (enemyBulletList_.empty()) return;
    qx::Object* panel = BulletPools::EnemyPanel(run(scene()));
    for (EnemyBullet& pattern : enemyBulletList_) {
        // Muzzles are children of the cell, named on the template.
        pattern.BULLET_START_POS.clear();
        for (const std::string& name : pattern.muzzleNames) {
            // A missing muzzle leaves no gap, so the later ones move up. FireBullet pairs
            // BULLET_START_ANGLE with this list by position: if the second of three is missing,
            // the third muzzle takes the second angle.
            if (qx::Object* m = object()->FindChild(name)) pattern.BULLET_START_POS.emplace_back(m);
            else qx::log::Error("[ SC Cell ] " + object()->name() + ": no muzzle named " + name + ", left out");
        }
        if (pattern.enemyBulletType == SC_Bullet::BULLET_TYPE::BULLET_TARGETING_GUIDELINE_ANGLE) {
            // A later aimed pattern replaces the lines of an earlier one.
            for (qx::ObjRef& o : Obj_GuideLine_)
                if (qx::Object* line = o.get()) scene().Destroy(line);
            Obj_GuideLine_.clear();
            guideLine_.clear();
            std::vector<qx::Object*> muzzles;
            for (qx::ObjRef& m : pattern.BULLET_START_POS)
                if (m.get()) muzzles.push_back(m.get());
            // An aimed pattern without muzzles still gets one line, starting at the cell itself.
            if (muzzles.empty()) muzzles.push_back(object());
            PlayRunState* ui = run(scene()).state();
            qx::Object* holder = ui ? ui->PlayPanel() : nullptr;
            SC_PlayData* pd = run(scene()).stats();
            qx::Object* hero = pd && pd->scPlayer.get() ? pd->scPlayer->object() : nullptr;
            for (qx::Object* muzzle : muzzles) {
                qx::Object* lineObj = qx::Resources::Instantiate(arTemplate_GuideLine_, holder);
                SC_GuideLine* line = lineObj ? lineObj->GetComponent<SC_GuideLine>() : nullptr;
                if (!line) {
                    qx::log::Error("[ SC Cell ] aiming-line template " + arTemplate_GuideLine_ + " did not build");
                    if (lineObj) scene().Destroy(lineObj);
                    continue;
                }
                if (!lineObj->activeSelf()) lineObj->SetActive(true);
                Obj_GuideLine_.emplace_back(lineObj);
                guideLine_.emplace_back(line);
                if (!pattern.enemyGuideBullet.empty()) {
                    const EnemyGuideBullet& g = pattern.enemyGuideBullet.front();
                    line->Init(muzzle, hero, g.guideLineWidth, g.fAimDelay, g.fAimWatingDelay, g.fRefireDelay);
                } else if (OS_Support::LOG_PLAY_PLAYER) {
                    for (int k = 0; k < 3; ++k)
                        qx::log::Error("가이드 샷을 선택하였으나 가이드 라인 관련 변수가 초기화 되지 않았습니다.");
                }
                if (qx::Object* t = line->thisTrs().get()) t->SetActive(false);
            }
        }
        const std::string path = ENEMY_BULLET_NAME(pattern.enemyBulletImageType);
        std::vector<qx::Ref<SC_Bullet>> pool;
        for (int k = 0; k < kBulletPoolSize; ++k) {
            qx::Object* o = qx::Resources::Instantiate(path, panel);
            SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
            if (!b) {
                qx::log::Error("[ SC Cell ] bullet template " + path + " has no SC_Bullet; " + object()->name() +
                               " fires nothing from it");
                if (o) scene().Destroy(o);
                // Every bullet of this pool comes from the same template, so one failure ends the
                // loop. The pool is still added below to keep the indices in step, and
                // GenerateBullet returns early on an empty one.
                break;
            }
            o->setLocalScale(1.0f);
            b->ArmAs(SC_Bullet::TYPE_BULLET_ENEMY);
            b->SetSpeed(pattern.fSpeedBullet);
            o->SetActive(false);
            BulletPools::Keep(run(scene()), o);
            pool.emplace_back(b);
        }
        arBullet_.push_back(std::move(pool));
    }
    for (size_t i = 0; i < arBullet_.size(); ++i) iOrderBulletLimite_[i] = static_cast<int>(arBullet_[i].size());
}

qx::Vec2 SC_Cell::HeroPosition() const {
    SC_PlayData* pd = run(scene()).stats();
    SC_Player* hero = pd ? pd->scPlayer.get() : nullptr;
    if (!hero) {
        PlayController* pc = run(scene()).controller();
        hero = pc ? pc->scPlayer_01.get() : nullptr;
    }
    // Without a hero the target is one unit below the cell, so a shot aimed from the cell's own
    // position goes straight down.
    return hero ? hero->object()->position() : object()->position() + qx::Vec2{0.0f, -1.0f};
}

float SC_Cell::GetBulletAngle(qx::Vec2 s, qx::Vec2 t, SC_Bullet::BULLET_TYPE type, float fAngle) {
    using BT = SC_Bullet::BULLET_TYPE;
    if (type == BT::BULLET_TARGETING_ANGLE) {
        double dx = static_cast<double>(t.x) - s.x, dy = static_cast<double>(t.y) - s.y;
        // A hero right on the muzzle gives no direction: the last aim stands.
        if (dx == 0.0 && dy == 0.0) return lastAimAngle_;
        // The arc tangent covers only -90 to 90 degrees, the right half, so a target to the left
        // is turned by 180. From (0, 0) to (-1, -1) it gives 45, then -135, which is down-left. A
        // target straight below divides by zero, which yields minus infinity and so -90, the same
        // direction as 270.
        double a = std::atan(dy / dx) * 180.0 / 3.14159265358979323846;
        if (s.x - t.x > 0.0f) a -= 180.0;
        lastAimAngle_ = static_cast<float>(a);
        return lastAimAngle_;
    }
    if (type == BT::BULLET_RANDOM_ANGLE) {
        qx::Object* centre = transformCenterOfCharacter_.get();
        float x = (centre ? centre->localPosition().x : 0.0f) + object()->localPosition().x;
        // Near a side the range leans towards the middle of the field: left of -120 it is 260 to
        // 300, right of 120 it is 240 to 280, where 270 is straight down.
        if (x < -120.0f) return SharedRandom().Range(260.0f, 300.0f);
        if (x > 120.0f) return SharedRandom().Range(240.0f, 280.0f);
        return SharedRandom().Range(240.0f, 300.0f);
    }
    return fAngle;
}

// Starts one routine per shot and takes no bullet from the pool itself. Attack power, speed and
// aimed angles are settled now, even for shots that leave later; the muzzle's position is read
// again at launch.
void SC_Cell::FireBullet(int targetIndex, const EnemyBullet& enemyBullet, float fAngle) {
    using BT = SC_Bullet::BULLET_TYPE;
    if (targetIndex < 0 || targetIndex >= static_cast<int>(arBullet_.size())) {
        qx::log::Error("[ SC Cell ] " + object()->name() + ": pattern pool " + std::to_string(targetIndex) + " missing");
        return;
    }
    const BT type = enemyBullet.enemyBulletType;
    const qx::Vec2 hero = HeroPosition();
    float delay = 0.0f;
    auto shoot = [&](qx::Object* muzzle, bool hasMuzzle, float a, bool fixed) {
        StartRoutine(GenerateBullet(targetIndex, type, hasMuzzle, muzzle, delay, iAttackPower_, enemyBullet.fSpeedBullet,
                                    fixed, a));
        delay += enemyBullet.fBulletDelaySametime;
    };
    if (!enemyBullet.BULLET_START_POS.empty()) {
        for (size_t e = 0; e < enemyBullet.BULLET_START_POS.size(); ++e) {
            // With 2 muzzles, 3 bullets each and a delay of 0.1, firing in order spreads the shots
            // from 0 to 0.5 s. Otherwise each muzzle starts again at 0 and both fire side by side
            // at 0, 0.1 and 0.2.
            if (!enemyBullet.bBulletPositionInOrder) delay = 0.0f;
            qx::Object* muzzle = enemyBullet.BULLET_START_POS[e].get();
            qx::Vec2 from = muzzle ? muzzle->position() : object()->position();
            for (int k = 0; k < enemyBullet.iOnetimeBulletNumber; ++k) {
                float a = fAngle;
                bool fixed = true;
                switch (type) {
                    case BT::BULLET_NORMAL_CIRCLE:
                    case BT::BULLET_REFLECTION_BOMB:
                        a = e < enemyBullet.BULLET_START_ANGLE.size() ? enemyBullet.BULLET_START_ANGLE[e] : 270.0f;
                        break;
                    // An angle that is not fixed is drawn in GenerateBullet after the delay, so
                    // every random shot gets its own.
                    case BT::BULLET_RANDOM_ANGLE: fixed = false; break;
                    case BT::BULLET_TARGETING_GUIDELINE_ANGLE:
                    case BT::BULLET_REFLECTION:
                    case BT::BULLET_METEOR:
                    case BT::BULLET_BOOMERANG:
                    case BT::BULLET_FROZON:
                    case BT::BULLET_FESTIVAL: break;
                    default: a = GetBulletAngle(from, hero, type, fAngle); break;
                }
                shoot(muzzle, true, a, fixed);
            }
        }
        return;
    }
    for (int k = 0; k < enemyBullet.iOnetimeBulletNumber; ++k) {
        float a = fAngle;
        bool fixed = true;
        if (type == BT::BULLET_NORMAL_CIRCLE) a = 270.0f;
        else if (type == BT::BULLET_RANDOM_ANGLE) fixed = false;
        else if (type != BT::BULLET_TARGETING_GUIDELINE_ANGLE) a = GetBulletAngle(object()->position(), hero, type, fAngle);
        shoot(object(), false, a, fixed);
    }
}

qx::Routine SC_Cell::GenerateBullet(int targetIndex, SC_Bullet::BULLET_TYPE type, bool hasMuzzle, qx::ObjRef trs_bullet,
                                    float fGenDelay, int DAMAGE, float SPEED, bool FIXED_ANGLE, float ANGLE) {
    if (OS_Support::LOG_PLAY)
        qx::log::Error("[ SC_Cell ] - GenerateBullet_Normal() - fGenDelay : " + std::to_string(fGenDelay) + "\n");
    co_await qx::WaitSeconds(fGenDelay);
    // The pools are checked after the wait, not before, because InitBullet may have rebuilt them
    // meanwhile. A muzzle that is gone by then is replaced by the cell's position.
    if (targetIndex >= static_cast<int>(arBullet_.size())) co_return;
    auto& pool = arBullet_[static_cast<size_t>(targetIndex)];
    if (pool.empty()) co_return;
    qx::Object* muzzle = hasMuzzle ? trs_bullet.get() : nullptr;
    qx::Vec2 from = muzzle ? muzzle->position() : object()->position();
    if (!FIXED_ANGLE) ANGLE = GetBulletAngle(from, HeroPosition(), type, 270.0f);
    int& order = iOrderBullet_[static_cast<size_t>(targetIndex)];
    if (SC_Bullet* b = pool[static_cast<size_t>(order)].get()) {
        const EnemyBullet& p = enemyBulletList_[static_cast<size_t>(targetIndex)];
        b->FireBullet(enemyType_, p.bulletEffectType, from, ANGLE, static_cast<float>(DAMAGE), p.fDamageRate, 0.0f, 1.5f,
                      SPEED, p.enemyBulletSound, this, p.fNewScale);
    }
    // The slot advances even when its bullet no longer exists, so that shot is lost but the next
    // one finds another slot. With 10 bullets the eleventh shot takes slot 0 again, without asking
    // here whether that bullet is still in flight.
    order += 1;
    if (order >= iOrderBulletLimite_[static_cast<size_t>(targetIndex)]) order = 0;
}
