// The run start: points paid (or refused with the refill popup), the run's seed drawn, the tips
// of the second to fourth counted runs, the chapter's music, the way back to the chapter map;
// and the action points: the top-bar labels, the recovery on the server clock with its
// catch-up after an absence, and the refill popup's buttons.
#include <algorithm>

#include "core/HXManagerBGM.h"
#include "engine/platform/analytics_sink.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "engine/audio/audio_source.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby_fixture.h"
#include "run/PlayBot.h"
#include "run/UIManagerPlay.h"

namespace {

class RunStartTest : public LobbyTest {
protected:
    void ReturningLobby(int points) {
        LoadedLobby();
        EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
        // A returning player has been through the newbie's tutorial runs.
        DB_PlayerGameData::SetPrefInt(HXConfig::TUTORIAL_NEWBIE_SHOW_CNT, 10);
        profile().setActionPoint(points);
        Frames(1);
    }
    // The id of the track that plays now, its folder left off.
    std::string Music() {
        qx::AudioSource* src = HXManagerBGM::Ins()->current();
        if (!src || !src->clip) return "";
        std::string id = src->clip->id();
        if (auto slash = id.rfind('/'); slash != std::string::npos) id = id.substr(slash + 1);
        return id;
    }
    void BackToLobby() {
        ASSERT_NE(hub()->play().director, nullptr);
        hub()->ReturnFromRun();
        Frames(2);
    }
};

TEST_F(RunStartTest, ExactlyTheRunsPriceStartsItAndStartsTheRecovery) {
    ReturningLobby(HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT);
    hub()->PressPlayStart();
    ASSERT_NE(hub()->play().director, nullptr);
    EXPECT_EQ(profile().getActionPoint(), 0);
    EXPECT_EQ(profile().getActionPointRecoveryTime(),
              SCGlobal::Ins()->getTimeNowSec() + HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER);
    EXPECT_FALSE(Shown("Panel_MainScreen"));
    // The seed is a fresh draw in [-200000000, 200000000) and its count starts at 0.
    const int seed = profile().getPlayRandomSeed();
    EXPECT_GE(seed, UIManagerMain::kRunSeedMin);
    EXPECT_LT(seed, UIManagerMain::kRunSeedMax);
    EXPECT_EQ(profile().getPlayRandomUsingCount(), 0);
    EXPECT_EQ(profile().getUserGamePlayCount(), 1);
}

TEST_F(RunStartTest, TheStartIsReportedToAnalytics) {
    auto analytics = std::make_shared<qx::RecordingAnalytics>();
    // The scene as the app builds it, with the recording service in place from the start.
    owned = std::make_unique<qx::Scene>();
    qx::Platform p = qx::Platform::Fakes(dir);
    p.wallClock = clock;
    qx::Platform::Install(*owned, p);
    qx::GameServices::Of(*owned).analytics = analytics;
    db = PlayerPrefs::Open(*owned, dir, "lobby-test-key");
    ProfileFormat::Apply(*db);
    CoreScene::BuildStanding(*owned);
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    lobby = LobbyScreen::Build(*owned);
    analytics->Answer(qx::AnalyticsStatus::Available);
    OS_Support::identity().UID = "player-1";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    profile().Init_Start();
    Seconds(1.0);
    hub()->FirstShow();
    hub()->PressPlayStart();
    ASSERT_NE(hub()->play().director, nullptr);
    const auto names = analytics->names();
    EXPECT_NE(std::find(names.begin(), names.end(), "START_PLAYING_NORMAL"), names.end());
}

TEST_F(RunStartTest, OnePointShortOpensTheRefillPopupAndStaysInTheLobby) {
    ReturningLobby(HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT - 1);
    const int seedBefore = profile().getPlayRandomSeed();
    const int playsBefore = profile().PlayCnt();
    hub()->PressPlayStart();
    EXPECT_EQ(hub()->play().director, nullptr);
    EXPECT_TRUE(Shown("PopUpMainActionPoint"));
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(profile().getActionPoint(), HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT - 1);
    EXPECT_EQ(profile().getPlayRandomSeed(), seedBefore);
    EXPECT_EQ(profile().PlayCnt(), playsBefore);
}

TEST_F(RunStartTest, TwoRunsDrawTwoSeedsAndTheWayBackOpensTheChapterMap) {
    ReturningLobby(20);
    hub()->PressPlayStart();
    const int first = profile().getPlayRandomSeed();
    BackToLobby();
    EXPECT_EQ(hub()->play().director, nullptr);
    EXPECT_TRUE(Shown("Panel_MainScreen"));
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(hub()->runsReturned(), 1);
    hub()->PressPlayStart();
    EXPECT_NE(profile().getPlayRandomSeed(), first);
    EXPECT_EQ(profile().getActionPoint(), 10);
}

TEST_F(RunStartTest, TheSecondToFourthCountedRunsShowATip) {
    ReturningLobby(40);
    const std::string tips[] = {"", TD::Ins()->GAME_TIPS[0], TD::Ins()->GAME_TIPS[0], TD::Ins()->GAME_TIPS[2], ""};
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run + 1);
        CloseBoxes();  // the player has read the last tip (before the first run: the login gate's box)
        CloseCheckIn();  // before the first run: the check-in that waited behind that box
        hub()->PressPlayStart();
        EXPECT_EQ(profile().PlayCnt(), run + 1);
        EXPECT_EQ(UI_PopUp::iPopUpCnt(), tips[run].empty() ? 0 : 1);
        BackToLobby();
    }
}

TEST_F(RunStartTest, AnInterruptedRunOffersANewGameThatPaysAndDrawsAFreshSeed) {
    ReturningLobby(20);
    DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_IS_PLAYING, true);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 4);
    profile().setPlayRandomSeed(777);
    CloseBoxes();  // the login gate's box: the free boxes' first cloud save, with no start check yet
    hub()->PressPlayStart();
    ASSERT_TRUE(SC_PopupMessage::Ins()->object()->activeInHierarchy());
    EXPECT_EQ(hub()->play().director, nullptr) << "nothing starts before the choice";
    SC_PopupMessage::Ins()->PressNewaGame();
    ASSERT_NE(hub()->play().director, nullptr);
    // The stored run is gone (the new run stores its own as it goes).
    EXPECT_NE(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 0), 4);
    EXPECT_EQ(profile().getActionPoint(), 15);
    EXPECT_NE(profile().getPlayRandomSeed(), 777);
    EXPECT_LE(hub()->play().director->StageNumber(), 2) << "from the start, not the stored stage";
}

TEST_F(RunStartTest, TheChapterPicksTheMusic) {
    ReturningLobby(60);
    for (int chapter : {0, 1, 2, 5, 6, 9, 10}) {
        SCOPED_TRACE(chapter);
        profile().setSelectedChapter(chapter);
        hub()->PressPlayStart();
        const bool shooting = chapter == 2 || chapter == 5 || chapter == 6 || chapter == 9;
        EXPECT_EQ(Music(), shooting ? HXManagerBGM::BGM_3 : HXManagerBGM::BGM_2);
        BackToLobby();
        EXPECT_EQ(Music(), HXManagerBGM::BGM_1);
    }
}

TEST_F(RunStartTest, TheBotStartsEachRunFromTheChapterMapAndComesBack) {
    ReturningLobby(25);
    scene().CreateObject("AutoPlay")->AddComponent<PlayBot>();
    for (int i = 0; i < 120 && !hub()->play().director; ++i) Frames(1);
    ASSERT_NE(hub()->play().director, nullptr) << "the bot pressed the chapter map's start button";
    EXPECT_EQ(profile().getActionPoint(), 20);
    // The run ends; the bot confirms its result, lands on the chapter map and starts the next.
    hub()->play().director->ShowButton_GotoMain(false);
    for (int i = 0; i < 900 && hub()->runsReturned() == 0; ++i) Frames(1);
    EXPECT_EQ(hub()->runsReturned(), 1);
    for (int i = 0; i < 120 && !hub()->play().director; ++i) Frames(1);
    ASSERT_NE(hub()->play().director, nullptr);
    EXPECT_EQ(profile().getActionPoint(), 15);
}

class ActionPointTest : public LobbyTest {
protected:
    void Lobby(int points, int64_t dueFromNow) {
        LoadedLobby();
        profile().setActionPointRecoveryTime(now() + dueFromNow);
        profile().setActionPoint(points);  // starts the recovery, as every change does
    }
    int64_t now() { return SCGlobal::Ins()->getTimeNowSec(); }
};

TEST_F(ActionPointTest, ADuePointIsGrantedAndTheRecoveryRestsAtTheMaximum) {
    Lobby(19, -10);
    Seconds(0.5);
    EXPECT_EQ(profile().getActionPoint(), 20);
    EXPECT_EQ(LabelText(hub()->Label_Main_User_ActionPoint()), "[B]20/20");
    EXPECT_EQ(profile().getActionPointRecoveryTime(), -1);
    EXPECT_FALSE(hub()->Label_Main_User_ActionPoint_Timer()->object()->activeSelf());
    EXPECT_FALSE(hub()->isTimer());
}

TEST_F(ActionPointTest, AnAbsenceIsMadeUpPointByPointFromTheDueTime) {
    Lobby(10, 0);
    const int64_t due = now();
    clock->advance(3600);
    Seconds(0.5);
    EXPECT_EQ(profile().getActionPoint(), 16);
    EXPECT_EQ(profile().getActionPointRecoveryTime(), due + 6 * 720);
    // A longer absence never goes past the maximum this way.
    clock->advance(100000);
    Seconds(0.5);
    EXPECT_EQ(profile().getActionPoint(), 20);
    EXPECT_EQ(profile().getActionPointRecoveryTime(), -1);
}

// A count from outside far below nothing, due ages ago (a restore refuses such values now, but
// the recovery must stand on its own), is made up by the points that fell due in one step: it
// once granted one point a turn, each with a store write and without waiting, for billions of
// turns (about 43 hours).
TEST_F(ActionPointTest, ACountFarBelowNothingIsMadeUpInOneStepByWhatFellDue) {
    Lobby(-2147483647, 0);
    const int64_t due = now();
    clock->advance(7200);
    Seconds(0.5);
    EXPECT_EQ(profile().getActionPoint(), -2147483647 + 11);
    EXPECT_EQ(profile().getActionPointRecoveryTime(), due + 11 * 720);
    EXPECT_TRUE(hub()->isTimer());
    profile().setActionPointRecoveryTime(now() - 720LL * 3000000000LL);
    Seconds(0.5);
    EXPECT_EQ(profile().getActionPoint(), 20);
    EXPECT_EQ(profile().getActionPointRecoveryTime(), -1);
}

TEST_F(ActionPointTest, TheCountdownRunsBelowTheMaximumOnly) {
    Lobby(25, 0);
    Seconds(0.5);
    EXPECT_EQ(profile().getActionPoint(), 25);
    EXPECT_FALSE(hub()->Label_Main_User_ActionPoint_Timer()->object()->activeSelf());
    // Spending from 20 to 15 starts the clock at now + one interval.
    profile().setActionPoint(20);
    Seconds(0.5);
    ASSERT_TRUE(SCGlobal::Ins()->ActionPointConsome(5));
    EXPECT_EQ(profile().getActionPointRecoveryTime(), now() + 720);
    Seconds(0.5);
    EXPECT_TRUE(hub()->Label_Main_User_ActionPoint_Timer()->object()->activeSelf());
    EXPECT_NE(LabelText(hub()->Label_Main_User_ActionPoint_Timer()), "");
    EXPECT_EQ(profile().getActionPoint(), 15);
}

TEST_F(ActionPointTest, ASpendJustAfterTheMaximumWasReachedKeepsTheRecoveryGoing) {
    // The due point brings the bar to 20; the recovery then waits its short tick, and the points
    // are spent within it (the spend's own recovery finds one still running and ends).
    LoadedLobby();
    for (const int waitFrames : {0, 1, 10}) {
        SCOPED_TRACE(waitFrames);
        ASSERT_FALSE(hub()->isTimer());
        profile().setActionPointRecoveryTime(now() - 10);
        profile().setActionPoint(19);
        ASSERT_EQ(profile().getActionPoint(), 20);
        Frames(waitFrames);
        ASSERT_TRUE(SCGlobal::Ins()->ActionPointConsome(5));
        const int64_t due = now() + 720;
        EXPECT_EQ(profile().getActionPointRecoveryTime(), due);
        Seconds(1.0);
        EXPECT_EQ(profile().getActionPointRecoveryTime(), due);
        EXPECT_TRUE(hub()->isTimer());
        EXPECT_TRUE(hub()->Label_Main_User_ActionPoint_Timer()->object()->activeSelf());
        clock->advance(720);
        Seconds(0.5);
        EXPECT_EQ(profile().getActionPoint(), 16);
        EXPECT_EQ(profile().getActionPointRecoveryTime(), due + 720);
        // Back to the maximum for the next case.
        profile().setActionPoint(20);
        Seconds(0.5);
        EXPECT_FALSE(hub()->isTimer());
        EXPECT_EQ(profile().getActionPointRecoveryTime(), -1);
    }
}

TEST_F(ActionPointTest, TopBarLabels) {
    LoadedLobby();
    hub()->UserDataInit(UIManagerMain::MAIN_USER_LEVEL, 7);
    hub()->UserDataInit(UIManagerMain::MAIN_USER_ACTIONPOINT, 13);
    hub()->UserDataInit(UIManagerMain::MAIN_USER_COIN, 1250);
    EXPECT_EQ(LabelText(hub()->Label_Main_User_Level()), "[B]LV7");
    EXPECT_EQ(LabelText(hub()->Label_Main_User_ActionPoint()), "[B]13/20");
    EXPECT_EQ(LabelText(hub()->Label_Main_User_Coin()), "[B]1250");
    // The profile's setters write through the same labels.
    profile().setGem(321);
    EXPECT_EQ(LabelText(hub()->Label_Main_User_Gem()), "[B]321");
}

TEST_F(ActionPointTest, TheRefillPopupSellsForGemsAtAnyCountAndHidesASpentAdOption) {
    LoadedLobby();
    profile().setActionPoint(20);
    profile().setGem(150);
    PopUpMainActionPoint* popup = lobby.actionPoint;
    popup->Show();
    popup->ActionPointBuy(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_GEM);
    EXPECT_EQ(profile().getActionPoint(), 40);
    EXPECT_EQ(profile().getGem(), 50);
    EXPECT_EQ(profile().getActionPointRecoveryTime(), -1) << "no recovery above the maximum";
    popup->ActionPointBuy(PopUpMainActionPoint::ACTIONPOINT_BUY_TYPE_GEM);  // 50 gems: refused
    EXPECT_EQ(profile().getActionPoint(), 40);
    EXPECT_EQ(profile().getGem(), 50);

    profile().setActionpointAdsRemainingCount(0);
    popup->Init();
    EXPECT_FALSE(popup->Obj_Ads_ActionPoint()->activeSelf());
    EXPECT_EQ(popup->Sprite_Button_Buy_BG()->width(), 660);
    profile().setActionpointAdsRemainingCount(2);
    popup->Init();
    EXPECT_TRUE(popup->Obj_Ads_ActionPoint()->activeSelf());
    EXPECT_EQ(popup->Sprite_Button_Buy_BG()->width(), 320);
}

}  // namespace
