/*
 * Builds the ad-free offer and carries its purchase through to the grant. Build leaves the tree
 * hidden and registered as a scene service, which the button callbacks look up again at each
 * click. Buy only passes the order to the purchase adapter; the result returns through
 * AD_Free_Purchased, which grants, rewrites the labels and closes the popup. GrantAdFree is
 * static, so the package can be given where no popup stands.
 */
#include "lobby/PopUpADFree.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "core/UI_Controller.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_DailyPakage.h"
#include "profile/DB_PlayerGameData.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

PopUpADFree* PopUpADFree::Ins() { return qx::FindService<PopUpADFree>(); }

PopUpADFree* PopUpADFree::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopUpADFree", parent, 70);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopUpADFree>();
    // Registered here because the class has no Awake to do it, unlike the other popups of the
    // lobby.
    scene.setService<PopUpADFree>(self);
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    uibuild::Sprite(scene, "Sprite_BG", o, "panel_frame", {0, 0}, 600, 640, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 300}, 440, 84, 2);
    // The title and prices start empty; Labels writes them each time the popup is shown.
    self->Label_AD_Free_Title = uibuild::Label(scene, "Label_AD_Free_Title", o, "", {0, 302}, 36, 3, 420);
    uibuild::Sprite(scene, "Sprite_Icon", o, "icon_adfree", {0, 110}, 200, 200, 3);
    self->Label_AD_Free_Price = uibuild::Label(scene, "Label_AD_Free_Price", o, "", {0, -60}, 28, 3, 400);
    self->Label_AD_Free_Price->color = qx::Color::Bytes(150, 150, 170);
    qx::Ref<qx::UILabel> price;
    lobby::MakeButton(scene, "Button_Buy", o, "btn_green", {0, -170}, 300, 96, 3, [] {
        if (PopUpADFree* p = PopUpADFree::Ins()) p->Buy();
    }, &price, 30);
    self->Label_AD_Free_Discount_Price = price;
    lobby::MakeButton(scene, "Button_Exit", o, "btn_close", {260, 290}, 70, 70, 4, [] {
        if (PopUpADFree* p = PopUpADFree::Ins()) p->Exit();
    });
    LobbyAtlas::Attach(o);
    // Must follow the creation of the labels, since it walks only those already in the tree.
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

// The buy button's label doubles as the status line: once the package is owned it reads as
// completed and the base price is hidden. The other branch switches the base price on again, so
// the method can run repeatedly in either state.
void PopUpADFree::Labels() {
    TD* td = TD::Ins();
    if (DB_PlayerGameData::Ins()->getAdFree() == HXConfig::AD_FREE_PURCHASED) {
        if (Label_AD_Free_Price) Label_AD_Free_Price->object()->SetActive(false);
        lobby::SetText(Label_AD_Free_Discount_Price, "[b]" + td->PURCHASE_COMPLETED);
    } else {
        if (Label_AD_Free_Price) Label_AD_Free_Price->object()->SetActive(true);
        lobby::SetText(Label_AD_Free_Discount_Price, "[b]" + TD::GetPriceString(HXConfig::AD_FREE_DISCOUNT_PRICE));
        lobby::SetText(Label_AD_Free_Price, TD::GetPriceString(HXConfig::AD_FREE_BASE_PRICE));
    }
    lobby::SetText(Label_AD_Free_Title, "[b]" + td->AD_FREE_ITEM);
}

void PopUpADFree::Show() {
    Labels();
    // The opened mark is stored before the lobby is asked to hide its own mark at the end of this
    // method.
    DB_PlayerGameData::SetPrefBool(HXConfig::AD_FREE_MARK_OPEN, true);
    object()->SetActive(true);
    // One click sound is queued three times, at 0.2, 0.3 and 0.8 seconds.
    for (float d : {0.2f, 0.3f, 0.8f}) lobby::Sound("UI/Sound_Button_KF - UI Click - 9", d, 1.5f);
    lobby::Links(scene()).HideADFreeMark(scene());
}

void PopUpADFree::Buy() {
    // The button stays clickable after the purchase, with only its label changed, so this check is
    // what stops a second order.
    if (DB_PlayerGameData::Ins()->getAdFree() == HXConfig::AD_FREE_PURCHASED) return;
    PurchaseAdapter::Buy(scene(), PurchaseAdapter::kAdFree);
}

// Does not test the current status, so the caller must invoke it once per confirmed purchase: the
// whole list is granted at each call.
void PopUpADFree::GrantAdFree(qx::Scene& scene) {
    if (UI_Controller* c = UI_Controller::Ins()) c->ShowProgressBar(0.5f);
    // Set ahead of the refreshes below, so that anything there which reads the status already
    // finds the package owned.
    DB_PlayerGameData::Ins()->setAdFree(HXConfig::AD_FREE_PURCHASED);
    const int O = DB_Item::ITEM_TYPE_OLD_ACHIVEMENT;
    RewardList list = {{O, DB_Item::ITEM_TYPE_RANDOM_RARE_EQUIPMENT_ITEM_CODE, 1},
                       {O, DB_Item::ITEM_TYPE_GOLD_KEY, 1},
                       {O, DB_Item::ITEM_TYPE_ALL_RANDOM_SCROLL, 30},
                       {O, DB_Item::ITEM_TYPE_RESURRECTION_KIT, 10},
                       {O, DB_Item::ITEM_TYPE_GEM, 1000},
                       {DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 12, 1}};
    lobby::Links(scene).InitLeftButton(scene);
    // A daily package panel that is not on screen is left alone; only a visible one is refreshed
    // here.
    if (SC_DailyPakage* d = SC_DailyPakage::Ins(); d && d->object()->activeInHierarchy()) d->Init();
    if (PopUpMainActionPoint* refill = PopUpMainActionPoint::Ins()) refill->HideAdFree();
    DB_ItemRewards::Acheive_Completed(list, false, true, true);
    lobby::Sound("Game Victory/Rpg_A5_06176");
}

void PopUpADFree::AD_Free_Purchased() {
    GrantAdFree(scene());
    // After the grant, so the labels read the new status.
    Labels();
    Exit();
}

void PopUpADFree::Exit() { object()->SetActive(false); }
