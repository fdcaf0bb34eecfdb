// What the character screen serves to the folders below it: the profile's inventory views,
// consumables, talent panel and roulette; the server client's talent flag and left column; and
// the lobby's: the panels the tab adds to the hub and what the lobby's popups ask of the tab.
// Each slot goes to the tab while one exists in the scene and to what served it before
// otherwise (a profile or a server without screens).
#include <algorithm>
#include <memory>

#include "character/CharacterPanels.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/SC_Character_Skin_Icon.h"
#include "character/SC_Equipment.h"
#include "character/SC_Talent_Slot.h"
#include "character/UIManagerMainCharacter.h"
#include "core/UI_Controller.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UIManagerMain.h"
#include "profile/ProfileLinks.h"
#include "profile/ProfileTables.h"
#include "profile/SC_EquipmentItem.h"
#include "run/PlayBotMenus.h"
#include "run/RunLinks.h"
#include "run/SC_BlackMerchant_Item.h"
#include "server/ServerLinks.h"
#include "tables/DB_Item.h"

namespace {

namespace PT = ProfileTables;

template <class Slot, class Tab>
Slot Served(Slot before, Tab tab) {
    return [before = std::move(before), tab](auto&&... args) {
        if (UIManagerMainCharacter* t = UIManagerMainCharacter::Ins()) return tab(*t, std::forward<decltype(args)>(args)...);
        return before(std::forward<decltype(args)>(args)...);
    };
}

const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    l.InventoryItemShown = Served(l.InventoryItemShown, [](UIManagerMainCharacter& t, const SC_EquipmentItem& item, bool isNew) {
        t.InventoryItemShown(const_cast<SC_EquipmentItem*>(&item), isNew);
    });
    // The profile names the equipped state; the tab's equip call takes the side.
    l.EquipmentItemEquip = Served(l.EquipmentItemEquip, [](UIManagerMainCharacter& t, const SC_EquipmentItem& item, int state) {
        int side = state == PT::EQUIPED_LEFT ? t.EQUIP_LEFT() : state == PT::EQUIPED_RIGHT ? t.EQUIP_RIGHT() : t.EQUIP();
        t.EquipmentItemEquip(const_cast<SC_EquipmentItem*>(&item), side);
    });
    l.InventoryItemRemoved =
        Served(l.InventoryItemRemoved, [](UIManagerMainCharacter& t, const SC_EquipmentItem& item) { t.InventoryItemRemoved(&item); });
    l.InventoryCleared = Served(l.InventoryCleared, [](UIManagerMainCharacter& t) { t.InventoryCleared(); });
    l.RegridInventory = Served(l.RegridInventory, [](UIManagerMainCharacter& t) {
        if (t.Grid_Character_Inventory()) t.Grid_Character_Inventory()->Reposition();
    });
    l.ViewInventoryEquipmentItemEuqip =
        Served(l.ViewInventoryEquipmentItemEuqip, [](UIManagerMainCharacter& t) { t.ViewInventoryEquipmentItemEuqip(); });
    l.UIManagerMainCharacterItem_LC =
        Served(l.UIManagerMainCharacterItem_LC, [](UIManagerMainCharacter& t) { t.UIManagerMainCharacterItem_LC(); });
    l.EtcPiece = Served(l.EtcPiece, [](UIManagerMainCharacter& t) { t.EtcPiece(); });
    l.EtcItem_Key = Served(l.EtcItem_Key, [](UIManagerMainCharacter& t) { t.EtcItem_Key(); });
    l.EtcItem_ResurrectionKit = Served(l.EtcItem_ResurrectionKit, [](UIManagerMainCharacter& t) { t.EtcItem_ResurrectionKit(); });
    l.EtcItem_Scroll = Served(l.EtcItem_Scroll, [](UIManagerMainCharacter& t) { t.EtcItem_Scroll(); });
    l.Init_Talent = Served(l.Init_Talent, [](UIManagerMainCharacter& t) { t.Init_Talent(); });
    l.TalentSlotsUnselect = Served(l.TalentSlotsUnselect, [](UIManagerMainCharacter& t) {
        for (auto& s : t.talentSlot())
            if (s) s->UnSelect();
    });
    l.TalentSlotSelect = Served(l.TalentSlotSelect, [](UIManagerMainCharacter& t, int slot) {
        if (slot >= 0 && slot < 9)
            if (auto* s = t.talentSlot()[static_cast<size_t>(slot)].get()) s->Select();
    });
    l.TalentUpgradeFinished = Served(l.TalentUpgradeFinished, [](UIManagerMainCharacter& t) { t.TalentUpgradeFinished(); });
    l.NeedUpgradeCoin = Served(l.NeedUpgradeCoin, [](UIManagerMainCharacter& t) { return t.needUpgradeCoin(); });
});

const qx::LinkFill<ServerLinks> kServerFill([](ServerLinks& l) {
    l.ClearTalentUpgrade = Served(l.ClearTalentUpgrade, [](UIManagerMainCharacter& t) { t.TalentUpgradeFinished(); });
    l.InitLeftButton = Served(l.InitLeftButton, [](UIManagerMainCharacter& t) { t.InitLeftButton(); });
    l.HideSupplyMark = Served(l.HideSupplyMark, [](UIManagerMainCharacter& t) {
        if (qx::Object* mark = t.Obj_Talent_Supply_Time_Reward_Mark().get()) mark->SetActive(false);
    });
});

const qx::LinkFill<LobbyLinks> kLobbyFill([](LobbyLinks& h) {
    h.AddPanels = [](qx::Scene&, UIManagerMain& hub) {
        hub.AddPanel(UIManagerMain::MAIN_MENU_TYPE_CHARACTER, std::make_unique<CharacterPanel>());
        hub.AddPanel(UIManagerMain::MAIN_MENU_TYPE_SKILL, std::make_unique<TalentPanel>());
    };
    h.InitLeftButton = [](qx::Scene&) {
        if (auto* t = UIManagerMainCharacter::Ins()) t->InitLeftButton();
    };
    // The ad-free offer has been looked at: the left column's mark goes.
    h.HideADFreeMark = [](qx::Scene&) {
        if (auto* t = UIManagerMainCharacter::Ins())
            if (qx::Object* mark = t->Obj_ADFree_Mark().get()) mark->SetActive(false);
    };
    // A costume shown elsewhere (a shop reward): the costume panel opens on it, selected.
    h.UIManagerSkin = [](qx::Scene&, int itemType, int skinItemID) {
        auto* t = UIManagerMainCharacter::Ins();
        if (!t) return;
        t->UIManagerSkin();
        SC_Character_Skin* skin = t->characterSkin().get();
        const int kind = itemType == DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN       ? SC_Character_Skin::HAED
                         : itemType == DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN     ? SC_Character_Skin::BODY
                         : itemType == DB_Item::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN ? SC_Character_Skin::FACE_ACC
                                                                                  : -1;
        if (!skin || kind < 0) return;
        for (auto& ref : skin->icons[static_cast<size_t>(kind)])
            if (SC_Character_Skin_Icon* icon = ref.get(); icon && icon->dbitemTargetSkin().skinItemID == skinItemID) {
                icon->Press_Character_Skin();
                return;
            }
    };
    // A consumable reward's information (a package's row, an attendance day).
    // It comes over the popup it was asked from, not behind it.
    h.ShowEtcItemInfo = [](qx::Scene& scene, int code, int amount) {
        auto* t = UIManagerMainCharacter::Ins();
        auto* popup = t ? t->popUpMainCharacterEtcItemInfo().get() : nullptr;
        if (!popup) return;
        int over = PopUpMainCharacterEtcItemInfo::kDepth;
        for (const BackKeyTarget& target : UI_Controller::OpenBackKeyTargets(scene))
            if (target.drawn != popup->object()) {
                const qx::UIDrawKey key = qx::DrawKeyFor(target.drawn);
                if (key.levelCount > 0) over = std::max(over, key.levels[key.levelCount - 1].depth + 1);
            }
        popup->ShowPopUp(DB_Item::getItemEtc(code), amount, over);
    };
});

// ---- the run's black merchant --------------------------------------------------------------------

// The popups see a ware through the card: whether it is sold and its completion are the card's
// own, looked up when called, so a card gone with its visit reads as sold.
BlackMerchantOffer OfferOf(SC_BlackMerchant_Item& card) {
    BlackMerchantOffer o;
    o.equipmentItem = card.itemType() != 0 ? card.equipmentItem.get() : nullptr;
    o.etcItem = o.equipmentItem ? nullptr : card.etcItem;
    o.etcItemCount = card.etcItemCount;
    o.totalPriceValue = card.totalPriceValue;
    o.goodsType = card.goodsType;
    o.goods = card.goods;
    qx::Ref<SC_BlackMerchant_Item> ref(&card);
    o.isPurchased = [ref] {
        const SC_BlackMerchant_Item* c = ref.get();
        return !c || c->isPurchased;
    };
    o.Purchased = [ref] {
        if (SC_BlackMerchant_Item* c = ref.get()) c->Purchased();
    };
    return o;
}

// The buy form of either popup that is open, as the object its Buy button lies in; null when none.
qx::Object* OpenBuyForm(UIManagerMainCharacter& t) {
    if (auto* info = t.popUpMainCharacterEquipmentInfo().get(); info && info->isShown() && info->Obj_Button_Buy() &&
                                                              info->Obj_Button_Buy()->activeSelf())
        return info->object();
    if (auto* etc = t.popUpMainCharacterEtcItemInfo().get(); etc && etc->isShown() && etc->Obj_Button_Buy() &&
                                                            etc->Obj_Button_Buy()->activeSelf())
        return etc->object();
    return nullptr;
}

const qx::LinkFill<RunLinks> kRunFill([](RunLinks& h) {
    h.ShowMerchantBuyForm = Served(h.ShowMerchantBuyForm,
                                                   [](UIManagerMainCharacter& t, qx::Scene&, SC_BlackMerchant_Item& card) {
        const BlackMerchantOffer offer = OfferOf(card);
        if (offer.equipmentItem) {
            PopUpMainCharacterEquipmentInfo* info = t.popUpMainCharacterEquipmentInfo().get();
            if (!info) return false;
            info->ShowBuyPopUp(offer);
            return info->isShown();
        }
        PopUpMainCharacterEtcItemInfo* etc = t.popUpMainCharacterEtcItemInfo().get();
        if (!etc || !offer.etcItem) return false;
        etc->ShowEtcBuyPopUp(offer);
        return etc->isShown();
    });
    h.MerchantBuyFormShown = Served(h.MerchantBuyFormShown,
                                                    [](UIManagerMainCharacter& t, qx::Scene&) { return OpenBuyForm(t) != nullptr; });
});

// The bot's hand on a buy form over the shop: it buys (the shop only sends it to wares it can
// pay for), and closes the form should the payment not go through.
bool BotBuys(qx::Scene& scene) {
    UIManagerMainCharacter* t = scene.service<UIManagerMainCharacter>();
    qx::Object* form = t ? OpenBuyForm(*t) : nullptr;
    if (!form) return false;
    if (qx::Object* buy = form->FindChild("Button_Buy")) qx::UI::Click(buy);
    if (form->activeSelf())
        if (qx::Object* close = form->FindChild("Button_Close", false)) qx::UI::Click(close);
    return true;
}
const botmenus::Registration kBot(BotBuys);

}  // namespace
