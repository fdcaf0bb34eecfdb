// An offer card of the shop tab (the limited event package, the limited costume package): its
// reward icons, the contents line and the price labels. Its buy button goes to the purchase
// adapter with the card's product.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "tables/DB_ItemRewards.h"

class SC_ShopEventItem;

class SC_ShopEvent : public qx::Behaviour {
public:
    static SC_ShopEvent* Build(qx::Scene& scene, qx::Object* parent, const std::string& name, const std::string& product,
                               bool withTitle);

    qx::Ref<qx::UILabel> Label_Main_Shop_Event_Sale, Label_Main_Shop_Event_Title, Label_Main_Shop_Event_Info,
        Label_Main_Shop_Event_Price, Label_Main_Shop_Event_Price_Sale;
    qx::Ref<qx::UIGrid> itemGrid;
    std::string product;

    // A sale tier of -1: no sale price. Lays the icons out at once (the template's 0.1 s wait
    // only lets the grid settle).
    void Init(const RewardList& targetPurchaseItemList, int _salePriceTier, int _priceTier);
    std::vector<SC_ShopEventItem*> Items() const;
    void Buy();
};
