/*
 * Shows one equipment item in a popup and carries out what its buttons ask: equip, unequip,
 * upgrade or buy. ShowPopUp opens it for the item of a view, ShowBuyPopUp for a merchant's offer.
 * Both set scEquipmentItemThis_ first, then call Init to fill the widgets from it, and only then
 * settle the Buy button, the depth and the final row of buttons. Equip, Unequip and Upgrade change
 * that same item and save the equipment list. Upgrade leaves the popup open and runs Init again,
 * while the others close it.
 */
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "engine/input/input.h"

#include <algorithm>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "character/CharacterSpend.h"
#include "character/CharacterWidgets.h"
#include "character/SC_Equipment.h"
#include "character/UIManagerMainCharacter.h"
#include "core/HXManagerSound.h"
#include "engine/links.h"
#include "lobby/UIManagerMain.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace PT = ProfileTables;

namespace {
// Ties an equipment type to the scroll that upgrades it. The name is a pointer to a member of TD,
// not a text, so the label shows what TD holds when it is filled.
struct ScrollKind {
    int itemType;
    int scrollCode;
    std::string TD::*name;
};
// A type added here also needs its case in HeldScrolls and in Upgrade; otherwise the scroll that
// is shown, counted and spent would no longer agree.
const ScrollKind kScrolls[] = {
    {PT::ITEM_TYPE_EQUIPMENT_WEAPON, DB_Item::ITEM_TYPE_SCROLL_WEAPON, &TD::ITEM_SCROLL_WEAPON},
    {PT::ITEM_TYPE_EQUIPMENT_ARMOR, DB_Item::ITEM_TYPE_SCROLL_ARMOR, &TD::ITEM_SCROLL_ARMOR},
    {PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, DB_Item::ITEM_TYPE_SCROLL_ACCESSORY, &TD::ITEM_SCROLL_ACCESSORY},
    {PT::ITEM_TYPE_EQUIPMENT_PET, DB_Item::ITEM_TYPE_SCROLL_PET, &TD::ITEM_SCROLL_PET},
    {PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH, &TD::ITEM_SCROLL_SMARTWATCH},
    {PT::ITEM_TYPE_EQUIPMENT_BALL, DB_Item::ITEM_TYPE_SCROLL_BALL, &TD::ITEM_SCROLL_BALL},
};
// Null for a type that has no scroll. The pointer leads into the static table, so it stays valid.
const ScrollKind* ScrollOf(int itemType) {
    for (const auto& k : kScrolls)
        if (k.itemType == itemType) return &k;
    return nullptr;
}
// The grade is held to 0 to 5 for this table, so grade 7 gets the cap of grade 5. Init holds the
// same grade to 0 to 8 when it picks the frame.
int CapOf(const SC_EquipmentItem& item) {
    return DB_Item::GRADE_MAX_LEVEL[static_cast<size_t>(std::clamp(item.iItemGrade, 0, 5))];
}
// Depth 9 puts these texts above the popup's buttons at 6 and their small icons at 8. Text too
// long for w x h is shrunk to fit.
qx::UILabel* TextLabel(qx::Scene& scene, const char* name, qx::Object* parent, qx::Vec2 pos, int size, int w, int h,
                       qx::Color c = qx::Color::Bytes(70, 55, 40)) {
    auto* l = uibuild::Label(scene, name, parent, "", pos, size, 9);
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    l->color = c;
    return l;
}
}  // namespace

// Gives -1, not 0, for a type without scrolls, which sets it apart from holding none. Upgrade and
// Init ask only after ScrollOf has found a row.
int PopUpMainCharacterEquipmentInfo::HeldScrolls(int itemType) {
    auto* p = DB_PlayerGameData::Ins();
    switch (itemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: return p->getUser_Scroll_Weapon();
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: return p->getUser_Scroll_Armor();
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: return p->getUser_Scroll_Accessory();
        case PT::ITEM_TYPE_EQUIPMENT_PET: return p->getUser_Scroll_Pet();
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: return p->getUser_Scroll_SmartWatch();
        case PT::ITEM_TYPE_EQUIPMENT_BALL: return p->getUser_Scroll_Ball();
        default: return -1;
    }
}

PopUpMainCharacterEquipmentInfo* PopUpMainCharacterEquipmentInfo::Build(qx::Scene& scene, qx::Object* parent) {
    PopUpMainCharacterEquipmentInfo* self = nullptr;
    qx::UILabel* title = nullptr;
    // The component does not exist yet when this handler is made, so it finds the popup through
    // the tab. The close button therefore works only once the tab holds this popup.
    qx::Object* root = charui::Popup(scene, "PopUpMainCharacterEquipmentInfo", parent, kDepth, 640, 900, &title, [] {
        if (auto* tab = UIManagerMainCharacter::Ins())
            if (auto* p = tab->popUpMainCharacterEquipmentInfo().get()) p->Exit();
    });
    self = root->AddComponent<PopUpMainCharacterEquipmentInfo>();
    title->color = qx::Color::White();
    self->Label_Title_Item_Name_ = title;
    self->Label_Title_Item_Grade_ = TextLabel(scene, "Label_Title_Item_Grade", root, {0, 330}, 26, 300, 36);
    self->Sprite_Item_Frame_ = uibuild::Sprite(scene, "Sprite_Item_Frame", root, HXConfig::SpriteItemFrames[0], {-170, 200}, 150, 150, 4);
    self->Sprite_Item_Icon_ = uibuild::Sprite(scene, "Sprite_Item_Icon", root, "", {-170, 200}, 95, 95, 5);
    self->Label_Item_Level_ = TextLabel(scene, "Label_Item_Level", root, {110, 250}, 28, 340, 40);
    self->Label_Item_Explanation_ = TextLabel(scene, "Label_Item_Explanation", root, {110, 170}, 22, 340, 100);
    uibuild::Sprite(scene, "Spec_Box", root, "panel_slot", {0, -35}, 580, 290, 3);
    self->Label_UI_Spec_ = TextLabel(scene, "Label_UI_Spec", root, {0, 85}, 26, 500, 36);
    self->Label_Item_Spec_Info_ = TextLabel(scene, "Label_Item_Spec_Info", root, {0, -50}, 22, 540, 220);
    self->Label_UI_UpgradeResources_ = TextLabel(scene, "Label_UI_UpgradeResources", root, {0, -215}, 26, 500, 36);
    self->Sprite_UpgradeResource_Icon_ = uibuild::Sprite(scene, "Sprite_UpgradeResource_Icon", root, "", {-200, -270}, 60, 60, 5);
    self->Label_UpgradeResource_Name_ = TextLabel(scene, "Label_UpgradeResource_Name", root, {40, -270}, 26, 400, 40);

    qx::Object* buttons = uibuild::Node(scene, "Grid_Buttons", root, {0, -372});
    self->Grid_Buttons_ = buttons;
    // Shared by the button calls below: each one overwrites it, so the label has to be stored
    // before the next button is made.
    qx::UILabel* l = nullptr;
    self->Obj_Button_Equip_ = charui::Button(scene, "Button_Equip", buttons, "btn_green", {0, 0}, 170, 90, 6, [self] { self->Equip(0); }, &l);
    self->Label_Button_Equip_ = l;
    self->Obj_Button_Left_Equip_ = charui::Button(scene, "Button_Left_Equip", buttons, "btn_green", {0, 0}, 170, 90, 6, [self] { self->Equip(1); }, &l);
    self->Label_Button_Left_Equip_ = l;
    self->Obj_Button_Right_Equip_ = charui::Button(scene, "Button_Right_Equip", buttons, "btn_green", {0, 0}, 170, 90, 6, [self] { self->Equip(2); }, &l);
    self->Label_Button_Right_Equip_ = l;
    self->Obj_Button_Unequip_ = charui::Button(scene, "Button_Unequip", buttons, "btn_gray", {0, 0}, 170, 90, 6, [self] { self->Unequip(); }, &l);
    self->Label_Button_Unequip_ = l;
    self->Obj_Button_Upgrade_ = charui::Button(scene, "Button_Upgrade", buttons, "btn_orange", {0, 0}, 170, 90, 6, [self] { self->Upgrade(); }, &l);
    // Raised by 16 to leave room for the price row, which lies at -20 in the same button.
    l->object()->setLocalPosition({0, 16});
    l->setSize(150, 40);
    self->Label_Button_Upgrade_ = l;
    uibuild::Sprite(scene, "Gold", self->Obj_Button_Upgrade_.get(), "main_icon_gold", {-50, -20}, 30, 30, 8);
    self->Label_Button_Upgrade_Price_ = TextLabel(scene, "Label_Button_Upgrade_Price", self->Obj_Button_Upgrade_.get(), {15, -20}, 22, 110, 30, qx::Color::White());
    uibuild::Stroke(self->Label_Button_Upgrade_Price_.get());
    // The play bot looks this button up by the name Button_Buy.
    self->Obj_Button_Buy_ = charui::Button(scene, "Button_Buy", buttons, "btn_blue", {0, 0}, 220, 90, 6, [self] { self->Dark_Merchant_Item_Buy(); }, &l);
    l->object()->setLocalPosition({0, 16});
    l->setSize(200, 40);
    self->Label_Button_Buy_ = l;
    self->Sprite_Sale_Goods_Icon_ = uibuild::Sprite(scene, "Sprite_Sale_Goods_Icon", self->Obj_Button_Buy_.get(), "main_icon_coin", {-50, -20}, 30, 30, 8);
    self->Label_Button_Buy_Price_ = TextLabel(scene, "Label_Button_Buy_Price", self->Obj_Button_Buy_.get(), {15, -20}, 22, 110, 30, qx::Color::White());
    uibuild::Stroke(self->Label_Button_Buy_Price_.get());
    return self;
}

void PopUpMainCharacterEquipmentInfo::LayoutButtons() {
    // The visible buttons in a row, centred.
    if (!Grid_Buttons_) return;
    // Goes by each button's own flag, so the row can be laid out while the popup itself is still
    // hidden, as happens when Init runs before the popup is activated.
    std::vector<qx::Object*> shown;
    for (qx::Object* c : Grid_Buttons_->children())
        if (c->activeSelf()) shown.push_back(c);
    float step = 190;
    // Three buttons land at -190, 0 and 190, two at -95 and 95. With none shown the loop below
    // does not run and x goes unused.
    float x = -step * static_cast<float>(shown.size() - 1) / 2.0f;
    for (qx::Object* c : shown) {
        c->setLocalPosition({x, 0});
        x += step;
    }
}

void PopUpMainCharacterEquipmentInfo::ShowPopUp(SC_Equipment* view) {
    // A view without an item, such as an empty slot, opens nothing.
    if (!view || !view->getEquipmentItem()) return;
    scEquipmentThis_ = view;
    scEquipmentItemThis_ = view->getEquipmentItem();
    auto* p = DB_PlayerGameData::Ins();
    if (p->getTutorialRewardCount() <= 16 && Obj_Button_Equip_)
        // At the button's side: above it the arrow covered the scrolls' count.
        if (UIManagerMain* hub = UIManagerMain::Ins())
            hub->ShowTutorialArrow(Obj_Button_Equip_.get(), UIManagerMain::ArrowSide::Left);
    Init();
    // Init leaves the Buy button as it was, so one shown by an earlier merchant offer has to be
    // hidden here. The row is then laid out again below, because Init may have counted it.
    if (Obj_Button_Buy_) Obj_Button_Buy_->SetActive(false);
    // The same popup serves both forms, so each opening sets its depth anew; otherwise the item
    // form would keep the one raised for buying.
    SetDepth(kDepth);
    object()->SetActive(true);
    LayoutButtons();
}

void PopUpMainCharacterEquipmentInfo::ShowBuyPopUp(const BlackMerchantOffer& offer) {
    if (!offer.equipmentItem) return;
    // Kept as a copy, because the caller's offer is a local that ends with its call while the
    // purchase comes later, from the button.
    blackMerchantItem_ = offer;
    // A merchant's ware has no view on this screen. Clearing the field keeps the view of an
    // earlier item from being taken for this one's.
    scEquipmentThis_ = nullptr;
    scEquipmentItemThis_ = offer.equipmentItem;
    Init();
    if (Sprite_Sale_Goods_Icon_) {
        // The first goods icon stands for coins and the second for gems; another goods type leaves
        // the icon as it is.
        if (offer.goodsType == DB_Item::ITEM_TYPE_COIN) Sprite_Sale_Goods_Icon_->setSpriteName(offer.goods[0]);
        if (offer.goodsType == DB_Item::ITEM_TYPE_GEM) Sprite_Sale_Goods_Icon_->setSpriteName(offer.goods[1]);
    }
    if (Label_Button_Buy_Price_) Label_Button_Buy_Price_->setText(std::to_string(offer.totalPriceValue));
    SetDepth(kBuyDepth);
    object()->SetActive(true);
    TD* td = TD::Ins();
    if (Label_Button_Left_Equip_) Label_Button_Left_Equip_->setText(td->LEFT_EQUIP);
    if (Label_Button_Right_Equip_) Label_Button_Right_Equip_->setText(td->RIGHT_EQUIP);
    // Has to follow Init, which has just switched these buttons on or off as for an owned item.
    // The ware is not the player's yet, so it can only be bought.
    for (const qx::ObjRef& b : {Obj_Button_Equip_, Obj_Button_Left_Equip_, Obj_Button_Right_Equip_, Obj_Button_Unequip_, Obj_Button_Upgrade_})
        if (b) b->SetActive(false);
    if (Obj_Button_Buy_) Obj_Button_Buy_->SetActive(true);
    LayoutButtons();
}

// Fills the widgets from the current item and picks the equip, unequip and upgrade buttons that
// apply. It leaves the Buy button's visibility and the panel depth to the two openers, and changes
// the item in one case only, a level at or above its cap.
void PopUpMainCharacterEquipmentInfo::Init() {
    SC_EquipmentItem* item = scEquipmentItemThis_;
    if (!item) return;
    TD* td = TD::Ins();
    int g = std::clamp(item->iItemGrade, 0, 8);
    if (Sprite_Item_Frame_) Sprite_Item_Frame_->setSpriteName(HXConfig::SpriteItemFrames[static_cast<size_t>(g)]);
    if (Label_UI_UpgradeResources_) Label_UI_UpgradeResources_->setText(td->ITEM_UPGRADE_RESOURCE);
    if (auto* icon = Sprite_Item_Icon_.get()) item->SetUISprite(icon);
    if (Label_UI_Spec_) Label_UI_Spec_->setText(td->ITEM_ATTRIBUTES);
    if (Label_Item_Spec_Info_) Label_Item_Spec_Info_->setText(item->GetOptionInfomation() + item->GetSpecialOptionInfomation());
    if (Label_Title_Item_Name_) Label_Title_Item_Name_->setText(item->GetItemName());
    if (Label_Title_Item_Grade_) Label_Title_Item_Grade_->setText(item->GetItemGrade());
    if (Label_Item_Explanation_) Label_Item_Explanation_->setText(item->GetItemInfomation());
    const ScrollKind* kind = ScrollOf(item->iItemType);
    if (kind) {
        iHavingScrollCnt_ = HeldScrolls(item->iItemType);
        if (auto* def = DB_Item::getItemEtc(kind->scrollCode); def && Sprite_UpgradeResource_Icon_) {
            Sprite_UpgradeResource_Icon_->setAtlas(def->itemAtlas());
            Sprite_UpgradeResource_Icon_->setSpriteName(def->itemIcon());
        }
    }
    // The ratio is freed first so that MakePixelPerfect can take the new sprite's own size, not
    // one bound to the previous item's ratio. Then the longer side becomes 95 and the other
    // follows: 200 x 100 has ratio 2 and ends about 95 x 47. A square icon goes by its height, and
    // one without a size is skipped, which avoids dividing by zero.
    if (auto* icon = Sprite_Item_Icon_.get()) {
        icon->keepAspectRatio = qx::AspectRatioSource::Free;
        icon->MakePixelPerfect();
        if (icon->width() > 0 && icon->height() > 0) {
            icon->aspectRatio = static_cast<float>(icon->width()) / static_cast<float>(icon->height());
            if (icon->width() > icon->height()) {
                icon->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                icon->setWidth(95);
            } else {
                icon->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
                icon->setHeight(95);
            }
        }
    }
    auto show = [](const qx::ObjRef& o, bool on) {
        if (o) o->SetActive(on);
    };
    // Accessories and pets are worn on the left or the right, so they get two equip buttons in
    // place of the single one.
    bool sided = item->iItemType == PT::ITEM_TYPE_EQUIPMENT_ACCESSORY || item->iItemType == PT::ITEM_TYPE_EQUIPMENT_PET;
    if (item->iItemEquiped == PT::UNEQUIPED) {
        show(Obj_Button_Left_Equip_, sided);
        show(Obj_Button_Right_Equip_, sided);
        show(Obj_Button_Equip_, !sided);
        show(Obj_Button_Unequip_, false);
    } else {
        show(Obj_Button_Unequip_, true);
        show(Obj_Button_Equip_, false);
        show(Obj_Button_Left_Equip_, false);
        show(Obj_Button_Right_Equip_, false);
    }
    int cap = CapOf(*item);
    // Price and scrolls are looked up by the present level, the one being left. Only the scrolls
    // decide whether the button shows; a lack of coins comes out when Upgrade tries to pay.
    if (item->iItemLevel < cap) {
        int need = DB_Item::NEED_UPGRADE_RESOUCES_SCROLL(item->iItemLevel);
        if (iHavingScrollCnt_ >= need) {
            if (Label_Button_Upgrade_Price_)
                Label_Button_Upgrade_Price_->setText("[B]x" + std::to_string(DB_Item::NEED_UPGRADE_RESOUCES_GOLD(item->iItemLevel)));
            show(Obj_Button_Upgrade_, true);
        } else {
            show(Obj_Button_Upgrade_, false);
        }
    } else {
        // A level above the cap is written back to the item, not just shown lower: with a cap of
        // 20, level 23 becomes 20.
        item->iItemLevel = cap;
        show(Obj_Button_Upgrade_, false);
    }
    if (Label_Item_Level_)
        Label_Item_Level_->setText(td->LEVEL + " : " + std::to_string(item->iItemLevel) + "/" + std::to_string(cap));
    // Reads as held over needed: 3 scrolls where 5 are needed end the text with "3 /5".
    if (Label_UpgradeResource_Name_)
        Label_UpgradeResource_Name_->setText((kind ? td->*(kind->name) + " : " : std::string()) + std::to_string(iHavingScrollCnt_) +
                                            " /" + std::to_string(DB_Item::NEED_UPGRADE_RESOUCES_SCROLL(item->iItemLevel)));
    if (Label_Button_Equip_) Label_Button_Equip_->setText(td->ITEM_EQUIP);
    if (Label_Button_Unequip_) Label_Button_Unequip_->setText(td->ITEM_UNEQUIP);
    if (Label_Button_Upgrade_) Label_Button_Upgrade_->setText(td->ITEM_UPGRADE);
    if (Label_Button_Left_Equip_) Label_Button_Left_Equip_->setText(td->LEFT_EQUIP);
    if (Label_Button_Right_Equip_) Label_Button_Right_Equip_->setText(td->RIGHT_EQUIP);
    if (Label_Button_Buy_) Label_Button_Buy_->setText(td->BUY);
    LayoutButtons();
}

// Tests the cap and the scrolls before paying, so a refused upgrade costs nothing. Once the coins
// are taken no later step can refuse: the scrolls go, the level rises, the views follow and the
// list is saved.
void PopUpMainCharacterEquipmentInfo::Upgrade() {
    SC_EquipmentItem* item = scEquipmentItemThis_;
    if (!item) return;
    int cap = CapOf(*item);
    if (item->iItemLevel >= cap) {
        item->iItemLevel = cap;
        return;
    }
    // The scrolls are counted again now: what the popup read when it opened may have been
    // spent since (another item's upgrade, a merchant purchase).
    const ScrollKind* kind = ScrollOf(item->iItemType);
    if (kind) iHavingScrollCnt_ = HeldScrolls(item->iItemType);
    int need = DB_Item::NEED_UPGRADE_RESOUCES_SCROLL(item->iItemLevel);
    if (iHavingScrollCnt_ < need) {
        // Shows the fresh count and hides the Upgrade button, which was drawn for the older one.
        Init();
        return;
    }
    // The last check, because it also spends: were it made earlier, a lack of scrolls could still
    // stop the upgrade after the coins had gone.
    if (!charspend::Coins(DB_Item::NEED_UPGRADE_RESOUCES_GOLD(item->iItemLevel))) return;
    auto* p = DB_PlayerGameData::Ins();
    switch (item->iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: p->subUser_Scroll_Weapon(need); break;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: p->subUser_Scroll_Armor(need); break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: p->subUser_Scroll_Accessory(need); break;
        case PT::ITEM_TYPE_EQUIPMENT_PET: p->subUser_Scroll_Pet(need); break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: p->subUser_Scroll_SmartWatch(need); break;
        case PT::ITEM_TYPE_EQUIPMENT_BALL: p->subUser_Scroll_Ball(need); break;
        default: break;
    }
    // Comes before the views' Upgrade calls and the save, since both must meet the new level.
    item->iItemLevel += 1;
    if (scEquipmentThis_) scEquipmentThis_->Upgrade();
    // The slot showing the same item writes the cache at its new level.
    if (auto* tab = UIManagerMainCharacter::Ins())
        for (int i = 0; i < UIManagerMainCharacter::SLOT_COUNT; ++i)
            if (SC_Equipment* s = tab->slot(i); s && s != scEquipmentThis_ && s->getEquipmentItem() == item) s->Upgrade();
    p->SaveEquipmentItemFromListToDB();
    if (auto* s = HXManagerSound::Ins()) s->PlaySound("Stage/Action_A1_17268");
    // Shows the next level's price, or drops the Upgrade button when the cap is reached or the
    // scrolls left are too few.
    Init();
    if (auto* tab = UIManagerMainCharacter::Ins()) tab->InitLeftButton();
}

// The buttons pass 0 for the plain equip, 1 for left and 2 for right. The number goes to the tab
// unchanged, so it has to match the tab's EQUIP, EQUIP_LEFT and EQUIP_RIGHT values.
void PopUpMainCharacterEquipmentInfo::Equip(int equipType) {
    auto* tab = UIManagerMainCharacter::Ins();
    auto* p = DB_PlayerGameData::Ins();
    if (!tab || !scEquipmentItemThis_) return;
    tab->EquipmentItemEquip(scEquipmentItemThis_, equipType);
    // Saved after the tab has changed the equipped state, so the stored list holds the new one;
    // the inventory and the other views are refreshed after that.
    p->SaveEquipmentItemFromListToDB();
    tab->ViewInventoryEquipmentItemEuqip();
    tab->UIManagerMainCharacterItem_LC();
    if (UIManagerMain* hub = UIManagerMain::Ins(); hub && p->getTutorialRewardCount() == 12) hub->TutorialCheck(3);
    tab->InitLeftButton();
    Exit();
}

// Works without a tab too: the item is still marked and saved, and only the figure, the slot
// search and the refreshes are left out.
void PopUpMainCharacterEquipmentInfo::Unequip() {
    auto* tab = UIManagerMainCharacter::Ins();
    auto* p = DB_PlayerGameData::Ins();
    SC_EquipmentItem* item = scEquipmentItemThis_;
    if (!item) return;
    // The view the popup was opened from may be an inventory cell: the slot holding the item
    // is the one to take it off.
    SC_Equipment* view = scEquipmentThis_;
    if (tab)
        for (int i = 0; i < UIManagerMainCharacter::SLOT_COUNT; ++i)
            if (SC_Equipment* s = tab->slot(i); s && s->getEquipmentItem() == item) view = s;
    // Only a weapon has the figure dressed again here, with the head, face and body costumes the
    // profile names.
    if (tab && item->iItemType == PT::ITEM_TYPE_EQUIPMENT_WEAPON)
        if (auto* c = tab->mainCharacterSkinComposer().get())
            c->SetSkin(0, p->Equip_Item_Head_Skin_Type(), 0, p->Equip_Item_FaceAcc_Skin_Type(), p->Equip_Item_Body_Skin_Type(), -1,
                       false, 1);
    if (view) view->UnEquip();
    // Set before the save and the refresh below, which would otherwise still find the item worn.
    item->iItemEquiped = PT::UNEQUIPED;
    p->SaveEquipmentItemFromListToDB();
    if (tab) {
        tab->ViewInventoryEquipmentItemEuqip();
        tab->UIManagerMainCharacterItem_LC();
    }
    Exit();
}

// Takes an item off straight from its view, without opening the popup first. For a view with no
// item, Unequip returns at once.
void PopUpMainCharacterEquipmentInfo::UnequipItem(SC_Equipment* view) {
    if (!view) return;
    scEquipmentThis_ = view;
    scEquipmentItemThis_ = view->getEquipmentItem();
    Unequip();
}

// Nothing is paid while offline or for a ware already sold. An offer whose merchant card is gone
// reads as sold too, so a form left open after the visit takes no payment.
void PopUpMainCharacterEquipmentInfo::Dark_Merchant_Item_Buy() {
    if (charspend::RefusedOffline()) return;
    if (blackMerchantItem_.isPurchased()) return;
    // Stays false for a goods type other than coins or gems, so such a ware is never handed over.
    // The gem payment passes false for isBuyShop, so being short of gems does not offer the shop
    // over this form.
    bool paid = false;
    if (blackMerchantItem_.goodsType == DB_Item::ITEM_TYPE_COIN) paid = charspend::Coins(blackMerchantItem_.totalPriceValue);
    else if (blackMerchantItem_.goodsType == DB_Item::ITEM_TYPE_GEM)
        paid = charspend::Currency(DB_Item::ITEM_TYPE_GEM, blackMerchantItem_.totalPriceValue, false);
    if (!paid) return;
    // Called only after the payment has gone through; it completes the purchase on the merchant's
    // card, if that still exists.
    blackMerchantItem_.Purchased();
    Exit();
}

// Only hides the popup: the item, view and offer fields keep their values until the next opening
// sets them.
void PopUpMainCharacterEquipmentInfo::Exit() { object()->SetActive(false); }

// Losing focus closes the popup once the profile is loaded; gaining it back does not reopen it.
void PopUpMainCharacterEquipmentInfo::OnApplicationFocus(bool focus) {
    if (!focus && DB_PlayerGameData::Ins()->isLoaded()) Exit();
}

void PopUpMainCharacterEquipmentInfo::LateUpdate() {
    // In a window, Enter buys in the buy form as its button does.
    if (Obj_Button_Buy_ && Obj_Button_Buy_->activeSelf() && qx::Input::Of(scene()).GetKeyDown(qx::Key::Enter))
        Dark_Merchant_Item_Buy();
}
