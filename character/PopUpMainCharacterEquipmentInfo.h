// The equipment information popup: one owned item in detail with equip (left or right for
// pets and accessories), unequip and upgrade with scrolls and gold; and its buy view, in which
// it sells an equipment offer of the black merchant.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "profile/ItemSystem.h"
#include "profile/SC_EquipmentItem.h"

class SC_Equipment;

// One offer of the run's black merchant as the item popups see it.
struct BlackMerchantOffer {
    SC_EquipmentItem* equipmentItem = nullptr;         // an equipment offer
    const ItemSystem::ItemBase* etcItem = nullptr;     // a consumable offer
    int etcItemCount = 0;
    int totalPriceValue = 0;
    int goodsType = 0;  // the currency's item code: coins or gems
    std::array<std::string, 2> goods{"main_icon_coin", "main_icon_dia"};
    std::function<bool()> isPurchased = [] { return false; };
    // Marks the offer bought and gives the item; it does nothing the second time.
    std::function<void()> Purchased = [] {};
};

class PopUpMainCharacterEquipmentInfo : public qx::Behaviour {
public:
    static PopUpMainCharacterEquipmentInfo* Build(qx::Scene& scene, qx::Object* parent);

        SC_Equipment* scEquipmentThis() const { return scEquipmentThis_; }
        SC_EquipmentItem* scEquipmentItemThis() const { return scEquipmentItemThis_; }

    const qx::Ref<qx::UILabel>& Label_Item_Level() const { return Label_Item_Level_; }
    const qx::ObjRef& Obj_Button_Equip() const { return Obj_Button_Equip_; }
    const qx::ObjRef& Obj_Button_Unequip() const { return Obj_Button_Unequip_; }
    const qx::ObjRef& Obj_Button_Upgrade() const { return Obj_Button_Upgrade_; }
    const qx::ObjRef& Obj_Button_Left_Equip() const { return Obj_Button_Left_Equip_; }
    const qx::ObjRef& Obj_Button_Right_Equip() const { return Obj_Button_Right_Equip_; }

    void ShowPopUp(SC_Equipment* view);
    void ShowBuyPopUp(const BlackMerchantOffer& offer);
    void Dark_Merchant_Item_Buy();
    void Equip(int equipType);
    void Unequip();
    void UnequipItem(SC_Equipment* view);
    void Upgrade();
    void Exit();
    void Init();
    bool isShown() const { return object()->activeSelf(); }

    // The held scrolls of the kind's upgrade scroll; -1 for a kind without one.
    static int HeldScrolls(int itemType);
    void OnApplicationFocus(bool focus) override;
    // Enter buys in the buy form (the back key closes the popup when it is on top).
    void LateUpdate() override;
    // The drawing order in the lobby, and the buy form's, over the run's merchant shop (94) and
    // under the message boxes (100).
    static constexpr int kDepth = 50, kBuyDepth = 96;

    const qx::ObjRef& Obj_Button_Buy() const { return Obj_Button_Buy_; }
    const qx::Ref<qx::UILabel>& Label_Button_Buy_Price() const { return Label_Button_Buy_Price_; }
    const qx::Ref<qx::UISprite>& Sprite_Sale_Goods_Icon() const { return Sprite_Sale_Goods_Icon_; }
private:
    void LayoutButtons();
    void SetDepth(int depth) {
        if (auto* p = object()->GetComponent<qx::UIPanel>()) p->depth = depth;
    }
    qx::UILabel* buttonLabel_ = nullptr;
private:
    SC_Equipment* scEquipmentThis_ = nullptr;
    SC_EquipmentItem* scEquipmentItemThis_ = nullptr;
    BlackMerchantOffer blackMerchantItem_;
    int iHavingScrollCnt_ = 0;
    qx::Ref<qx::UILabel> Label_Title_Item_Name_;
    qx::Ref<qx::UILabel> Label_Title_Item_Grade_;
    qx::Ref<qx::UILabel> Label_Item_Explanation_;
    qx::Ref<qx::UILabel> Label_Item_Level_;
    qx::Ref<qx::UILabel> Label_UI_Spec_;
    qx::Ref<qx::UILabel> Label_Item_Spec_Info_;
    qx::Ref<qx::UILabel> Label_UI_UpgradeResources_;
    qx::Ref<qx::UILabel> Label_UpgradeResource_Name_;
    qx::Ref<qx::UILabel> Label_Button_Equip_;
    qx::Ref<qx::UILabel> Label_Button_Unequip_;
    qx::Ref<qx::UILabel> Label_Button_Upgrade_Price_;
    qx::Ref<qx::UILabel> Label_Button_Upgrade_;
    qx::Ref<qx::UILabel> Label_Button_Left_Equip_;
    qx::Ref<qx::UILabel> Label_Button_Right_Equip_;
    qx::Ref<qx::UILabel> Label_Button_Buy_Price_;
    qx::Ref<qx::UILabel> Label_Button_Buy_;
    qx::Ref<qx::UISprite> Sprite_Item_Icon_;
    qx::Ref<qx::UISprite> Sprite_Item_Frame_;
    qx::Ref<qx::UISprite> Sprite_UpgradeResource_Icon_;
    qx::Ref<qx::UISprite> Sprite_Sale_Goods_Icon_;
    qx::ObjRef Obj_Button_Equip_;
    qx::ObjRef Obj_Button_Unequip_;
    qx::ObjRef Obj_Button_Upgrade_;
    qx::ObjRef Obj_Button_Buy_;
    qx::ObjRef Obj_Button_Left_Equip_;
    qx::ObjRef Obj_Button_Right_Equip_;
    qx::ObjRef Grid_Buttons_;
};
