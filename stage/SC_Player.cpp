/*
 * Runs the hero during play: walking, dashing, serving, striking, taking hits, dying and coming
 * back. Input calls mostly set flags and timers, which Update turns into motion and timeouts each
 * frame before LateUpdate adds the floor slide. HP and the skill and resurrection states live in
 * the run's stats object, which is looked up anew from the scene and can be null. A run goes
 * through DoReset_FirstStart, then ServeReady, then Serve, which does nothing unless ServeReady
 * came first. A hit enters at AddDamage and, when fatal, passes through deathDecision to a
 * resurrection, an offer or GameOver; ResurrectionStart leads back to ServeReady.
 */
#include "stage/SC_Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/HXAnalytics.h"
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/SA_SpriteAnimation.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "field/FieldServices.h"
#include "field/SC_Ball.h"
#include "field/SC_Cell.h"
#include "field/SC_GuideBall.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/SC_MissileSkill.h"
#include "stage/SC_PlayData.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Skill.h"

namespace {
void ShowObject(const qx::ObjRef& o, bool on) {
    if (qx::Object* x = o.get()) x->SetActive(on);
}
}  // namespace

// Registers this player with the run's stats and controller, skipping either one if it is absent.
// References that are already set are kept; otherwise bullets start at the player object itself
// and the hit point is looked up among the children by tag. If several children carry the tag, the
// last one is used.
void SC_Player::Awake() {
    if (auto* pd = run(scene()).stats()) pd->scPlayer.reset(this);
    if (auto* pc = run(scene()).controller()) pc->scPlayer_01.reset(this);
    if (!posHeroBulletFire_C) posHeroBulletFire_C = object();
    if (!playerHitPoint)
        for (qx::Object* c : object()->children())
            if (c->tag == UNIT::TAG_PLAYER_HIT_POINT) playerHitPoint = c;
}

// Bounds every loop over balls, so an index below the result is valid. With 3 entries, a BALL_CNT
// of 5 gives 3 and a negative one gives 0; without stats the result is 0 as well.
int SC_Player::usedBallCount() const {
    auto* pd = run(scene()).stats();
    return pd ? std::clamp(pd->BALL_CNT, 0, static_cast<int>(balls.size())) : 0;
}

void SC_Player::OnDestroy() {}

void SC_Player::DoReset_FirstStart() {
    if (OS_Support::LOG_PLAY_START) qx::log::Error("<Color=Yellow>[ Player ] - 2. DoReset_FirstStart -</Color>\n");
    // The movement range follows the input controller's scale; 330 at scale 1.
    float sx = 1.0f;
    if (auto* pc = run(scene()).controller()) sx = pc->object()->localScale().x;
    // A zero or negative scale would divide by zero or turn the side limits around, so it counts
    // as 1.
    if (sx <= 0.0f) sx = 1.0f;
    fLimitSideOut = BASE_LIMIT_SIDE_DISTANCE / sx;
    // The added term is zero at scale 1 and makes up for the character's size at other scales. At
    // scale 0.5 the limit becomes 660 plus one character size.
    fLimitSideOut = fLimitSideOut + (BASE_LIMIT_SIDE_CHARACTER_SIZE / sx - BASE_LIMIT_SIDE_CHARACTER_SIZE);
    DB_Skill::LEARNED_SKILL_LIST().clear();
    object()->setLocalPosition({0.0f, -430.0f});
    iPlayingLevel = 1;
    isPlayrDontDie = isPlayerDead = isGameOver = false;
    bMoveLeft = bMoveRight = isDoingShot = bSlidingDoing = false;
    AnimationPlay(0, AName_Start, true, false, true, 1.0f);
    // The chapter sets the ball's first speed, the slow factor and the serve arrow's pace.
    int ch = DB_PlayerGameData::Ins()->getSelectedChapter();
    // A chapter outside the table leaves the tuning as it was.
    if (auto* t = DB_Chapter::Ins(); t && ch >= 0 && ch < static_cast<int>(t->CHAPTER().size())) {
        if (Run* r = run(scene()).get())
            r->tuning = {t->CHAPTER()[ch].ballSpeedFirst(), t->CHAPTER()[ch].ballSpeedReduce(), t->CHAPTER()[ch].ballGuideServeSpd()};
        if (HXConfig::START_GUIDE_ARROW)
            SC_GuideArrowLine::SetOnArrow(Obj_StarballGuideArrow.get(), t->CHAPTER()[ch].ballGuideServe() != 0);
    }
    RefreshHPGaugeAndText();
    // Overrides the width just computed from HP with a full gauge, so that call matters only for
    // the label. A continued run computes the width again after its data is loaded.
    hpGaugeWidth = iSpritePlayerHPGagueWidthMax;
    hpGaugeShown = true;
    idInvincibility_On = false;
    fInvincibility_Duration = 0.0f;
    fInvincibility_Cooltime = 0.0f;
    ShowObject(OBJ_Invincibility, false);
    ShowObject(Obj_StarballGuideArrow, false);
    ShowShield(false);
    fSkillGuide_Missile_Launcher_Colltime = 10.0f;
    int used = usedBallCount();
    for (int i = 0; i < used; ++i)
        if (auto* b = balls[i].get()) b->DoReset_FirstStart();
    HideVolleyBullets();
    PlaceFirePoints();
    // The hero stays active from one run to the next, so a weapon changed in between gets
    // its pool here rather than at the next activation.
    if (DB_PlayerGameData::Ins()->Equip_Item_Weapon_Type() != poolWeaponType) InitBullet();
    SetSmashAreaRadius(HXConfig::GetSmashAreaRadius());
    Reset_SKELETON_CharacterSkin(false);
    SetScaleEffectSmash(1.2f);
    SetUpPets();
    auto* profile = DB_PlayerGameData::Ins();
    // Loading comes after the resets above, which would otherwise overwrite what the stored run
    // puts back.
    if (profile->isContinueGamePlaying()) {
        profile->LoadPlayingData(2, true);
        // A run stored at 0 HP goes through the death decision as for any hit.
        if (auto* pd = run(scene()).stats(); pd && pd->HP() <= 0) AddDamage(BULLET_EFFECT_TYPE::EFFECT_NORMAL, 1, 0, 0.0f, nullptr);
        RefreshHPGaugeAndText();
    }
    // The launcher stays off until Serve switches it on for a run that has a guided missile skill.
    if (SC_MissileSkill* l = skillMissileLauncher.get()) l->IsFire = false;
}

void SC_Player::Ball_Disable() {
    // Only the balls in use; the count is read again at every step.
    for (int i = 0; i < usedBallCount(); ++i)
        if (auto* b = balls[i].get()) b->DismissBall();
    // Dismissing the balls takes the volleys' bullets off the field too.
    HideVolleyBullets();
    // Clearing this makes a later Serve return at once, until ServeReady has set the balls up
    // again.
    isServeReady = false;
    SetPetsFiring(false);
    if (SC_MissileSkill* l = skillMissileLauncher.get()) l->IsFire = false;
}

void SC_Player::RefreshHPGaugeAndText() {
    auto* pd = run(scene()).stats();
    if (!pd) return;
    // The label shows HP as it is, while the bar is limited to its drawable range. HP 30 of 120
    // fills a quarter of the width, HP above the maximum fills all of it, and negative HP shows
    // none. The casts to float matter, because an integer division would give 0 for any HP below
    // the maximum.
    hpLabel = std::to_string(pd->HP());
    // A maximum of 0 shows an empty gauge rather than dividing by it.
    int w = pd->HP_MAX > 0
                ? static_cast<int>(static_cast<float>(pd->HP()) / static_cast<float>(pd->HP_MAX) * iSpritePlayerHPGagueWidthMax)
                : 0;
    hpGaugeWidth = std::clamp(w, 0, iSpritePlayerHPGagueWidthMax);
}

// Negative is left, positive is right and 0 is stop. At most one flag is set afterwards, unlike
// with pressSide, where both sides can be held at once. The old direction ends through its stop
// method so that the idle pose gets its chance.
void SC_Player::SetMove(int dir) {
    if (bMoveLeft && dir >= 0) MoveLeftStop();
    if (bMoveRight && dir <= 0) MoveRightStop();
    bMoveLeft = dir < 0;
    bMoveRight = dir > 0;
}

void SC_Player::MoveLeftStop() {
    bMoveLeft = false;
    // The idle pose must not cut into a death, strike, slide or win pose, nor into a walk to the
    // other side. PlayAnimationShotFinish and the end of the slide in Update choose the next pose
    // themselves.
    if (isPlayerDead || bMoveRight || isDoingShot || bSlidingDoing || isAnimationWin) return;
    AnimationPlay(0, AName_Idle, true, false, false, 1.0f);
}

void SC_Player::MoveRightStop() {
    bMoveRight = false;
    if (isPlayerDead || bMoveLeft || isDoingShot || bSlidingDoing || isAnimationWin) return;
    AnimationPlay(0, AName_Idle, true, false, false, 1.0f);
}


// Shifts the height in a single step, with no velocity or timer behind it.
void SC_Player::DoJumpCharacter(float JUMP_POWER) { object()->Translate({0.0f, JUMP_POWER}); }

bool SC_Player::DashReady() const { return isDashable && !isPlayerDead; }

void SC_Player::stepWalk(int dir, float dt) {
    auto* pd = run(scene()).stats();
    if (!pd || dir == 0) return;
    qx::Vec2 lp = object()->localPosition();
    // A speed of 1 covers 640 units a second, so a frame of 0.02 s moves 12.8. No side limit is
    // applied here; Update clamps the position.
    lp.x += static_cast<float>(dir) * pd->GetSpeedMove() * 640.0f * dt;
    object()->setLocalPosition(lp);
}

void SC_Player::pressSide(int side) {
    if (isPlayerDead) return;
    // Only a press made while the dash is charged counts toward a double press, and each
    // side's press clears the other side's.
    if (!bSlidingDoing && isDashable) {
        auto* pc = run(scene()).controller();
        // With button type 1 and the lock set, a double press only walks.
        bool locked = pc && pc->moveButtonType == 1 && OS_Support::BUTTON_MOVE_CONTROLLER_TYPE_1_DOUBLE_TOUCH_DASH_LOCK;
        float now = scene().clock().time();
        float& mine = side == 0 ? fDelayDoubleClick_Left : fDelayDoubleClick_Right;
        float& other = side == 0 ? fDelayDoubleClick_Right : fDelayDoubleClick_Left;
        // A stored time of 0 means that no earlier press counts. With a window of 0.3 s, presses
        // of the same side at 5.0 and 5.2 dash, while 5.0 and 5.4 do not; the second press then
        // becomes the first of a new pair.
        bool dash = mine > 0.0f && now - mine < HXConfig::CONTROL_DOUBLE_CLICK_TO_DASH;
        if (dash && !locked) Dash(side == 0 ? -1 : 1);
        mine = now;
        other = 0.0f;
    }
    // Set after Dash, which clears both flags, so a side that is still held goes on walking once
    // the slide is over.
    if (side == 0) bMoveLeft = true;
    else bMoveRight = true;
    isAnimationWin = false;
    // One step at once, ignoring the lock and the slow.
    stepWalk(side == 0 ? -1 : 1, scene().clock().deltaTime());
    if (!bSlidingDoing && !isDoingShot) AnimationPlay(0, AName_Move, true, false, false, 1.0f);
}

void SC_Player::MoveLeft() { pressSide(0); }
void SC_Player::MoveRight() { pressSide(1); }

// Returns true only when a dash has begun. The charge is spent here and refilled by Update, and
// the slide itself is also carried out there, towards vSlidingMoveTarget.
bool SC_Player::Dash(int dir) {
    if (dir == 0 || isPlayerDead || !isDashable) return false;
    auto* pd = run(scene()).stats();
    if (!pd) return false;
    fDashCooltime = 0.0f;
    isDashable = false;
    bSlidingDoing = true;
    fSlidingAnimationDelay = 0.0f;
    slideDir = dir;
    // The slide's protection and the dash collider run as separate routines because each has its
    // own duration.
    StartRoutine(makeSlidingInvincible());
    if (Obj_DashCollider) {
        Obj_DashCollider->setLocalPosition({dir < 0 ? 100.0f : -100.0f, 52.4f});
        StartRoutine(dashEffectCollider());
    }
    AnimationPlay(0, AName_SlidingShot, false, false, false, 1.0f);
    bMoveLeft = bMoveRight = false;
    // The target is cut off at the side limit, so a dash near the edge is shorter. With a limit of
    // 330 and a distance of 200, a dash to the right from x = 250 aims at 330 instead of 450.
    qx::Vec2 lp = object()->localPosition();
    // A slow shortens a dash to the left only.
    float target = dir < 0 ? std::max(-fLimitSideOut, lp.x - pd->SLIDING_DISTANCE * (1.0f - fSlowRate))
                           : std::min(fLimitSideOut, lp.x + pd->SLIDING_DISTANCE);
    // Keeping the current height makes the slide purely horizontal.
    vSlidingMoveTarget = {target, lp.y};
    ShowEffectSmashNormal(dir < 0 ? UNIT::SIDE::LEFT : UNIT::SIDE::RIGHT, 0.0f);
    field::PlaySound("sound_move_1");
    switch (DB_PlayerGameData::Ins()->Equip_Item_Weapon_Type()) {
        case 2:
        case 5: field::PlaySound("Weapon_Smash/Hammer_Swing", 1.4f); break;
        case 3: field::PlaySound("Weapon_Smash/Wand_Sound effect_2", 0.8f); break;
        case 4: field::PlaySound("Weapon_Smash/sound_weapon_light_saber", 1.3f); break;
        case 6: field::PlaySound("Weapon_Smash/Sword Unsheathe 02", 1.1f); break;
        default: field::PlaySound("Weapon_Smash/racket_Swing", 1.4f); break;
    }
    return true;
}

// Protects by swapping the hit point's tag for the length of the slide plus 0.3 s, then puts the
// normal tag back. This is separate from idInvincibility_On, the flag AddDamage tests; AddDamage
// does not look at the tag.
qx::Routine SC_Player::makeSlidingInvincible() {
    if (playerHitPoint) playerHitPoint->tag = UNIT::TAG_PLAYER_INVINCIBILITY;
    ShowObject(Effect_Sliding_Tail, true);
    co_await qx::WaitSeconds(fSlidingAnimationTime + 0.3f);
    ShowObject(Effect_Sliding_Tail, false);
    if (playerHitPoint) playerHitPoint->tag = UNIT::TAG_PLAYER_HIT_POINT;
}

qx::Routine SC_Player::dashEffectCollider() {
    if (Obj_DashCollider) Obj_DashCollider->SetActive(true);
    co_await qx::WaitSeconds(dashColliderTerm);
    // The reference is tested again because the object may have gone during the wait.
    if (Obj_DashCollider) Obj_DashCollider->SetActive(false);
}

void SC_Player::Update() {
    float dt = scene().clock().deltaTime();
    auto* pd = run(scene()).stats();
    if (!pd) return;
    // A dead player is only kept inside the limits. Status timers, dash charge, invincibility and
    // the serve arrow stand still until isPlayerDead is cleared.
    if (isPlayerDead) {
        qx::Vec2 lp = object()->localPosition();
        lp.x = std::clamp(lp.x, -fLimitSideOut, fLimitSideOut);
        object()->setLocalPosition(lp);
        return;
    }
    // The flag is tested along with the timer so that an effect still showing with no time left is
    // also taken down.
    if (bEffectOn_Slow || fSlowDelay > 0.0f) {
        fSlowDelay -= dt;
        if (fSlowDelay <= 0.0f) {
            fSlowRate = 0.0f;
            DismissEffect_Slow();
        }
    }
    if (bEffectOn_Lock || fLockDelay > 0.0f) {
        fLockDelay -= dt;
        if (fLockDelay <= 0.0f) DismissEffect_Lock();
    }
    // The slide ends by time, not by reaching its target. Both sides held cancel out, here as in
    // the walking code, and give the idle pose.
    if (bSlidingDoing) {
        fSlidingAnimationDelay += dt;
        if (fSlidingAnimationDelay > fSlidingAnimationTime) {
            fSlidingAnimationDelay = 0.0f;
            bSlidingDoing = false;
            AnimationPlay(0, bMoveLeft != bMoveRight ? AName_Move : AName_Idle, true, true, false, 1.0f);
        }
    }

    // The dash gauge fills over the cool-down; a cool-down of 0 or less counts as charged.
    float cool = pd->PLAYING_DASH_COOLTIME;
    if (cool <= 0.0f) {
        isDashable = true;
    } else if (fDashCooltime / cool <= 1.0f) {
        // With a cool-down of 10 s the dash is usable from about 9 s, while the ready sound waits
        // for the full 10. Once the ratio is above 1 this branch is skipped, until Dash sets the
        // time back to 0.
        fDashCooltime += dt;
        float u = fDashCooltime / cool;
        if (auto* ui = run(scene()).state()) ui->SetDashGauge(u);
        if (u >= 0.9f && !isDashable) isDashable = true;
        if (u >= 1.0f) {
            ++dashReadySignals;
            field::PlaySound("Game_Playing/Dash_iTem2C");
        }
    }

    qx::Vec2 lp = object()->localPosition();
    if (bSlidingDoing) {
        // Each frame covers the fraction k of the distance left, so the slide starts fast and
        // eases out. With k = 0.2 and 100 units to go, the first frame moves 20 and the next 16.
        // This branch comes before the lock test, so a lock does not stop a slide under way.
        float k = dt * pd->SLIDING_SPEED;
        lp = lp + (vSlidingMoveTarget - lp) * k;
    } else if (fLockDelay <= 0.0f && bMoveLeft != bMoveRight) {
        // A slow rate of 0.5 halves the step, and 0 leaves it whole.
        float v = pd->GetSpeedMove() * 640.0f * dt * (1.0f - fSlowRate);
        lp.x += bMoveLeft ? -v : v;
        SetSkeletonFlip(bMoveLeft ? UNIT::SIDE::LEFT : UNIT::SIDE::RIGHT);
    }
    lp.x = std::clamp(lp.x, -fLimitSideOut, fLimitSideOut);
    object()->setLocalPosition(lp);
    // Invincibility: after a hit, from the skill, and after a resurrection.
    if (pd->isCharacterHit || pd->AVAILABLE_INVINCIBILITY ||
        pd->AVAILABLE_SKILL_RESURRECTION == SC_PlayData::USING_RESSURRECTION ||
        pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::USING_RESSURRECTION) {
        // While one of the conditions above holds, this alternates between protected and
        // unprotected time. With a duration of 3 s and a cool-down of 10 s, the player is covered
        // for 3 s, open for a little over 10 s, then covered again.
        if (fInvincibility_Duration > 0.0f) {
            if (!idInvincibility_On) {
                idInvincibility_On = true;
                ShowObject(OBJ_Invincibility, true);
                fInvincibility_Cooltime = 0.0f;
            }
            fInvincibility_Duration -= dt;
        } else {
            // The hit flag is dropped once the time is used up, so a hit alone does not keep the
            // cycle going.
            pd->isCharacterHit = false;
            if (idInvincibility_On) {
                idInvincibility_On = false;
                ShowObject(OBJ_Invincibility, false);
                // Moving from USING to USED ends the resurrection's hold on this block. GameOver
                // later reads the popup's USED state to choose its event and sound.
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
    missileLauncherStep(dt);

    // The serve arrow swings between 30 and 150 degrees, once across per arrow duration.
    if (isServeReady) {
        serveArrowTime += dt;
        // The floor of 0.1 s keeps a zero duration out of the division.
        float d = std::max(0.1f, run(scene()).tuning().serveGuideArrowDuration);
        // The phase runs from 0 to 2 and is folded back at 1, which gives a swing without a jump.
        // With a duration of 2 s the arrow stands at 150 degrees at the start, 90 after 1 s, 30
        // after 2 s, 90 after 3 s and 150 again after 4 s.
        float phase = std::fmod(serveArrowTime / d, 2.0f);
        float k = phase <= 1.0f ? phase : 2.0f - phase;
        serveArrowAngle = 150.0f - 120.0f * k;
        if (qx::Object* arrow = Obj_StarballGuideArrow.get()) arrow->setLocalRotation(serveArrowAngle);
        // Balls waiting for the serve are active but not stepping, and they are carried along with
        // the player. A ball in flight is stepping and is left alone.
        for (auto& r : balls)
            if (auto* b = r.get(); b && b->object()->activeSelf() && !b->stepEnabled())
                b->object()->setLocalPosition(lp + servePoint);
    }
}

void SC_Player::LateUpdate() {
    // The frozen-floor slide runs out once the move buttons are released; holding one keeps
    // its value as it is.
    if (!bSlip || bMoveLeft || bMoveRight) return;
    float dt = scene().clock().deltaTime();
    // A positive value drifts left and a negative one right, each running towards zero by the
    // frame time. beforeSide keeps the direction the drift had before this step.
    if (slipAcc > 0.0f) {
        slipAcc -= dt;
        beforeSide = UNIT::SIDE::LEFT;
    } else if (slipAcc < 0.0f) {
        slipAcc += dt;
        beforeSide = UNIT::SIDE::RIGHT;
    }
    slipAcc = std::clamp(slipAcc, -HXConfig::TRAP_FROZON_MAX_SLIP, HXConfig::TRAP_FROZON_MAX_SLIP);
    // Catches a step that went past zero while the player faces the way of the drift: 0.01 less
    // 0.02 leaves -0.01, which ends the slide. If the player faces the other way, the small
    // remainder drifts back and is caught on a following frame.
    if ((sideDirection == UNIT::SIDE::RIGHT && beforeSide == UNIT::SIDE::RIGHT && slipAcc >= 0.0f) ||
        (sideDirection == UNIT::SIDE::LEFT && beforeSide == UNIT::SIDE::LEFT && slipAcc <= 0.0f)) {
        slipAcc = 0.0f;
        bSlip = false;
    } else if (slipAcc != 0.0f) {
        // Per frame, not scaled by the frame time; own space, so in world units.
        object()->Translate(qx::Vec2{-1.0f, 0.0f} * (slipAcc * 0.15f));
        // Update has already clamped this frame's position, so the drift needs its own clamp.
        qx::Vec2 lp = object()->localPosition();
        if (std::fabs(lp.x) > fLimitSideOut) object()->setLocalPosition({std::clamp(lp.x, -fLimitSideOut, fLimitSideOut), lp.y});
    } else {
        bSlip = false;
    }
}

// Puts the player into the waiting state that Serve requires, both for a serve in normal play and
// after a resurrection. A dead player is refused, so isPlayerDead has to be cleared beforehand.
void SC_Player::ServeReady() {
    if (isPlayerDead) return;
    if (auto* pc = run(scene()).controller()) pc->isFirstStart = true;
    isServeReady = true;
    serveArrowTime = 0.0f;
    if (HXConfig::START_GUIDE_ARROW) {
        ShowObject(Obj_StarballGuideArrow, true);
        AnimationPlay(0, AName_Serve_Ready, true, false, false, 1.0f);
        // The serve height depends on the chapter's floor; later chapters keep theirs.
        int ch = DB_PlayerGameData::Ins()->getSelectedChapter();
        qx::Vec2 lp = object()->localPosition();
        if (ch == 0 || ch == 1 || ch == 2 || ch == 4 || ch == 5) object()->setLocalPosition({lp.x, -430.0f});
        else if (ch == 3 || ch == 6) object()->setLocalPosition({lp.x, -537.0f});
    }
    // The balls are placed after the height change above because their position is built on the
    // player's. Speed 0 with stepping off is the state in which Update carries them along.
    int used = usedBallCount();
    for (int i = 0; i < used; ++i) {
        if (auto* b = balls[i].get()) {
            b->ShowBall();
            b->SetSpeed(0.0f);
            b->SetStepping(false);
            b->object()->setLocalPosition(object()->localPosition() + servePoint);
        }
    }
}

void SC_Player::Serve() { Serve(sideDirection, serveArrowAngle); }

void SC_Player::Serve(UNIT::SIDE side, float angle) {
    if (!isServeReady || isPlayerDead) return;
    // Cleared before anything else happens, so a second call during the same serve does nothing.
    isServeReady = false;
    if (auto* ui = run(scene()).state())
        if (auto* sc = ui->CurrentStage()) sc->StageStart();
    StartRoutine(SpawnFirstBallsRoutine(side, angle));
    SetPetsFiring(true);
    if (auto* pd = run(scene()).stats(); pd && (pd->AVAILABLE_GUIDE_MISSILE_FIRE || pd->AVAILABLE_GUIDE_MISSILE_ICE ||
                                              pd->AVAILABLE_GUIDE_MISSILE_POISON || pd->AVAILABLE_GUIDE_MISSILE_LIGHTNING))
        if (SC_MissileSkill* l = skillMissileLauncher.get()) l->IsFire = true;
}

// Launches the balls one after another with spawnFrequencyBase seconds between them. The direction
// is fixed once for all of them, but the starting point is read per ball, so later balls leave
// from wherever the player has moved to.
qx::Routine SC_Player::SpawnFirstBallsRoutine(UNIT::SIDE side, float angle) {
    ShowObject(Obj_StarballGuideArrow, false);
    qx::Vec2 d = field::AngleDir(angle).normalized();
    // A serve is a strike too: it fires a volley and plays the serve pose.
    PlayAnimationShot(side, fBallAngleTestZ, false, true);
    auto* pd = run(scene()).stats();
    float gap = pd ? pd->spawnFrequencyBase : 0.0f;
    for (int i = 0; i < usedBallCount(); ++i) {
        if (SC_Ball* b = balls[i].get()) {
            b->object()->SetActive(true);
            b->SetStepping(true);
            b->Init();
            b->ShowBall();
            b->object()->setLocalPosition(object()->localPosition() + servePoint);
            b->SetDirection(d);
            b->SetSpeed(pd->SPEED_BALL_MOVE * run(scene()).tuning().smashSpeedRate);
        }
        co_await qx::WaitSeconds(gap);
    }
    co_await qx::WaitSeconds(gap * 2.0f);
}

// Common path for strikes and serves: effect, sound, facing, volley and pose. IS_JUST_ANIM leaves
// out the volley, and the state set here is ended by PlayAnimationShotFinish.
void SC_Player::PlayAnimationShot(UNIT::SIDE SIDE, float DIRECTION_BALL_ANGLE, bool IS_JUST_ANIM, bool IS_SERVER) {
    isDoingShot = true;
    lastShotAngle = DIRECTION_BALL_ANGLE;
    ++shotCount;
    ShowEffectSmashNormal(SIDE, DIRECTION_BALL_ANGLE);
    switch (DB_PlayerGameData::Ins()->Equip_Item_Weapon_Type()) {
        case 2: field::PlaySound("Weapon_Smash/Hammer_Swing", 1.4f); break;
        case 3: field::PlaySound("Weapon_Smash/Wand_Sound effect_2", 0.8f); break;
        case 4: field::PlaySound("Weapon_Smash/sound_weapon_light_saber", 1.3f); break;
        case 5: break;
        case 6: field::PlaySound("Weapon_Smash/Sword Unsheathe 02", 1.1f); break;
        default: field::PlaySound("Weapon_Smash/racket_Swing", 1.4f); break;
    }
    // Weapon type 5 was silent in the switch above and gets its single sound here; the other types
    // play a swing and then this punch.
    if (DB_PlayerGameData::Ins()->Equip_Item_Weapon_Type() == 5) field::PlaySound("Weapon_Smash/Bat_Hit2", 1.2f);
    else field::PlaySound("Weapon_Smash/sound_punch_1", 1.2f);
    SetSkeletonFlip(SIDE);
    if (!IS_JUST_ANIM) FireBullet_Normal(SIDE);
    // The first match decides: animation only, then serve, then the angle. The angle range leaves
    // out its minimum and includes its maximum.
    const std::string* name = &AName_Shot;
    if (IS_JUST_ANIM) name = &AName_Shot;
    else if (IS_SERVER) name = HXConfig::START_GUIDE_ARROW ? &AName_Serve : &AName_Smash;
    else if (DIRECTION_BALL_ANGLE > fAngleChooseAnimation_TopAttack_Min &&
             DIRECTION_BALL_ANGLE <= fAngleChooseAnimation_TopAttack_Max)
        name = &AName_Smash;
    AnimationPlay(0, *name, false, true, false, 1.0f);
    StartRoutine(PlayAnimationShotFinish());
}

qx::Routine SC_Player::PlayAnimationShotFinish() {
    co_await qx::WaitSeconds(0.4f);
    // The earliest strike ends the shot state, even when a later one is younger.
    isDoingShot = false;
    // The strike may have turned the character, so a single held side turns it back to its walking
    // direction.
    if (!(bMoveLeft && bMoveRight)) {
        if (bMoveLeft) SetSkeletonFlip(UNIT::SIDE::LEFT);
        else if (bMoveRight) SetSkeletonFlip(UNIT::SIDE::RIGHT);
    }
    AnimationPlay(0, bMoveLeft != bMoveRight ? AName_Move : AName_Idle, true, true, false, 1.0f);
}

// Takes the effects in turn, so a new smash can start while earlier ones are still playing. With a
// limit of 5 the index runs from 0 to 4 and returns to 0.
void SC_Player::ShowEffectSmashNormal(UNIT::SIDE SIDE, float /*DIRECTION_BALL_ANGLE*/) {
    auto& ring = spriteAnimation_Effect_Smash_Normal_Imsi;
    if (ring.empty()) return;
    int& i = iSpriteAnimationArrayOrder_Effect_Smash_Normal;
    // An index left beyond a shorter ring (after a rebuild) starts again at the first.
    if (i < 0 || i >= static_cast<int>(ring.size())) i = 0;
    if (SA_SpriteAnimation* fx = ring[i].get()) fx->PlayFromBeginning(SIDE, object()->position());
    i = i + 1 < iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit ? i + 1 : 0;
}

void SC_Player::AddDamage(BULLET_EFFECT_TYPE type, int damage, int A, float B, SC_Cell* owner) {
    if (OS_Support::LOG_PLAY)
        qx::log::Error("[ PLAYER ]<Color=Yellow> - A. ATTACK_TYPE : " + std::string(EffectName(type)) +
                       " ---> DAMAGE : " + std::to_string(damage) + " \n</Color>");
    auto* ui = run(scene()).state();
    // Nothing lands on a protected or dead player, or when no stage is current. Past this point
    // the damage, the death decision and the side effects follow in a fixed order.
    if (isPlayrDontDie || isPlayerDead || idInvincibility_On || !ui || !ui->CurrentStage()) return;
    auto* pd = run(scene()).stats();
    if (!pd) return;
    // The shooter may be gone by the time its effects land: hold it weakly.
    qx::Ref<SC_Cell> shooter(owner);
    // The reduction is rounded, not the result, and halves go to the even number. At a rate of
    // 0.25, a damage of 10 gives 2.5, rounded to 2, so 8 lands; a damage of 6 gives 1.5, also
    // rounded to 2, so 4 lands.
    damage = damage - field::RoundHalfEven(pd->RATE_ENEMY_DAMAGE_REDUCE * static_cast<float>(damage));
    if (OS_Support::LOG_PLAY)
        qx::log::Error("[ PLAYER ]<Color=Yellow> - B. ATTACK_TYPE : " + std::string(EffectName(type)) +
                       " ---> DAMAGE : " + std::to_string(damage) + " \n</Color>");
    StageController* sc = ui->CurrentStage();
    bool boss = sc->isBossStage;
    if (boss) ++bossHitCount;
    pd->AddHP(-damage);
    // Played before the death decision, so it is heard even when a resurrection follows.
    if (boss && pd->HP() <= 0) {
        static constexpr const char* kVoices[] = {"Enemy_Die/Comical_voice_18", "Enemy_Die/Comical_voice_14",
                                                  "Enemy_Die/Comical_voice_24", "Enemy_Die/Comical_voice_26",
                                                  "Enemy_Die/Comical_voice_28", "Enemy_Die/Comical_voice_29"};
        field::PlaySound(kVoices[SharedRandom().Range(0, 6)], 2.5f);
    }
    // A fatal hit stops here, without hurt pose, status effect or reflection.
    if (deathDecision()) return;
    AnimationPlay(0, AName_Beshot, false, false, false, 1.0f);
    AttackEffect(type, A, B);
    DamageReflection(shooter.get());
}

const char* SC_Player::EffectName(BULLET_EFFECT_TYPE t) {
    switch (t) {
        case BULLET_EFFECT_TYPE::EFFECT_NORMAL: return "EFFECT_NORMAL";
        case BULLET_EFFECT_TYPE::EFFECT_SLOW: return "EFFECT_SLOW";
        case BULLET_EFFECT_TYPE::EFFECT_JUMP: return "EFFECT_JUMP";
        case BULLET_EFFECT_TYPE::EFFECT_LOCK: return "EFFECT_LOCK";
    }
    return "EFFECT_UNKNOWN";
}

void SC_Player::DamageReflection(SC_Cell* scCellBulletOwner) {
    // There may be no shooter: a hit can be added without one, or the cell may have gone while the
    // hit was being handled.
    if (!scCellBulletOwner) return;
    auto* p = DB_PlayerGameData::Ins();
    // Each element the armour has goes back onto the shooter, several for one hit.
    if (p->Equip_Item_Armor_ISFireReflectionDamage()) scCellBulletOwner->AddDamage_Elemental_Fire();
    if (p->Equip_Item_Armor_ISIceReflectionDamage()) scCellBulletOwner->AddDamage_Elemental_Ice(0.0f);
    if (p->Equip_Item_Armor_ISLightningReflectionDamage()) scCellBulletOwner->AddDamage_Elemental_Lightning();
    if (p->Equip_Item_Armor_ISPoisonReflectionDamage()) scCellBulletOwner->AddDamage_Elemental_Poison();
}

// These four methods change only the flag and the visible object. The slow itself lies in
// fSlowRate and the lock in fLockDelay, and Update counts both down.
void SC_Player::ShowEffect_Slow() {
    bEffectOn_Slow = true;
    ShowObject(Effect_Slow, true);
}
void SC_Player::DismissEffect_Slow() {
    bEffectOn_Slow = false;
    ShowObject(Effect_Slow, false);
}
void SC_Player::ShowEffect_Lock() {
    bEffectOn_Lock = true;
    ShowObject(Effect_Lock, true);
}
void SC_Player::DismissEffect_Lock() {
    bEffectOn_Lock = false;
    ShowObject(Effect_Lock, false);
}

// Returns true whenever HP is 0 or less, whichever way out is taken. The skill's resurrection is
// used first, then the popup offer, and the game ends only when neither applies. The caller must
// have checked that stats exist.
bool SC_Player::deathDecision() {
    auto* pd = run(scene()).stats();
    auto* ui = run(scene()).state();
    if (pd->HP() > 0) return false;
    StageController* sc = ui ? ui->CurrentStage() : nullptr;
    if (pd->AVAILABLE_SKILL_RESURRECTION == SC_PlayData::AVAILABLE_RESSURRECTION) {
        // Leaving the AVAILABLE state at once keeps the skill from being used a second time.
        pd->AVAILABLE_SKILL_RESURRECTION = SC_PlayData::USING_RESSURRECTION;
        if (sc) sc->StopMovement();
        StartRoutine(ResurrectionStart());
        return true;
    }
    if (pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::AVAILABLE_RESSURRECTION &&
        HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED) {
        // An offer already on screen is left as it is, not opened again.
        if (ui && ui->IsResurrectionOfferOpen()) return true;
        // Death by offer sets isPlayerDead but not isGameOver, because the run can still go on.
        isPlayerDead = true;
        if (sc) sc->StopMovement();
        AnimationPlay(0, AName_Die, false, true, false, 1.0f);
        qx::Links<PlayLinks>(scene()).ShowResurrectionOffer();
        return true;
    }
    GameOver();
    return true;
}

// A and B are the effect's settings, and 0 selects a default. For a slow, A is a percentage and B
// is seconds: A = 30 gives a rate of 0.3, and A = 0 gives 0.5. A new effect replaces the time left
// instead of adding to it, and an immunity returns before anything changes.
void SC_Player::AttackEffect(BULLET_EFFECT_TYPE type, int A, float B) {
    auto* pd = run(scene()).stats();
    switch (type) {
        case BULLET_EFFECT_TYPE::EFFECT_SLOW:
            if (pd->IMMUNED_SLOW) return;
            fSlowRate = A == 0 ? 0.5f : static_cast<float>(A) * 0.01f;
            fSlowDelay = B == 0.0f ? 3.0f : B;
            ShowEffect_Slow();
            break;
        case BULLET_EFFECT_TYPE::EFFECT_JUMP:
            if (pd->IMMUNED_JUMP) return;
            // Here B is the height of the shift, not a time.
            DoJumpCharacter(B == 0.0f ? 0.3f : B);
            break;
        case BULLET_EFFECT_TYPE::EFFECT_LOCK:
            if (pd->IMMUNED_LOCK) return;
            fLockDelay = B == 0.0f ? 1.0f : B;
            ShowEffect_Lock();
            break;
        default: break;
    }
}

void SC_Player::GameOver() {
    auto* pd = run(scene()).stats();
    auto* ui = run(scene()).state();
    bool offerUsed = pd->AVAILABLE_POPUP_RESURRECTION == SC_PlayData::USED_RESSURRECTION;
    int stage = ui ? ui->StageNumber() : 1;
    // Stage numbers count from 1, while this lookup is given one less.
    int n = DB_PlayerGameData::Ins()->GetNowChapterNowStage(stage - 1);
    char digits[16];
    // Pads to four digits, so 7 becomes 0007. A larger number keeps all its digits, and 16
    // characters hold any 32-bit value with its sign.
    std::snprintf(digits, sizeof digits, "%04d", n);
    lastDeathEvent = (offerUsed ? HXConfig::STAGE_RESURRECTION_DIE : HXConfig::STAGE_DIE) + digits;
    if (auto* an = HXAnalytics::Ins()) an->LogEvent(lastDeathEvent);
    if (offerUsed) field::PlaySound("Win/points_ticker_bonus_score_reward_jingle_03", 2.0f);
    else field::PlaySound("Game_End/Rpg_A5_06179");
    // Pins HP to 0 whatever the last hit left. With isPlayerDead set, further damage is ignored
    // and Update stops moving the player.
    pd->setHP(0);
    isPlayerDead = true;
    isGameOver = true;
    bMoveLeft = bMoveRight = bSlidingDoing = false;
    hpGaugeWidth = 0;
    hpGaugeShown = false;
    Ball_Disable();
    qx::Links<PlayLinks>(scene()).ShowButton_GotoMain(false);
    AnimationPlay(0, AName_Die, false, true, false, 1.0f);
}

void SC_Player::Resurrection() { StartRoutine(ResurrectionStart()); }

// Shared by the skill and by Resurrection(). The light and sound come first, and control returns
// after half a second.
qx::Routine SC_Player::ResurrectionStart() {
    qx::Links<PlayLinks>(scene()).ShowRessurrectionLight();
    field::PlaySound("Stage/Revive");
    co_await qx::WaitSeconds(0.5f);
    if (auto* pc = run(scene()).controller()) pc->rearmServe();
    bossHitCount = 0;
    // Must come before ServeReady below, which returns at once for a dead player.
    isPlayerDead = false;
    bMoveLeft = bMoveRight = bSlidingDoing = false;
    auto* pd = run(scene()).stats();
    pd->setHP(pd->HP_MAX);
    // Only sets the time. Update shows the protection and counts it down while one of its
    // conditions holds, such as the USING state set in deathDecision.
    fInvincibility_Duration = HXConfig::SETTING_PLAY_RESURRECTION_INVINCIBILITY_DURATION;
    ServeReady();
    RefreshHPGaugeAndText();
}

// Folds the state that steers play into the running value h without changing the player. Adding,
// removing or reordering entries can change the result, so digests are comparable only when made
// from the same list.
void SC_Player::Digest(uint64_t& h) const {
    qx::DigestValue(h, isPlayerDead);
    qx::DigestValue(h, bossHitCount);
    qx::DigestValue(h, shotCount);
    qx::DigestValue(h, isDashable);
    qx::DigestValue(h, fDashCooltime);
    qx::DigestValue(h, idInvincibility_On);
    qx::DigestValue(h, fInvincibility_Duration);
    qx::DigestValue(h, fInvincibility_Cooltime);
    qx::DigestValue(h, fSlowRate);
    qx::DigestValue(h, fLockDelay);
    qx::DigestValue(h, bSlip);
    qx::DigestValue(h, slipAcc);
    qx::DigestValue(h, sideDirection);
    qx::DigestValue(h, isDoingShot);
    qx::DigestValue(h, iOrderBullet);
    qx::DigestValue(h, pendingShots_.size());
    qx::DigestValue(h, fSkillGuide_Missile_Launcher_Colltime);
}
