// What the shop and reward side of lobby/ serves to the folders below: the core's calls to the
// shop, the supply popup and the daily packages (CoreLinks), the profile's piece relabel and
// due attendance (ProfileLinks), and the server client's calls at the end of a supply claim
// (ServerLinks). Each fill acts on the panel while it exists and otherwise leaves the slot as
// it was.
#include "core/CoreLinks.h"
#include "engine/links.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMainShop.h"
#include "profile/ProfileLinks.h"
#include "server/ServerLinks.h"

namespace {

template <class T, class F>
void With(F f) {
    if (T* t = qx::FindService<T>()) f(*t);
}

const qx::LinkFill<CoreLinks> kCore([](CoreLinks& l) {
    l.OpenGachaBox = [](int kind) { With<UIManagerMainShop>([kind](auto& m) { m.OpenGachaBox(kind); }); };
    l.Shop_Gacha_NontEnough_Dia_Pos = [] { With<UIManagerMainShop>([](auto& m) { m.Shop_Gacha_NontEnough_Dia_Pos(); }); };
    l.SupplyPressReward = [] { With<PopupSupplyTimerReward>([](auto& p) { p.PressReward(); }); };
    l.SupplyClearPressGet = [] { With<PopupSupplyTimerReward>([](auto& p) { p.ClearPressGet(); }); };
    l.DailyPakageInit = [] {
        With<SC_DailyPakage>([](SC_DailyPakage& d) {
            if (d.object()->activeInHierarchy()) d.Init();
        });
    };
});

// The profile's calls: the piece labels follow the pieces, and the load routine opens the
// attendance when a claim is due (through the same call as the left column's button).
const qx::LinkFill<ProfileLinks> kProfile([](ProfileLinks& l) {
    l.Piece_LC = [] { With<UIManagerMainShop>([](auto& m) { m.Piece_LC(); }); };
    l.Show_Daily_Attendance_Check = [] {
        PopupDailyAttendance::Show_Daily_Attendance_Check();
    };
});

const qx::LinkFill<ServerLinks> kServer([](ServerLinks& l) {
    auto init = l.SupplyPopupInit, exit = l.SupplyPopupExit;
    l.SupplyPopupInit = [init] {
        if (PopupSupplyTimerReward* p = PopupSupplyTimerReward::Ins()) p->Init();
        else if (init) init();
    };
    l.SupplyPopupExit = [exit] {
        if (PopupSupplyTimerReward* p = PopupSupplyTimerReward::Ins()) p->Exit();
        else if (exit) exit();
    };
});

}  // namespace
