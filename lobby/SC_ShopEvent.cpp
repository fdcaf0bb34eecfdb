/*
 * Lays out an offer card in one of two heights and sends its buy button to the purchase adapter.
 * Build fixes the product and the layout, while Init fills in rewards, contents line and prices
 * and can be repeated, replacing the old icons. The buy button's object is the price label itself,
 * so moving or hiding that label moves or hides the button too. A sale tier of -1 switches the
 * card to a single centred price with a limited-edition ribbon.
 */
#include "lobby/SC_ShopEvent.h"

#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "lobby/LobbyServices.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_ShopEventItem.h"
#include "profile/DB_PlayerGameData.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

SC_ShopEvent* SC_ShopEvent::Build(qx::Scene& scene, qx::Object* parent, const std::string& name,
                                  const std::string& productId, bool withTitle) {
    // The event card is the tall one (its row takes 505), the costume card the short one (315).
    const float h = withTitle ? 470.0f : 290.0f, mid = -h / 2;
    qx::Object* o = uibuild::Node(scene, name, parent);
    auto* self = o->AddComponent<SC_ShopEvent>();
    // Set once here and left alone by Init, so new rewards or prices do not change what Buy asks
    // for.
    self->product = productId;
    // Centred at minus half the height, so the card's top edge lies on the object's origin and it
    // hangs down from there: 0 to -470 for the tall card, 0 to -290 for the short one.
    uibuild::Sprite(scene, "Sprite_Card", o, "card_event", {0, mid}, 660, static_cast<int>(h), 20);
    uibuild::Sprite(scene, "Sprite_Ribbon", o, "ribbon_sale", {-250, -20}, 160, 56, 21);
    self->Label_Main_Shop_Event_Sale = uibuild::Label(scene, "Label_Main_Shop_Event_Sale", o, "", {-250, -20}, 24, 22, 150);
    uibuild::Stroke(self->Label_Main_Shop_Event_Sale.get());  // on the red ribbon
    // The short card gets no title label, and its reference stays empty; hence the test before the
    // colour is set.
    if (withTitle)
        self->Label_Main_Shop_Event_Title = uibuild::Label(scene, "Label_Main_Shop_Event_Title", o, "", {80, -30}, 34, 22, 400);
    if (qx::UILabel* t = self->Label_Main_Shop_Event_Title.get()) t->color = qx::Color::Bytes(200, 90, 20);
    qx::Object* grid = uibuild::Node(scene, "itemGrid", o, {-230, withTitle ? -150.0f : -100.0f});
    auto* g = grid->AddComponent<qx::UIGrid>();
    g->cellWidth = 115, g->cellHeight = 110;
    self->itemGrid = g;
    self->Label_Main_Shop_Event_Info =
        uibuild::Label(scene, "Label_Main_Shop_Event_Info", o, "", {0, withTitle ? -260.0f : -185.0f}, 20, 22, 620);
    self->Label_Main_Shop_Event_Info->color = qx::Color::Bytes(110, 80, 50);
    // The price label is its own buy button, so the one price of a card without a sale takes the
    // button to the middle when it moves.
    qx::Object* prices = uibuild::Node(scene, "Obj_Price", o, {0, mid});
    // The parent already sits at mid, so the two offsets add up: -235 - 185 = -420 on the tall
    // card and -145 - 95 = -240 on the short one, 50 above the bottom edge in both.
    qx::Object* buy = uibuild::Node(scene, "Label_Main_Shop_Event_Price", prices, {180, mid + 50});
    uibuild::Sprite(scene, "Sprite_BG", buy, "btn_green", {0, 0}, 260, 64, 22);
    auto* price = buy->AddComponent<qx::UILabel>();
    price->setFontSize(24);
    // 16 less than the 260 of the button picture, so a long price keeps 8 free on each side.
    price->setMaxWidth(244);
    price->depth = 23;
    uibuild::Stroke(price);
    // The same size as the button picture; the two must change together or the touch area no
    // longer matches what is seen.
    buy->AddComponent<qx::UIHitArea>(qx::Vec2{260, 64});
    qx::Ref<SC_ShopEvent> ref(self);
    // The listener tests its reference on each press, so a card destroyed in the meantime is not
    // called.
    buy->AddComponent<qx::UIEventListener>()->onClick = [ref] {
        if (SC_ShopEvent* s = ref.get()) s->Buy();
    };
    self->Label_Main_Shop_Event_Price = price;
    self->Label_Main_Shop_Event_Price_Sale =
        uibuild::Label(scene, "Label_Main_Shop_Event_Price_Sale", prices, "", {-120, mid + 50}, 22, 22, 260);
    self->Label_Main_Shop_Event_Price_Sale->color = qx::Color::Bytes(96, 96, 116);
    return self;
}

// Fills the card. Icons and contents line come from the same pass over the list, so they keep the
// same order. An empty list gives no icons and an empty line.
void SC_ShopEvent::Init(const RewardList& list, int saleTier, int priceTier) {
    TD* td = TD::Ins();
    qx::Object* grid = itemGrid ? itemGrid->object() : object();
    for (qx::Object* c : grid->children()) scene().Destroy(c);
    lobby::SetText(Label_Main_Shop_Event_Sale, "[b]" + td->SALE);
    lobby::SetText(Label_Main_Shop_Event_Title, "[b]" + td->MENU_SHOP_EVENT_TITLE);
    std::string contents;
    for (size_t i = 0; i < list.size(); ++i) {
        const AcheiveItem& r = list[i];
        SC_ShopEventItem* icon = SC_ShopEventItem::Build(scene(), grid, static_cast<int>(i));
        icon->Init(r.acheiveItemType, r.acheiveItemSubType, r.value);
        contents += td->FIND_ITEM_ETC_NAME(r.acheiveItemType, r.acheiveItemSubType) + " x" + std::to_string(r.value);
        // The separator and the plus sign follow every reward but the last: two rewards read "A
        // x10, B x5", with one plus between the icons.
        if (i + 1 < list.size()) contents += ", ";
        lobby::SetActive(icon->Object_PlusIcon(), i + 1 < list.size());
    }
    lobby::SetText(Label_Main_Shop_Event_Info, contents);
    // Ribbon choice and prices are written only while the buy count is below the size of the
    // package price table. From there on the labels keep what they had.
    if (DB_PlayerGameData::Ins()->getEventPackageBuyCount() < static_cast<int>(DB_Item::ITEM_PACKAGE_PRICE.size())) {
        if (saleTier == -1) {
            if (Label_Main_Shop_Event_Price_Sale) Label_Main_Shop_Event_Price_Sale->object()->SetActive(false);
            // On the short card -95 is the height the button already has (mid + 50 = -145 + 50),
            // so just x changes, from 180 to the middle.
            if (Label_Main_Shop_Event_Price) Label_Main_Shop_Event_Price->object()->setLocalPosition({0, -95});
            // Replaces the sale text written to the ribbon above, since this card shows no reduced
            // price.
            lobby::SetText(Label_Main_Shop_Event_Sale, "[b]" + td->LIMITED_EDITION);
        } else {
            // Tiers without a label of their own (70, 76) show no struck-out price rather than "null".
            const std::string sale = TD::GetPriceString(saleTier);
            if (Label_Main_Shop_Event_Price_Sale) Label_Main_Shop_Event_Price_Sale->object()->SetActive(sale != "null");
            // The price before the sale, struck through beside the buy button: an old price,
            // not a second button.
            if (Label_Main_Shop_Event_Price_Sale) Label_Main_Shop_Event_Price_Sale->struck = true;
            lobby::SetText(Label_Main_Shop_Event_Price_Sale, td->BUY + " " + sale);
        }
        lobby::SetText(Label_Main_Shop_Event_Price, "[b]" + td->BUY + " " + TD::GetPriceString(priceTier));
    }
    if (itemGrid) itemGrid->Reposition();
}

// Gives the current icons in reward order. Icons from before the last Init may still be children
// until their destruction is carried out, so they are skipped, as is a child without the item
// component.
std::vector<SC_ShopEventItem*> SC_ShopEvent::Items() const {
    std::vector<SC_ShopEventItem*> out;
    if (!itemGrid) return out;
    for (qx::Object* c : itemGrid->object()->children())
        if (!c->pendingDestroy())
            if (auto* s = c->GetComponent<SC_ShopEventItem>()) out.push_back(s);
    return out;
}

// Hands over the product as stored. Neither the buy count nor the connection is tested here.
void SC_ShopEvent::Buy() { PurchaseAdapter::Buy(scene(), product); }
