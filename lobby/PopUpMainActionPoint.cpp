/*
 * Runs the refill popup on a tree that LobbyScreen fills in as a friend. Show switches the object
 * on and calls Init, which repaints the texts, button layout and teaser from the player data and
 * the server clock. ActionPointBuy takes one of two routes: gems are spent and the points granted
 * on the spot, while the video route only starts the ad routine. HideAdFree lets the ad-free grant
 * remove the teaser without a full repaint.
 */
#include "lobby/PopUpMainActionPoint.h"

#include "base/HXConfig.h"
#include "core/HXADs.h"
#include "core/SCGlobal.h"
#include "core/UI_Controller.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {
void Text(const qx::Ref<qx::UILabel>& ref, const std::string& t) {
    if (qx::UILabel* l = ref.get()) l->setText(t);
}
bool Disconnected() { return HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED; }
// Goes through the UI controller, and is silently dropped when there is none.
void Toast(const std::string& t, float s) {
    if (UI_Controller* ui = UI_Controller::Ins()) ui->ShowToast(t, s);
}
}  // namespace

// Its object may be switched off (a hidden panel): the lookup finds it all the same.
PopUpMainActionPoint* PopUpMainActionPoint::Ins() { return qx::FindService<PopUpMainActionPoint>(); }
void PopUpMainActionPoint::Awake() { scene().setService(this); }
// Clears the service only while it still points here, so a popup that has since taken over keeps
// its registration.
void PopUpMainActionPoint::OnDestroy() {
    if (scene().service<PopUpMainActionPoint>() == this) scene().setService<PopUpMainActionPoint>(nullptr);
}

void PopUpMainActionPoint::HideAdFree() {
    // This is also false when a parent is switched off. Nothing is lost by returning, since Show
    // runs Init, which decides on the teaser afresh.
    if (!object()->activeInHierarchy()) return;
    if (qx::Object* teaser = Obj_Ad_Free_.get()) teaser->SetActive(false);
}

void PopUpMainActionPoint::Show() {
    object()->SetActive(true);
    Init();
}
void PopUpMainActionPoint::Exit() { object()->SetActive(false); }

// Can be run at any time to repaint; ActionPointBuy does so after a gem purchase. Without texts or
// player data it leaves the popup as it stands.
void PopUpMainActionPoint::Init() {
    TD* td = TD::Ins();
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!td || !p) return;
    Text(Label_ActionPoint_Buy_Title_, td->ACTIONPOINT_BUY);
    Text(Label_ActionPoint_Buy_, "x" + std::to_string(HXConfig::ITEM_MAIN_BUY_ACTIONPOINT_COUNT_0));
    Text(Label_ActionPoint_Ads_, "x" + std::to_string(HXConfig::ITEM_MAIN_BUY_ACTIONPOINT_COUNT_1));
    Text(Label_ActionPoint_Ads_Get_, td->RECEIVE);
    Text(Label_ActionPoint_Buy_01_Price_, "x" + std::to_string(HXConfig::ITEM_MAIN_BUY_ACTIONPOINT_PRICE_0));
    // The buy button keeps its left edge in both layouts, measured from its centre: 320 wide at x
    // -170 spans -330 to -10, and 660 wide at 0 spans -330 to 330, covering the room of the hidden
    // video button.
    auto layout = [this](bool twoButtons) {
        if (qx::UISprite* b = Sprite_Button_Buy_BG_.get()) {
            b->setWidth(twoButtons ? 320 : 660);
            b->object()->setLocalPosition({twoButtons ? -170.0f : 0.0f, 0});
        }
        if (qx::Object* ads = Obj_Ads_ActionPoint_.get()) ads->SetActive(twoButtons);
    };
    // Starts from two buttons each time, because an earlier run may have left the single wide one.
    layout(true);
    auto tint = [this](qx::Color c) {
        if (auto* s = Sprite_Button_Ads_BG_.get()) s->color = c;
        if (auto* s = Sprite_Button_Ads_Icon_.get()) s->color = c;
        if (auto* l = Label_ActionPoint_Ads_Get_.get()) l->color = c;
    };
    // The clock is tested before the count, so while disconnected the video button stays visible
    // but grey, whatever number is stored. The grey is only a colour; the click itself is refused
    // in ActionPointBuy.
    if (Disconnected()) {
        Text(Label_ActionPoint_Ads_Remaining_Count_, td->NETWORK_ERROR);
        tint(qx::Color::Bytes(128, 128, 128));
    } else if (p->getActionpointAdsRemainingCount() <= 0) {
        layout(false);
    } else {
        Text(Label_ActionPoint_Ads_Remaining_Count_, td->ACTIONPOINT_ADS_REMAINING_COUNT + std::to_string(p->getActionpointAdsRemainingCount()));
        // White undoes the grey that a disconnected run may have left.
        tint(qx::Color::White());
    }
    const bool teaser = p->getAdFree() == HXConfig::AD_FREE_DONT_PURCHASED;
    if (qx::Object* o = Obj_Ad_Free_.get()) o->SetActive(teaser);
    if (teaser) {
        Text(Label_Ad_Free_Title_, td->AD_FREE_ITEM_ACTIONPOINT_TITLE);
        Text(Label_Ad_Free_Info_, td->AD_FREE_ITEM_ACTIONPOINT_INFO);
        Text(Label_Ad_Free_Icon_Title_, td->AD_FREE_ITEM);
        Text(Label_Ad_Free_Button_Shortcut_, td->AD_FREE_ITEM_SHORTCUT);
    }
}

void PopUpMainActionPoint::ActionPointBuy(int _buyType) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    if (!p || !td) return;
    if (_buyType == ACTIONPOINT_BUY_TYPE_GEM) {
        SCGlobal* g = SCGlobal::Ins();
        const AcheiveItem cost(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, HXConfig::ITEM_MAIN_BUY_ACTIONPOINT_PRICE_0);
        // The gems are taken first, and a refused payment or a missing SCGlobal returns before any
        // reward is built, so points are not given unpaid.
        if (!g || !g->ConsumeItemBuy(cost, true, false, std::nullopt, nullptr)) return;
        RewardList reward{AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_ACTIONPOINT,
                                      HXConfig::ITEM_MAIN_BUY_ACTIONPOINT_COUNT_0)};
        DB_ItemRewards::Acheive_Completed(reward, false, true, false);
        // Repaints after the grant, so the popup reflects the player data as it now stands.
        Init();
    } else if (_buyType == ACTIONPOINT_BUY_TYPE_ADS) {
        // The order decides which message a player sees: with full points and no connection, the
        // toast speaks of the full points. The gem route above makes neither check itself.
        if (p->getActionPoint() >= HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT_MAX) {
            Toast(td->ACTIONPOINT_FULL, 3.0f);
        } else if (Disconnected()) {
            Toast(td->NETWORK_ERROR_RETRY, 3.0f);
        } else if (HXADs* ads = HXADs::Ins()) {
            // Starts the routine and returns at once; no points are granted and no repaint is made
            // at this place.
            ads->StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::ActionPoint5));
        }
    }
}
