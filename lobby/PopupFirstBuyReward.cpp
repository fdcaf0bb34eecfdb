/*
 * Shows the rewards for a first cash purchase and hands them out once. The slots are built a
 * single time with the popup, while the texts are rewritten at each enabling. One button serves
 * both states: before the first purchase it leads to the shop, afterwards it claims the rewards,
 * and the profile's status keeps the claim from repeating.
 */
#include "lobby/PopupFirstBuyReward.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

PopupFirstBuyReward* PopupFirstBuyReward::Ins() { return qx::FindService<PopupFirstBuyReward>(); }

PopupFirstBuyReward* PopupFirstBuyReward::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopupFirstBuyReward", parent, 60);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopupFirstBuyReward>();
    scene.setService<PopupFirstBuyReward>(self);
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    uibuild::Sprite(scene, "Sprite_BG", o, "panel_frame", {0, 0}, 620, 700, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 320}, 500, 88, 2);
    self->Label_First_Buy_Reward = uibuild::Label(scene, "Label_First_Buy_Reward", o, "", {0, 322}, 34, 3, 480);
    self->Label_First_Buy_RewardInfomation = uibuild::Label(scene, "Label_First_Buy_RewardInfomation", o, "", {0, 210}, 24, 3, 540);
    qx::Object* grid = uibuild::Node(scene, "firstBuyReward_Grid", o, {-180, 60});
    auto* g = grid->AddComponent<qx::UIGrid>();
    // Slots wrap after three, so a fourth reward starts a second row 140 away.
    g->cellWidth = 120, g->cellHeight = 140, g->maxPerLine = 3;
    self->firstBuyReward_Grid = g;
    lobby::MakeButton(scene, "Button_First_Buy", o, "btn_green", {0, -270}, 300, 96, 3, [] {
        if (auto* p = PopupFirstBuyReward::Ins()) p->Press_Button();
    }, &self->Label_First_Buy_Reward_Button, 32);
    lobby::MakeButton(scene, "Button_Exit", o, "btn_close", {280, 310}, 70, 70, 4, [] {
        if (auto* p = PopupFirstBuyReward::Ins()) p->Exit();
    });
    // Needs the grid assigned above, which it uses without a null check. It runs before the atlas
    // and label calls so that the slots already belong to the tree they receive.
    self->Init();
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

// Meant for one call per popup: it adds slots without removing earlier ones, so a second call
// would double them.
void PopupFirstBuyReward::Init() {
    qx::Object* grid = firstBuyReward_Grid->object();
    int i = 0;
    for (const AcheiveItem& r : DB_ItemRewards::GET_ITEM_FIRST_BUY_REWARD()) {
        LobbyItemSlot* s = LobbyItemSlot::Build(scene(), grid, "Slot_" + std::to_string(i++));
        s->InitEtc(r.acheiveItemSubType, r.value, false);
    }
    firstBuyReward_Grid->Reposition();
}

void PopupFirstBuyReward::Toggle() { object()->SetActive(!object()->activeSelf()); }

void PopupFirstBuyReward::OnEnable() {
    TD* td = TD::Ins();
    lobby::SetText(Label_First_Buy_Reward, "[b]" + td->FIRST_BUY_REWATD_TITLE);
    lobby::SetText(Label_First_Buy_RewardInfomation, td->FIRST_BUY_REWATD_TITLE_INFOMATION);
    // The caption follows the same profile flag that Press_Button tests, but is read only on
    // enabling; the press reads the flag afresh.
    lobby::SetText(Label_First_Buy_Reward_Button, "[b]" + (DB_PlayerGameData::Ins()->isFirstCashItemBuy() ? td->GET : td->CHARGE));
}

void PopupFirstBuyReward::Press_Button() {
    if (DB_PlayerGameData::Ins()->isFirstCashItemBuy()) {
        GetFirstReward();
        return;
    }
    lobby::PressTabButton_Shop(scene());
    Exit();
}

// Grants only while the status is still unclaimed. When it is already claimed, the left buttons
// are still set up again and the popup closes.
void PopupFirstBuyReward::GetFirstReward() {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    // The status is stored before the grant, so a second press cannot grant twice.
    if (p.getFirstBuyRewardStatus() == HXConfig::PAKAGE_DONT_PURCHASED) {
        p.setFirstBuyRewardStatus(HXConfig::PAKAGE_PURCHASED);
        DB_ItemRewards::Acheive_Completed(DB_ItemRewards::GET_ITEM_FIRST_BUY_REWARD(), false, true, false);
        // Requested after both the status and the grant, so the save can carry the two together;
        // skipped when there is no server object.
        if (HXServerAction* s = HXServerAction::Ins()) s->quellix_cloud_save_doing(true, 5);
    }
    lobby::Links(scene()).InitLeftButton(scene());
    Exit();
}

// Only hides the popup; the slots stay for the next opening.
void PopupFirstBuyReward::Exit() { object()->SetActive(false); }
