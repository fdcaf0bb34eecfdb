// The bot's hands on the title and the lobby: it taps the title, confirms the boxes a player
// would simply confirm (a server failure, a tip, a run's result), and starts every run from
// the chapter map's start button. Presses go through the UI's own events, as a tap would.
#include <vector>

#include "core/UI_PopUp.h"
#include "engine/ui/events.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerTitle.h"
#include "run/PlayBotMenus.h"
#include "texts/TD.h"

namespace {

bool Active(const qx::ObjRef& ref) {
    const qx::Object* o = ref.get();
    return o && o->activeInHierarchy();
}

const botmenus::Registration kTitle([](qx::Scene&) {
    UIManagerTitle* title = UIManagerTitle::Ins();
    if (!title || title->isLoginStart || !title->object()->activeInHierarchy()) return false;
    title->PressLoginStartGame();
    return true;
});

// Boxes with a single answer: the one OK is pressed. Boxes that ask a choice (the revive offer)
// are the run's own screens' business.
const botmenus::Registration kBoxes([](qx::Scene& scene) {
    TD* td = TD::Ins();
    if (!td || UI_PopUp::iPopUpCnt() <= 0) return false;
    std::vector<qx::Object*> boxes;
    scene.ForEachBehaviour([&boxes](qx::Behaviour& b) {
        if (dynamic_cast<UI_PopUp*>(&b)) boxes.push_back(b.object());
    });
    for (qx::Object* o : boxes) {
        UI_PopUp* box = o->GetComponent<UI_PopUp>();
        if (!box || !o->activeInHierarchy()) continue;
        const std::string title = box->Label_Title.get() ? box->Label_Title->text() : "";
        if (title != td->SERVER && title != td->APP_NAME && title != td->GAME_RESULT_ROOT) continue;
        if (qx::Object* ok = box->Button_Object_OK.get(); ok && ok->activeInHierarchy()) {
            qx::UI::Click(ok);
            return true;
        }
    }
    return false;
});

const botmenus::Registration kChapterMap([](qx::Scene& scene) {
    UIManagerMain* hub = UIManagerMain::Ins();
    if (!hub || hub->play.director || !Active(hub->Panel_MainScreen)) return false;
    qx::Object* map = hub->panel(UIManagerMain::MAIN_MENU_TYPE_PLANET);
    if (!map || !map->activeInHierarchy()) return false;
    // The refill popup means the points are spent: the bot waits, as a player without points would.
    if (qx::Object* refill = scene.FindIncludingInactive("PopUpMainActionPoint"); refill && refill->activeInHierarchy())
        return true;
    if (qx::Object* start = map->FindChild("Button_Main_Planet_Start")) qx::UI::Click(start);
    return true;
});

}  // namespace
