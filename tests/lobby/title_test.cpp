// The title: its own start (the device count, the delay, one login however it is asked for),
// the three hand-overs (a new player's first tutorial run, a returning player's chapter map, an
// interrupted run's offer) and hand-backs that come twice or after the title has gone.
#include <unistd.h>

#include <filesystem>

#include "core/SCGlobal.h"
#include "core/CoreLinks.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/links.h"
#include "engine/ui/label.h"
#include "lobby_fixture.h"
#include "run/UIManagerPlay.h"
#include "server/ServerTexts.h"
#include "tools/returning_player.h"
#include "tools/shots/shots.h"

namespace {

class TitleTest : public LobbyTest {
protected:
    // A store that says this player is no longer new (and, when asked, that a run was left).
    void ReturningPlayer(bool interruptedRun) {
        Start();
        EncryptedPlayerPrefs::SetString("UID", "player-1");
        EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
        OS_Support::identity().UID = "player-1";
        DB_PlayerGameData::SetPrefInt("SERVER_REGISTERED", 1);
        if (interruptedRun) {
            DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_IS_PLAYING, true);
            DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 3);
        }
        Restart(true);
    }
    bool DialogOpen() {
        SC_PopupMessage* d = SC_PopupMessage::Ins();
        return d && d->object()->activeInHierarchy();
    }
};

TEST_F(TitleTest, FirstStartOnTheDeviceHidesTheFigureAndLogsInAtOnce) {
    Start(true);
    Frames(2);
    EXPECT_FALSE(Shown("Obj_Skeleton_Character"));
    EXPECT_FLOAT_EQ(title->fDelayWaitLoginStart_Limit, 0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt(UIManagerTitle::kStartCountKey, 0), 2);
    Frames(6);
    EXPECT_TRUE(title->isLoginStart);

    // The next start shows the figure and waits just over 30 s of its own.
    Restart(true);
    Frames(2);
    EXPECT_TRUE(Shown("Obj_Skeleton_Character"));
    Seconds(29.9);
    EXPECT_FALSE(title->isLoginStart);
    Seconds(0.3);
    EXPECT_TRUE(title->isLoginStart);
    EXPECT_EQ(PlayerPrefs::GetInt(UIManagerTitle::kStartCountKey, 0), 3);
}

TEST_F(TitleTest, ATapAndTheOwnCountStartOneLogin) {
    Start(true);
    Frames(1);
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Touch_To_Start"));
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Touch_To_Start"));
    Seconds(1.0);  // the own count runs out meanwhile
    EXPECT_EQ(title->loginStarts(), 1);
}

TEST_F(TitleTest, LoginKindFollowsTheStoredServiceId) {
    Start();
    const struct {
        const char* gpgs;  // nullptr: nothing stored
        int beforeLogin;
        int kind;
    } cases[] = {{nullptr, 0, 1}, {"null", 0, 1}, {"", 0, 1}, {"g-123", 0, 2}, {"null", 1, 2}};
    for (const auto& c : cases) {
        EncryptedPlayerPrefs::DeleteKey("UID_GPGS");
        if (c.gpgs) EncryptedPlayerPrefs::SetString("UID_GPGS", c.gpgs);
        PlayerPrefs::SetInt("BEFORE_LOGIN_STATE", c.beforeLogin);
        EXPECT_EQ(UIManagerTitle::LoginKind(), c.kind) << (c.gpgs ? c.gpgs : "(none)") << " " << c.beforeLogin;
    }
}

TEST_F(TitleTest, ANewPlayerGoesStraightIntoTheFirstTutorialRunWithoutPaying) {
    Start(true);
    Seconds(4.0);
    ASSERT_EQ(UIManagerTitle::Ins(), nullptr) << "the title hands over and takes itself down";
    ASSERT_NE(hub()->play().director, nullptr);
    EXPECT_EQ(profile().getActionPoint(), HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT);
    EXPECT_FALSE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(profile().PlayCnt(), 0) << "the newbie's tutorial run is not a counted run";
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0) << "no box: offline the start check is quiet, and no tip";
}

// Offline (no server given) nothing is sent: the start check fails at once without a box, its
// notice says once that there is no connection, the server clock's check fails as a failed one
// does (so what needs the server refuses when used), and the game goes on into its first run.
TEST_F(TitleTest, OfflineTheStartCheckSendsNothingAndSaysNoConnectionOnceWithoutABox) {
    Start(true);
    SC_ErrorMessage* notice = SC_ErrorMessage::Ins();
    auto noticeSeen = [notice] { return notice->object()->activeSelf() && notice->Panel_ErroMessage()->alpha() > 0.0f; };
    int noticeFrames = 0, noticeShowings = 0;
    bool wasSeen = false;
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        ASSERT_EQ(UI_PopUp::iPopUpCnt(), 0) << "frame " << frame;
        const bool seen = noticeSeen();
        noticeFrames += seen;
        noticeShowings += seen && !wasSeen;
        wasSeen = seen;
        if (seen) {
            EXPECT_EQ(notice->Label_ErroMessage()->text(), ServerTexts::Get("MESSAGE_INTERNET_CONNECTION_ERROR"));
        }
    }
    EXPECT_EQ(noticeShowings, 1);
    EXPECT_GT(noticeFrames, 60);
    EXPECT_EQ(owned->FindIncludingInactive("HttpService"), nullptr) << "no request went out";
    HXServerAction* server = HXServerAction::Ins();
    EXPECT_TRUE(server->STATE_TRY_TO_ACCESS_SERVER());
    EXPECT_FALSE(server->IS_START_CHECKER_SUCCESS());
    // The clock is the device's own: unchecked, never disconnected, so coins, gems, keys and
    // revives can still be spent offline.
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), -1);
    EXPECT_TRUE(SCGlobal::Ins()->CoinConsume(0, false)) << "spending is not refused offline";
    EXPECT_EQ(UIManagerTitle::Ins(), nullptr);
    EXPECT_NE(hub()->play().director, nullptr) << "the new player's first run goes on offline";
}

TEST_F(TitleTest, AReturningPlayerLandsOnTheChapterMap) {
    ReturningPlayer(false);
    Seconds(4.0);
    EXPECT_EQ(UIManagerTitle::Ins(), nullptr);
    EXPECT_TRUE(Shown("Panel_MainScreen"));
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(hub()->play().director, nullptr);
    EXPECT_FALSE(DialogOpen());
    // Its first showing set the lobby's texts.
    EXPECT_EQ(LabelText(hub()->Label_Main_Planet_Start()), TD::Ins()->START_BUTTON);
    EXPECT_EQ(LabelText(hub()->Label_Planet()), "[B]" + TD::Ins()->PLANET);
}

// The folder the returning-player tool writes (the window smoke test's player): the title waits
// for a tap and goes to the chapter map, the shop is open, and the start button starts a paid
// run of the chapter in its start room, not the newbie's intro.
TEST_F(TitleTest, TheReturningPlayerToolsPlayerStartsAChapterRunNotTheIntro) {
    Start();
    ASSERT_TRUE(returning_player::Write(scene()));
    Restart(true);
    Seconds(2.0);
    EXPECT_FALSE(title->isLoginStart) << "a known device waits for the tap";
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Touch_To_Start"));
    Seconds(4.0);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    ASSERT_EQ(UIManagerTitle::Ins(), nullptr);
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(hub()->play().director, nullptr);
    EXPECT_FALSE(hub()->isShopLock());
    EXPECT_EQ(profile().getUserLevel(), returning_player::kLevel);

    const int points = profile().getActionPoint();
    hub()->PressPlayStart();
    Frames(2);
    UIManagerPlay* ui = hub()->play().director;
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->TuTorialNewBie(0));
    EXPECT_EQ(ui->StageNumber(), 1);
    EXPECT_EQ(ui->CurrentStage(), nullptr) << "the start room loads no stage; the intro would";
    EXPECT_LT(profile().getActionPoint(), points) << "a counted run pays its points";
}

TEST_F(TitleTest, AnInterruptedRunIsOfferedAndCancelKeepsItForLater) {
    ReturningPlayer(true);
    Seconds(4.0);
    EXPECT_EQ(UIManagerTitle::Ins(), nullptr);
    // Offline no box stands before the question.
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(Shown("Panel_MainScreen"));
    SC_PopupMessage::Ins()->Press_Cancle();
    Frames(1);
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_EQ(hub()->play().director, nullptr);
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING, false));

    // The start button offers it again, now with the new-game choice.
    hub()->PressPlayStart();
    EXPECT_TRUE(DialogOpen());
}

TEST_F(TitleTest, AnInterruptedRunWinsOverTheTutorialAndContinuesWithoutPaying) {
    // A new player in every other way, with a run left off at stage 3.
    Start();
    EncryptedPlayerPrefs::SetString("UID", "player-1");
    OS_Support::identity().UID = "player-1";
    DB_PlayerGameData::SetPrefBool(HXConfig::USER_GAME_IS_PLAYING, true);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 3);
    Restart(true);
    Seconds(4.0);
    ASSERT_TRUE(DialogOpen());
    SC_PopupMessage::Ins()->Press_Ok();
    ASSERT_NE(hub()->play().director, nullptr);
    EXPECT_EQ(hub()->play().director->StageNumber(), 3);
    EXPECT_EQ(profile().getActionPoint(), HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT);
}

TEST_F(TitleTest, HandBacksTwiceOrLateHandOverOnce) {
    ReturningPlayer(false);
    title->isLoginStart = true;  // no login of its own: the hand-backs come from the test
    OS_Support::identity().UID = "player-1";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    CoreLinks& links = qx::Links<CoreLinks>(scene());
    links.TitleStartGame(1);
    Frames(3);
    links.TitleStartGame(2);
    Seconds(2.0);
    ASSERT_EQ(UIManagerTitle::Ins(), nullptr);
    const int shownAt = hub()->iMainMenu_BeforeType();
    EXPECT_EQ(shownAt, UIManagerMain::MAIN_MENU_TYPE_PLANET);
    // The start check's late hand-back finds no title: nothing more happens.
    hub()->PressTabButton_Setting();
    links.TitleStartGame(2);
    Seconds(1.0);
    EXPECT_EQ(hub()->iMainMenu_BeforeType(), UIManagerMain::MAIN_MENU_TYPE_SETTING);
    EXPECT_EQ(hub()->play().director, nullptr);
}

// The README's title pictures show the title a returning player meets: the star emblem stands
// in the middle and the "touch" line is drawn at full strength.
TEST(TitlePicture, TheDrawnTitleShowsTheEmblemAndAFullTouchLineInItsLanguage) {
    const std::string scratch =
        (std::filesystem::temp_directory_path() / ("qx_title_picture_" + std::to_string(::getpid()))).string();
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        int titles = 0;
        shots::LobbyShots(lang, scratch, [&](const shots::Shot& shot) {
            if (shot.name != "title") return true;
            ++titles;
            qx::Object* emblem = shot.scene.FindIncludingInactive("Obj_Skeleton_Character");
            EXPECT_TRUE(emblem && emblem->activeInHierarchy());
            qx::Object* touch = shot.scene.FindIncludingInactive("Label_Button_Touch_To_Start");
            qx::UILabel* label = touch ? touch->GetComponent<qx::UILabel>() : nullptr;
            EXPECT_TRUE(label && label->alpha() > 0.95f);
            // The line comes from the texts of the picture's language.
            if (label) {
                EXPECT_NE(label->text().find(TD::Ins()->BUTTON_TOUCH_TO_START), std::string::npos) << label->text();
            }
            return true;
        });
        EXPECT_EQ(titles, 1);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

}  // namespace
