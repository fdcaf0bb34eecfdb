// The left column's buttons pressed: the supply button asks the server for its time and opens
// the supply popup only on a fetched time, the attendance button opens its popup unless the
// clock is disconnected, the package and first-gift buttons toggle their popups, and the
// ad-free button opens the ad-free offer.
#include "character_fixture.h"
#include "lobby/LobbyPanels.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"

namespace {
class LeftColumnPressTest : public CharacterTest {
protected:
    // The lobby's reward popups beside the tab, as the shop's build makes them, and the
    // error toasts the tab shows, recorded.
    void Popups() {
        lobby::ShopPanel().Build(scene(), scene().CreateObject("Shop"));
        profile().links().ShowErrorToast = [this](const std::string& t, float s) {
            toasts.push_back(t);
            toastSeconds = s;
        };
        tab->InitLeftButton();
    }
    bool Shown(qx::Behaviour* b) { return b && b->object()->activeInHierarchy(); }
    void Press(const qx::ObjRef& button) { ASSERT_TRUE(qx::UI::Click(button.get())); }
    std::vector<std::string> toasts;
    float toastSeconds = 0;
};
}  // namespace

TEST_F(LeftColumnPressTest, SupplyOpensOnlyOnAFreshlyFetchedServerTime) {
    StartServer();
    ASSERT_TRUE(Login());
    Popups();
    profile().setTalentLevel(7, 1);  // the supply talent: its button shows
    tab->Init_Talent();
    ASSERT_TRUE(tab->Obj_Talent_Supply_Time_Reward()->activeSelf());
    PopupSupplyTimerReward* supply = PopupSupplyTimerReward::Ins();

    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    Press(tab->Obj_Talent_Supply_Time_Reward());
    EXPECT_EQ(toasts, std::vector<std::string>{TD::Ins()->NETWORK_ERROR_RETRY});
    EXPECT_FLOAT_EQ(toastSeconds, 3.0f);
    EXPECT_FALSE(Shown(supply));

    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    const int checks = Handled("server_time_check.php");
    Press(tab->Obj_Talent_Supply_Time_Reward());
    EXPECT_FALSE(Shown(supply)) << "not before the time is fetched";
    ASSERT_TRUE(PumpUntil([&] { return Shown(supply); }));
    EXPECT_EQ(Handled("server_time_check.php"), checks + 1);
    supply->Exit();

    // The fetch fails: nothing opens and the column collapses.
    server->Stop();
    HXServerAction::SetServerBaseUrl("http://127.0.0.1:1");
    Press(tab->Obj_Talent_Supply_Time_Reward());
    ASSERT_TRUE(PumpUntil([&] { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED; }));
    Frames(2);
    EXPECT_FALSE(Shown(supply));
    EXPECT_FALSE(tab->Obj_Pakage()->activeSelf());
    EXPECT_FALSE(tab->Obj_Daily_Attendance_Check_Btn()->activeSelf());
}

TEST_F(LeftColumnPressTest, AttendancePackageFirstGiftAndAdFreeOpenTheirPopups) {
    Popups();
    profile().setDailyAttendanceReward(0);
    profile().setAdFree(HXConfig::AD_FREE_DONT_PURCHASED);
    profile().setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
    tab->InitLeftButton();
    for (const qx::ObjRef* b : {&tab->Obj_Daily_Attendance_Check_Btn(), &tab->Obj_Pakage(), &tab->Obj_FirstBuyReward(),
                                &tab->Obj_PopUpADFree_Btn()})
        ASSERT_TRUE((*b)->activeSelf());
    PopupDailyAttendance* attendance = PopupDailyAttendance::Ins();
    // Attendance: refused with the toast while disconnected; a clock still in its first check
    // (-1) is not disconnected.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    Press(tab->Obj_Daily_Attendance_Check_Btn());
    EXPECT_FALSE(Shown(attendance));
    EXPECT_EQ(toasts, std::vector<std::string>{TD::Ins()->NETWORK_ERROR_RETRY});
    HXServerAction::TIME_SERVER_STATUS() = -1;
    Press(tab->Obj_Daily_Attendance_Check_Btn());
    EXPECT_TRUE(Shown(attendance));
    attendance->Exit();
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    Press(tab->Obj_Daily_Attendance_Check_Btn());
    EXPECT_TRUE(Shown(attendance));
    attendance->Exit();

    // Package and first gift: each press toggles, also after the popup closed itself.
    SC_DailyPakage* daily = SC_DailyPakage::Ins();
    Press(tab->Obj_Pakage());
    EXPECT_TRUE(Shown(daily));
    Press(tab->Obj_Pakage());
    EXPECT_FALSE(Shown(daily));
    Press(tab->Obj_Pakage());
    daily->Exit();
    Press(tab->Obj_Pakage());
    EXPECT_TRUE(Shown(daily));
    daily->Exit();
    PopupFirstBuyReward* gift = PopupFirstBuyReward::Ins();
    Press(tab->Obj_FirstBuyReward());
    EXPECT_TRUE(Shown(gift));
    Press(tab->Obj_FirstBuyReward());
    EXPECT_FALSE(Shown(gift));

    // The ad-free button opens the offer, which takes the button's mark away.
    DB_PlayerGameData::SetPrefBool(HXConfig::AD_FREE_MARK_OPEN, false);
    tab->InitLeftButton();
    ASSERT_TRUE(tab->Obj_ADFree_Mark()->activeSelf());
    Press(tab->Obj_PopUpADFree_Btn());
    EXPECT_TRUE(Shown(PopUpADFree::Ins()));
    EXPECT_FALSE(tab->Obj_ADFree_Mark()->activeSelf());
}
