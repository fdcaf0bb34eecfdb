/*
 * Builds the consumable popup and fills it for two views, plain information and a merchant offer.
 * ShowPopUp and ShowEtcBuyPopUp set the depth, switch the popup on and set the buttons, then hand
 * the item to Init, which writes the shared name, text, icon and amount. The offer is kept in
 * blackMerchantItem_, and Dark_Merchant_Item_Buy works from that copy, so ShowEtcBuyPopUp has to
 * run before a purchase. Paying for an offer and going to the shop both end by hiding the popup.
 */
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "engine/input/input.h"

#include "base/UIBuild.h"
#include "character/CharacterSpend.h"
#include "character/CharacterWidgets.h"
#include "character/UIManagerMainCharacter.h"
#include "engine/links.h"
#include "lobby/UIManagerMain.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

PopUpMainCharacterEtcItemInfo* PopUpMainCharacterEtcItemInfo::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UILabel* title = nullptr;
    // The close handler captures nothing: it looks the popup up through the tab manager when
    // pressed and does nothing if either is gone. The Buy and Shop handlers capture self instead,
    // so the component is added before those buttons are made.
    qx::Object* root = charui::Popup(scene, "PopUpMainCharacterEtcItemInfo", parent, kDepth, 600, 620, &title, [] {
        if (auto* tab = UIManagerMainCharacter::Ins())
            if (auto* p = tab->popUpMainCharacterEtcItemInfo().get()) p->Exit();
    });
    auto* self = root->AddComponent<PopUpMainCharacterEtcItemInfo>();
    self->Label_EtcItem_Name_ = title;
    uibuild::Sprite(scene, "Icon_Box", root, "panel_slot", {0, 130}, 160, 160, 3);
    self->Sprite_EtcItem_Icon_ = uibuild::Sprite(scene, "Sprite_EtcItem_Icon", root, "", {0, 130}, 95, 95, 4);
    auto* count = uibuild::Label(scene, "Label_EtcItem_Count", root, "", {60, 70}, 28, 5);
    count->effect = qx::LabelEffect::Outline;
    self->Label_EtcItem_Count_ = count;
    auto* text = uibuild::Label(scene, "Label_EtcItem_Explanation", root, "", {0, -50}, 24, 5);
    text->setOverflow(qx::TextOverflow::ShrinkContent);
    text->setSize(520, 150);
    text->color = qx::Color::Bytes(70, 55, 40);
    self->Label_EtcItem_Explanation_ = text;
    // One pointer serves both buttons: each charui::Button call overwrites it with its own label,
    // so it must be stored in its member before the next call.
    qx::UILabel* l = nullptr;
    self->Obj_Button_Buy_ = charui::Button(scene, "Button_Buy", root, "btn_blue", {0, -220}, 240, 90, 6, [self] { self->Dark_Merchant_Item_Buy(); }, &l);
    // The caption moves to the upper half of the button, leaving the lower half, at y -20, to the
    // currency icon and the price.
    l->object()->setLocalPosition({0, 16});
    l->setSize(220, 40);
    self->Label_Button_Buy_ = l;
    self->Sprite_Sale_Goods_Icon_ = uibuild::Sprite(scene, "Sprite_Sale_Goods_Icon", self->Obj_Button_Buy_.get(), "main_icon_coin", {-50, -20}, 30, 30, 8);
    self->Label_Button_Buy_Price_ = uibuild::Label(scene, "Label_Button_Buy_Price", self->Obj_Button_Buy_.get(), "", {15, -20}, 22, 9);
    self->Obj_Button_Shop_ = charui::Button(scene, "Button_Shop", root, "btn_orange", {0, -220}, 240, 90, 6, [self] { self->Etc_Shop(); }, &l);
    self->Label_Button_Shop_ = l;
    return self;
}

void PopUpMainCharacterEtcItemInfo::ShowPopUp(const ItemSystem::ItemBase* item, int count, int depth) {
    if (!item) return;
    itemEtc_ = item->ItemBaseClone();
    SetDepth(depth);
    object()->SetActive(true);
    // Both buttons go off before Init runs, because Init switches Shop back on for the piece
    // items. Hiding them afterwards would take the shop away from those too.
    if (Obj_Button_Buy_) Obj_Button_Buy_->SetActive(false);
    if (Obj_Button_Shop_) Obj_Button_Shop_->SetActive(false);
    Init(item, count);
}

void PopUpMainCharacterEtcItemInfo::ShowEtcBuyPopUp(const BlackMerchantOffer& offer) {
    if (!offer.etcItem) return;
    blackMerchantItem_ = offer;
    itemEtc_ = offer.etcItem->ItemBaseClone();
    SetDepth(kBuyDepth);
    object()->SetActive(true);
    if (Obj_Button_Buy_) Obj_Button_Buy_->SetActive(true);
    // A Shop button left from an earlier view would lead out of a run: the buy view hides it.
    if (Obj_Button_Shop_) Obj_Button_Shop_->SetActive(false);
    // Coins and gems are the two currencies handled here, as in Dark_Merchant_Item_Buy. With
    // another goods type the icon keeps the sprite it had.
    if (Sprite_Sale_Goods_Icon_) {
        if (offer.goodsType == DB_Item::ITEM_TYPE_COIN) Sprite_Sale_Goods_Icon_->setSpriteName(offer.goods[0]);
        if (offer.goodsType == DB_Item::ITEM_TYPE_GEM) Sprite_Sale_Goods_Icon_->setSpriteName(offer.goods[1]);
    }
    if (Label_Button_Buy_Price_) Label_Button_Buy_Price_->setText(std::to_string(offer.totalPriceValue));
    Init(offer.etcItem, offer.etcItemCount);
}

void PopUpMainCharacterEtcItemInfo::Init(const ItemSystem::ItemBase* item, int count) {
    if (!item) return;
    TD* td = TD::Ins();
    if (Label_EtcItem_Name_) Label_EtcItem_Name_->setText(td->FIND_ITEM_ETC_NAME(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, item->itemID()));
    if (Label_EtcItem_Explanation_) Label_EtcItem_Explanation_->setText(td->FIND_ITEM_ETC_INFOMATION(item->itemID()));
    if (auto* icon = Sprite_EtcItem_Icon_.get()) {
        icon->setAtlas(item->itemAtlas());
        icon->setSpriteName(item->itemIcon());
        // The ratio is freed first so that MakePixelPerfect can set width and height from the
        // sprite itself. That ratio is then locked and the height set to 95, so the width follows:
        // a 120 by 80 sprite has ratio 1.5 and ends about 142 wide. The size test keeps a missing
        // sprite from causing a division by zero.
        icon->keepAspectRatio = qx::AspectRatioSource::Free;
        icon->MakePixelPerfect();
        if (icon->width() > 0 && icon->height() > 0) {
            icon->aspectRatio = static_cast<float>(icon->width()) / static_cast<float>(icon->height());
            icon->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
            icon->setHeight(95);
        }
    }
    if (Label_Button_Buy_) Label_Button_Buy_->setText(td->BUY);
    if (Label_EtcItem_Count_) Label_EtcItem_Count_->setText("[b]x" + std::to_string(count));
    if (Label_Button_Shop_) Label_Button_Shop_->setText("[b]" + td->SHOP);
    int id = item->itemID();
    if ((id == DB_Item::ITEM_TYPE_GEM_PIECE || id == DB_Item::ITEM_TYPE_SILVER_KEY_PIECE ||
         id == DB_Item::ITEM_TYPE_RANDOM_SCROLL_PIECE) && Obj_Button_Shop_)
        Obj_Button_Shop_->SetActive(true);
}

// The offer is marked as purchased only after the charge succeeds. A refused payment, or a goods
// type other than coins and gems, leaves paid false, and the popup stays open with the offer
// unchanged.
void PopUpMainCharacterEtcItemInfo::Dark_Merchant_Item_Buy() {
    if (charspend::RefusedOffline()) return;
    if (blackMerchantItem_.isPurchased()) return;
    bool paid = false;
    if (blackMerchantItem_.goodsType == DB_Item::ITEM_TYPE_COIN) paid = charspend::Coins(blackMerchantItem_.totalPriceValue);
    else if (blackMerchantItem_.goodsType == DB_Item::ITEM_TYPE_GEM)
        paid = charspend::Currency(DB_Item::ITEM_TYPE_GEM, blackMerchantItem_.totalPriceValue, false);
    if (!paid) return;
    blackMerchantItem_.Purchased();
    Exit();
}

void PopUpMainCharacterEtcItemInfo::Etc_Shop() {
    if (UIManagerMain* hub = UIManagerMain::Ins()) hub->PressTabButton_Shop();
    Exit();
}

// The Buy button's own active flag tells the two views apart, so Enter does nothing while plain
// information is shown.
void PopUpMainCharacterEtcItemInfo::LateUpdate() {
    // In a window, Enter buys in the buy form as its button does.
    if (Obj_Button_Buy_ && Obj_Button_Buy_->activeSelf() && qx::Input::Of(scene()).GetKeyDown(qx::Key::Enter))
        Dark_Merchant_Item_Buy();
}
