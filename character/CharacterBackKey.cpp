/*
 * Works out which part of the character screen lies on top and closes it, popups by a click on
 * their close button and the costume panel or a talent bubble by a call on the tab. Top makes the
 * choice, and CloseTop and DrawnOf act on its answer. kCoreFill wraps the BackKeyTargets slot, so
 * a query runs the earlier providers first and then adds at most one target. The target holds no
 * part: a press asks Top again, so what closes is on top at that moment.
 */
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

bool Shown(const qx::Object* o) { return o && o->activeInHierarchy(); }

// The object must not be null, which Shown has checked by then. One without a panel of its own
// counts as depth 0.
int DepthOf(const qx::Object* o) {
    const qx::UIPanel* p = o->GetComponent<qx::UIPanel>();
    return p ? p->depth : 0;
}

}  // namespace

Part Top(qx::Scene& scene) {
    // While this count is above zero the answer is None, which makes CloseTop do nothing as well.
    if (UI_PopUp::iPopUpCnt() > 0) return Part::None;
    UIManagerMainCharacter* tab = scene.service<UIManagerMainCharacter>();
    if (!tab) return Part::None;
    // The popups by their drawing order: the item popup's buy form is raised over the run's shop.
    Part top = Part::None;
    int topDepth = 0;
    auto consider = [&](const qx::Behaviour* popup, Part part) {
        if (!popup || !Shown(popup->object())) return;
        const int d = DepthOf(popup->object());
        // The first shown popup is taken whatever its depth; a later one must be strictly higher.
        // With two at depth 40 the one considered first stays, while 41 would replace it.
        if (top == Part::None || d > topDepth) top = part, topDepth = d;
    };
    consider(tab->popupEquipmentMix().get(), Part::Mix);
    consider(tab->popUpMainCharacterEtcItemInfo().get(), Part::EtcInfo);
    consider(tab->popUpMainCharacterEquipmentInfo().get(), Part::ItemInfo);
    if (top != Part::None) return top;
    // The state alone is not enough: the panel can be hidden through a parent while the state
    // still names it.
    if (tab->panelState() == UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN && Shown(tab->Obj_Skin().get()))
        return Part::Costume;
    for (const auto& s : tab->talentSlot())
        if (s && s->bubbleOpen() && Shown(s->object())) return Part::TalentBubble;
    return Part::None;
}

void CloseTop(qx::Scene& scene) {
    UIManagerMainCharacter* tab = scene.service<UIManagerMainCharacter>();
    if (!tab) return;
    auto pressClose = [](const qx::Behaviour* popup) {
        // The click runs the popup's own close handler; a popup without a Button_Close child stays
        // open.
        if (popup)
            if (qx::Object* close = popup->object()->FindChild("Button_Close", false)) qx::UI::Click(close);
    };
    switch (Top(scene)) {
    case Part::Mix: pressClose(tab->popupEquipmentMix().get()); break;
    case Part::EtcInfo: pressClose(tab->popUpMainCharacterEtcItemInfo().get()); break;
    case Part::ItemInfo: pressClose(tab->popUpMainCharacterEquipmentInfo().get()); break;
    case Part::Costume: tab->UIManagerSkinBack(); break;
    case Part::TalentBubble: tab->InfomationDewind(); break;
    case Part::None: break;
    }
}

namespace {

// Where the part on top is drawn, for the order among every screen's popups.
const qx::Object* DrawnOf(qx::Scene& scene, Part part) {
    UIManagerMainCharacter* tab = scene.service<UIManagerMainCharacter>();
    if (!tab) return nullptr;
    switch (part) {
    case Part::Mix: return tab->popupEquipmentMix() ? tab->popupEquipmentMix()->object() : nullptr;
    case Part::EtcInfo: return tab->popUpMainCharacterEtcItemInfo() ? tab->popUpMainCharacterEtcItemInfo()->object() : nullptr;
    case Part::ItemInfo: return tab->popUpMainCharacterEquipmentInfo() ? tab->popUpMainCharacterEquipmentInfo()->object() : nullptr;
    case Part::Costume: return tab->Obj_Skin().get();
    case Part::TalentBubble:
        // Same test and slot order as in Top, so both settle on the same bubble.
        for (const auto& s : tab->talentSlot())
            if (s && s->bubbleOpen() && s->object()->activeInHierarchy()) return s->object();
        return nullptr;
    case Part::None: break;
    }
    return nullptr;
}

// The character screen's part on top joins the popups the back key closes, one a press.
const qx::LinkFill<CoreLinks> kCoreFill([](CoreLinks& l) {
    // The earlier provider is copied before the slot is overwritten; without it the other screens'
    // popups would drop out of the list.
    auto before = l.BackKeyTargets;
    l.BackKeyTargets = [before](std::vector<BackKeyTarget>& out) {
        if (before) before(out);
        qx::Scene* s = qx::Scene::Current();
        if (!s) return;
        const Part top = Top(*s);
        if (top == Part::None) return;
        out.push_back({DrawnOf(*s, top), [] {
                           if (qx::Scene* scene = qx::Scene::Current()) CloseTop(*scene);
                       }});
    };
});

}  // namespace

}  // namespace charback
