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

    std::unique_ptr<ItemSystem::ItemBase> itemEtc;
    BlackMerchantOffer blackMerchantItem;
    qx::Ref<qx::UISprite> Sprite_EtcItem_Icon, Sprite_Sale_Goods_Icon;
    qx::Ref<qx::UILabel> Label_EtcItem_Count, Label_EtcItem_Name, Label_EtcItem_Explanation, Label_Button_Buy_Price,
        Label_Button_Buy, Label_Button_Shop;
    qx::ObjRef Obj_Button_Buy, Obj_Button_Shop;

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

private:
    void SetDepth(int depth) {
        if (auto* p = object()->GetComponent<qx::UIPanel>()) p->depth = depth;
    }
};
