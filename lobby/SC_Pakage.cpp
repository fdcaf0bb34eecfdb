/*
 * Draws one package card and starts its purchase. Build lays out the parts for all three kinds,
 * including two price buttons on the same spot, and Init then shows those that fit the type and
 * fills in texts and reward slots. Both buttons call BuyPakage, which picks the route from the
 * type Init stored. Nothing here grants a reward or marks a package as taken; the card goes away
 * when the popup rebuilds its grid.
 */
#include "lobby/SC_Pakage.h"

#include "base/UIBuild.h"
#include "core/HXADs.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/LobbyServices.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_DailyPakage.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

SC_Pakage* SC_Pakage::Build(qx::Scene& scene, qx::Object* parent, PakageType type) {
    qx::Object* o = uibuild::Node(scene, "Pakage_" + std::to_string(static_cast<int>(type)), parent);
    auto* self = o->AddComponent<SC_Pakage>();
    uibuild::Sprite(scene, "Sprite_Pakage_BG", o, "card_daily", {0, 0}, 600, 200, 10);
    self->Label_Pakage_Name_ = uibuild::Label(scene, "Label_Pakage_Name", o, "", {-110, 70}, 28, 12, 360);
    qx::Object* sale = uibuild::Node(scene, "Obj_Sale", o, {240, 70});
    self->Obj_Sale_ = sale;
    uibuild::Sprite(scene, "Sprite_Sale", sale, "ribbon_sale", {0, 0}, 110, 44, 13);
    self->Label_Sale_ = uibuild::Label(scene, "Label_Sale", sale, "", {0, 0}, 20, 14, 100);
    // The buttons hold a reference that is tested on each press, not a bare pointer, because a
    // popup rebuild destroys the card.
    qx::Ref<SC_Pakage> ref(self);
    auto buy = [ref] {
        if (SC_Pakage* p = ref.get()) p->BuyPakage();
    };
    self->Obj_Pakage_Price_[0] = lobby::MakeButton(scene, "Obj_Pakage_Price_0", o, "btn_green", {200, -30}, 170, 70, 12, buy,
                                                  &self->Label_Free_, 26);
    // A child of the free button, so it is hidden along with it whatever its own state.
    self->Obj_Ad_Free_Mark_ = uibuild::Sprite(scene, "Obj_Ad_Free_Mark", self->Obj_Pakage_Price_[0].get(), "icon_video",
                                             {-70, 30}, 36, 36, 15)->object();
    self->Obj_Pakage_Price_[1] = lobby::MakeButton(scene, "Obj_Pakage_Price_1", o, "btn_orange", {200, -30}, 170, 70, 12, buy,
                                                  &self->Label_CashPrice_, 26);
    qx::Object* grid = uibuild::Node(scene, "pakgeItemGrid", o, {-230, -30});
    auto* g = grid->AddComponent<qx::UIGrid>();
    g->cellWidth = 100;
    self->pakgeItemGrid_ = g;
    self->Init(type);
    lobby::FitLabels(o);
    return self;
}

// Sets the card up for a type. The type is stored first because BuyPakage reads it later. The text
// table must exist, as its strings are read without a check.
void SC_Pakage::Init(PakageType type) {
    pakageType_ = type;
    TD* td = TD::Ins();
    // Starts from a known state, both buttons and the video mark off and the ribbon on, so each
    // case below switches only what differs and a second Init leaves nothing from the previous
    // type.
    lobby::SetActive(Obj_Pakage_Price_[0], false);
    lobby::SetActive(Obj_Pakage_Price_[1], false);
    lobby::SetActive(Obj_Ad_Free_Mark_, false);
    lobby::SetActive(Obj_Sale_, true);
    std::string name, price;
    size_t list = 0;
    switch (type) {
        case PakageType::Daily_Supply:
            // The list number picks the package's rewards in the table: 0 supply, 1 growth, 2
            // advance, the same order as the enum.
            name = td->DAILY_PAKAGE_SUPPLY, price = td->FREE, list = 0;
            lobby::SetActive(Obj_Ad_Free_Mark_, true);
            lobby::SetActive(Obj_Pakage_Price_[0], true);
            // The free package has no price to reduce, so its ribbon is hidden and the sale text
            // is not written.
            lobby::SetActive(Obj_Sale_, false);
            break;
        case PakageType::Daily_Growth:
            // The number is the price tier shown on the button. What is bought is chosen
            // separately in BuyPakage, so a change of package has to be made in both switches.
            name = td->DAILY_PAKAGE_GROWTH, price = TD::GetPriceString(1), list = 1;
            lobby::SetText(Label_Sale_, "[b]" + td->SALE);
            lobby::SetActive(Obj_Pakage_Price_[1], true);
            break;
        case PakageType::Daily_Advance:
            name = td->DAILY_PAKAGE_ADVANCE, price = TD::GetPriceString(4), list = 2;
            lobby::SetText(Label_Sale_, "[b]" + td->SALE);
            lobby::SetActive(Obj_Pakage_Price_[1], true);
            break;
    }
    lobby::SetText(Label_Pakage_Name_, "[b]" + name);
    // Both price labels get the same text; just one of the two buttons is active, so only one is
    // seen.
    lobby::SetText(Label_Free_, "[b]" + price);
    lobby::SetText(Label_CashPrice_, "[b]" + price);
    qx::Object* grid = pakgeItemGrid_ ? pakgeItemGrid_->object() : object();
    // Removes the slots of an earlier Init, which would otherwise stand beside the new ones.
    for (qx::Object* c : grid->children()) scene().Destroy(c);
    int i = 0;
    for (const AcheiveItem& r : DB_ItemRewards::GET_ITEM_DAILY_PAKAGE_LIST()[list]) {
        LobbyItemSlot* s = LobbyItemSlot::Build(scene(), grid, "Slot_" + std::to_string(i++), 90);
        // Only the sub type and the amount are handed on, not the item type, so the slot treats
        // each reward as an item of the etc kind.
        s->InitEtc(r.acheiveItemSubType, r.value, false);
    }
    if (pakgeItemGrid_) pakgeItemGrid_->Reposition();
}

// Starts the purchase for the stored type. The free package is refused here while disconnected;
// the paid ones go straight to the purchase adapter without that test.
void SC_Pakage::BuyPakage() {
    switch (pakageType_) {
        case PakageType::Daily_Supply:
            if (lobby::Disconnected()) return;
            // On the popup: the grant rebuilds the cards, this one among them.
            if (HXADs* ads = HXADs::Ins()) {
                // The routine runs on the popup so that it does not hang on a card that is about
                // to be destroyed. The card itself is the fallback when no popup is registered.
                qx::Behaviour* owner = SC_DailyPakage::Ins() ? static_cast<qx::Behaviour*>(SC_DailyPakage::Ins()) : this;
                owner->StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::DailyPakageSupply));
            }
            break;
        case PakageType::Daily_Growth: PurchaseAdapter::Buy(scene(), PurchaseAdapter::kDailyGrowth); break;
        case PakageType::Daily_Advance: PurchaseAdapter::Buy(scene(), PurchaseAdapter::kDailyAdvance); break;
    }
}
