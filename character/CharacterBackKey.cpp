#include "character/CharacterBackKey.h"

#include <cstdint>

#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Talent_Slot.h"
#include "character/UIManagerMainCharacter.h"
#include "core/CoreLinks.h"
#include "core/UI_Feedback.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"

namespace charback {

namespace {

struct BackState {
    int64_t takenFrame = -1;
};

bool Shown(const qx::Object* o) { return o && o->activeInHierarchy(); }

int DepthOf(const qx::Object* o) {
    const qx::UIPanel* p = o->GetComponent<qx::UIPanel>();
    return p ? p->depth : 0;
}

}  // namespace

Part Top(qx::Scene& scene) {
    if (UI_PopUp::iPopUpCnt() > 0) return Part::None;
    UIManagerMainCharacter* tab = scene.service<UIManagerMainCharacter>();
    if (!tab) return Part::None;
    // The popups by their drawing order: the item popup's buy form is raised over the run's shop.
    Part top = Part::None;
    int topDepth = 0;
    auto consider = [&](const qx::Behaviour* popup, Part part) {
        if (!popup || !Shown(popup->object())) return;
        const int d = DepthOf(popup->object());
        if (top == Part::None || d > topDepth) top = part, topDepth = d;
    };
    consider(tab->popupEquipmentMix.get(), Part::Mix);
    consider(tab->popUpMainCharacterEtcItemInfo.get(), Part::EtcInfo);
    consider(tab->popUpMainCharacterEquipmentInfo.get(), Part::ItemInfo);
    if (top != Part::None) return top;
    if (tab->panelState == UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN && Shown(tab->Obj_Skin.get()))
        return Part::Costume;
    for (const auto& s : tab->talentSlot)
        if (s && s->bubbleOpen() && Shown(s->object())) return Part::TalentBubble;
    return Part::None;
}

void Take(qx::Scene& scene) {
    if (!qx::Input::Of(scene).backPressed()) return;
    BackState& state = scene.State<BackState>();
    const int64_t frame = scene.clock().frameCount();
    if (state.takenFrame == frame) return;
    state.takenFrame = frame;
    // A slide of the costume panel is under way: the key waits, as every touch does.
    if (UI_TouchBlock::isTouchBlocking()) return;
    UIManagerMainCharacter* tab = scene.service<UIManagerMainCharacter>();
    if (!tab) return;
    auto pressClose = [](const qx::Behaviour* popup) {
        if (popup)
            if (qx::Object* close = popup->object()->FindChild("Button_Close", false)) qx::UI::Click(close);
    };
    switch (Top(scene)) {
    case Part::Mix: pressClose(tab->popupEquipmentMix.get()); break;
    case Part::EtcInfo: pressClose(tab->popUpMainCharacterEtcItemInfo.get()); break;
    case Part::ItemInfo: pressClose(tab->popUpMainCharacterEquipmentInfo.get()); break;
    case Part::Costume: tab->UIManagerSkinBack(); break;
    case Part::TalentBubble: tab->InfomationDewind(); break;
    case Part::None: break;
    }
}

namespace {
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    l.ScreenTakesBackKey = [] {
        qx::Scene* s = qx::Scene::Current();
        return s && Top(*s) != Part::None;
    };
});
}  // namespace

}  // namespace charback
