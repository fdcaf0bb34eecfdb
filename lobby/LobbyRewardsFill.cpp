// What lobby/ serves of the seams: the hub's calls to the shop and the reward popups
// (LobbyHooks), the core's calls to the shop, the supply popup and the daily packages
// (CoreLinks), and the server client's calls at the end of a supply claim (ServerLinks). Each
// fill acts on the panel while it exists and otherwise leaves the slot as it was.
#include "base/UIBuild.h"
#include "core/CoreLinks.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/ui/widget.h"
#include "lobby/LobbyServices.h"
#include "lobby/LobbyHooks.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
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

// The reward popups, built once with the shop under the UI root's layer of their own.
void BuildRewardPopups(qx::Scene& s, qx::Object* fallback) {
    if (PopUpAcheiveItem::Ins()) return;
    qx::UIRoot* root = qx::UIRoot::Of(s);
    qx::Object* layer = uibuild::Node(s, "LobbyRewardPopups", root ? root->object() : fallback);
    PopupSupplyTimerReward::Build(s, layer);
    PopupDailyAttendance::Build(s, layer);
    PopupFirstBuyReward::Build(s, layer);
    PopUpTutorialBaseItem::Build(s, layer);
    SC_DailyPakage::Build(s, layer);
    PopUpADFree::Build(s, layer);
    PopUpAcheiveItem::Build(s, layer);  // last: drawn above the others
}

const qx::LinkFill<LobbyHooks> kHooks([](LobbyHooks& h) {
    h.UIManagerMainShop_Build = [](qx::Scene& s, qx::Object* panel) {
        UIManagerMainShop::Build(s, panel);
        BuildRewardPopups(s, panel);
    };
    h.UIManagerMainShop_BuildGachaPanel = [](qx::Scene&, qx::Object* panel) {
        With<UIManagerMainShop>([panel](UIManagerMainShop& m) { m.BuildGachaPanel(panel); });
    };
    h.UIManagerMainShop_Trs_Button_GachaBox_Normal = [](qx::Scene&) -> qx::Object* {
        UIManagerMainShop* m = UIManagerMainShop::Ins();
        return m ? m->Trs_Button_GachaBox_Normal.get() : nullptr;
    };
    h.UIManagerMainShop_Init = [](qx::Scene&) {
        With<UIManagerMainShop>([](UIManagerMainShop& m) {
            m.object()->SetActive(true);
            m.Init();
        });
    };
    h.UIManagerMainShop_Main_Dia_Press = [](qx::Scene&) { With<UIManagerMainShop>([](auto& m) { m.Main_Dia_Press(); }); };
    h.UIManagerMainShop_Main_Coin_Press = [](qx::Scene&) { With<UIManagerMainShop>([](auto& m) { m.Main_Coin_Press(); }); };
    h.UIManagerMainShop_Main_Gacha10_Press = [](qx::Scene&) {
        With<UIManagerMainShop>([](auto& m) { m.Main_Gacha10_Press(); });
    };
    h.UIManagerMainBattlePass_Build = [](qx::Scene& s, qx::Object* panel) { PopupBattlePass::Build(s, panel); };
    h.UIManagerMainBattlePass_Init = [](qx::Scene&) { With<PopupBattlePass>([](auto& p) { p.Show(); }); };
    // The game's own openings (the profile's load when a claim is due, the chapter map's
    // tutorial guidance) and the left column's button.
    h.UIManagerMainCharacter_Show_Daily_Attendance_Check = [](qx::Scene&) {
        if (lobby::RefuseDisconnected()) return;
        With<PopupDailyAttendance>([](auto& p) { p.Show(); });
    };
    h.PopupDailyAttendance_Show = h.UIManagerMainCharacter_Show_Daily_Attendance_Check;
    // The left column's package and first-gift buttons toggle their popups. A popup can close
    // itself (its own exit button), which the button's side does not see, so the popup's own
    // state decides: hidden when it stands, shown otherwise.
    h.PakagePopup_SetShown = [](qx::Scene&, bool) {
        With<SC_DailyPakage>([](SC_DailyPakage& d) {
            if (d.object()->activeSelf()) d.Exit();
            else d.Show();
        });
    };
    h.PopupFirstBuyReward_SetShown = [](qx::Scene&, bool) { With<PopupFirstBuyReward>([](auto& p) { p.Toggle(); }); };
    // The chest takes its turn behind the boxes and lists that stand (a run's loot, a server
    // notice), and counts as open while it waits, so the map's guidance waits for it too.
    h.PopUpTutorialBaseItem_Show = [](qx::Scene&) {
        With<PopUpTutorialBaseItem>([](auto& p) {
            qx::Ref<PopUpTutorialBaseItem> chest(&p);
            UI_PopUp::Join(p.object(), [chest] {
                if (PopUpTutorialBaseItem* c = chest.get()) c->Show();
            });
        });
    };
    h.PopUpTutorialBaseItem_isOpen = [](qx::Scene&) {
        PopUpTutorialBaseItem* p = PopUpTutorialBaseItem::Ins();
        return p && (p->object()->activeInHierarchy() || UI_PopUp::PanelWaits(p->object()));
    };
    h.PopupSupplyTimerReward_Show = [](qx::Scene&) { With<PopupSupplyTimerReward>([](auto& p) { p.Show(); }); };
    h.UIManagerMainCharacter_Show_FirstBuyReward = [](qx::Scene&) {
        With<PopupFirstBuyReward>([](auto& p) { p.Toggle(); });
    };
    h.SC_DailyPakage_Show = [](qx::Scene&) { With<SC_DailyPakage>([](auto& p) { p.Show(); }); };
    h.PopUpADFree_Show = [](qx::Scene&) { With<PopUpADFree>([](auto& p) { p.Show(); }); };
});

const qx::LinkFill<CoreLinks> kCore([](CoreLinks& l) {
    l.OpenGachaBox = [](int kind) { With<UIManagerMainShop>([kind](auto& m) { m.OpenGachaBox(kind); }); };
    l.Shop_Gacha_NontEnough_Dia_Pos = [] { With<UIManagerMainShop>([](auto& m) { m.Shop_Gacha_NontEnough_Dia_Pos(); }); };
    l.SupplyPressReward = [] { With<PopupSupplyTimerReward>([](auto& p) { p.PressReward(); }); };
    l.SupplyClearPressGet = [] { With<PopupSupplyTimerReward>([](auto& p) { p.isPressGet = false; }); };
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
        if (qx::Scene* s = qx::Scene::Current())
            qx::Links<LobbyHooks>(*s).UIManagerMainCharacter_Show_Daily_Attendance_Check(*s);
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
