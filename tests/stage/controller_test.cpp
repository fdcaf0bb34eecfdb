// The input controller's three control types driven by scripted touches on the control strip
// under the field: two move buttons, one-hand walking with a swipe dash, and the stick; the
// serve rules and the run start's field scale.
#include "engine/input/input.h"
#include "run/UIManagerPlay.h"
#include "tables/DB_Chapter.h"
#include "field/SC_Ball.h"
#include "stage/PlayController.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "stage_fixture.h"
#include "../tables/chapter_test_access.h"

class ControllerTest : public StageTest {
protected:
    SC_Player& hero() { return *screen.hero; }
    PlayController& pc() { return *screen.controller; }
    void SetUp() override {
        screen.director->StartRun();
        screen.director->EnterFirstStage();
        Frames(1);
        pc().SetFirstStart(false);
    }
    void Touch(qx::TouchPhase ph, float x) {
        qx::Input::Of(scene()).InjectTouch(ph, qx::Vec2{x, -500.0f});
        Frames(1);
    }
    int Dir() { return hero().bMoveLeft() ? -1 : hero().bMoveRight() ? 1 : 0; }
    void Use(int type) {
        pc().SetMoveButtonType(type);
        pc().ChooseControllerType();
    }
};

TEST_F(ControllerTest, TwoButtonsMoveWhileHeldAndStopOnRelease) {
    Use(0);
    struct Case { float x; int dir; };
    for (Case c : {Case{-200.0f, -1}, Case{200.0f, 1}}) {
        Touch(qx::TouchPhase::Began, c.x);
        EXPECT_EQ(Dir(), c.dir);
        Touch(qx::TouchPhase::Stationary, c.x);
        EXPECT_EQ(Dir(), c.dir);
        Touch(qx::TouchPhase::Ended, c.x);
        EXPECT_EQ(Dir(), 0);
    }
    // A finger that slides across to the other button before it lifts lets go of the one it
    // pressed: the hero stops instead of walking on into the wall.
    for (Case c : {Case{-200.0f, -1}, Case{200.0f, 1}}) {
        Touch(qx::TouchPhase::Began, c.x);
        Touch(qx::TouchPhase::Moved, -c.x);
        Touch(qx::TouchPhase::Ended, -c.x);
        Frames(30);
        EXPECT_EQ(Dir(), 0) << "pressed at " << c.x;
    }
}

TEST_F(ControllerTest, OneHandButtonsFollowTheFingerAndASwipeDashes) {
    Use(1);
    // Sliding from button to button changes the walk in the same frame; the centre stops.
    struct Step { qx::TouchPhase phase; float x; int dir; };
    const Step slide[] = {
        {qx::TouchPhase::Began, -200.0f, -1}, {qx::TouchPhase::Moved, -150.0f, -1},
        {qx::TouchPhase::Moved, 150.0f, 1},   {qx::TouchPhase::Moved, 0.0f, 0},
        {qx::TouchPhase::Moved, -120.0f, -1}, {qx::TouchPhase::Ended, -120.0f, 0},
    };
    for (const Step& s : slide) {
        SCOPED_TRACE(s.x);
        Touch(s.phase, s.x);
        EXPECT_EQ(Dir(), s.dir);
    }
    EXPECT_TRUE(hero().isDashable());
    // A slow drag does not dash; a quick one does, once, and the hero walks on after it.
    Touch(qx::TouchPhase::Began, 60.0f);
    for (int i = 1; i <= 10; ++i) Touch(qx::TouchPhase::Moved, 60.0f + 10.0f * i);
    EXPECT_TRUE(hero().isDashable());
    Touch(qx::TouchPhase::Moved, 160.0f + pc().dragDistance);
    EXPECT_FALSE(hero().isDashable());
    EXPECT_TRUE(pc().isOneHandControl_DashDid());
    EXPECT_EQ(Dir(), 1);
    Touch(qx::TouchPhase::Ended, 160.0f);
    EXPECT_EQ(Dir(), 0);
    EXPECT_FALSE(pc().rightButtonPress());
    // A held button grows to its pressed scale and shrinks back once let go.
    Touch(qx::TouchPhase::Began, -200.0f);
    for (int i = 0; i < 20; ++i) Touch(qx::TouchPhase::Stationary, -200.0f);
    EXPECT_FLOAT_EQ(pc().leftButtonScale(), pc().leftTouchScale);
    EXPECT_FLOAT_EQ(pc().rightButtonScale(), pc().rightNonTouchScale);
    Touch(qx::TouchPhase::Ended, -200.0f);
    Frames(20);
    EXPECT_LT(pc().leftButtonLerpTimer(), 0.0f);
}

TEST_F(ControllerTest, StickHoldsInsideTheDeadZoneMovesBeyondAndDashesFarOut) {
    Use(2);
    Touch(qx::TouchPhase::Began, 0.0f);
    EXPECT_TRUE(pc().stickHeld());
    Touch(qx::TouchPhase::Moved, pc().stickDeadZone * 0.5f);
    EXPECT_EQ(Dir(), 0);
    Touch(qx::TouchPhase::Moved, pc().stickDeadZone + 5.0f);
    EXPECT_EQ(Dir(), 1);
    EXPECT_TRUE(hero().isDashable());
    Touch(qx::TouchPhase::Moved, -pc().stickDashDistance - 5.0f);
    EXPECT_EQ(Dir(), -1);
    EXPECT_FALSE(hero().isDashable());
    EXPECT_FLOAT_EQ(pc().knobOffset(), -pc().stickFull);
    EXPECT_TRUE(pc().dashArrowLeftColor() == pc().dashColor);
    // Held out there, the stick dashes again once the dash is charged.
    int redashes = 0;
    bool was = hero().isDashable();
    for (int i = 0; i < 600; ++i) {
        Touch(qx::TouchPhase::Stationary, -pc().stickDashDistance - 5.0f);
        if (was && !hero().isDashable()) ++redashes;
        was = hero().isDashable();
    }
    EXPECT_GE(redashes, 1);
    // Back inside the full deflection only re-arms: no dash.
    Touch(qx::TouchPhase::Moved, -pc().stickFull * 0.5f - pc().stickDeadZone * 0.5f);
    EXPECT_FALSE(pc().isOneHandControl_DashDid());
    Touch(qx::TouchPhase::Ended, 0.0f);
    EXPECT_FALSE(pc().stickHeld());
    EXPECT_EQ(Dir(), 0);
    EXPECT_TRUE(pc().dashArrowLeftColor() == pc().dashNonColor);
    // While the controller is switched off, touches do nothing and the stick rests.
    pc().Controller_Not_Available();
    Touch(qx::TouchPhase::Began, 0.0f);
    Touch(qx::TouchPhase::Moved, pc().stickFull);
    EXPECT_EQ(Dir(), 0);
    EXPECT_FALSE(pc().stickHeld());
    EXPECT_FLOAT_EQ(pc().panelAlpha(), pc().maxAlpha);
}

TEST_F(ControllerTest, NoMovePressDuringTheElevatorRide) {
    Use(0);
    screen.director->SetElevatorMove(true);
    hero().ServeReady();
    pc().SetFirstStart(true);
    qx::Vec2 at = hero().object()->localPosition();
    Touch(qx::TouchPhase::Began, -200.0f);
    Frames(10);
    EXPECT_EQ(Dir(), 0);
    EXPECT_FLOAT_EQ(hero().object()->localPosition().x, at.x);
    EXPECT_TRUE(pc().isFirstStart());
    Touch(qx::TouchPhase::Ended, -200.0f);
    screen.director->SetElevatorMove(false);
    Touch(qx::TouchPhase::Began, -200.0f);
    EXPECT_EQ(Dir(), -1);
}

TEST_F(ControllerTest, RunStartScalesTheFieldAndTheProjectileBounds) {
    struct Case { int chapter; float scale, x, y; };
    DB_Chapter* t = DB_Chapter::Ins();
    ASSERT_NE(t, nullptr);
    ChapterTestAccess(*t, 2).chapterPlayingMapScale() = 0.8f;
    // A restored chapter outside the table keeps the plain field.
    for (Case c : {Case{2, 0.8f, 480.0f, 1200.0f}, Case{99, 1.0f, 400.0f, 1000.0f}, Case{-1, 1.0f, 400.0f, 1000.0f}}) {
        SCOPED_TRACE(c.chapter);
        profile().setSelectedChapter(c.chapter);
        pc().SetFirstStart(false);
        pc().ResetChapterStage();
        EXPECT_TRUE(pc().isFirstStart());
        EXPECT_FLOAT_EQ(pc().RATE_SPEED_BY_MAP_SIZE(), c.scale);
        EXPECT_FLOAT_EQ(pc().object()->localScale().y, c.scale);
        EXPECT_FLOAT_EQ(pc().LIMITE_SIDE_BULLET_X(), c.x);
        EXPECT_FLOAT_EQ(pc().LIMITE_SIDE_BULLET_Y(), c.y);
        // The field under the controller scales with it; the frame's walls do not, and the
        // limits of the ball and the hero, divided by the scale, keep to the same place on
        // screen as at scale 1.
        EXPECT_FLOAT_EQ(screen.panel->lossyScale().x, c.scale / 640.0f);
        const SC_Ball& ball = *screen.ball;
        EXPECT_FLOAT_EQ(ball.fLimitSidePosX(), SC_Ball::BASE_LIMIT_SIDE_X / c.scale);
        EXPECT_FLOAT_EQ(ball.fLimitTopPosY(), SC_Ball::BASE_LIMIT_SIDE_TOP / c.scale);
        const float world = screen.panel->TransformPoint({ball.fLimitSidePosX(), 0.0f}).x;
        EXPECT_NEAR(world, SC_Ball::BASE_LIMIT_SIDE_X / 640.0f, 1e-6f);
        qx::Object* wall = screen.director->object()->FindChild("Wall_Right");
        ASSERT_NE(wall, nullptr);
        EXPECT_NEAR(wall->position().x, 385.0f / 640.0f, 1e-6f);
        const float size = SC_Player::BASE_LIMIT_SIDE_CHARACTER_SIZE;
        EXPECT_FLOAT_EQ(hero().fLimitSideOut(), 330.0f / c.scale + (size / c.scale - size));
    }
}

TEST_F(ControllerTest, MovePressServesFromTheSecondStageAndRearmsOnlyWithCells) {
    Use(0);
    qx::Input& in = qx::Input::Of(scene());
    // The start room: a press only moves.
    screen.director->SetStageNumber(1);
    hero().ServeReady();
    pc().SetFirstStart(true);
    Touch(qx::TouchPhase::Began, -200.0f);
    Touch(qx::TouchPhase::Ended, -200.0f);
    EXPECT_TRUE(hero().isServeReady());
    EXPECT_TRUE(pc().isFirstStart());
    // Without a stage's cells the serve is not re-armed.
    pc().SetFirstStart(false);
    screen.director->SetCurrentStage(nullptr);
    pc().rearmServe();
    EXPECT_FALSE(pc().isFirstStart());

    ASSERT_TRUE(screen.director->GenerateNextStage(true, 2));
    screen.director->FinishElevatorRide();  // moves wait for the ride's end
    Frames(1);
    pc().SetFirstStart(false);
    pc().rearmServe();
    EXPECT_TRUE(pc().isFirstStart());
    hero().ServeReady();
    in.InjectKey(qx::Key::Right, true);
    Frames(1);
    in.InjectKey(qx::Key::Right, false);
    Frames(1);
    EXPECT_FALSE(pc().isFirstStart());
    EXPECT_FALSE(hero().isServeReady());
}

TEST_F(ControllerTest, AMoveKeyHeldWhileABoxStoodOnTopWalksOnWhenItCloses) {
    // A skill pick (or any box that takes the controls) lets go of the walk; the key the
    // player still holds walks the hero again once the box is gone, held from before the box
    // or pressed while it stood there. It stopped the hero until the key was pressed anew.
    Use(0);
    qx::Input& in = qx::Input::Of(scene());
    struct Case { qx::Key key; int dir; bool pressedUnderTheBox; };
    for (Case c : {Case{qx::Key::Right, 1, false}, Case{qx::Key::Left, -1, false}, Case{qx::Key::D, 1, true}}) {
        if (!c.pressedUnderTheBox) {
            in.InjectKey(c.key, true);
            Frames(1);
            ASSERT_EQ(Dir(), c.dir);
        }
        pc().Controller_Not_Available();
        if (c.pressedUnderTheBox) in.InjectKey(c.key, true);
        Frames(5);
        EXPECT_EQ(Dir(), 0);
        pc().Controller_Available();
        Frames(2);
        EXPECT_EQ(Dir(), c.dir) << "key " << static_cast<int>(c.key);
        in.InjectKey(c.key, false);
        Frames(1);
        EXPECT_EQ(Dir(), 0);
    }
    // Nothing held: the controller's return moves nobody.
    pc().Controller_Not_Available();
    pc().Controller_Available();
    Frames(3);
    EXPECT_EQ(Dir(), 0);
}
