// The hero's animations on its figure: the one entry's rules (no walk after death, the serve
// pose holding, a hit returning to the pose it interrupted, the walk speed), the return after a
// strike, and the skin rebuild by weapon type.
#include "core/HXSkeletonSkin.h"
#include "core/UI_Feedback.h"
#include "engine/anim/skeleton_animation.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage_fixture.h"

class HeroAnimationTest : public StageTest {
protected:
    SC_Player& hero() { return *screen.hero; }
    qx::AnimationState& state() { return hero().skeletonAnim_Character()->state(); }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        ASSERT_TRUE(hero().skeletonAnim_Character());
        ASSERT_TRUE(hero().skinComposer_Character());
        // Past the serve, so the serve pose does not hold.
        screen.controller->SetFirstStart(false);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(HeroAnimationTest, WalkKeepsItsEntryUnlessForcedAndRunsAtTheMoveSpeed) {
    hero().AnimationPlay(0, hero().AName_Move, true, false, false, 1.0f);
    qx::TrackEntryPtr walking = state().GetCurrent(0);
    ASSERT_TRUE(walking);
    EXPECT_EQ(walking->name(), hero().AName_Move);
    EXPECT_FLOAT_EQ(walking->timeScale, 2.5f);
    hero().AnimationPlay(0, hero().AName_Move, true, false, false, 1.0f);
    EXPECT_EQ(state().GetCurrent(0), walking);
    hero().AnimationPlay(0, hero().AName_Move, true, true, false, 1.0f);
    EXPECT_NE(state().GetCurrent(0), walking);

    // A move-speed bonus makes the stride quicker on the ground, so the legs slow down.
    screen.stats->SetRATE_UP_SPEED_MOVE(1.2f);
    hero().AnimationPlay(0, hero().AName_Move, true, true, false, 1.0f);
    EXPECT_FLOAT_EQ(state().GetCurrent(0)->timeScale, 2.3f);
    // Every other animation takes the caller's scale.
    hero().AnimationPlay(0, hero().AName_Shot, false, true, false, 1.5f);
    EXPECT_FLOAT_EQ(state().GetCurrent(0)->timeScale, 1.5f);
}

TEST_F(HeroAnimationTest, ServePoseHoldsAndDeathStopsTheWalk) {
    screen.controller->SetFirstStart(true);
    hero().AnimationPlay(0, hero().AName_Serve_Ready, true, false, false, 1.0f);
    hero().AnimationPlay(0, hero().AName_Move, true, false, false, 1.0f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Serve_Ready);
    EXPECT_EQ(hero().nowAni(), hero().AName_Serve_Ready);
    // The run start's own call goes through.
    hero().AnimationPlay(0, hero().AName_Start, true, false, true, 1.0f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Start);
    hero().AnimationPlay(0, hero().AName_Serve_Ready, true, false, false, 1.0f);
    hero().AnimationPlay(0, hero().AName_Serve, false, true, false, 1.0f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Serve);

    hero().AnimationPlay(0, hero().AName_Die, false, true, false, 1.0f);
    hero().AnimationPlay(0, hero().AName_Move, true, false, false, 1.0f);
    hero().AnimationPlay(0, hero().AName_Move, true, true, false, 1.0f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Die);
}

TEST_F(HeroAnimationTest, AHitReturnsToThePoseItInterrupted) {
    hero().AnimationPlay(0, hero().AName_Move, true, false, false, 1.0f);
    hero().AnimationPlay(0, hero().AName_Beshot, false, false, false, 1.0f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Beshot);
    Seconds(0.2f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Beshot);
    Seconds(0.2f);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Move);
    EXPECT_TRUE(state().GetCurrent(0)->loop);
}

TEST_F(HeroAnimationTest, ResumeAfterAStrikeFollowsTheMoveKeysAndTheTouchBlock) {
    // The flags are set by hand here, so the input controller must not reset them each frame.
    screen.controller->setEnabled(false);
    hero().SetDoingShot(true);
    hero().AnimationPlay(0, hero().AName_Shot, false, true, false, 1.0f);
    hero().AnimationPlayCurrent(0.0f);
    Frames(2);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Shot);  // a strike is still going on

    hero().SetDoingShot(false);
    hero().HoldMoveLeft(true);
    hero().AnimationPlayCurrent(0.1f);
    Frames(3);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Shot);  // not yet: 0.1 s of play
    Frames(6);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Move);

    // Under the touch block the held keys and the strike are let go: back to standing, but a
    // stage-clear pose stays.
    UI_TouchBlock::isTouchBlocking() = true;
    hero().AnimationPlayCurrent(0.0f);
    Frames(2);
    EXPECT_FALSE(hero().bMoveLeft());
    EXPECT_EQ(state().CurrentName(0), hero().AName_Idle);
    hero().PlayAnimation_Clear();
    hero().SetAnimationWin(true);
    hero().AnimationPlayCurrent(0.0f);
    Frames(2);
    EXPECT_EQ(state().CurrentName(0), hero().AName_Clear);
    UI_TouchBlock::isTouchBlocking() = false;
}

TEST_F(HeroAnimationTest, SkinRebuildByWeaponType) {
    struct Case {
        int type;
        bool bigSkill;
        int weapon;
        bool big;
    } cases[] = {{1, false, 0, false}, {5, true, 4, true}, {6, false, 5, false}, {0, true, -1, false}, {9, false, -1, false}};
    HXSkeletonSkin& skin = *hero().skinComposer_Character().get();
    for (const Case& c : cases) {
        screen.stats->SetWEAPON_TYPE(c.type);
        hero().Reset_SKELETON_CharacterSkin(c.bigSkill);
        EXPECT_EQ(skin.iType_Character_Weapon(), c.weapon) << c.type;
        EXPECT_EQ(skin.iWeapon_Big(), c.big) << c.type;
        if (c.weapon < 0) {
            EXPECT_EQ(skin.iWeapon_Grade(), 1) << c.type;
        }
        EXPECT_EQ(hero().skeletonAnim_Character()->skeleton().skin(), skin.mixSkin());
    }
    // A stored costume code beyond the lists wears the first body and no headwear.
    screen.stats->SetWEAPON_TYPE(1);
    screen.stats->SetCHARACTER_BODY_SKIN_TYPE(99);
    screen.stats->SetCHARACTER_HEAD_SKIN_TYPE(99);
    hero().Reset_SKELETON_CharacterSkin(false);
    EXPECT_EQ(skin.iType_Character_Body(), 0);
    EXPECT_EQ(skin.iType_Character_Hair_Acc(), -1);
}
