// The bot's hands on the shop's and the reward popups: an open popup is closed as a player
// would close it (the newbie chest is opened first), and a box opening is waited out, so a bot
// in the lobby is never left in front of a popup.
#include "engine/ui/events.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMainShop.h"
#include "run/PlayBotMenus.h"

namespace {

template <class T>
T* Shown() {
    T* t = qx::FindService<T>();
    return t && t->object()->activeInHierarchy() ? t : nullptr;
}

bool Press(qx::Behaviour* owner, const char* button) {
    qx::Object* b = owner->object()->FindChild(button);
    if (b && b->activeInHierarchy()) qx::UI::Click(b);
    return true;
}

bool Handle(qx::Scene&) {
    // The items popup stands above the others: it goes first.
    if (auto* p = Shown<PopUpAcheiveItem>()) return Press(p, "Button_Close");
    if (auto* p = Shown<PopUpTutorialBaseItem>()) return Press(p, p->isOpen ? "Obj_Exit" : "Obj_Get");
    if (auto* shop = UIManagerMainShop::Ins())
        if (PopUpMainShopGacha* g = shop->popUpMainShopGacha.get(); g && g->object()->activeInHierarchy())
            return g->isGachaPlaying() || Press(g, "Obj_Button_Back");
    if (auto* p = Shown<PopUpADFree>()) return Press(p, "Button_Exit");
    if (auto* p = Shown<SC_DailyPakage>()) return Press(p, "Button_Exit");
    if (auto* p = Shown<PopupFirstBuyReward>()) return Press(p, "Button_Exit");
    if (auto* p = Shown<PopupSupplyTimerReward>()) return Press(p, "Button_Exit");
    if (auto* p = Shown<PopupDailyAttendance>()) return Press(p, "Button_Exit");
    return false;
}

const botmenus::Registration kBot(&Handle);

}  // namespace
