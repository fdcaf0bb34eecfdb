// The consumable information popup: one currency, key, piece, scroll or revive kit with an
// amount; a way to the shop for pieces; and its buy view for a consumable offer of the black
// merchant.
#pragma once

#include <memory>

#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "profile/ItemSystem.h"

class PopUpMainCharacterEtcItemInfo : public qx::Behaviour {
public:
    static PopUpMainCharacterEtcItemInfo* Build(qx::Scene& scene, qx::Object* parent);

    const qx::Ref<qx::UISprite>& Sprite_Sale_Goods_Icon() const { return Sprite_Sale_Goods_Icon_; }
    const qx::Ref<qx::UILabel>& Label_EtcItem_Name() const { return Label_EtcItem_Name_; }
    const qx::Ref<qx::UILabel>& Label_Button_Buy_Price() const { return Label_Button_Buy_Price_; }
    const qx::ObjRef& Obj_Button_Buy() const { return Obj_Button_Buy_; }
    const qx::ObjRef& Obj_Button_Shop() const { return Obj_Button_Shop_; }

    // At the lobby's order, or drawn at `depth` (over the popup that asked for it).
    void ShowPopUp(const ItemSystem::ItemBase* item, int count, int depth = kDepth);
    void ShowEtcBuyPopUp(const BlackMerchantOffer& offer);
    void Init(const ItemSystem::ItemBase* item, int count);
    void Dark_Merchant_Item_Buy();
    void Etc_Shop();
    void Exit() { object()->SetActive(false); }
    bool isShown() const { return object()->activeSelf(); }
    // Enter buys in the buy form (the back key closes the popup when it is on top).
    void LateUpdate() override;
    // As the item popup's: the lobby's order, and the buy form's over the run's merchant shop.
    static constexpr int kDepth = 52, kBuyDepth = 96;

    const qx::Ref<qx::UILabel>& Label_EtcItem_Count() const { return Label_EtcItem_Count_; }
private:
    void SetDepth(int depth) {
        if (auto* p = object()->GetComponent<qx::UIPanel>()) p->depth = depth;
    }
private:
    std::unique_ptr<ItemSystem::ItemBase> itemEtc_;
    BlackMerchantOffer blackMerchantItem_;
    qx::Ref<qx::UISprite> Sprite_EtcItem_Icon_;
    qx::Ref<qx::UISprite> Sprite_Sale_Goods_Icon_;
    qx::Ref<qx::UILabel> Label_EtcItem_Count_;
    qx::Ref<qx::UILabel> Label_EtcItem_Name_;
    qx::Ref<qx::UILabel> Label_EtcItem_Explanation_;
    qx::Ref<qx::UILabel> Label_Button_Buy_Price_;
    qx::Ref<qx::UILabel> Label_Button_Buy_;
    qx::Ref<qx::UILabel> Label_Button_Shop_;
    qx::ObjRef Obj_Button_Buy_;
    qx::ObjRef Obj_Button_Shop_;
};
