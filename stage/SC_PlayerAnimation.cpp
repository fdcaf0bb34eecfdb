// The hero's animations and skin: the one entry every animation goes through, the return to
// walking or standing after a strike, the idle and stage-clear poses, facing, and the skin
// rebuild from the run's weapon and the worn costumes.
#include <string>

#include "core/EffectParticles.h"
#include "core/HXSkeletonSkin.h"
#include "core/SA_SpriteAnimation.h"
#include "base/OS_Support.h"
#include "core/UI_Feedback.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

// Drives the hero's skeleton and picks its skin. Animation requests pass through AnimationPlay,
// which settles the name, starts it on the track and sets the speed of the entry kept in
// trackEnty. The last idle, walk or death pose stays in beforeAni and beforeLoop, so a hit
// reaction can return to it, while AnimationPlayCurrent chooses walking or standing from the
// movement flags. The skin rebuild also selects the smash effects of the weapon and takes its
// limits from the ring sizes, so BuildSmashEffects has to fill the rings first.
void SC_Player::AnimationPlay(int TRACK_INDEX, const std::string& ANIM_NAME, bool LOOP, bool FORCE_START,
                              bool IS_START, float aniTimeScale) {
    // A fallen hero does not walk.
    if (beforeAni == AName_Die && ANIM_NAME == AName_Move) return;
    std::string name = ANIM_NAME;
    // The serve-ready pose holds until the serve; only the run start's own call replaces it.
    const PlayController* pc = run(scene()).controller();
    // The swap comes before nowAni is written, so the hold sustains itself: a refused idle leaves
    // nowAni at the serve-ready pose and the next request meets the same test.
    if (nowAni == AName_Serve_Ready && name != AName_Serve && pc && pc->isFirstStart && !IS_START)
        name = AName_Serve_Ready;
    nowAni = name;

    qx::SkeletonAnimation* figure = skeletonAnim_Character.get();
    if (figure && figure->valid()) {
        qx::AnimationState& state = figure->state();
        // An animation already on the track runs on instead of starting over, unless forced; its
        // speed is still updated below.
        if (FORCE_START || state.CurrentName(TRACK_INDEX) != name) {
            if (qx::TrackEntryPtr e = state.SetAnimation(TRACK_INDEX, name, LOOP)) trackEnty = e;
        }
        if (trackEnty) {
            if (name == AName_Move) {
                const SC_PlayData* pd = run(scene()).stats();
                // The rate counts inversely: 0.9 adds 0.1 to the base scale, 1.1 takes 0.1 off,
                // and 1 or missing stats leave it as it is.
                float scale = fSkeletonTimeScale_Move + (1.0f - (pd ? pd->RATE_UP_SPEED_MOVE : 1.0f));
                DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
                const int type = profile ? profile->getUserMoveButtonType() : 0;
                if (pc && (type == 1 || type == 2)) scale *= pc->dragMoveSpeed;
                trackEnty->timeScale = scale;
            } else {
                trackEnty->timeScale = aniTimeScale;
            }
        }
        // A hit reaction hands back to the pose it interrupted.
        if (name == AName_Beshot && beforeAni != "null" && beforeAni != name)
            state.AddAnimation(TRACK_INDEX, beforeAni, beforeLoop, aniBeshotPlaySec);
    }
    // Strikes and hit reactions are not remembered, so a reaction never queues itself as the pose
    // to return to. Once death is stored here, walking is refused until an idle replaces it.
    if (name != beforeAni && (name == AName_Idle || name == AName_Move || name == AName_Die)) {
        beforeAni = name;
        beforeLoop = LOOP;
    }
}

void SC_Player::AnimationPlayCurrent(float DELAY) { StartRoutine(AnimationPlayCurrentCor(DELAY)); }

qx::Routine SC_Player::AnimationPlayCurrentCor(float DELAY) {
    // The flags are read after the wait, so what the hero is doing on resuming decides the pose,
    // not what he did when the call was made.
    if (DELAY > 0.0f) co_await qx::WaitSeconds(DELAY);
    // Clearing isDoingShot as well lets the next check pass, so a hero behind a touch block ends
    // up standing rather than stuck in a strike or walk.
    if (UI_TouchBlock::isTouchBlocking()) bMoveLeft = bMoveRight = isDoingShot = false;
    if (isDoingShot) co_return;
    if (bMoveLeft || bMoveRight) AnimationPlay(0, AName_Move, true, false, false, 1.0f);
    else if (!isAnimationWin) AnimationPlay(0, AName_Idle, true, false, false, 1.0f);
}

void SC_Player::PlayAnimation_Idle() {
    // With the flags down, a delayed AnimationPlayCurrentCor that resumes later finds no movement
    // and does not bring the walk back.
    bMoveLeft = bMoveRight = isDoingShot = false;
    AnimationPlay(0, AName_Idle, true, true, false, 1.0f);
}

// The pose loops, but isAnimationWin is not set here; only that flag keeps a delayed return from
// replacing the pose with idle.
void SC_Player::PlayAnimation_Clear() {
    bMoveLeft = bMoveRight = isDoingShot = bSlidingDoing = false;
    AnimationPlay(0, AName_Clear, true, true, false, 1.0f);
    qx::Links<PlayLinks>(scene()).ShowClearStarFalling();
}

void SC_Player::SetSortingOrder(int ORDER) {
    if (auto* f = skeletonAnim_Character.get()) f->sortingOrder = ORDER;
}

// The speed belongs to the whole figure, not to a track entry, so the per-animation speed set in
// AnimationPlay does not overwrite it.
void SC_Player::SetAnimationSpeed(float SPEED) {
    if (auto* f = skeletonAnim_Character.get()) f->timeScale = SPEED;
}

void SC_Player::SetSkeletonFlip(UNIT::SIDE side) {
    if (side == sideDirection) return;
    sideDirection = side;
    if (auto* f = skeletonAnim_Character.get()) f->skeleton().flipX = side == UNIT::SIDE::LEFT;
}

void SC_Player::Reset_SKELETON_CharacterSkin(bool IS_BIG_SMASH) {
    isBigSmashSkin = IS_BIG_SMASH;
    if (OS_Support::LOG_PLAY)
        qx::log::Error(std::string("[ SC_Player ] - Reset_SKELETON_CharacterSkin - big : ") +
                       (IS_BIG_SMASH ? "True" : "False") + "\n");
    const SC_PlayData* pd = run(scene()).stats();
    const DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
    const int type = pd ? pd->WEAPON_TYPE : 0;
    int weapon = -1;
    bool big = false;
    int grade = 1;
    std::vector<qx::Ref<SA_SpriteAnimation>>* ring = &spriteAnimation_Effect_Smash_Normal;
    // Types 1 to 6 map to indices 0 to 5: type 4 gives weapon 3 and the LightSaber ring. Any other
    // type keeps the defaults above: weapon -1, no big smash, grade 1 and the normal ring.
    if (type >= 1 && type <= 6) {
        std::vector<qx::Ref<SA_SpriteAnimation>>* rings[] = {
            &spriteAnimation_Effect_Smash_Normal,           &spriteAnimation_Effect_Smash_Normal_Hammer,
            &spriteAnimation_Effect_Smash_Normal_Wand,      &spriteAnimation_Effect_Smash_Normal_LightSaber,
            &spriteAnimation_Effect_Smash_Normal_Wooden_Bat, &spriteAnimation_Effect_Smash_Normal_Japanese_Sword};
        weapon = type - 1;
        big = IS_BIG_SMASH;
        grade = profile ? profile->Equip_Item_Weapon_Grade() : 0;
        ring = rings[weapon];
    }
    if (HXSkeletonSkin* composer = skinComposer_Character.get()) {
        // Stored costume codes index the composer's lists: one beyond a list (an older or
        // damaged profile) wears the first entry, or nothing where a list allows none.
        auto within = [](int code, const std::vector<std::string>& list, int none) {
            // With a list of four, codes 0 to 3 pass, while 4 or -1 gives the fallback.
            return code >= 0 && code < static_cast<int>(list.size()) ? code : none;
        };
        const int head = pd ? within(pd->CHARACTER_HEAD_SKIN_TYPE, composer->Skin_Hair_Acc(), -1) : -1;
        const int face = pd ? within(pd->CHARACTER_FACEACC_SKIN_TYPE, composer->Skin_Face_Acc(), 0) : 0;
        const int body = pd ? within(pd->CHARACTER_BODY_SKIN_TYPE, composer->Skin_Body(), 0) : 0;
        composer->SetSkin(0, head, 0, face, body, weapon, big, grade);
    }
    spriteAnimation_Effect_Smash_Normal_Imsi = *ring;
    // The limit is the last valid index, not a count: five effects give 4, and an empty ring gives
    // -1.
    iSpriteAnimationArrayOrder_Effect_Smash_Normal_Limit = static_cast<int>(ring->size()) - 1;
    if (ring == &spriteAnimation_Effect_Smash_Normal)
        iSpriteAnimationArrayOrder_Effect_Smash_Top_Limit = static_cast<int>(spriteAnimation_Effect_Smash_Top.size()) - 1;
    if (qx::SkeletonAnimation* f = skeletonAnim_Character.get(); f && f->valid()) {
        // This follows SetSkin so that the slots take their setup attachments from the new skin
        // instead of keeping those of the old one.
        f->skeleton().SetSlotsToSetupPose();
        f->Refresh();
    }
}

void SC_Player::BuildSmashEffects(qx::Object* parent) {
    EffectTemplates::Register();
    const std::pair<const char*, std::vector<qx::Ref<SA_SpriteAnimation>>*> rings[] = {
        {"Normal", &spriteAnimation_Effect_Smash_Normal},
        {"Normal_Hammer", &spriteAnimation_Effect_Smash_Normal_Hammer},
        {"Normal_Wand", &spriteAnimation_Effect_Smash_Normal_Wand},
        {"Normal_LightSaber", &spriteAnimation_Effect_Smash_Normal_LightSaber},
        {"Normal_Wooden_Bat", &spriteAnimation_Effect_Smash_Normal_Wooden_Bat},
        {"Normal_Japanese_Sword", &spriteAnimation_Effect_Smash_Normal_Japanese_Sword},
        {"Top", &spriteAnimation_Effect_Smash_Top},
    };
    for (const auto& [name, ring] : rings) {
        // Clearing comes before the template check, so a missing template leaves its ring empty
        // rather than holding earlier effects.
        ring->clear();
        const std::string path = EffectTemplates::SmashPath(name);
        const int count = EffectTemplates::SmashRingCount(name);
        if (count <= 0 || !qx::Resources::HasPrefab(path)) {
            qx::log::Warning(std::string("[ SC_Player ] no smash ring '") + name + "' in the effects");
            continue;
        }
        // An instance that fails to build or lacks the component is left out, so a ring can be
        // shorter than count; take limits from its size.
        for (int i = 0; i < count; ++i)
            if (qx::Object* o = qx::Resources::Instantiate(path, parent))
                if (auto* fx = o->GetComponent<SA_SpriteAnimation>()) ring->emplace_back(fx);
    }
}
