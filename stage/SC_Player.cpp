#include "stage/SC_Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/HXConfig.h"
#include "core/UNIT.h"
#include "field/FieldServices.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

void SC_Player::Awake() {
    if (auto* pd = SC_PlayData::Ins()) pd->scPlayer.reset(this);
    if (auto* pc = PlayController::Ins()) pc->scPlayer_01.reset(this);
    if (!playerHitPoint)
        for (qx::Object* c : object()->children())
            if (c->tag == UNIT::TAG_PLAYER_HIT_POINT) playerHitPoint = c;
}

void SC_Player::OnDestroy() {}

void SC_Player::DoReset_FirstStart() {
    // The movement range follows the input controller's scale; 330 at scale 1.
    float sx = 1.0f;
    if (auto* pc = PlayController::Ins()) sx = pc->object()->localScale().x;
    if (sx <= 0.0f) sx = 1.0f;
    fLimitSideOut = BASE_LIMIT_SIDE_DISTANCE / sx;
    fLimitSideOut = fLimitSideOut + (BASE_LIMIT_SIDE_CHARACTER_SIZE / sx - BASE_LIMIT_SIDE_CHARACTER_SIZE);
    // Back to the middle; the height is the play screen's.
    object()->setLocalPosition({0.0f, object()->localPosition().y});
    isPlayerDead = false;
    isGameOver = false;
    isPlayrDontDie = false;
    iPlayingLevel = 1;
    isDoingShot = false;
    idInvincibility_On = false;
    fInvincibility_Duration = 0.0f;
    fInvincibility_Cooltime = 0.0f;
    bMoveLeft = bMoveRight = bSlidingDoing = false;
    // The chapter sets the ball's first speed, the slow factor and the serve arrow's pace.
    int ch = DB_PlayerGameData::Ins()->getSelectedChapter();
    if (auto* t = DB_Chapter::Ins(); t && ch >= 0 && ch < static_cast<int>(t->CHAPTER.size())) {
        HXConfig::SMASH_SPEED_RATE = t->CHAPTER[ch].ballSpeedFirst;
        HXConfig::HEIGHT_BELOW_EASY_BALL_SPEED = t->CHAPTER[ch].ballSpeedReduce;
        HXConfig::SERVE_GUIDE_ARROW_DURATION = t->CHAPTER[ch].ballGuideServeSpd;
    }
    auto* pd = SC_PlayData::Ins();
    int used = pd ? std::min<int>(pd->BALL_CNT, static_cast<int>(balls.size())) : 0;
    for (int i = 0; i < used; ++i)
        if (auto* b = balls[i].get()) b->DoReset_FirstStart();
    RefreshHPGaugeAndText();
    hpGaugeWidth = iSpritePlayerHPGagueWidthMax;
}

void SC_Player::Ball_Disable() {
    for (auto& r : balls)
        if (auto* b = r.get()) b->DismissBall();
    isServeReady = false;
}

void SC_Player::RefreshHPGaugeAndText() {
    auto* pd = SC_PlayData::Ins();
    if (!pd) return;
    hpLabel = std::to_string(pd->HP());
    // A maximum of 0 shows an empty gauge rather than dividing by it.
    int w = pd->HP_MAX > 0
                ? static_cast<int>(static_cast<float>(pd->HP()) / static_cast<float>(pd->HP_MAX) * iSpritePlayerHPGagueWidthMax)
                : 0;
    hpGaugeWidth = std::clamp(w, 0, iSpritePlayerHPGagueWidthMax);
}

void SC_Player::SetMove(int dir) {
    bMoveLeft = dir < 0;
    bMoveRight = dir > 0;
}

bool SC_Player::DashReady() const { return isDashable && !isPlayerDead; }

void SC_Player::stepWalk(int dir, float dt) {
    auto* pd = SC_PlayData::Ins();
    if (!pd || dir == 0) return;
    qx::Vec2 lp = object()->localPosition();
    lp.x += static_cast<float>(dir) * pd->GetSpeedMove() * 640.0f * dt;
    object()->setLocalPosition(lp);
}

void SC_Player::pressSide(int side) {
    if (isPlayerDead) return;
    // Only a press made while the dash is charged counts toward a double press, and each
    // side's press clears the other side's.
    if (!bSlidingDoing && isDashable) {
        float now = scene().clock().time();
        float& mine = side == 0 ? fDelayDoubleClick_Left : fDelayDoubleClick_Right;
        float& other = side == 0 ? fDelayDoubleClick_Right : fDelayDoubleClick_Left;
        bool dash = mine > 0.0f && now - mine < HXConfig::CONTROL_DOUBLE_CLICK_TO_DASH;
        if (dash) Dash(side == 0 ? -1 : 1);
        mine = now;
        other = 0.0f;
    }
    if (side == 0) bMoveLeft = true;
    else bMoveRight = true;
    // One step at once, ignoring the lock and the slow.
    stepWalk(side == 0 ? -1 : 1, scene().clock().deltaTime());
}

void SC_Player::MoveLeft() { pressSide(0); }
void SC_Player::MoveRight() { pressSide(1); }

bool SC_Player::Dash(int dir) {
    if (dir == 0 || isPlayerDead || !isDashable) return false;
    auto* pd = SC_PlayData::Ins();
    if (!pd) return false;
    fDashCooltime = 0.0f;
    isDashable = false;
    bSlidingDoing = true;
    fSlidingAnimationDelay = 0.0f;
    slideDir = dir;
    StartRoutine(makeSlidingInvincible());
    if (Obj_DashCollider) {
        Obj_DashCollider->setLocalPosition({dir < 0 ? 100.0f : -100.0f, 52.4f});
        StartRoutine(dashEffectCollider());
    }
    bMoveLeft = bMoveRight = false;
    qx::Vec2 lp = object()->localPosition();
    // A slow shortens a dash to the left only.
    float target = dir < 0 ? std::max(-fLimitSideOut, lp.x - pd->SLIDING_DISTANCE * (1.0f - fSlowRate))
                           : std::min(fLimitSideOut, lp.x + pd->SLIDING_DISTANCE);
    vSlidingMoveTarget = {target, lp.y};
    field::PlaySound("sound_move_1");
    switch (DB_PlayerGameData::Ins()->Equip_Item_Weapon_Type) {
        case 2:
        case 5: field::PlaySound("Weapon_Smash/Hammer_Swing", 1.4f); break;
        case 3: field::PlaySound("Weapon_Smash/Wand_Sound effect_2", 0.8f); break;
        case 4: field::PlaySound("Weapon_Smash/sound_weapon_light_saber", 1.3f); break;
        case 6: field::PlaySound("Weapon_Smash/Sword Unsheathe 02", 1.1f); break;
        default: field::PlaySound("Weapon_Smash/racket_Swing", 1.4f); break;
    }
    return true;
}

qx::Routine SC_Player::makeSlidingInvincible() {
    if (playerHitPoint) playerHitPoint->tag = UNIT::TAG_PLAYER_INVINCIBILITY;
    co_await qx::WaitSeconds(fSlidingAnimationTime + 0.3f);
    if (playerHitPoint) playerHitPoint->tag = UNIT::TAG_PLAYER_HIT_POINT;
}

qx::Routine SC_Player::dashEffectCollider() {
    if (Obj_DashCollider) Obj_DashCollider->SetActive(true);
    co_await qx::WaitSeconds(dashColliderTerm);
    if (Obj_DashCollider) Obj_DashCollider->SetActive(false);
}

void SC_Player::Update() {
    float dt = scene().clock().deltaTime();
    auto* pd = SC_PlayData::Ins();
    if (!pd) return;
    if (isPlayerDead) {
        qx::Vec2 lp = object()->localPosition();
        lp.x = std::clamp(lp.x, -fLimitSideOut, fLimitSideOut);
        object()->setLocalPosition(lp);
        return;
    }
    if (bEffectOn_Slow || fSlowDelay > 0.0f) {
        fSlowDelay -= dt;
        if (fSlowDelay <= 0.0f) {
            fSlowRate = 0.0f;
            bEffectOn_Slow = false;
        }
    }
    if (bEffectOn_Lock || fLockDelay > 0.0f) {
        fLockDelay -= dt;
        if (fLockDelay <= 0.0f) bEffectOn_Lock = false;
    }
    if (bSlidingDoing) {
        fSlidingAnimationDelay += dt;
        if (fSlidingAnimationDelay > fSlidingAnimationTime) {
            fSlidingAnimationDelay = 0.0f;
            bSlidingDoing = false;
        }
    }

    // The dash gauge fills over the cool-down; a cool-down of 0 or less counts as charged.
    float cool = pd->PLAYING_DASH_COOLTIME;
    if (cool <= 0.0f) {
        isDashable = true;
        dashGauge = 1.0f;
    } else if (fDashCooltime / cool <= 1.0f) {
        fDashCooltime += dt;
        float u = fDashCooltime / cool;
        dashGauge = std::min(1.0f, u);
        if (auto* ui = UIManagerPlay::Ins()) ui->SetDashGauge(u);
        if (u >= 0.9f && !isDashable) isDashable = true;
        if (u >= 1.0f) {
            ++dashReadySignals;
            field::PlaySound("Game_Playing/Dash_iTem2C");
        }
    }

    qx::Vec2 lp = object()->localPosition();
    if (bSlidingDoing) {
        float k = dt * pd->SLIDING_SPEED;
        lp = lp + (vSlidingMoveTarget - lp) * k;
    } else if (fLockDelay <= 0.0f && bMoveLeft != bMoveRight) {
        float v = pd->GetSpeedMove() * 640.0f * dt * (1.0f - fSlowRate);
        lp.x += bMoveLeft ? -v : v;
    }
    lp.x = std::clamp(lp.x, -fLimitSideOut, fLimitSideOut);
    object()->setLocalPosition(lp);
    // Invincibility: after a hit, from the skill, and after a resurrection.
    if (pd->isCharacterHit || pd->AVAILABLE_INVINCIBILITY ||
        pd->AVAILABLE_SKILL_RESURRECTION == SC_PlayData::USING_RESSURRECTION ||
        pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::USING_RESSURRECTION) {
        if (fInvincibility_Duration > 0.0f) {
            if (!idInvincibility_On) {
                idInvincibility_On = true;
                fInvincibility_Cooltime = 0.0f;
            }
            fInvincibility_Duration -= dt;
        } else {
            pd->isCharacterHit = false;
            if (idInvincibility_On) {
                idInvincibility_On = false;
                if (pd->AVAILABLE_SKILL_RESURRECTION == SC_PlayData::USING_RESSURRECTION)
                    pd->AVAILABLE_SKILL_RESURRECTION = SC_PlayData::USED_RESSURRECTION;
                else if (pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::USING_RESSURRECTION)
                    pd->AVAILABLE_POPUP_RESURRECTION = SC_PlayData::USED_RESSURRECTION;
            }
            fInvincibility_Cooltime += dt;
            if (fInvincibility_Cooltime > HXConfig::SETTING_PLAY_INVINCIBILITY_COOLTIME)
                fInvincibility_Duration = HXConfig::SETTING_PLAY_INVINCIBILITY_DURATION;
        }
    }

    // The serve arrow swings between 30 and 150 degrees, once across per arrow duration.
    if (isServeReady) {
        serveArrowTime += dt;
        float d = std::max(0.1f, HXConfig::SERVE_GUIDE_ARROW_DURATION);
        float phase = std::fmod(serveArrowTime / d, 2.0f);
        float k = phase <= 1.0f ? phase : 2.0f - phase;
        serveArrowAngle = 150.0f - 120.0f * k;
        for (auto& r : balls)
            if (auto* b = r.get(); b && b->object()->activeSelf() && !b->stepEnabled)
                b->object()->setLocalPosition(lp + servePoint);
    }
}

void SC_Player::ServeReady() {
    isServeReady = true;
    serveArrowTime = 0.0f;
    auto* pd = SC_PlayData::Ins();
    int used = pd ? std::min<int>(pd->BALL_CNT, static_cast<int>(balls.size())) : 0;
    for (int i = 0; i < used; ++i) {
        if (auto* b = balls[i].get()) {
            b->ShowBall();
            b->Speed_Ball_Move = 0.0f;
            b->stepEnabled = false;
            b->object()->setLocalPosition(object()->localPosition() + servePoint);
        }
    }
}

void SC_Player::Serve() {
    if (!isServeReady || isPlayerDead) return;
    isServeReady = false;
    if (auto* ui = UIManagerPlay::Ins())
        if (auto* sc = ui->stageController.get()) sc->StageStart();
    StartRoutine(serveRoutine());
}

qx::Routine SC_Player::serveRoutine() {
    auto* pd = SC_PlayData::Ins();
    float angle = serveArrowAngle;
    int used = pd ? std::min<int>(pd->BALL_CNT, static_cast<int>(balls.size())) : 0;
    for (int i = 0; i < used; ++i) {
        if (i > 0) co_await qx::WaitSeconds(pd->spawnFrequencyBase);
        SC_Ball* b = balls[i].get();
        if (!b) continue;
        b->object()->SetActive(true);
        b->stepEnabled = true;
        b->Init();
        b->ShowBall();
        b->object()->setLocalPosition(object()->localPosition() + servePoint);
        b->Direction = field::AngleDir(angle);
        b->Speed_Ball_Move = pd->SPEED_BALL_MOVE * HXConfig::SMASH_SPEED_RATE;
    }
}

void SC_Player::PlayAnimationShot(int /*side*/, float angle, bool, bool) {
    lastShotAngle = angle;
    ++shotCount;
    field::PlaySound("Weapon_Smash/Swing");
}

void SC_Player::AddDamage(BULLET_EFFECT_TYPE type, int damage, int A, float B, SC_Cell* owner) {
    auto* ui = UIManagerPlay::Ins();
    if (isPlayrDontDie || isPlayerDead || idInvincibility_On || !ui || !ui->stageController) return;
    auto* pd = SC_PlayData::Ins();
    damage = damage - field::RoundHalfEven(pd->RATE_ENEMY_DAMAGE_REDUCE * static_cast<float>(damage));
    StageController* sc = ui->stageController.get();
    if (sc->isBossStage) ++bossHitCount;
    pd->AddHP(-damage);
    if (sc->isBossStage && pd->HP() <= 0) {
        static const char* kVoices[] = {"Enemy_Die/Comical_voice_18", "Enemy_Die/Comical_voice_14",
                                        "Enemy_Die/Comical_voice_24", "Enemy_Die/Comical_voice_26",
                                        "Enemy_Die/Comical_voice_28", "Enemy_Die/Comical_voice_29"};
        field::PlaySound(kVoices[SharedRandom().Range(0, 6)], 2.5f);
    }
    if (deathDecision()) return;
    AttackEffect(type, A, B);
    (void)owner;  // elemental reflection needs the debuff system of the cells
}

bool SC_Player::deathDecision() {
    auto* pd = SC_PlayData::Ins();
    auto* ui = UIManagerPlay::Ins();
    if (pd->HP() > 0) return false;
    StageController* sc = ui ? ui->stageController.get() : nullptr;
    if (pd->AVAILABLE_SKILL_RESURRECTION == SC_PlayData::AVAILABLE_RESSURRECTION) {
        pd->AVAILABLE_SKILL_RESURRECTION = SC_PlayData::USING_RESSURRECTION;
        if (sc) sc->StopMovement();
        StartRoutine(ResurrectionStart());
        return true;
    }
    if (pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::AVAILABLE_RESSURRECTION &&
        HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED) {
        if (ui && ui->isResurrectionOfferOpen) return true;
        isPlayerDead = true;
        if (sc) sc->StopMovement();
        if (ui) ui->ShowResurrectionOffer();
        return true;
    }
    GameOver();
    return true;
}

void SC_Player::AttackEffect(BULLET_EFFECT_TYPE type, int A, float B) {
    auto* pd = SC_PlayData::Ins();
    switch (type) {
        case BULLET_EFFECT_TYPE::EFFECT_SLOW:
            if (pd->IMMUNED_SLOW) return;
            fSlowRate = A == 0 ? 0.5f : static_cast<float>(A) * 0.01f;
            fSlowDelay = B == 0.0f ? 3.0f : B;
            bEffectOn_Slow = true;
            break;
        case BULLET_EFFECT_TYPE::EFFECT_JUMP:
            if (pd->IMMUNED_JUMP) return;
            object()->Translate({0.0f, B == 0.0f ? 0.3f : B});
            break;
        case BULLET_EFFECT_TYPE::EFFECT_LOCK:
            if (pd->IMMUNED_LOCK) return;
            fLockDelay = B == 0.0f ? 1.0f : B;
            bEffectOn_Lock = true;
            break;
        default: break;
    }
}

void SC_Player::GameOver() {
    auto* pd = SC_PlayData::Ins();
    auto* ui = UIManagerPlay::Ins();
    bool offerUsed = pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::USED_RESSURRECTION;
    int stage = ui ? ui->iStageNumber : 1;
    int n = DB_PlayerGameData::Ins()->GetNowChapterNowStage(stage - 1);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", n);
    lastDeathEvent = (offerUsed ? HXConfig::STAGE_RESURRECTION_DIE : HXConfig::STAGE_DIE) + digits;
    if (offerUsed) field::PlaySound("Win/points_ticker_bonus_score_reward_jingle_03", 2.0f);
    else field::PlaySound("Game_End/Rpg_A5_06179");
    pd->setHP(0);
    isPlayerDead = true;
    isGameOver = true;
    bMoveLeft = bMoveRight = bSlidingDoing = false;
    hpGaugeWidth = 0;
    Ball_Disable();
    if (ui) ui->ShowButton_GotoMain(false);
}

void SC_Player::Resurrection() { StartRoutine(ResurrectionStart()); }

qx::Routine SC_Player::ResurrectionStart() {
    if (auto* ui = UIManagerPlay::Ins()) ui->ShowRessurrectionLight();
    field::PlaySound("Stage/Revive");
    co_await qx::WaitSeconds(0.5f);
    if (auto* pc = PlayController::Ins()) pc->rearmServe();
    bossHitCount = 0;
    isPlayerDead = false;
    bMoveLeft = bMoveRight = bSlidingDoing = false;
    auto* pd = SC_PlayData::Ins();
    pd->setHP(pd->HP_MAX);
    fInvincibility_Duration = HXConfig::SETTING_PLAY_RESURRECTION_INVINCIBILITY_DURATION;
    ServeReady();
    RefreshHPGaugeAndText();
}

void SC_Player::Digest(uint64_t& h) const {
    qx::DigestValue(h, isPlayerDead);
    qx::DigestValue(h, bossHitCount);
    qx::DigestValue(h, shotCount);
}
