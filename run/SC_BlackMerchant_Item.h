// One ware of the black merchant: an item of equipment priced in gems, or a stack of revive kits
// or upgrade scrolls priced in gems or coins. The card fills itself the first time it is shown;
// a touch opens the character screen's buy form (or, without one, a confirmation box), which
// takes the payment; a paid purchase puts the ware straight into the profile, once.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene.h"

namespace ItemSystem {
class ItemBase;
}
namespace qx {
class UILabel;
class UISprite;
}  // namespace qx
class SC_EquipmentItem;
class UI_PopUp;

class SC_BlackMerchant_Item : public qx::Behaviour {
public:
    // The equipment on offer; none for a consumable offer (the item type reads 0 then).
    std::shared_ptr<SC_EquipmentItem> equipmentItem;
    const ItemSystem::ItemBase* etcItem = nullptr;
    qx::Ref<qx::UISprite> Sprite_Frame, Sprite_Type_Icon, Sprite_Icon;
    qx::Ref<qx::UILabel> Labe_ItemName, Label_ItemCount;
    qx::ObjRef Obj_Purchase_Completed;
    qx::Ref<qx::UILabel> Label_Purchase_Completed;
    qx::ObjRef Obj_Purchase_Goods;
    qx::Ref<qx::UISprite> Sprite_Goods;
    qx::Ref<qx::UILabel> Label_Price;
    int basePrice = -1;
    int totalPriceValue = -1;
    int goodsType = 1;  // DB_Item::ITEM_TYPE_GEM until filled
    bool isPurchased = false;
    int etcItemCount = 0;
    std::array<std::string, 2> goods{"main_icon_coin", "main_icon_dia"};
    bool filled = false;

    static SC_BlackMerchant_Item* Build(qx::Scene& scene, qx::Object* parent, const std::string& name);

    int itemType() const;
    void Init();
    void OnClick_Equipemnt();
    void OnClick_EtcItem();
    // Completes a paid purchase; a sold offer does nothing.
    void Purchased();
    // Pays the offer's price from the profile; false (with the shortage toast) when it cannot.
    bool Pay();
    // The purchase box of a scene without the character screen: confirm pays and buys.
    qx::Ref<UI_PopUp> buyBox;

    void OnEnable() override;

private:
    void OnClick();
};
