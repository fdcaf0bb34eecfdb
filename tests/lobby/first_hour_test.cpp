// A new player's first hour in the lobby, as the app builds it: the server's time asked for at
// the profile's load (so the check-in answers, offline and against the stand-in), the newbie
// chests at the way back from a run, the locked shop saying why, the check-in opened by the map
// once, what the back key closes, the chapter carousel settling, the season pass's labels and
// the reminders that are scheduled.
#include <chrono>
#include <memory>
#include <thread>

#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/ui/widget.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/UIManagerMainCharacter.h"
#include "core/UI_PopUp.h"
#include "lobby/Attendance_Reward.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "lobby_fixture.h"
#include "run/PlayBotMenus.h"
#include "run/PopUpPlayingResult.h"
#include "run/UIManagerPlay.h"
#include "stage/SC_PlayData.h"
#include "tables/DB_Item.h"
#include "tools/devserver/dev_server.h"

namespace {

class FirstHourTest : public LobbyTest {
protected:
    ~FirstHourTest() override {
        if (server) server->Stop();
    }
    // The stand-in game server in-process on loopback, its clock on the test's.
    void StartServer() {
        auto config = devserver::Config::FromSettings(qx::Settings::Current());
        ASSERT_TRUE(config.has_value());
        server = std::make_unique<devserver::DevServer>(*config, "");
        ASSERT_TRUE(server->Start(0));
        server->SetClock([this] { return static_cast<int64_t>(clock->UtcSecondsSince1970()); });
        HXServerAction::SetServerBaseUrl(server->baseUrl());
    }
    // Steps frames until done() or about five seconds of real time have passed.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            owned->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The profile's load as the title starts it, without the test setting the clock's state.
    void LoadAsTheAppDoes() {
        Start();
        OS_Support::identity().UID = "player-1";
        OS_Support::identity().GAME_SERVICE_LOGINED = true;
        profile().Init_Start();
        Seconds(1.0);
    }
    std::string Toast() {
        SC_ErrorMessage* t = SC_ErrorMessage::Ins();
        return t && t->showTImer() > 0 && t->Label_ErroMessage() ? t->Label_ErroMessage()->text() : std::string();
    }
    PopupDailyAttendance& checkIn() { return *PopupDailyAttendance::Ins(); }
    Attendance_Reward& day(int d) { return *checkIn().attendance_Rewards[static_cast<size_t>(d - 1)].get(); }

    PopUpTutorialBaseItem& chest() { return *PopUpTutorialBaseItem::Ins(); }
    // A run from the map's start (the first one as the title starts it) ended by the hero's
    // death, its result confirmed: the way back to the lobby.
    void PlayARunAndComeBack(bool first) {
        if (first) hub()->FirstTutorialPlayStart();
        else hub()->PressPlayStart_Do(0, false);
        ASSERT_NE(hub()->play().director, nullptr);
        Frames(2);
        hub()->play().director->ShowButton_GotoMain(false);
        Frames(2);
        hub()->play().director->PressButton_GotoMain(false);
        Frames(2);
        CloseBoxes();
    }
    void FirstTwoRuns(int clock);
    void WayBackOneAtATime(int clock);
    int ServerBoxesOnTheWayBack(const std::string& address);
    // The lobby of a player whose login has passed (the server's boxes stay away).
    void SignedInLobby() {
        LoadedLobby();
        HXServerAction* s = HXServerAction::Ins();
        s->MarkLoginPassed();
        CloseBoxes();
    }
    void Back() {
        qx::Input::Of(scene()).InjectKey(qx::Key::Escape, true);
        Frames(1);
        qx::Input::Of(scene()).InjectKey(qx::Key::Escape, false);
        Frames(1);
    }
    static bool Open(const qx::Behaviour* b) { return b && b->object()->activeInHierarchy(); }
    // What stands over the map on landing closed as a player does, one after another: the
    // boxes, then the check-in that waited behind them.
    void CloseWhatStands() {
        CloseBoxes();
        Frames(2);
        if (Open(&checkIn())) checkIn().Exit();
        Frames(1);
    }
    PopUpMainCharacterEtcItemInfo* info() { return UIManagerMainCharacter::Ins()->popUpMainCharacterEtcItemInfo().get(); }
    // Opens the standing chest and closes it once its rewards are out.
    void OpenTheChest() {
        ASSERT_TRUE(chest().object()->activeInHierarchy());
        ASSERT_TRUE(qx::UI::Click(chest().Obj_Get.get()));
        Seconds(3.0);
        ASSERT_TRUE(qx::UI::Click(chest().Obj_Exit.get()));
        Frames(2);
    }

    std::unique_ptr<devserver::DevServer> server;
};

// The bot plays as a player must: with the newbie chest over the map it opens the chest and
// closes it before it starts the next run, never pressing the start button under the chest.
TEST_F(FirstHourTest, TheBotOpensTheChestBeforeItStartsTheNextRun) {
    LoadedLobby(HXConfig::SERVER_TIME_CONNECTED);
    CloseWhatStands();
    PlayARunAndComeBack(true);
    ASSERT_TRUE(chest().object()->activeInHierarchy());
    Frames(8);  // the chest's buttons take touches once shown
    bool startedUnderTheChest = false;
    for (int i = 0; i < 600 && !hub()->play().director; ++i) {
        botmenus::Run(scene());
        if (hub()->play().director && chest().object()->activeInHierarchy()) startedUnderTheChest = true;
        Frames(1);
    }
    EXPECT_FALSE(startedUnderTheChest);
    EXPECT_EQ(profile().getTutorialRewardCount(), 12) << "the chest was opened on the way";
    EXPECT_NE(hub()->play().director, nullptr) << "and then the run started";
}

// ---- the server's time at the profile's load ----------------------------------------------------

TEST_F(FirstHourTest, TheCheckInAnswersOfflineWithTheNetworkToastAndGrantsAgainstTheServer) {
    // Offline the clock stays unchecked (there is no server to be cut off from): the check-in
    // opens, and its Get, which needs the server's day, says it cannot be had and grants nothing.
    LoadAsTheAppDoes();
    Frames(10);
    EXPECT_EQ(HXServerAction::TIME_SERVER_STATUS(), -1);
    PopupDailyAttendance::Show_Daily_Attendance_Check();
    Frames(2);
    ASSERT_TRUE(checkIn().object()->activeInHierarchy());
    ASSERT_TRUE(day(1).Obj_Get()->activeInHierarchy());
    ASSERT_TRUE(qx::UI::Click(day(1).Obj_Get().get()));
    Frames(2);
    EXPECT_EQ(Toast(), TD::Ins()->NETWORK_ERROR_RETRY);
    EXPECT_EQ(profile().getDailyAttendanceReward(), 0);

    // Against the stand-in the clock connects and day 1's Get grants its rewards.
    StartServer();
    Restart();
    OS_Support::identity().UID = "player-1";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    HXServerAction::TIME_SERVER_STATUS() = -1;
    profile().Init_Start();
    ASSERT_TRUE(PumpUntil([] { return HXServerAction::TIME_SERVER_STATUS() != -1; }));
    ASSERT_EQ(HXServerAction::TIME_SERVER_STATUS(), HXConfig::SERVER_TIME_CONNECTED);
    HXServerAction* s = HXServerAction::Ins();
    s->MarkLoginPassed();  // the login has passed
    PopupDailyAttendance::Show_Daily_Attendance_Check();
    Frames(2);
    ASSERT_TRUE(checkIn().object()->activeInHierarchy());
    ASSERT_TRUE(day(1).Obj_Get()->activeInHierarchy());
    ASSERT_TRUE(qx::UI::Click(day(1).Obj_Get().get()));
    EXPECT_EQ(profile().getDailyAttendanceReward(), 1);
}

TEST_F(FirstHourTest, TheStandInRunsASeasonOfFourWeeksAndThePassCountsItDown) {
    StartServer();
    LoadAsTheAppDoes();
    HXServerAction* s = HXServerAction::Ins();
    s->quellix_start_checker_doing(false);
    ASSERT_TRUE(PumpUntil([&] { return s->IS_START_CHECKER_SUCCESS(); }));
    ASSERT_TRUE(PumpUntil([] { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED; }));
    const int64_t now = SCGlobal::Ins()->getTimeNowSec();
    const int64_t left = profile().getBattlePassTimeRemaining() - now;
    EXPECT_GT(left, 0) << "a season runs";
    EXPECT_LE(left, 28 * 86400) << "and ends within its four weeks";
    EXPECT_EQ(profile().getBattlePassSeasonNo(), 1);
    CloseBoxes();
    hub()->FirstShow();  // the title's hand-over shows the lobby
    hub()->ShowGameBattlePass();
    Frames(2);
    PopupBattlePass& pass = *PopupBattlePass::Ins();
    ASSERT_TRUE(Open(&pass));
    EXPECT_NE(LabelText(pass.Label_Battle_Pass_TimeRemaining()).find("27" + TD::Ins()->DAY), std::string::npos)
        << LabelText(pass.Label_Battle_Pass_TimeRemaining());
}

// ---- the newbie chests and the shop's lock ----------------------------------------------------

// The first two runs of a new account, each with its chest on the way back; the second chest
// opens the shop, which says why it is locked before.
void FirstHourTest::FirstTwoRuns(int clock) {
    LoadedLobby(clock);
    CloseWhatStands();  // the map's first showing opened the check-in
    ASSERT_EQ(profile().getTutorialRewardCount(), 10);
    ASSERT_TRUE(hub()->isShopLock());
    hub()->PressTabButton_Shop();
    EXPECT_FALSE(Shown("Panel_Main_Shop"));
    EXPECT_EQ(LabelText(UI_Controller::Ins()->uiToast()->Label()), TD::Ins()->SHOP_LOCKED) << "a locked tab says why";

    PlayARunAndComeBack(true);
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_FALSE(checkIn().object()->activeInHierarchy()) << "no box under the chest";
    EXPECT_EQ(LabelText(chest().Label_TutorialBaseItem_Title), "[b]" + TD::Ins()->NEWBIE_FIRST_REWARD);
    OpenTheChest();
    EXPECT_EQ(profile().getTutorialRewardCount(), 12) << "opened (11), then the map moved it on";
    EXPECT_TRUE(hub()->isShopLock());

    PlayARunAndComeBack(false);
    EXPECT_EQ(LabelText(chest().Label_TutorialBaseItem_Title), "[b]" + TD::Ins()->NEWBIE_SECOND_REWARD);
    OpenTheChest();
    EXPECT_EQ(profile().getTutorialRewardCount(), 13);
    hub()->PressTabButton_Shop();
    EXPECT_TRUE(Shown("Panel_Main_Shop")) << "the second chest opens the shop";
}

TEST_F(FirstHourTest, TheChestsComeOnTheWayBackAndTheSecondOpensTheShop) { FirstTwoRuns(HXConfig::SERVER_TIME_CONNECTED); }

TEST_F(FirstHourTest, OfflineTheChestsAndTheShopComeAllTheSame) { FirstTwoRuns(HXConfig::SERVER_TIME_DISCONNECTED); }

// The way back from a run whose result is confirmed as a player does it: the result grants its
// loot with the lobby's list, the newbie chest is due, and offline the server's notice comes
// too. The player meets them one at a time, each in turn, and ends on the map.
void FirstHourTest::WayBackOneAtATime(int clock) {
    LoadedLobby(clock);
    profile().setTutorialRewardCount(10);
    CloseBoxes();
    Frames(2);
    if (Open(&checkIn())) checkIn().Exit();
    hub()->FirstTutorialPlayStart();
    ASSERT_NE(hub()->play().director, nullptr);
    Frames(2);
    UIManagerPlay& director = *hub()->play().director;
    ASSERT_NE(director.run().stats(), nullptr);
    director.run().stats()->playingAcheiveItemList = {AcheiveItem(0, DB_Item::ITEM_TYPE_COIN, 78)};
    director.ShowButton_GotoMain(false);
    Frames(2);
    ASSERT_NE(director.BuiltResultPopUp(), nullptr);
    director.BuiltResultPopUp()->Close();  // "Tap to exit."
    PopUpAcheiveItem& loot = *PopUpAcheiveItem::Ins();
    bool lootSeen = false, chestSeen = false;
    int mostAtOnce = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        Frames(1);
        std::vector<UI_PopUp*> boxes = owned->FindObjectsOfType<UI_PopUp>();
        const int standing = static_cast<int>(boxes.size()) + Open(&loot) + Open(&chest()) + Open(&checkIn());
        mostAtOnce = std::max(mostAtOnce, standing);
        if (standing == 0) break;
        // The player answers what stands in front of them, as they would.
        if (!boxes.empty()) {
            boxes.front()->CLICK_OK();
        } else if (Open(&loot)) {
            lootSeen = true;
            loot.Exit();
        } else if (Open(&chest())) {
            chestSeen = true;
            if (chest().Obj_Get->activeInHierarchy()) qx::UI::Click(chest().Obj_Get.get());
            else if (chest().Obj_Exit->activeInHierarchy() && chest().Obj_Exit->localScale().x >= 1.0f)
                qx::UI::Click(chest().Obj_Exit.get());
        } else {
            checkIn().Exit();
        }
    }
    EXPECT_EQ(mostAtOnce, 1) << "never a box over a box";
    EXPECT_TRUE(lootSeen);
    EXPECT_TRUE(chestSeen);
    EXPECT_EQ(profile().getTutorialRewardCount(), 12) << "the chest was opened";
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_FALSE(Open(&loot) || Open(&chest()) || Open(&checkIn()));
    EXPECT_TRUE(owned->FindObjectsOfType<UI_PopUp>().empty());
}

// Leaves a run through Home on a lobby without its server's answer and counts the boxes that
// tell of the connection on the way back.
int FirstHourTest::ServerBoxesOnTheWayBack(const std::string& address) {
    LoadedLobby(HXConfig::SERVER_TIME_DISCONNECTED);
    HXServerAction::SetServerBaseUrl(address);
    profile().setTutorialRewardCount(20);
    CloseBoxes();
    Frames(2);
    if (Open(&checkIn())) checkIn().Exit();
    hub()->FirstTutorialPlayStart();
    Frames(2);
    UIManagerPlay* director = hub()->play().director;
    if (!director) return -1;
    director->PressButton_GotoMain(true);  // Home: the run is kept
    int told = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        for (UI_PopUp* box : owned->FindObjectsOfType<UI_PopUp>()) {
            if (box->Label_Title() && box->Label_Title()->text().find(TD::Ins()->SERVER) != std::string::npos) ++told;
            box->CLICK_OK();
        }
    }
    HXServerAction::SetServerBaseUrl("");
    return told;
}

TEST_F(FirstHourTest, OfflineByChoiceTheWayBackFromARunShowsNoServerBox) {
    // Without a server address the game plays offline quietly; the box said the device had no
    // internet on every first way back.
    EXPECT_EQ(ServerBoxesOnTheWayBack(""), 0);
}

TEST_F(FirstHourTest, AServerThatDidNotAnswerIsToldOnceOnTheWayBack) {
    EXPECT_EQ(ServerBoxesOnTheWayBack("http://127.0.0.1:9"), 1);
}

TEST_F(FirstHourTest, TheWayBackShowsTheLootTheChestAndTheBoxesOneAtATime) {
    WayBackOneAtATime(HXConfig::SERVER_TIME_CONNECTED);
}

TEST_F(FirstHourTest, OfflineTheWayBackShowsTheServersBoxesInTurnToo) {
    WayBackOneAtATime(HXConfig::SERVER_TIME_DISCONNECTED);
}

// ---- the check-in on the map, the popup over it and the back key -------------------------------

TEST_F(FirstHourTest, TheMapOpensTheCheckInOnceAndItsRewardInfoComesOverIt) {
    SignedInLobby();  // tutorial step 10: the map has nothing else to point at
    hub()->PressTabButton_Character();
    hub()->PressTabButton_Planet();
    Frames(2);
    ASSERT_TRUE(Open(&checkIn())) << "due: nothing claimed yet";
    checkIn().Exit();
    for (int again = 0; again < 2; ++again) {
        hub()->PressTabButton_Character();
        hub()->PressTabButton_Planet();
        Frames(2);
        EXPECT_FALSE(Open(&checkIn())) << "shown once, not at every showing of the map";
    }
    // Its button on the map opens it whenever asked.
    UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins();
    ASSERT_TRUE(tab->Obj_Daily_Attendance_Check_Btn()->activeInHierarchy()) << "the button stands on the map";
    ASSERT_TRUE(qx::UI::Click(tab->Obj_Daily_Attendance_Check_Btn().get()));
    Frames(2);
    ASSERT_TRUE(Open(&checkIn()));

    // A reward's information opens over the check-in and takes the touches there.
    day(1).LeftItemInfomamtion();
    Frames(1);
    ASSERT_TRUE(Open(info()));
    EXPECT_LT(qx::DrawKeyFor(checkIn().object()), qx::DrawKeyFor(info()->object()));
    qx::Object* hit = qx::UICamera::HitTest(scene(), qx::UIRoot::ToUi(info()->object()).apply({0, 0}));
    ASSERT_NE(hit, nullptr);
    bool inside = false;
    for (qx::Object* o = hit; o; o = o->parent()) inside = inside || o == info()->object();
    EXPECT_TRUE(inside) << hit->name() << " takes the touch";
}

// The check-in stands in the box line as the other popups do: a server's notice and the newbie
// chest that come while it stands wait until it is closed, while what a press in it opens (the
// list of the day's rewards) answers over it at once; and asked for behind a box, it waits.
TEST_F(FirstHourTest, BoxesThatComeWhileTheCheckInStandsWaitUntilItCloses) {
    SignedInLobby();  // tutorial step 10: the map's first showing opened the check-in
    ASSERT_TRUE(Open(&checkIn()));
    UI_PopUp* notice = UI_PopUp::MakePopUp_OK(TD::Ins()->SERVER, "The server has a word for you.");
    ASSERT_NE(notice, nullptr);
    hub()->ShowGameTutorialRewardPanel();  // a run's return with the newbie chest due
    Frames(2);
    EXPECT_TRUE(Open(&checkIn()));
    EXPECT_TRUE(notice->isWaiting()) << "the notice waits behind the check-in";
    EXPECT_FALSE(notice->object()->activeInHierarchy());
    EXPECT_FALSE(Open(&chest())) << "and the chest behind the notice";

    // The day's Get answers over the check-in with its list; the others keep waiting.
    ASSERT_TRUE(day(1).Obj_Get()->activeInHierarchy());
    ASSERT_TRUE(qx::UI::Click(day(1).Obj_Get().get()));
    Frames(2);
    EXPECT_EQ(profile().getDailyAttendanceReward(), 1);
    PopUpAcheiveItem& list = *PopUpAcheiveItem::Ins();
    EXPECT_TRUE(Open(&list)) << "the claim's list comes at once";
    EXPECT_LT(qx::DrawKeyFor(checkIn().object()), qx::DrawKeyFor(list.object()));
    EXPECT_TRUE(notice->isWaiting());
    list.Exit();
    Frames(2);
    EXPECT_TRUE(notice->isWaiting()) << "the check-in still stands";
    EXPECT_FALSE(Open(&chest()));

    checkIn().Exit();
    Frames(2);
    EXPECT_FALSE(notice->isWaiting());
    EXPECT_TRUE(notice->object()->activeInHierarchy()) << "closed, the check-in lets the notice in";
    EXPECT_FALSE(Open(&chest()));
    notice->CLICK_OK();
    Frames(2);
    EXPECT_TRUE(Open(&chest())) << "then the chest";
    chest().object()->SetActive(false);
    Frames(2);

    // Asked for while a box stands, the check-in waits for it.
    UI_PopUp* box = UI_PopUp::MakePopUp_OK(TD::Ins()->SERVER, "Another word.");
    ASSERT_NE(box, nullptr);
    Frames(1);
    checkIn().Show();
    Frames(2);
    EXPECT_FALSE(Open(&checkIn()));
    box->CLICK_OK();
    Frames(2);
    EXPECT_TRUE(Open(&checkIn()));
}

TEST_F(FirstHourTest, TheBackKeyClosesThePopupOnTopOfEveryScreenOneAPress) {
    SignedInLobby();
    profile().setTutorialRewardCount(19);
    if (!Open(&checkIn())) PopupDailyAttendance::Show_Daily_Attendance_Check();
    Frames(2);
    day(1).LeftItemInfomamtion();  // the character screen's popup over the lobby's
    Frames(1);
    ASSERT_TRUE(Open(info()));
    Back();
    EXPECT_FALSE(Open(info()));
    EXPECT_TRUE(Open(&checkIn()));
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0) << "no exit question while a popup stands";
    Back();
    EXPECT_FALSE(Open(&checkIn()));
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // The language picker over the settings closes alone, then the settings.
    hub()->PressTabButton_Setting();
    Frames(1);
    lobby.language->Show();
    Frames(1);
    ASSERT_TRUE(Open(lobby.language));
    Back();
    EXPECT_FALSE(Open(lobby.language));
    EXPECT_TRUE(hub()->panel(UIManagerMain::MAIN_MENU_TYPE_SETTING)->activeInHierarchy()) << "the key closed the settings too";
    // A full-screen panel with a back button leads back to the map.
    Back();
    EXPECT_EQ(hub()->iMainMenu_BeforeType(), UIManagerMain::MAIN_MENU_TYPE_PLANET);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // The newbie chest keeps the key until it is opened, then closes on it.
    profile().setTutorialRewardCount(10);
    PopUpTutorialBaseItem::Ins()->Show();
    Frames(1);
    Back();
    EXPECT_TRUE(Open(&chest()));
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    ASSERT_TRUE(qx::UI::Click(chest().Obj_Get.get()));
    Seconds(3.0);
    Back();
    EXPECT_FALSE(Open(&chest()));
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    // Nothing left open: the key asks about leaving the game.
    Back();
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 1);
}

}  // namespace
