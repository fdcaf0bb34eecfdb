// The exit lever on the headless play screen: which lever, counter and arrows a floor shows,
// its coming in on the side away from the hero, and the hero walking into it to start the
// next stage, once.
#include <string>

#include "core/UNIT.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_components.h"
#include "field/FieldLabel.h"
#include "stage/PlayController.h"
#include "stage/SC_ElevatorLever.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "stage_fixture.h"
#include "texts/TD.h"

TEST(LeverFloors, TheBossLeverAfterEachThirdAndTheBossArrowsOnlyAtWholeThirds) {
    const struct {
        int floor, chapter, count;
        bool bossLever, bossArrows;
    } cases[] = {
        {9, 1, 30, false, false},  {10, 1, 30, true, true},    {30, 1, 30, true, true},   // thirds of 30
        {3, 0, 10, false, false},  {10, 0, 10, true, false},   {6, 0, 10, false, false},  // the first chapter: its end only
        {4, 3, 13, true, false},   {8, 3, 13, true, false},    {12, 3, 13, true, false},  // 13: whole thirds of 4,
        {13, 3, 13, true, false},  {5, 3, 13, false, false},   {0, 1, 30, false, false},  // never the boss arrows
    };
    for (const auto& c : cases) {
        const SC_ElevatorLever::Floors f = SC_ElevatorLever::FloorsFor(c.floor, c.chapter, c.count);
        EXPECT_EQ(f.bossLever, c.bossLever) << c.floor << "/" << c.count;
        EXPECT_EQ(f.bossArrows, c.bossArrows) << c.floor << "/" << c.count;
    }
}

class LeverTest : public StageTest {
protected:
    SC_ElevatorLever* lever = nullptr;
    SC_Player& hero() { return *screen.hero; }
    void SetUp() override {
        profile().USER_EXP(50);  // a returning player: no newbie's tutorial on the ride to stage 3
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        lever = SC_ElevatorLever::Ins();
        ASSERT_NE(lever, nullptr);
        ASSERT_FALSE(lever->object()->activeSelf()) << "hidden until a clear opens the way";
        // The test walks the hero itself.
        screen.controller->Controller_Not_Available();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void PlaceHero(float x) { hero().object()->setLocalPosition({x, hero().object()->localPosition().y}); }
    qx::Object* Part(const char* name) { return lever->object()->FindChild(name); }
};

TEST_F(LeverTest, ItComesInOnTheSideAwayFromTheHeroWithTheFloorReached) {
    const struct {
        float heroX;
        bool left;
        float x, scale;
    } cases[] = {{0.0f, true, -318.0f, 0.6f}, {120.0f, true, -318.0f, 0.6f}, {-5.0f, false, 318.0f, -0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroX);
        PlaceHero(c.heroX);
        lever->ComeIn_EvelatorLever(0);
        EXPECT_TRUE(lever->object()->activeSelf());
        EXPECT_TRUE(lever->isAvailable());
        EXPECT_EQ(lever->isLeft(), c.left);
        EXPECT_TRUE(Part("HitArea")->activeSelf());
        EXPECT_TRUE(Part("Pointer")->activeSelf());
        // Stage 2 is the first played: its floor lever reads 2 of the chapter's 10.
        EXPECT_TRUE(Part("Lever_Floor")->activeSelf());
        EXPECT_FALSE(Part("Lever_Boss")->activeSelf());
        EXPECT_EQ(lever->Label_Floor()->text, "2/10");
        EXPECT_FLOAT_EQ(lever->object()->localScale().x, c.scale);
        // The labels turn back against a mirrored lever.
        EXPECT_FLOAT_EQ(lever->Label_Floor()->object()->localScale().x * c.scale, 0.6f);
        if (TD* td = TD::Ins()) {
            EXPECT_EQ(lever->Label_Move()->text, td->MOVE);
        }
        EXPECT_FLOAT_EQ(lever->object()->localPosition().x, c.x > 0 ? 470.0f : -470.0f);
        Seconds(0.6f);
        EXPECT_NEAR(lever->object()->localPosition().x, c.x, 0.01f);
        // The arrows glow towards it, the farthest first.
        EXPECT_GT(lever->tweenAlha_Arrow_03()->value(), 0.0f);
    }
    // The chapter's last floor shows the boss lever.
    screen.director->SetStageNumber(10);
    lever->ComeIn_EvelatorLever(0);
    EXPECT_FALSE(Part("Lever_Floor")->activeSelf());
    EXPECT_TRUE(Part("Lever_Boss")->activeSelf());
}

TEST_F(LeverTest, TheHeroWalkingIntoItStartsTheNextStageOnce) {
    PlaceHero(150.0f);
    lever->ComeIn_EvelatorLever(0);
    Seconds(0.6f);
    StageController* before = screen.director->CurrentStage();
    const int stage = screen.director->StageNumber();
    // Anything but the hero's body passes the hit area by.
    auto* trigger = Part("HitArea")->GetComponent<SC_ColliderTriggerObject>();
    ASSERT_NE(trigger, nullptr);
    trigger->OnTriggerEnter(*hero().playerHitPoint()->GetComponent<qx::Collider>());
    EXPECT_TRUE(lever->isAvailable());
    EXPECT_EQ(screen.director->StageNumber(), stage);
    // The hero walks over to the lever.
    for (int i = 0; i < 90 && lever->isAvailable(); ++i) {
        PlaceHero(hero().object()->localPosition().x - 8.0f);
        Frames(1);
    }
    EXPECT_FALSE(lever->isAvailable());
    EXPECT_EQ(screen.director->StageNumber(), stage + 1);
    EXPECT_NE(screen.director->CurrentStage(), before);
    EXPECT_FALSE(Part("HitArea")->activeSelf()) << "its trigger fired once";
    EXPECT_FALSE(Part("Pointer")->activeSelf());
    EXPECT_TRUE(lever->tweenAnim_Lever()->enabled()) << "the pull plays";
    EXPECT_TRUE(screen.director->IsElevatorMove()) << "the ride to the next stage starts";
    // A second hit before it comes in again does nothing; it slides out and hides.
    lever->HitLever();
    EXPECT_EQ(screen.director->StageNumber(), stage + 1);
    Seconds(0.4f);
    EXPECT_FALSE(lever->object()->activeSelf());
    Seconds(2.5f);
    EXPECT_TRUE(hero().isServeReady()) << "the new stage's serve waits for the hero after the ride";
}

TEST_F(LeverTest, AClearBringsTheLeverInAfterItsPause) {
    StageController* sc = screen.director->CurrentStage();
    ASSERT_NE(sc, nullptr);
    PlaceHero(-200.0f);
    sc->StageClear();
    Seconds(0.7f);
    EXPECT_FALSE(lever->object()->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(lever->isAvailable());
    EXPECT_FALSE(lever->isLeft());
    EXPECT_TRUE(screen.controller->isControllerAvailable()) << "the controls come back with the lever";
    // The clear's save has moved the run on to the next stage; the lever still names the floor
    // just cleared, the first stage after the start room.
    EXPECT_EQ(screen.director->StageNumber(), 3);
    EXPECT_EQ(lever->Label_Floor()->text, "2/10");
}
