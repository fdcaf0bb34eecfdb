// The bot's answers to the message boxes, the ones a player meets anywhere: the box on top is
// answered before any screen under it is touched. A box with one button is confirmed; a box
// that asks (quit the game, leave the run, buy, go to the store, see another game) is
// declined, as a tester who only wants to play on answers it. Two boxes are left to the
// screens that opened them, whose handlers confirm what the bot itself chose there: the
// merchant's buy box and the revive offer's gem price. The continue offer is the lobby's
// (it knows which chapter the bot was asked to play).
#include <vector>

#include "core/SC_PopupMessage.h"
#include "core/UI_PopUp.h"
#include "engine/ui/events.h"
#include "run/PlayBotMenus.h"
#include "run/SC_BlackMerchant_Item.h"
#include "stage/PlayRunState.h"
#include "texts/TD.h"

namespace {

bool Live(const qx::ObjRef& ref) {
    const qx::Object* o = ref.get();
    return o && o->activeInHierarchy();
}

bool Live(const qx::Ref<qx::UIHitArea>& ref) {
    const qx::UIHitArea* h = ref.get();
    return h && h->enabled() && h->object()->activeInHierarchy();
}

// The message box made last is drawn over the others.
UI_PopUp* TopBox(qx::Scene& scene) {
    UI_PopUp* top = nullptr;
    scene.ForEachBehaviour([&top](qx::Behaviour& b) {
        if (auto* box = dynamic_cast<UI_PopUp*>(&b); box && box->object()->activeInHierarchy()) top = box;
    });
    return top;
}

bool OwnedByMerchant(qx::Scene& scene, const UI_PopUp* box) {
    for (SC_BlackMerchant_Item* ware : scene.FindObjectsOfType<SC_BlackMerchant_Item>())
        if (ware->buyBox.get() == box) return true;
    return false;
}

const botmenus::Registration kMessageBoxes(
    [](qx::Scene& scene) {
        if (UI_PopUp::iPopUpCnt() <= 0) return false;
        UI_PopUp* box = TopBox(scene);
        if (!box || OwnedByMerchant(scene, box)) return false;
        // The safe answer first: cancel where the box offers it, else its middle answer, else OK.
        for (const qx::ObjRef* button : {&box->Button_Object_CANCEL(), &box->Button_Object_MID(), &box->Button_Object_OK()})
            if (Live(*button)) {
                qx::UI::Click(button->get());
                return true;
            }
        return true;  // a box with no button yet: nothing under it is touched meanwhile
    },
    botmenus::Layer::Box);

const botmenus::Registration kDialog(
    [](qx::Scene&) {
        SC_PopupMessage* d = SC_PopupMessage::Ins();
        if (!d || !d->object()->activeInHierarchy()) return false;
        if (const PlayRunState* run = PlayRunState::Ins(); run && run->IsResurrectionOfferOpen()) return false;
        if (const TD* td = TD::Ins(); td && d->Label_PopupMessage().get() &&
                                      d->Label_PopupMessage()->text() == td->GAME_CONTINUE_GAME)
            return false;
        // The buttons come alive a moment after the dialog shows; until then it is waited on.
        if (Live(d->Obj_ButtonCancle()) && Live(d->Collider_Button_Cancel())) qx::UI::Click(d->Collider_Button_Cancel()->object());
        else if (!Live(d->Obj_ButtonCancle()) && Live(d->Collider_Button_OK())) qx::UI::Click(d->Collider_Button_OK()->object());
        return true;
    },
    botmenus::Layer::Box);

}  // namespace
