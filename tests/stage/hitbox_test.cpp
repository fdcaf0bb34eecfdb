// Around the hero: its hit box collecting drops and meeting the reward figures once per
// stage, the floor traps with their fade and the frozen-floor slide, and the shield.
#include "tests/field/cell_test_access.h"
#include "core/UNIT.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "stage/PlayController.h"
#include "stage/PlayerHitPoint.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_ItemDrop.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/SC_Trap.h"
#include "stage_fixture.h"

// Drives the hero on a started run by calling its hit box's trigger handler directly, by creating
// floor traps and by setting its move flags. SetUp puts each test in the first stage with one
// frame already run, so the tests need no start of their own. Time passes only when a test steps
// frames, which lets waits, fades and slides be checked at chosen frame counts. The colliders come
// either from a drop template or from cells assembled by hand that stay inactive.
class HitBoxTest : public StageTest {
protected:
    SC_Player& hero() { return *screen.hero; }
    PlayerHitPoint& hitBox() { return *hero().playerHitPoint()->GetComponent<PlayerHitPoint>(); }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
    }
    // Turns seconds into whole frames at 60 a second. The added 0.5 rounds to the nearest frame,
    // since a float product just under a whole number would otherwise lose one: 0.9 s gives 54
    // frames, 0.2 s gives 12.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A figure or block cell kept switched off (so it never joins the stage) with a bound hit
    // collider.
    qx::Collider* Cell(DB_Enemy::EnemyIndex index) {
        qx::Object* o = scene().CreateObject("Figure");
        o->SetActive(false);
        auto* cell = o->AddComponent<SC_Cell>();
        SC_Cell_TestAccess::enemyIndex(*cell) = index;
        qx::Object* hp = scene().CreateObject("HitPoint", o);
        auto* c = hp->AddComponent<qx::BoxCollider>(qx::Vec2{40.0f, 40.0f});
        hp->AddComponent<SC_CellHitPoint>()->SetCell(cell);
        return c;
    }
};

TEST_F(HitBoxTest, TheHitBoxCollectsADropOnce) {
    ASSERT_EQ(hero().playerHitPoint()->tag, UNIT::TAG_PLAYER_HIT_POINT);
    qx::Object* o = qx::Resources::Instantiate("Prefabs/InGame/PlayObject/Drop_Base", screen.director->DropItemPanel());
    ASSERT_NE(o, nullptr);
    auto* drop = o->GetComponent<SC_ItemDrop>();
    drop->Init(SC_ItemDrop::ITEM_DROP_GOLD, 0, 10, false);
    qx::Collider* c = o->GetComponent<qx::Collider>();
    ASSERT_EQ(c->tag(), UNIT::TAG_ITEM_DROP);
    hitBox().OnTriggerEnter(*c);
    hitBox().OnTriggerEnter(*c);  // a second contact must not pay again
    EXPECT_FALSE(o->activeSelf());
    // Gold is summed over the whole list, so a second payment would show as 20 whether it came as
    // a new entry or as a larger value in the old one.
    int gold = 0;
    for (auto& e : screen.stats->playingAcheiveItemList)
        if (e.acheiveItemSubType == 0) gold += e.value;
    EXPECT_EQ(gold, 10);
}

TEST_F(HitBoxTest, EachFigureRewardsOncePerStage) {
    using EI = DB_Enemy::EnemyIndex;
    struct Case {
        EI index;
        PlayRunState::StageReward reward;
    } cases[] = {{EI::TYPE_ANGEL, PlayRunState::StageReward::ANGEL},
                 {EI::TYPE_DEVIL, PlayRunState::StageReward::DEVIL},
                 {EI::TYPE_BLACK_MERCHANT, PlayRunState::StageReward::DARK_MERCHANT}};
    UIManagerPlay& ui = *screen.director;
    for (const Case& c : cases) {
        qx::Collider* figure = Cell(c.index);
        // The count is taken before the touch because offers from earlier figures stay in it.
        // After two touches it must rise by one, not two.
        int due = ui.RewardOffersDue();
        hitBox().OnTriggerEnter(*figure);
        EXPECT_TRUE(ui.StageRewardTaken(c.reward));
        hitBox().OnTriggerEnter(*figure);  // a second touch does nothing
        // 54 frames here and 12 more below bracket the wait of 60 frames, so an offer that comes
        // too early fails the first check and one that comes too late fails the second.
        Seconds(0.9f);
        EXPECT_EQ(ui.RewardOffersDue(), due) << "the offer waits 1 s";
        Seconds(0.2f);
        EXPECT_EQ(ui.RewardOffersDue(), due + 1);
    }
    // A block or monster is no figure; the flags fall for the next stage.
    int due = ui.RewardOffersDue();
    hitBox().OnTriggerEnter(*Cell(EI::Block_Square));
    // 72 frames is past the wait a figure's offer needs, so one wrongly queued by the block would
    // have been counted by now.
    Seconds(1.2f);
    EXPECT_EQ(ui.RewardOffersDue(), due);
    ui.GenerateNextStage(false, 0);
    using Reward = PlayRunState::StageReward;
    EXPECT_FALSE(ui.StageRewardTaken(Reward::ANGEL) || ui.StageRewardTaken(Reward::DEVIL) ||
                 ui.StageRewardTaken(Reward::DARK_MERCHANT));
}

TEST_F(HitBoxTest, TrapsLieOnTheHeroFloorAndFadeOut) {
    struct Case {
        const char* path;
        int bullet;
        SC_Trap::TRAP_TYPE type;
    } cases[] = {{SC_Trap::PATH_FROZON, SC_Trap::BULLET_FROZON, SC_Trap::TRAP_TYPE::TRAP_FROZON_FLOOR},
                 {SC_Trap::PATH_METEOR, SC_Trap::BULLET_METEOR, SC_Trap::TRAP_TYPE::TRAP_METEOR_FRAGMENT},
                 {SC_Trap::PATH_METEOR, 7, SC_Trap::TRAP_TYPE::TRAP_METEOR_FRAGMENT}};
    for (const Case& c : cases) {
        SC_Trap* trap = SC_Trap::Create(c.path, c.bullet, {0.2f, 0.5f});
        ASSERT_NE(trap, nullptr) << c.path;
        // The reference turns false once the trap is destroyed. The later checks go through it
        // because the raw pointer may no longer be read after that.
        qx::Ref<SC_Trap> ref(trap);
        EXPECT_EQ(trap->trapType(), c.type);
        EXPECT_FLOAT_EQ(trap->object()->position().x, 0.2f);
        // The 0.5 passed as y is not kept: the trap takes its height from the hero and only its x
        // from the caller.
        EXPECT_FLOAT_EQ(trap->object()->position().y, hero().object()->position().y);
        ASSERT_FALSE(trap->targetSprites().empty());
        // The steps place the checks around a life of 5 s, or 300 frames: half faded at 150, still
        // there at 297, gone at 303.
        Seconds(2.5f);
        ASSERT_TRUE(ref);
        EXPECT_NEAR(trap->targetSprites()[0]->color.a, 0.5f, 0.02f);
        Seconds(2.45f);
        EXPECT_TRUE(ref);
        Seconds(0.1f);
        EXPECT_FALSE(ref) << "gone once less than 0 s are left";
    }
    EXPECT_EQ(SC_Trap::Create("Prefabs/Bullet/Trap/NoSuchTrap", SC_Trap::BULLET_METEOR, {}), nullptr);
}

TEST_F(HitBoxTest, FrozenFloorSlidesTheHeroOnAfterRelease) {
    // The test holds the move flags itself, so the controls are set aside.
    screen.controller->Controller_Not_Available();
    hero().object()->setLocalPosition({100.0f, hero().object()->localPosition().y});
    hero().SetDashable(false);
    // The trap is given the hero's world position, although the test moves the hero in local
    // coordinates, so it lands under the hero wherever the parent lies.
    ASSERT_NE(SC_Trap::Create(SC_Trap::PATH_FROZON, SC_Trap::BULLET_FROZON, hero().object()->position()), nullptr);
    Frames(1);
    hero().HoldMoveLeft(true);
    Seconds(0.1f);
    EXPECT_TRUE(hero().bSlip());
    EXPECT_FLOAT_EQ(hero().slipAcc(), 0.2f);
    // Holding the button keeps the slide's value.
    Frames(3);
    EXPECT_FLOAT_EQ(hero().slipAcc(), 0.2f);
    // Dropping the move flag is the release. The position is read before the next frame, so any
    // further move to the left can only be the slide.
    hero().SetMove(0);
    float x0 = hero().object()->localPosition().x;
    Frames(1);
    EXPECT_LT(hero().object()->localPosition().x, x0);
    // With the frame above this makes 16 frames after the release, by which time the slide must
    // have run out. The five frames below then show that no drift is left.
    Seconds(0.25f);
    EXPECT_FALSE(hero().bSlip());
    EXPECT_EQ(hero().slipAcc(), 0.0f);
    float x1 = hero().object()->localPosition().x;
    Frames(5);
    EXPECT_FLOAT_EQ(hero().object()->localPosition().x, x1);

    // Walking right while still facing left (a turn) builds nothing.
    hero().SetSkeletonFlip(UNIT::SIDE::LEFT);
    hero().SetLockDelay(1.0f);  // keep the frame update from turning the hero
    hero().HoldMoveRight(true);
    // The trap made above is still lying there, as only some 37 of its 300 frames have gone by, so
    // the missing slide is not due to its fading away.
    Seconds(0.1f);
    EXPECT_FALSE(hero().bSlip());
}

TEST_F(HitBoxTest, ShieldHoversAboveTheHero) {
    qx::Object* shield = hero().OBJ_Shield().get();
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->activeSelf());  // hidden until the skill shows it
    hero().ShowShield(true);
    hero().object()->setLocalPosition({-120.0f, hero().object()->localPosition().y});
    // The shield catches up with the hero in the frame update, so one frame must pass after the
    // move. Its own local x then equals the hero's instead of staying at a fixed offset.
    Frames(1);
    EXPECT_FLOAT_EQ(shield->localPosition().x, -120.0f);
    EXPECT_NEAR(shield->localPosition().y, hero().object()->localPosition().y + 45.0f, 1e-3f);
    EXPECT_EQ(shield->tag, UNIT::TAG_PLAYER_INVINCIBILITY);
}
