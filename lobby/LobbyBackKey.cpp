// The lobby's popups and back-buttoned panels on the back key: each that stands joins the
// targets the UI service closes, topmost first, with the close its own button does. The newbie
// chest keeps the key until it is opened: its reward is not skipped by a key.
#include <functional>
#include <vector>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"

namespace {

bool Shown(const qx::Object* o) { return o && o->activeInHierarchy(); }

// A popup behaviour of the scene that stands, closed by `close` on the key.
template <class T>
void Popup(std::vector<BackKeyTarget>& out, std::function<void(T&)> close) {
    T* t = qx::FindService<T>();
    if (!t || !Shown(t->object())) return;
    qx::Ref<T> ref(t);
    out.push_back({t->object(), [ref, close] {
                       if (T* x = ref.get()) close(*x);
                   }});
}

void HubPanels(std::vector<BackKeyTarget>& out) {
    UIManagerMain* hub = UIManagerMain::Ins();
    if (!hub) return;
    qx::Ref<UIManagerMain> ref(hub);
    auto toMap = [ref] {
        if (UIManagerMain* h = ref.get()) h->PressTabButton_Planet();
    };
    // The full-screen panels that have a back button of their own lead back to the map.
    if (qx::Object* select = hub->panel(UIManagerMain::MAIN_MENU_TYPE_PLANET_SELECT); Shown(select))
        out.push_back({select, [] {
                           if (UIManagerMainPlanet* p = UIManagerMainPlanet::Ins()) p->ChapterPlanet_Exit();
                       }});
    for (int code : {UIManagerMain::MAIN_MENU_TYPE_PLANET_CHAPTER_STAGE_QUEST, UIManagerMain::MAIN_MENU_TYPE_SETTING,
                     UIManagerMain::MAIN_MENU_TYPE_RATE, UIManagerMain::MAIN_MENU_TYPE_TUTORIAL_REWARD})
        if (qx::Object* panel = hub->panel(code); Shown(panel)) out.push_back({panel, toMap});
    // The stage shop goes back to the run it was opened from.
    if (qx::Object* shop = hub->panel(UIManagerMain::MAIN_MENU_TYPE_SHOP); hub->isBattleShop() && Shown(shop))
        out.push_back({shop, [ref] {
                           if (UIManagerMain* h = ref.get()) h->PressBattleBack();
                       }});
}

const qx::LinkFill<CoreLinks> kBackKey([](CoreLinks& l) {
    auto before = l.BackKeyTargets;
    l.BackKeyTargets = [before](std::vector<BackKeyTarget>& out) {
        if (before) before(out);
        HubPanels(out);
        Popup<PopupDailyAttendance>(out, [](auto& p) { p.Exit(); });
        Popup<PopupBattlePass>(out, [](auto& p) { p.Exit(); });
        if (PopupBattlePass* pass = PopupBattlePass::Ins(); pass && Shown(pass->Obj_PopupBattlePassBuy().get()))
            out.push_back({pass->Obj_PopupBattlePassBuy().get(), [] {
                               if (PopupBattlePass* p = PopupBattlePass::Ins()) p->PressBallePassPopupExit();
                           }});
        Popup<PopUpTutorialBaseItem>(out, [](PopUpTutorialBaseItem& p) {
            qx::Object* exit = p.Obj_Exit.get();
            if (p.isOpen && Shown(exit) && exit->localScale().x > 0.5f) p.Exit();
        });
        Popup<PopupSupplyTimerReward>(out, [](auto& p) { p.Exit(); });
        Popup<PopupFirstBuyReward>(out, [](auto& p) { p.Exit(); });
        Popup<SC_DailyPakage>(out, [](auto& p) { p.Exit(); });
        Popup<PopUpADFree>(out, [](auto& p) { p.Exit(); });
        Popup<PopUpAcheiveItem>(out, [](auto& p) { p.Exit(); });
        Popup<PopUpMainActionPoint>(out, [](auto& p) { p.Exit(); });
        Popup<PopUpMainLanguageSetting>(out, [](auto& p) { p.Exit(); });
        // A box opening plays to its end; then the key is its back button.
        Popup<PopUpMainShopGacha>(out, [](PopUpMainShopGacha& p) {
            if (!p.isGachaPlaying() && Shown(p.Obj_Button_Back().get())) qx::UI::Click(p.Obj_Button_Back().get());
        });
    };
});

}  // namespace
