// The lobby's shop tab: the treasure boxes (which kind a press opens, its cost, the free
// timers, the re-open chain), the offer cards, the gem and gold packs, the piece exchange, the
// row layout and the preset scroll positions. Nothing is spent here: the opening popup charges
// first and only then draws and grants (PopUpMainShopGacha).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "profile/AcheiveItem.h"

class PopUpMainShopGacha;
class SC_ShopEvent;
class SC_TreasureBox;

class UIManagerMainShop : public qx::Behaviour {
public:
    static UIManagerMainShop* Ins();
    // Builds the tab's content under the hub's shop panel. The opening popup is built under the
    // hub's box-opening panel (BuildGachaPanel), or under the tab on first use when there is none.
    static UIManagerMainShop* Build(qx::Scene& scene, qx::Object* parent);
    PopUpMainShopGacha* BuildGachaPanel(qx::Object* panel);
    qx::ObjRef Trs_Button_GachaBox_Normal;

    // ---- the box kinds, in the order OpenGachaBox tests them ----------------------------------
    enum class FreeTimer { None, Normal, Premium };
    struct GachaKindInfo {
        int kind;
        bool premium;
        int currency;  // DB_Item code of the cost record's sub type
        int amount;
        FreeTimer restarts;
        const char* event;
        int next;      // the kind gachaType holds afterwards; -1 keeps the kind just opened
        bool confirm;  // a first gem purchase asks before it opens
    };
    static std::optional<GachaKindInfo> GachaKind(int kind);
    // The kind a free or key box's re-open offers (a gem kind was moved on when it opened).
    static int ReopenKind(int gachaType, int silverKeys, int goldKeys);
    // The rows' y by the layout rule of the step table; inactive rows get no place (NaN).
    static std::array<float, 7> RowLayout(const std::array<bool, 7>& active);

    static constexpr int EXCHANGE_GEM_PIECE = 1, EXCHANGE_RANDOM_SCROLL_PIECE = 2, EXCHANGE_SILVER_KEY_PIECE = 3;
    static constexpr int BUY_GOLD_PILE = 1, BUY_GOLD_HEAP = 2, BUY_GOLD_CHEST = 3;

    int gachaType = -1;
    AcheiveItem targetConsumeItem{0, 0, 0};
    qx::Ref<PopUpMainShopGacha> popUpMainShopGacha;
    qx::Ref<SC_TreasureBox> treasureBox;
    qx::Ref<SC_ShopEvent> shopEvent, shopEventPakage;
    qx::ObjRef Obj_Shop_Treasure_Box;
    qx::ObjRef Panel_Main_Shop;  // the scrolling panel
    std::array<qx::ObjRef, 7> Trs_Shop_ItemOrders;
    bool plusPakageHeadDia = false, plusPakageBodyDia = false;

    // Box block labels (prefix Label_Main_Shop_Treasure_Box).
    qx::Ref<qx::UILabel> Label_Main_Shop_Treasure_Box, Basic_Info, Basic_Name, Basic_Open, Basic_Free, Basic_Key,
        Basic_Price, Primium_Info, Primium_Name, Primium_Epic_Count, Primium_Open, Primium_Free, Primium_Key,
        Primium_Price, Primium10_Info, Primium10_Name, Primium10_Open, Primium10_Price;
    // The ten-box button's own caption ("Open 10"), over its price.
    qx::Ref<qx::UILabel> Primium10_Button_Open;
    qx::Ref<qx::UILabel> Label_Main_Shop_Gems, Label_Main_Shop_Gold, Label_Main_Piece;
    std::array<qx::Ref<qx::UILabel>, 6> Gem_Count, Gem_Name, Gem_Price;
    std::array<qx::Ref<qx::UILabel>, 3> Gold_Count, Gold_Name, Gold_Price;
    std::array<qx::Ref<qx::UILabel>, 3> Exchange_Count, Exchange_Name, Exchange_Piece;

    // ---- 9.108: the box buttons and the opening hand-over --------------------------------------
    void OpenGachaBox_Normal();
    void OpenGachaBox_Normal_Paid();
    void OpenGachaBox_Premium();
    void OpenGachaBox_Primium10();
    void OpenGachaBox(int kind);
    void ShowRewardAds();
    void PrimiumFreeGacha();
    void ShopStargeGemGacha();

    // ---- 9.111: the tab ------------------------------------------------------------------------
    void Init();
    void Piece_LC();
    void Buy_Gold(int BUY_ITEM_TYPE);
    void EXCHANGE_PIECE(int EXCHANGE_ITEM_TYPE);
    // Buys a gem pack (0..5) through the purchase adapter.
    void Buy_Gem(int pack);
    void Main_Dia_Press() { ScrollTo(1406, -1000); }
    void Main_Coin_Press() { ScrollTo(2318, -1912); }
    void Main_Gacha10_Press() { ScrollTo(800, -400); }
    void Shop_Gacha_NontEnough_Dia_Pos() { ScrollTo(806, -400); }

    void Awake() override;
    void OnDestroy() override;

private:
    void ScrollTo(float y, float clipY);
    void LayoutRows();
};
