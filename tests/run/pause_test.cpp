// The pause popup and the resume countdown: the countdown's 3-2-1 on real time, what opening
// and closing the pause does to play time, the skill icons, the touch block kept while the app
// was away, the ways back to the lobby and the snapshot they keep or end, and the back key.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GControl.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/time.h"
#include "engine/ui/sprite.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PopUpPlayingPause.h"
#include "run/PopUpPlayingResult.h"
#include "run/PopUpPlayingRouletteRobot.h"
#include "run/PopUpPlayingTutorial.h"
#include "run/SC_Skill_Upgrade.h"
#include "screens_fixture.h"
#include "stage/StageController.h"
#include "tables/DB_Skill.h"

namespace {

using Status = GControl::TimeScaleStatus;

// Each test gets a fresh fixture, so the popup, the clock state and the returns counter are read
// through these helpers from that test's own screen.
class PauseTest : public ScreensTest {
protected:
    // The goto-main callback only counts here, so a test can tell that the lobby was asked for and
    // how many times.
    PauseTest() { screen.director->SetOnGotoMain([this] { ++returns; }); }
    // The pointer is dereferenced unchecked. Tests that ask whether a popup exists at all go
    // through BuiltPausePopUp first, since that one may be null.
    PopUpPlayingPause& pause() { return *screen.director->PausePopUp(); }
    StageController& stage() { return *screen.director->CurrentStage(); }
    int returns = 0;
};

TEST_F(PauseTest, TheCountdownShowsThreeTwoOneAndResumesAfterTwoPointFourRealSeconds) {
    // Play is paused by hand and the countdown started without the popup, so a later PLAY status
    // can only come from the countdown running out.
    GControl::TimeScalePause();
    screen.director->PauseTimerStart();
    ASSERT_TRUE(Active(screen.director->PauseStartCountdown()));
    // The label is read before any frame runs, otherwise the opening "3" would depend on the first
    // frame. Later texts are added only when they change, so the list holds one entry per digit.
    std::vector<std::string> shown{screen.director->PauseStartTimerLabel()->text()};
    int resumedAt = -1;
    const double scaledStart = GControl::time();
    // The cap of 200 frames is about 3.3 s, well past the 2.4 s expected. If the countdown never
    // ends, resumedAt stays -1 and the lower bound below fails instead of the loop hanging.
    for (int f = 1; f <= 200 && resumedAt < 0; ++f) {
        Frames(1);
        const std::string now = screen.director->PauseStartTimerLabel()->text();
        if (now != shown.back()) shown.push_back(now);
        if (GControl::getTimeScaleStatus() == Status::PLAY) resumedAt = f;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // 2.4 s of frames of 1/60 s, give or take the last frame's rounding.
    EXPECT_GE(resumedAt, 144);
    EXPECT_LE(resumedAt, 145);
    EXPECT_FALSE(Active(screen.director->PauseStartCountdown()));
    // Play stood still all the while.
    EXPECT_LT(GControl::time() - scaledStart, 0.01);
}

TEST_F(PauseTest, ThePausePopupStopsPlayOnlyWhileCellsRemain) {
    // The pause stops play only with enemies left, so a stage that started empty would send this
    // first half down the other branch.
    ASSERT_GT(stage().iEnemyTotalCount, 0);
    ASSERT_TRUE(Press("Trs_Button_Pause"));
    EXPECT_TRUE(pause().isShown());
    EXPECT_EQ(GControl::getTimeScaleStatus(), Status::PLAY_PAUSE);
    Seconds(0.2f);
    EXPECT_EQ(pause().PauseLabel()->text(), TD::Ins()->PAUSE);
    ASSERT_TRUE(Press("Button_Resume"));
    EXPECT_FALSE(pause().isShown());
    EXPECT_GT(screen.director->PauseStartTermLeft(), 0.0f);
    // 2.5 s is 150 frames, a little more than the 144 or 145 the countdown takes.
    Seconds(2.5f);
    EXPECT_EQ(GControl::getTimeScaleStatus(), Status::PLAY);

    // After a clear (nothing left to beat) the pause neither stops play nor counts down.
    stage().iEnemyTotalCount = 0;
    screen.director->ShowPopUp_PlayingPauge();
    Frames(1);
    EXPECT_EQ(GControl::getTimeScaleStatus(), Status::PLAY);
    pause().Exit();
    // Leaving the popup normally starts the countdown, as Button_Resume did above. Here play was
    // never stopped, so no time may be left on it.
    EXPECT_LE(screen.director->PauseStartTermLeft(), 0.0f);
    EXPECT_FALSE(Active(screen.director->PauseStartCountdown()));
}

TEST_F(PauseTest, SkillIconsTakeTouchesOnlyInTheNormalPause) {
    // The accessor returns the list itself, so this assignment replaces the learned skills that
    // the popup reads. Two entries must give two icons.
    DB_Skill::LEARNED_SKILL_LIST() = {DB_Skill::SKILL_CHECK::ATTACK_1, DB_Skill::SKILL_CHECK::FIRE_BALL};
    for (auto type : {PopUpPlayingPause::InGamePauseType::NORMAL, PopUpPlayingPause::InGamePauseType::TUTORIAL}) {
        pause().Show(type);
        Seconds(0.2f);
        int icons = 0, touchable = 0;
        for (qx::Object* c : pause().LearnedSkillGrid()->object()->children()) {
            // An object marked for destruction can still be among the children, for example an
            // icon from the previous Show. Counting it would push the total above 2.
            if (c->pendingDestroy()) continue;
            ++icons;
            if (c->GetComponent<qx::UIHitArea>()) ++touchable;
        }
        EXPECT_EQ(icons, 2);
        EXPECT_EQ(touchable, type == PopUpPlayingPause::InGamePauseType::NORMAL ? 2 : 0);
        pause().Exit();
        // Exit starts the resume countdown, which must run out before the next pass shows the
        // popup again.
        Seconds(2.5f);
    }
}

// The icons come from the skill screens' atlas, and a long run's list packs closer: every
// icon stays inside the popup and above its buttons, which still take their touches.
TEST_F(PauseTest, EveryLearnedIconIsDrawnInsideThePopupAboveItsButtons) {
    for (int count : {3, 30, 31, 56, 120}) {
        SCOPED_TRACE(count);
        auto& learned = DB_Skill::LEARNED_SKILL_LIST();
        learned.clear();
        // The modulo keeps the value a valid skill, so a count above END repeats skills. Repeats
        // still need an icon each, because the icon total is compared with count.
        for (int k = 0; k < count; ++k) learned.push_back(static_cast<DB_Skill::SKILL_CHECK>(k % DB_Skill::END));
        pause().Show(PopUpPlayingPause::InGamePauseType::NORMAL);
        Seconds(0.2f);
        // The popup limits and the hit test work in UI coordinates, while object positions are in
        // world space.
        auto ui = [&](qx::Object* o) { return qx::UIRoot::Of(scene())->WorldToUi(o->position()); };
        const qx::Vec2 popup = ui(pause().object());
        int icons = 0;
        for (qx::Object* c : pause().LearnedSkillGrid()->object()->children()) {
            if (c->pendingDestroy()) continue;
            ++icons;
            auto* sprite = c->GetComponent<qx::UISprite>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->atlasName(), SC_Skill_Upgrade::kIconAtlas);
            ASSERT_NE(sprite->def(), nullptr);
            EXPECT_FALSE(sprite->def()->placeholder) << sprite->spriteName();
            const qx::Vec2 at = ui(c) - popup;
            // An icon's position is its centre, so half a cell either way gives its edges. With a
            // cell of 100, for instance, a centre at x 250 reaches exactly 300 and still passes.
            const float half = pause().LearnedIconGrid(count).cell * 0.5f;
            EXPECT_GE(at.x - half, -300.0f);
            EXPECT_LE(at.x + half, 300.0f);
            EXPECT_LE(at.y + half, 250.0f);
            EXPECT_GE(at.y - half, -250.0f) << sprite->spriteName();  // the buttons' top edge is at -248
        }
        EXPECT_EQ(icons, count);
        qx::Object* resume = pause().object()->FindChild("Button_Resume");
        ASSERT_NE(resume, nullptr);
        // Icons in the normal pause take touches too, so one lying over the button would be
        // returned here in its place.
        qx::Object* hit = qx::UI::HitTest(scene(), ui(resume));
        EXPECT_EQ(hit, resume) << (hit ? hit->name() : "nothing");
        pause().Exit();
        Seconds(2.5f);
    }
}

TEST_F(PauseTest, GoingAwayPausesAndTheTouchBlockComesBackOnResume) {
    core.ui->SetTouchBlock(3.2f);
    scene().SendApplicationPause(true);
    EXPECT_TRUE(pause().isShown());
    // The remaining block moves from the UI to the director while paused, and Exit moves it back.
    // No frame runs in this test, so the full 3.2 s can be compared at each step.
    EXPECT_FLOAT_EQ(screen.director->getTouchBlockTimer(), 3.2f);
    EXPECT_EQ(core.ui->uiTouchBlock()->getDelay(), 0.0f);
    pause().Exit();
    EXPECT_FLOAT_EQ(core.ui->uiTouchBlock()->getDelay(), 3.2f);
    EXPECT_EQ(screen.director->getTouchBlockTimer(), 0.0f);
}

TEST_F(PauseTest, GoingAwayUnderTheRouletteChangesNothing) {
    PopUpPlayingRouletteRobot::Ins()->Show(DB_Roulette::RouletteType::RANDOM);
    core.ui->SetTouchBlock(3.2f);
    scene().SendApplicationPause(true);
    // The popup may never have been built, so null is accepted first. The order also keeps pause()
    // from being called in that case.
    EXPECT_TRUE(screen.director->BuiltPausePopUp() == nullptr || !pause().isShown());
    EXPECT_FLOAT_EQ(core.ui->uiTouchBlock()->getDelay(), 3.2f);
}

// The controls button shows the move layout and opens the controller tutorial on its
// basic-operation page; the pause closes under it and no countdown runs behind the overlay.
TEST_F(PauseTest, TheControlsButtonOpensTheControllerTutorial) {
    screen.director->ShowPopUp_PlayingPauge();
    Seconds(0.2f);
    ASSERT_TRUE(Press("Obj_MoveController_Setting_Button"));
    PopUpPlayingTutorial* overlay = PopUpPlayingTutorial::Open(scene());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->CurrentStatus(), PopUpPlayingTutorial::TutorialStatus::Tutorial_BasicOperation);
    EXPECT_EQ(screen.director->ControllerTutorialsOpened(), 1);
    EXPECT_FALSE(pause().isShown());
    // Closing the pause otherwise starts the countdown while enemies remain, so this path has to
    // be told apart from an ordinary resume.
    EXPECT_FALSE(Active(screen.director->PauseStartCountdown()));
}

TEST_F(PauseTest, LeavingByThePauseKeepsTheSnapshotAndTheResultEndsIt) {
    profile().SavePlayingData(false);
    // The default passed is -1, so a missing key and a stored -1 read the same, and both mean that
    // no stage is kept.
    ASSERT_NE(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, -1), -1);
    screen.director->ShowPopUp_PlayingPauge();
    Seconds(0.2f);
    ASSERT_TRUE(Press("Button_Home"));
    ASSERT_TRUE(core.dialog->isShown());
    Seconds(0.2f);
    core.dialog->Press_Ok();
    EXPECT_EQ(returns, 1);
    // No frame runs after the confirmation, so play must be restored at once by leaving, not by a
    // countdown.
    EXPECT_EQ(GControl::getTimeScaleStatus(), Status::PLAY);
    EXPECT_NE(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, -1), -1);

    HXServerAction::TIME_SERVER_STATUS() = -1;
    profile().DieCnt(5);
    // The lobby return's one-time server warning stands over the result first.
    CloseBoxes();
    screen.director->ShowButton_GotoMain(false);
    Seconds(3.0f);
    qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Began, {0, 0});
    Frames(2);
    // The counter carries over from the first half: one return through the pause, one through the
    // result.
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, -1), -1);
}

TEST_F(PauseTest, TheBackKeyPausesAndResumes) {
    qx::Input::Of(scene()).InjectKey(qx::Key::Escape, true);
    Frames(1);
    // The key is released in between, so the next key-down is a new press and not the first one
    // still held.
    qx::Input::Of(scene()).InjectKey(qx::Key::Escape, false);
    Frames(1);
    ASSERT_NE(screen.director->BuiltPausePopUp(), nullptr);
    EXPECT_TRUE(pause().isShown());
    qx::Input::Of(scene()).InjectKey(qx::Key::Escape, true);
    Frames(1);
    EXPECT_FALSE(pause().isShown());
    // The second press goes the same way as the resume button, with play waiting for the
    // countdown.
    EXPECT_GT(screen.director->PauseStartTermLeft(), 0.0f);
}

TEST(PauseOutline, TheCircleFollowsTheWornBall) {
    const int code0 = 0, code2 = 2, code5 = 5;
    // The code is a pointer so that a row can have none, which gives circle 0. Code 0 gives 1 and
    // code 2 gives 3, one more than the code, while code 5 gives -1. Switched off, the result is
    // -1 even with a code that has a circle.
    struct Case {
        bool on;
        const int* code;
        int circle;
    } cases[] = {{true, nullptr, 0}, {true, &code0, 1}, {true, &code2, 3}, {true, &code5, -1}, {false, &code2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(PopUpPlayingPause::OutlineCircle(c.on, c.code), c.circle) << c.on << " " << (c.code ? *c.code : -9);
}

}  // namespace

namespace {

TEST_F(PauseTest, TheLobbyReturnPicksTheRatingPromptOrTheChapterMap) {
    // The second row meets every condition for the rating panel, and each later row breaks just
    // one of them. From level 5 on, a return without the panel takes the reward count from 10 to
    // 19; with the panel it stays at 10.
    struct Case {
        const char* what;
        int plays, cleared, rateStatus, level, rewardCount;
        UIManagerPlay::LobbyReturn expect;
        int rewardCountAfter;
    } cases[] = {
        // The account level only rises, so the lower level comes first.
        {"below level 5 the reward count stays", 3, 14, 0, 4, 10, UIManagerPlay::LobbyReturn::ChapterMap, 10},
        {"third play past stage 15, not rated", 3, 15, 0, 5, 10, UIManagerPlay::LobbyReturn::RatingPanel, 10},
        {"second play", 2, 15, 0, 5, 10, UIManagerPlay::LobbyReturn::ChapterMap, 19},
        {"short of stage 15", 3, 14, 0, 5, 10, UIManagerPlay::LobbyReturn::ChapterMap, 19},
        {"rated already", 3, 15, 10, 5, 10, UIManagerPlay::LobbyReturn::ChapterMap, 19},
    };
    // All rows share one profile, so each pass writes every input again and nothing is left over
    // from the row before.
    for (const Case& c : cases) {
        profile().PlayCnt(c.plays);
        screen.director->setClearChapterStage(c.cleared);
        DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_RATE_STATUS, c.rateStatus);
        // Level 5 needs the total for argument 4. Rounding up matters because a plain cast would
        // drop the fraction and could leave the experience just short of the level.
        profile().USER_EXP(static_cast<int64_t>(std::ceil(DB_PlayerGameData::Need_USER_LEVEL_UP_TOTAL_EXP(c.level - 1))));
        ASSERT_EQ(profile().getUserLevel(), c.level) << c.what;
        profile().setTutorialRewardCount(c.rewardCount);
        screen.director->PressButton_GotoMain(true);
        EXPECT_EQ(screen.director->LastLobbyReturn(), c.expect) << c.what;
        EXPECT_EQ(profile().getTutorialRewardCount(), c.rewardCountAfter) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(PauseTest, ATapOnThePauseButtonPausesAndDoesNotServe) {
    // Without a serve waiting, the same check after the tap would prove nothing.
    ASSERT_TRUE(hero().isServeReady());
    const qx::Vec2 at = screen.director->PauseButton()->position();
    qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Began, qx::UIRoot::Of(scene())->WorldToUi(at));
    Frames(1);
    // The tap is completed with a release, so a serve triggered by either the press or the release
    // would be noticed.
    qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Ended, qx::UIRoot::Of(scene())->WorldToUi(at));
    Frames(1);
    EXPECT_TRUE(hero().isServeReady());
    ASSERT_NE(screen.director->BuiltPausePopUp(), nullptr);
    EXPECT_TRUE(pause().isShown());
}

}  // namespace
