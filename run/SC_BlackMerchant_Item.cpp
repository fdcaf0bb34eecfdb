/*
 * Shows one ware of the merchant and carries its sale from touch to delivery. Build makes the card
 * switched off; the shop then sets either equipmentItem or etcItem, and the first activation runs
 * Init, which fixes the price and fills the widgets. A touch goes to the character screen's buy
 * form if there is one, or else to a confirmation box whose OK runs Pay and then Purchased.
 * Purchased takes no payment itself, since in both routes that has already happened.
 */
#include "run/SC_BlackMerchant_Item.h"

#include <algorithm>

#include "base/HXConfig.h"
#include "base/ServerClock.h"
#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemSystem.h"
#include "profile/SC_EquipmentItem.h"
#include "run/RunLinks.h"
#include "tables/DB_Item.h"
#include "tables/TablesRandom.h"
#include "texts/TD.h"

namespace {
// Without a UI controller the message goes to the log, so a refused purchase still leaves a trace.
void Toast(const std::string& text, float seconds) {
    if (UI_Controller* c = UI_Controller::Ins()) c->ShowToast(text, seconds);
    else qx::log::Warning("[ SC_BlackMerchant_Item ] " + text);
}
// Sizes a sprite to its natural shape, then to `side` along its longer edge.
void FitTo(qx::UISprite* s, int side) {
    if (!s) return;
    // The natural size has to be restored first, as the ratio below is read from the current width
    // and height.
    s->MakePixelPerfect();
    const int w = s->width(), h = s->height();
    // Integer maths rounds down, and the shorter edge is kept at 1 or more: with side 75, a 200 by
    // 100 sprite becomes 75 by 37. A sprite with no size at all, such as one without a picture,
    // ends as a square.
    if (w > h && w > 0) s->setSize(side, std::max(1, side * h / w));
    else if (h > 0) s->setSize(std::max(1, side * w / h), side);
    else s->setSize(side, side);
}
// A label kept inside its box: the text shrinks rather than spill out (long languages).
qx::UILabel* Fit(qx::UILabel* l, int w, int h) {
    l->setOverflow(qx::TextOverflow::ShrinkContent);
    l->setSize(w, h);
    return l;
}
void Grey(qx::UIWidget* w) {
    if (w) w->color = qx::Color::Bytes(128, 128, 128, 255);
}
}  // namespace

SC_BlackMerchant_Item* SC_BlackMerchant_Item::Build(qx::Scene& scene, qx::Object* parent, const std::string& name) {
    using namespace uibuild;
    qx::Object* o = Node(scene, name, parent);
    // Made switched off: the card fills itself when it is first shown, once its ware is set.
    o->SetActive(false);
    auto* card = o->AddComponent<SC_BlackMerchant_Item>();
    Sprite(scene, "Back", o, "panel_slot", {0, 0}, 250, 330, 10, qx::Color::Bytes(70, 52, 92));
    card->Sprite_Frame = Sprite(scene, "Sprite_Frame", o, HXConfig::SpriteItemFrames[0], {0, 50}, 130, 130, 11);
    card->Sprite_Icon = Sprite(scene, "Sprite_Icon", o, "", {0, 50}, 75, 75, 12);
    card->Sprite_Type_Icon = Sprite(scene, "Sprite_Type_Icon", o, "", {-80, 120}, 40, 40, 13);
    // The grade frames and category marks are drawn from the offers' own sprite table.
    card->Sprite_Frame->setAtlas("Atlas/Atlas_UI_02");
    card->Sprite_Type_Icon->setAtlas("Atlas/Atlas_UI_02");
    card->Label_ItemCount = Fit(Label(scene, "Label_ItemCount", o, "", {70, 0}, 24, 13), 90, 30);
    card->Labe_ItemName = Fit(Label(scene, "Labe_ItemName", o, "", {0, -50}, 22, 13), 230, 56);
    // The price plate and the sold plate share one position, so just one of them may be active;
    // Init and Purchased do the switching.
    qx::Object* goods = Node(scene, "Obj_Purchase_Goods", o, {0, -118});
    card->Obj_Purchase_Goods = goods;
    Sprite(scene, "PriceBack", goods, "btn_green", {0, 0}, 200, 60, 11);
    card->Sprite_Goods = Sprite(scene, "Sprite_Goods", goods, "main_icon_dia", {-60, 0}, 50, 50, 12);
    card->Sprite_Goods->setAtlas("Atlas/Atlas_UI_02");
    card->Label_Price = Fit(Label(scene, "Label_Price", goods, "", {20, 0}, 26, 13), 120, 44);
    uibuild::Stroke(card->Label_Price.get());
    qx::Object* sold = Node(scene, "Obj_Purchase_Completed", o, {0, -118});
    card->Obj_Purchase_Completed = sold;
    Sprite(scene, "SoldBack", sold, "btn_gray", {0, 0}, 200, 60, 11);
    card->Label_Purchase_Completed = Fit(Label(scene, "Label_Purchase_Completed", sold, "", {0, 0}, 24, 13), 190, 50);
    sold->SetActive(false);
    o->AddComponent<qx::UIHitArea>(qx::Vec2{250, 330});
    auto* listener = o->AddComponent<qx::UIEventListener>();
    // The listener holds a checked reference, so a click that arrives after the card is gone does
    // nothing.
    qx::Ref<SC_BlackMerchant_Item> self(card);
    listener->onClick = [self] {
        if (SC_BlackMerchant_Item* c = self.get()) c->OnClick();
    };
    return card;
}

// Returns 0 for a card without equipment, which the other methods use as the test for a
// consumable.
int SC_BlackMerchant_Item::itemType() const { return equipmentItem ? equipmentItem->iItemType : 0; }

void SC_BlackMerchant_Item::OnEnable() {
    // Hiding and showing the card again must not draw a second price, so the fill happens on the
    // first activation alone.
    if (!filled) Init();
}

void SC_BlackMerchant_Item::Init() {
    if (filled) return;
    // The shop's number keys and the bot wait for this flag before they click the card.
    filled = true;
    TD* td = TD::Ins();
    isPurchased = false;
    if (qx::Object* g = Obj_Purchase_Goods.get()) g->SetActive(true);
    if (qx::Object* s = Obj_Purchase_Completed.get()) s->SetActive(false);
    if (qx::UISprite* t = Sprite_Type_Icon.get()) t->object()->SetActive(false);
    if (qx::UILabel* c = Label_ItemCount.get()) c->object()->SetActive(false);
    if (qx::UILabel* l = Label_Purchase_Completed.get()) l->setText(td->PURCHASE_COMPLETED);
    if (qx::UILabel* l = Labe_ItemName.get()) l->setText(equipmentItem ? equipmentItem->GetItemName() : std::string());

    // The pair holds the currency type first and the price second. For a consumable this is the
    // price of one piece, and it is drawn before the count below; swapping the two would change
    // both for a given seed.
    const std::array<int, 2> price =
        equipmentItem ? DB_Item::DarkMerchantPurchasePrice(*equipmentItem, nullptr)
                      : DB_Item::DarkMerchantPurchasePrice(0, 0, etcItem ? etcItem->itemID() : 0, TablesRandom::PlayRange);
    goodsType = price[0];
    basePrice = price[1];

    if (itemType() != 0) {
        // The grade is used directly as the frame index and clamped to the table, so an unexpected
        // grade shows the nearest end frame instead of reading past it.
        if (qx::UISprite* f = Sprite_Frame.get())
            f->setSpriteName(HXConfig::SpriteItemFrames[static_cast<size_t>(
                std::clamp(equipmentItem->iItemGrade, 0, static_cast<int>(HXConfig::SpriteItemFrames.size()) - 1))]);
        equipmentItem->SetUISprite(Sprite_Icon);
        static constexpr const char* kTypeIcons[6] = {DB_Item::ITEM_ICON_WEAPON, DB_Item::ITEM_ICON_ARMOR,
                                                      DB_Item::ITEM_ICON_ACC,    DB_Item::ITEM_ICON_PET,
                                                      DB_Item::ITEM_ICON_SMARTWATCH, DB_Item::ITEM_ICON_BALL};
        // Undoes the offset the shop added when it made the item: kind 2 comes back as category 2
        // and shows the accessory mark. The icon table must therefore keep the order of the
        // equipment types.
        const int category = itemType() - DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON;
        if (qx::UISprite* t = Sprite_Type_Icon.get()) {
            t->object()->SetActive(true);
            if (category >= 0 && category < 6) t->setSpriteName(kTypeIcons[category]);
        }
        totalPriceValue = basePrice;
    } else if (etcItem && etcItem->itemID() != 0) {
        if (qx::UILabel* c = Label_ItemCount.get()) c->object()->SetActive(true);
        DB_PlayerGameData* p = DB_PlayerGameData::Ins();
        // The draw picks a position in the count table, not the count itself.
        etcItemCount = DB_Item::DARK_MERCHANT_ITEM_COUNT[static_cast<size_t>(std::clamp(p->RandomSeedPlay(0, 4), 0, 3))];
        if (qx::UILabel* c = Label_ItemCount.get()) c->setText("x" + std::to_string(etcItemCount));
        if (qx::UISprite* i = Sprite_Icon.get()) {
            i->setAtlas(etcItem->itemAtlas());
            i->setSpriteName(etcItem->itemIcon());
        }
        if (qx::UILabel* l = Labe_ItemName.get())
            l->setText(td->FIND_ITEM_ETC_NAME(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, etcItem->itemID()));
        // The player pays for the whole bundle: a unit price of 20 with a count of 3 gives 60. Pay
        // and the label both use this total.
        totalPriceValue = basePrice * etcItemCount;
    }
    // Runs after the sprite names are set, because the fit depends on the shape of the picture now
    // shown.
    FitTo(Sprite_Icon.get(), 75);
    if (qx::UISprite* g = Sprite_Goods.get()) {
        // Entry 0 is the coin picture; any other currency type shows entry 1, just as Pay charges
        // gems for whatever is not coins.
        g->setSpriteName(goods[goodsType == DB_Item::ITEM_TYPE_COIN ? 0 : 1]);
        FitTo(g, 50);
    }
    if (qx::UILabel* l = Label_Price.get()) l->setText("x" + std::to_string(totalPriceValue));
}

void SC_BlackMerchant_Item::OnClick() {
    if (itemType() != 0) OnClick_Equipemnt();
    else OnClick_EtcItem();
}

namespace {
// Read afresh on each call, as a purchase asks on the touch and once more on the confirmation.
bool Disconnected() { return ServerClock::Status() == HXConfig::SERVER_TIME_DISCONNECTED; }
}  // namespace

void SC_BlackMerchant_Item::OnClick_Equipemnt() {
    if (Disconnected()) {
        Toast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return;
    }
    // A sold card ignores touches, and an open box keeps a second touch from stacking another over
    // it.
    if (isPurchased || buyBox) return;
    // When the form opens, it takes over payment and calls Purchased, so going on to the box would
    // offer the same ware twice.
    if (qx::Links<RunLinks>(scene()).ShowMerchantBuyForm(scene(), *this)) return;
    // No character screen in this scene (a run played without the lobby): this box asks for the
    // same confirmation and takes the same payment as its buy form.
    TD* td = TD::Ins();
    const std::string name = Labe_ItemName ? Labe_ItemName->text() : std::string();
    const std::string currency = goodsType == DB_Item::ITEM_TYPE_COIN ? td->COIN : td->GEM;
    qx::Ref<SC_BlackMerchant_Item> self(this);
    buyBox = UI_PopUp::MakePopUp_OK_CANCEL(
        td->BUY, name + "\n" + currency + " x" + std::to_string(totalPriceValue), td->BUY,
        [self] {
            // The box may still be open when the card has been destroyed, and the connection may
            // have dropped since the touch, so both are checked again before money moves.
            SC_BlackMerchant_Item* c = self.get();
            if (!c) return;
            if (Disconnected()) {
                Toast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
                return;
            }
            // Delivery depends on Pay succeeding; a refusal leaves the card unsold and open to
            // another try.
            if (c->Pay()) c->Purchased();
        },
        td->CANCEL);
}

// Consumables can share the equipment path because it works from the name, currency and total that
// Init has already set.
void SC_BlackMerchant_Item::OnClick_EtcItem() { OnClick_Equipemnt(); }

// Every refusal comes before the subtraction, so false means the balance was not touched. A
// balance equal to the price is enough: 300 coins buy a ware at 300.
bool SC_BlackMerchant_Item::Pay() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (isPurchased || totalPriceValue < 0 || !p) return false;
    TD* td = TD::Ins();
    if (goodsType == DB_Item::ITEM_TYPE_COIN) {
        if (p->getCoin() < totalPriceValue) {
            Toast(td->USER_GOLD_NOT_ENOUGH, 2.0f);
            return false;
        }
        p->subCoin(totalPriceValue);
        return true;
    }
    if (p->getGem() < totalPriceValue) {
        Toast(td->USER_GEM_NOT_ENOUGH, 2.0f);
        return false;
    }
    p->subGem(totalPriceValue);
    return true;
}

void SC_BlackMerchant_Item::Purchased() {
    // Guards delivery against a repeated call, which would otherwise grant the ware again for one
    // payment.
    if (isPurchased) return;
    isPurchased = true;
    Grey(Sprite_Frame.get());
    Grey(Sprite_Type_Icon.get());
    Grey(Sprite_Icon.get());
    Grey(Labe_ItemName.get());
    Grey(Label_ItemCount.get());
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (itemType() != 0) {
        p->AddEquipmentItemFromGetting(*equipmentItem);
    } else if (etcItem) {
        // Each consumable has its own counter, so an item added to the shop's consumable table
        // needs a case here too; the default grants nothing.
        switch (etcItem->itemID()) {
        case DB_Item::ITEM_TYPE_RESURRECTION_KIT: p->plusResurectionKit(etcItemCount); break;
        case DB_Item::ITEM_TYPE_SCROLL_WEAPON: p->plusUser_Scroll_Weapon(etcItemCount); break;
        case DB_Item::ITEM_TYPE_SCROLL_ARMOR: p->plusUser_Scroll_Armor(etcItemCount); break;
        case DB_Item::ITEM_TYPE_SCROLL_ACCESSORY: p->plusUser_Scroll_Accessory(etcItemCount); break;
        case DB_Item::ITEM_TYPE_SCROLL_PET: p->plusUser_Scroll_Pet(etcItemCount); break;
        case DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH: p->plusUser_Scroll_SmartWatch(etcItemCount); break;
        case DB_Item::ITEM_TYPE_SCROLL_BALL: p->plusUser_Scroll_Ball(etcItemCount); break;
        default: break;
        }
    }
    // Saved after the ware is added, so the stored data includes it.
    p->SavePlayingData(true);
    if (qx::Object* g = Obj_Purchase_Goods.get()) g->SetActive(false);
    if (qx::Object* s = Obj_Purchase_Completed.get()) s->SetActive(true);
}
