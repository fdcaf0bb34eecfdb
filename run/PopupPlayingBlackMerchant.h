// The black merchant's shop, met on the merchant's stage: a few random wares drawn from the
// run's seeded play stream (so a resumed run meets the same wares), each on its own card, and
// an exit that brings in the elevator lever. Built hidden under the UI root on first use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "run/DirectorBound.h"

namespace qx {
class UILabel;
}
class SC_BlackMerchant_Item;

class PopupPlayingBlackMerchant : public qx::Behaviour, public DirectorBound {
public:
    static PopupPlayingBlackMerchant* Ins();
    static PopupPlayingBlackMerchant* Build(qx::Scene& scene);

    // One ware as drawn: the kind k (0-5 equipment of that category, 6 a consumable), and for
    // equipment its one-based grade (1, 2 or 4) and code (1-4), for a consumable its item code.
    struct Ware {
        int kind = 0;
        int grade = 0, code = 0;
        int etcId = 0;
    };
    using DrawInt = std::function<int(int, int)>;
    static Ware DrawWare(const DrawInt& draw);

    // The wares on offer, as cards in the buy list's grid.
    const std::vector<qx::Ref<SC_BlackMerchant_Item>>& Wares() const { return Obj_MerchantBuyItemList_; }
    qx::Object* BuyGrid() const { return Grid_BuyList_.get(); }

    void ShowMerchantBuyItem();
    void Exit();

    void Awake() override;
    void OnDestroy() override;
    // Keeps the balance line; the keys in a window: 1 and 2 take a ware, Enter confirms its
    // purchase, Escape leaves (or closes an open purchase). An open buy form of the character
    // screen has the keys instead.
    void Update() override;

private:
    qx::Ref<qx::UILabel> Label_Dark_Merchant_Title_, Label_Dark_Merchant_Title_Shadow_, Label_DarkMerchant_Talk_, Label_Shop_;
    std::vector<qx::Ref<SC_BlackMerchant_Item>> Obj_MerchantBuyItemList_;
    qx::ObjRef Grid_BuyList_;
    int saleNumber_ = 2;
    std::string sb_;
    // The player's coins and gems, shown while the shop is open (the lobby's top bar stands in
    // for it once the lobby shares the play screen).
    qx::Ref<qx::UILabel> Label_Balance_;

    qx::Routine Reveal();
    void LayGrid();
};
