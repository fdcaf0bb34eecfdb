// The shop tab's widget tree: the scrolling panel, its row blocks in layout order (costume
// package, event package, treasure boxes, gem packs, gold packs, piece exchange) and the
// opening popup.
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "engine/ui/scroll_view.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/SC_ShopEvent.h"
#include "lobby/SC_TreasureBox.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/UIManagerMainShop.h"

namespace {

using qx::Object;
using qx::Scene;
using qx::UILabel;

// Button handlers call this at press time instead of capturing the tab's pointer. Each one tests
// the result, so a press while no shop is registered does nothing.
UIManagerMainShop* Shop() { return UIManagerMainShop::Ins(); }

// The label starts with empty text, so a widget made here shows nothing until its text is set
// through the reference kept in the shop or the treasure box.
qx::Ref<UILabel> L(Scene& s, const std::string& name, Object* parent, qx::Vec2 pos, int size, int maxWidth,
                   qx::Color color = qx::Color::White()) {
    UILabel* l = uibuild::Label(s, name, parent, "", pos, size, 30, maxWidth);
    l->color = color;
    return l;
}

const qx::Color kInk = qx::Color::Bytes(70, 52, 40);

// One box card: the box, its name and info, the free timer, and its main button with the three
// state marks (free ready, a key, gems).
void BoxCard(Scene& s, Object* parent, bool premium, qx::Vec2 pos, UIManagerMainShop* shop, SC_TreasureBox* tb) {
    // Both box kinds go through this one builder. The premium flag picks the sprites and also the
    // destination of each reference, the Basic_ or Primium_ set, so a widget added here needs a
    // field on both sides or a test of the flag.
    Object* card = uibuild::Node(s, premium ? "Box_Premium" : "Box_Normal", parent, pos);
    uibuild::Sprite(s, "Sprite_Card", card, premium ? "card_box_premium" : "card_box_normal", {0, 0}, 320, 520, 20);
    uibuild::Sprite(s, "Box_Body", card, premium ? "box_premium_body" : "box_normal_body", {0, 40}, 170, 124, 21);
    uibuild::Sprite(s, "Box_Lid", card, premium ? "box_premium_lid" : "box_normal_lid", {0, 112}, 190, 60, 22);
    (premium ? shop->Primium_Name : shop->Basic_Name) = L(s, "Label_Name", card, {0, 215}, 26, 290);
    (premium ? shop->Primium_Info : shop->Basic_Info) = L(s, "Label_Info", card, {0, -62}, 18, 290, kInk);
    // Up to four lines, as the longest language needs.
    (premium ? shop->Primium_Info : shop->Basic_Info)->setOverflow(qx::TextOverflow::ShrinkContent);
    (premium ? shop->Primium_Info : shop->Basic_Info)->setSize(308, 92);
    if (premium) shop->Primium_Epic_Count = L(s, "Label_Epic_Count", card, {0, 172}, 18, 290, qx::Color::Bytes(150, 90, 10));
    // The free timer's label is handed to SC_TreasureBox, unlike the card's other labels, which
    // are kept on the shop.
    qx::Ref<UILabel> timer = L(s, "Label_Get_Free", card, {0, -115}, 18, 290, kInk);
    (premium ? tb->Label_Main_Shop_Treasure_Box_Primium_Get_Free : tb->Label_Main_Shop_Treasure_Box_Normal_Get_Free) = timer;
    // MakeButton fills this with the button's caption label, which then becomes the Open label of
    // this box kind.
    qx::Ref<UILabel> open;
    // The button's name matters: Build looks up "Button_Normal" by name under the box row once the
    // cards exist.
    Object* button = lobby::MakeButton(s, premium ? "Button_Premium" : "Button_Normal", card, "btn_green", {0, -185}, 280, 96, 23,
                                       [premium] {
                                           if (UIManagerMainShop* m = Shop()) {
                                               if (premium) m->OpenGachaBox_Premium();
                                               else m->OpenGachaBox_Normal();
                                           }
                                       },
                                       &open, 24);
    // The caption moves up to y 22 to leave room for the state marks at y -18, 40 units below it.
    if (open) open->object()->setLocalPosition({0, 22});
    (premium ? shop->Primium_Open : shop->Basic_Open) = open;
    // This has to be a reference: the marks are assigned at the end of the card, and a copy would
    // leave the treasure box's own set unfilled.
    auto& marks = premium ? tb->Premium_TreaseureBox : tb->Normal_TreaseureBox;
    // The free, key and gem marks share one spot on the button, so they would overlap if shown
    // together.
    Object* free = uibuild::Node(s, "Mark_Free", button, {0, -18});
    (premium ? shop->Primium_Free : shop->Basic_Free) = L(s, "Label_Free", free, {0, 0}, 24, 200);
    uibuild::Stroke((premium ? shop->Primium_Free : shop->Basic_Free).get());
    Object* key = uibuild::Node(s, "Mark_Key", button, {0, -18});
    uibuild::Sprite(s, "Icon", key, premium ? "main_icon_key_gold" : "main_icon_key_silver", {-30, 0}, 34, 34, 25);
    (premium ? shop->Primium_Key : shop->Basic_Key) = L(s, "Label_Key", key, {20, 0}, 24, 120);
    uibuild::Stroke((premium ? shop->Primium_Key : shop->Basic_Key).get());
    Object* gem = uibuild::Node(s, "Mark_Gem", button, {0, -18});
    uibuild::Sprite(s, "Icon", gem, "main_icon_gem", {-40, 0}, 34, 34, 25);
    (premium ? shop->Primium_Price : shop->Basic_Price) = L(s, "Label_Price", gem, {16, 0}, 24, 120);
    // The order is fixed as free, key, gem. Code that picks a mark by position depends on it, for
    // both box kinds.
    marks = {free, key, gem};
    // Only the normal card has this second, small button. It goes straight to the paid opening,
    // while the main button calls OpenGachaBox_Normal.
    if (!premium) {
        qx::Ref<UILabel> paid;
        lobby::MakeButton(s, "Button_Normal_Paid", card, "btn_blue", {105, 120}, 80, 48, 23, [] {
            if (UIManagerMainShop* m = Shop()) m->OpenGachaBox_Normal_Paid();
        }, &paid, 20);
        lobby::SetText(paid, "[b]+1");
    }
}

}  // namespace

// Builds the whole tab in one pass and returns its component. The component comes first because
// the rows store their widgets in its fields, and the passes over the full tree come last. The
// opening popup is not made here but in BuildGachaPanel.
UIManagerMainShop* UIManagerMainShop::Build(Scene& s, Object* parent) {
    qx::UIPanel* tab = uibuild::Panel(s, "UIManagerMainShop", parent, 10);
    Object* root = tab->object();
    auto* self = root->AddComponent<UIManagerMainShop>();
    s.setService<UIManagerMainShop>(self);
    uibuild::Sprite(s, "Sprite_BG", root, "bg_shop", {0, 0}, 720, 1280, 0);

    qx::UIPanel* panel = uibuild::Panel(s, "Panel_Main_Shop", root, 11);
    panel->clipping = true;
    panel->clipCenter = {0, -406};
    panel->clipSize = {720, 1040};
    panel->object()->AddComponent<qx::UIScrollView>();
    // The hit area repeats the clip window's size and centre, so touches are taken exactly where
    // content is visible. Change both together: in the panel's coordinates the window runs from y
    // 114 down to -926.
    panel->object()->AddComponent<qx::UIHitArea>(qx::Vec2{720, 1040}, qx::Vec2{0, -406});
    self->Panel_Main_Shop = panel->object();
    // All rows hang under this one node inside the clipped panel, so they scroll and are cut off
    // together.
    Object* rows = uibuild::Node(s, "Trs_Shop_ItemOrders", panel->object());

    // Row 0 and 1: the two offer cards, each its own row, so a hidden card takes no room.
    self->shopEventPakage = SC_ShopEvent::Build(s, rows, "shopEventPakage", PurchaseAdapter::kCostumePackage, false);
    // The offer card's own object serves as the row, so hiding the card also takes its row out of
    // the layout.
    Object* r0 = self->shopEventPakage->object();
    self->shopEvent = SC_ShopEvent::Build(s, rows, "shopEvent", PurchaseAdapter::kEventPackage, true);
    Object* r1 = self->shopEvent->object();

    // Row 2: the treasure boxes.
    Object* r2 = uibuild::Node(s, "Row_2_TreasureBox", rows);
    self->Obj_Shop_Treasure_Box = r2;
    // Must exist before the BoxCard calls below, which write the timer labels and state marks into
    // it.
    auto* tb = r2->AddComponent<SC_TreasureBox>();
    self->treasureBox = tb;
    uibuild::Sprite(s, "Sprite_Title", r2, "panel_header", {0, -40}, 420, 70, 19);
    self->Label_Main_Shop_Treasure_Box = L(s, "Label_Main_Shop_Treasure_Box", r2, {0, -38}, 32, 400);
    uibuild::Stroke(self->Label_Main_Shop_Treasure_Box.get());  // on the orange title bar
    // The cards are 320 wide and centred at x -165 and 165, so they span -325 to -5 and 5 to 325.
    // That leaves a gap of 10 and matches the 650 width of the ten-box card below.
    BoxCard(s, r2, false, {-165, -360}, self, tb);
    BoxCard(s, r2, true, {165, -360}, self, tb);
    Object* ten = uibuild::Node(s, "Box_Premium10", r2, {0, -785});
    uibuild::Sprite(s, "Sprite_Card", ten, "card_box_ten", {0, 0}, 650, 260, 20);
    // Three overlapping boxes step right and down, at (-250, 10), (-195, -2) and (-140, -14), each
    // one depth higher than the one before.
    for (int i = 0; i < 3; ++i)
        uibuild::Sprite(s, "Box_" + std::to_string(i), ten, "box_premium_body", {-250.0f + 55.0f * static_cast<float>(i), 10.0f - 12.0f * static_cast<float>(i)},
                        110, 80, 21 + i);
    self->Primium10_Name = L(s, "Label_Primium10_Name", ten, {90, 90}, 28, 400);
    self->Primium10_Info = L(s, "Label_Primium10_Info", ten, {90, 44}, 18, 400, kInk);
    // The info and open labels sit only 46 apart and are 66 and 28 high, so a long text has to
    // shrink or it would run into its neighbour.
    self->Primium10_Info->setOverflow(qx::TextOverflow::ShrinkContent);
    self->Primium10_Info->setSize(400, 66);
    self->Primium10_Open = L(s, "Label_Primium10_Open", ten, {90, -2}, 20, 400, qx::Color::Bytes(150, 30, 120));
    self->Primium10_Open->setOverflow(qx::TextOverflow::ShrinkContent);
    self->Primium10_Open->setSize(400, 28);
    // As on the single boxes' buttons: what it does above, what it costs below.
    qx::Ref<UILabel> tenOpen;
    Object* tenButton = lobby::MakeButton(s, "Button_Premium10", ten, "btn_orange", {90, -70}, 280, 96, 23, [] {
        if (UIManagerMainShop* m = Shop()) m->OpenGachaBox_Primium10();
    }, &tenOpen, 24);
    if (tenOpen) tenOpen->object()->setLocalPosition({0, 22});
    // This is the button's caption. Primium10_Open is a different label, on the card above the
    // button.
    self->Primium10_Button_Open = tenOpen;
    // The ten-box button has only a gem mark, with no free or key state, so nothing is registered
    // with the treasure box.
    Object* tenCost = uibuild::Node(s, "Mark_Gem", tenButton, {0, -18});
    uibuild::Sprite(s, "Icon_Gem", tenCost, "main_icon_gem", {-58, 0}, 34, 34, 25);
    self->Primium10_Price = L(s, "Label_Price", tenCost, {18, 0}, 24, 120);
    uibuild::Stroke(self->Primium10_Price.get());  // white on the orange plate

    // Row 3: the gem packs (paid: through the purchase adapter).
    Object* r3 = uibuild::Node(s, "Row_3_Gems", rows);
    uibuild::Sprite(s, "Sprite_Title", r3, "panel_header", {0, -40}, 420, 70, 19);
    self->Label_Main_Shop_Gems = L(s, "Label_Main_Shop_Gems", r3, {0, -38}, 32, 400);
    uibuild::Stroke(self->Label_Main_Shop_Gems.get());
    for (int i = 0; i < 6; ++i) {
        // Three columns by two rows. Pack 4 has column 4 % 3 = 1 and row 4 / 3 = 1, giving x 0 and
        // y -570. The division must stay in integers: casting i first would give a fractional row.
        const qx::Vec2 pos{-215.0f + 215.0f * static_cast<float>(i % 3), -235.0f - 335.0f * static_cast<float>(i / 3)};
        Object* card = uibuild::Node(s, "Gem_" + std::to_string(i), r3, pos);
        uibuild::Sprite(s, "Sprite_Card", card, "card_pack", {0, 0}, 200, 320, 20);
        uibuild::Sprite(s, "Icon", card, "pack_gem_" + std::to_string(i), {0, 40}, 130, 110, 21);
        self->Gem_Count[static_cast<size_t>(i)] = L(s, "Label_Count", card, {0, 125}, 28, 180, kInk);
        self->Gem_Name[static_cast<size_t>(i)] = L(s, "Label_Name", card, {0, -40}, 18, 180, kInk);
        qx::Ref<UILabel> price;
        // The index is captured by value because the loop variable is gone when the press comes.
        // Buy_Gem counts packs from 0, so it is passed unchanged.
        lobby::MakeButton(s, "Button_Buy", card, "btn_green", {0, -115}, 170, 64, 23, [i] {
            if (UIManagerMainShop* m = Shop()) m->Buy_Gem(i);
        }, &price, 22);
        self->Gem_Price[static_cast<size_t>(i)] = price;
    }

    // Row 4: the gold packs, for gems.
    Object* r4 = uibuild::Node(s, "Row_4_Gold", rows);
    uibuild::Sprite(s, "Sprite_Title", r4, "panel_header", {0, -40}, 420, 70, 19);
    self->Label_Main_Shop_Gold = L(s, "Label_Main_Shop_Gold", r4, {0, -38}, 32, 400);
    uibuild::Stroke(self->Label_Main_Shop_Gold.get());
    for (int i = 0; i < 3; ++i) {
        Object* card = uibuild::Node(s, "Gold_" + std::to_string(i), r4, {-215.0f + 215.0f * static_cast<float>(i), -205});
        uibuild::Sprite(s, "Sprite_Card", card, "card_pack", {0, 0}, 200, 250, 20);
        uibuild::Sprite(s, "Icon", card, "pack_gold_" + std::to_string(i), {0, 25}, 110, 90, 21);
        self->Gold_Count[static_cast<size_t>(i)] = L(s, "Label_Count", card, {0, 95}, 24, 180, kInk);
        self->Gold_Name[static_cast<size_t>(i)] = L(s, "Label_Name", card, {0, -38}, 16, 186, kInk);
        qx::Ref<UILabel> price;
        lobby::MakeButton(s, "Button_Buy", card, "btn_blue", {0, -90}, 170, 56, 23, [i] {
            // Buy_Gold takes the BUY_GOLD_ codes, which start at 1: card 0 sends BUY_GOLD_PILE and
            // card 2 sends BUY_GOLD_CHEST.
            if (UIManagerMainShop* m = Shop()) m->Buy_Gold(i + 1);
        }, &price, 22);
        self->Gold_Price[static_cast<size_t>(i)] = price;
        // The gem icon is attached to the caption's parent, so it sits beside the price and moves
        // with it.
        uibuild::Sprite(s, "Icon_Gem", price->object()->parent(), "main_icon_gem", {-55, 0}, 28, 28, 26);
    }

    // Row 5: the piece exchange.
    Object* r5 = uibuild::Node(s, "Row_5_Piece", rows);
    uibuild::Sprite(s, "Sprite_Title", r5, "panel_header", {0, -40}, 420, 70, 19);
    self->Label_Main_Piece = L(s, "Label_Main_Piece", r5, {0, -38}, 32, 400);
    uibuild::Stroke(self->Label_Main_Piece.get());
    // The icons must stay in the order of the EXCHANGE_ codes, since row i sends i + 1: gem piece
    // 1, random scroll piece 2, silver key piece 3.
    const char* pieceIcons[3] = {"main_icon_gem_piece", "main_icon_scroll_piece", "main_icon_key_silver_piece"};
    for (int i = 0; i < 3; ++i) {
        // Rows are centred at y -140, -260 and -380. Each is 108 high, which leaves 12 between
        // them.
        Object* row = uibuild::Node(s, "Exchange_" + std::to_string(i), r5, {0, -140.0f - 120.0f * static_cast<float>(i)});
        uibuild::Sprite(s, "Sprite_Row", row, "card_exchange", {0, 0}, 650, 108, 20);
        uibuild::Sprite(s, "Icon", row, pieceIcons[i], {-270, 0}, 70, 70, 21);
        self->Exchange_Name[static_cast<size_t>(i)] = L(s, "Label_Name", row, {-100, 18}, 22, 250, kInk);
        self->Exchange_Piece[static_cast<size_t>(i)] = L(s, "Label_Piece", row, {-100, -20}, 22, 250, kInk);
        qx::Ref<UILabel> count;
        lobby::MakeButton(s, "Button_Exchange", row, "btn_orange", {220, 0}, 170, 70, 23, [i] {
            if (UIManagerMainShop* m = Shop()) m->EXCHANGE_PIECE(i + 1);
        }, &count, 24);
        self->Exchange_Count[static_cast<size_t>(i)] = count;
    }
    // An empty row that fills the seventh slot. Being inactive, it gets no place in the layout.
    Object* r6 = uibuild::Node(s, "Row_6_End", rows);
    r6->SetActive(false);
    // The index here is the row number used by the layout, so this order must match the flags
    // given to RowLayout.
    self->Trs_Shop_ItemOrders = {r0, r1, r2, r3, r4, r5, r6};

    self->Trs_Button_GachaBox_Normal = r2->FindChild("Button_Normal");
    // Both calls work from the root, so they come after the last widget has been added.
    LobbyAtlas::Attach(root);
    lobby::FitLabels(root);
    return self;
}

// The first call decides the parent. Later calls return the existing popup and ignore the panel
// passed in, so the hub has to call this with its own panel before anything else asks for the
// popup.
PopUpMainShopGacha* UIManagerMainShop::BuildGachaPanel(Object* panel) {
    if (!popUpMainShopGacha) popUpMainShopGacha = PopUpMainShopGacha::Build(scene(), panel ? panel : object());
    return popUpMainShopGacha.get();
}
