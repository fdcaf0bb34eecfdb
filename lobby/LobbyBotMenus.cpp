// The bot's hands on the title and the lobby: it taps the title, answers the offer to continue
// an unfinished run and the rating question, and starts every run from the chapter map's start
// button (the message boxes are answered in run/PlayBotBoxes.cpp). Presses go through the UI's
// own events, as a tap would.
#include "base/HXConfig.h"
#include "core/SC_PopupMessage.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerTitle.h"
#include "run/PlayBotMenus.h"
#include "texts/TD.h"

namespace {

bool Active(const qx::ObjRef& ref) {
    const qx::Object* o = ref.get();
    return o && o->activeInHierarchy();
}

bool Live(const qx::Ref<qx::UIHitArea>& ref) {
    const qx::UIHitArea* h = ref.get();
    return h && h->enabled() && h->object()->activeInHierarchy();
}

const botmenus::Registration kTitle([](qx::Scene&) {
    UIManagerTitle* title = UIManagerTitle::Ins();
    if (!title || title->isLoginStart || !title->object()->activeInHierarchy()) return false;
    title->PressLoginStartGame();
    return true;
});

// The offer to continue the run a start left unfinished: taken when it is a run of the chapter
// the bot was asked to play (or of any, when none was asked); else a new run, through the
// lobby's offer, which has that button (the title's is answered by going to the map).
const botmenus::Registration kContinue(
    [](qx::Scene&) {
        SC_PopupMessage* d = SC_PopupMessage::Ins();
        const TD* td = TD::Ins();
        if (!d || !td || !d->object()->activeInHierarchy() || !d->Label_PopupMessage().get() ||
            d->Label_PopupMessage()->text() != td->GAME_CONTINUE_GAME)
            return false;
        const UIManagerMain* hub = UIManagerMain::Ins();
        const int wanted = hub ? hub->startChapter() : -1;
        const bool same = wanted < 0 ||
                          DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER, 0) == wanted;
        // The buttons come alive a moment after the dialog shows.
        const qx::Ref<qx::UIHitArea>& answer = same ? d->Collider_Button_OK()
                                               : Live(d->Collider_Button_NewGame()) ? d->Collider_Button_NewGame()
                                                                                  : d->Collider_Button_Cancel();
        if (Live(answer)) qx::UI::Click(answer->object());
        return true;
    },
    botmenus::Layer::Box);

// The rating question after a run ("Are you having fun?", then the feedback or store offer):
// a test player answers no, and is not asked again.
const botmenus::Registration kRate([](qx::Scene&) {
    UIManagerMain* hub = UIManagerMain::Ins();
    qx::Object* rate = hub ? hub->panel(UIManagerMain::MAIN_MENU_TYPE_RATE) : nullptr;
    if (!rate || !rate->activeInHierarchy()) return false;
    if (qx::Object* no = rate->FindChild("Button_Rate_No"); no && no->activeInHierarchy()) qx::UI::Click(no);
    return true;
});

const botmenus::Registration kChapterMap([](qx::Scene& scene) {
    UIManagerMain* hub = UIManagerMain::Ins();
    if (!hub || hub->play().director || !Active(hub->Panel_MainScreen())) return false;
    qx::Object* map = hub->panel(UIManagerMain::MAIN_MENU_TYPE_PLANET);
    if (!map || !map->activeInHierarchy()) return false;
    // The refill popup means the points are spent: the bot closes it and waits on the map until
    // they have come back, as a player without points would (a run left to continue costs none).
    if (qx::Object* refill = scene.FindIncludingInactive("PopUpMainActionPoint"); refill && refill->activeInHierarchy()) {
        if (qx::Object* exit = refill->FindChild("Button_ActionPoint_Exit"); exit && exit->activeInHierarchy())
            qx::UI::Click(exit);
        return true;
    }
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (p && p->getActionPoint() < HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT &&
        !DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING, false))
        return false;
    // A popup over the map (a newbie chest, a reward) is the player's first: a tap on the start
    // button would land on it, so the bot leaves the map to its handler.
    qx::Object* start = map->FindChild("Button_Main_Planet_Start");
    if (!start || !qx::UI::Reachable(scene, start)) return false;
    qx::UI::Click(start);
    return true;
});

}  // namespace
