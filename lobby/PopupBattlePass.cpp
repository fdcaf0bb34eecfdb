/*
 * Builds the season pass popup once, hidden, and fills it from the profile and the season's reward
 * lists whenever Show runs. Show rebuilds the level rows, while the per-frame update in the header
 * keeps the countdown current and closes the popup when the season ends. Buying goes from the
 * offer panel to the purchase adapter, with a press flag holding off repeated presses. GrantPass
 * stores the purchase in the profile and then has BattlePassReset set up the standing rows again
 * and clear that flag.
 */
#include "lobby/PopupBattlePass.h"

#include <cstdio>

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "core/SCGlobal.h"
#include "engine/ui/scroll_view.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_BattlePass.h"
#include "profile/DB_PlayerGameData.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

PopupBattlePass* PopupBattlePass::Ins() { return qx::FindService<PopupBattlePass>(); }

// Creates the whole tree under the parent and leaves it inactive. Texts that depend on the
// player's progress start empty and are written by Show; the buy button, offer text and price are
// written here once and not refreshed later.
PopupBattlePass* PopupBattlePass::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopupBattlePass", parent, 50);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopupBattlePass>();
    // Registered for Ins(), through which the button callbacks and GrantPass reach the popup; the
    // callbacks capture nothing and check for null at each press.
    scene.setService<PopupBattlePass>(self);
    uibuild::Sprite(scene, "Sprite_BG", o, "bg_pass", {0, 0}, 720, 1280, 0);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 540}, 560, 90, 2);
    self->Label_Battle_Pass_Season_ = uibuild::Label(scene, "Label_Battle_Pass_Season", o, "", {0, 542}, 40, 3, 540);
    uibuild::Stroke(self->Label_Battle_Pass_Season_.get());
    self->Label_Battle_Pass_TimeRemaining_ = uibuild::Label(scene, "Label_Battle_Pass_TimeRemaining", o, "", {-80, 460}, 26, 3, 400);
    uibuild::Sprite(scene, "Sprite_Level", o, "badge_level", {-250, 380}, 110, 110, 3);
    self->Label_Battle_Pass_Level_ = uibuild::Label(scene, "Label_Battle_Pass_Level", o, "", {-250, 380}, 40, 4, 100);
    uibuild::Stroke(self->Label_Battle_Pass_Level_.get());
    uibuild::Sprite(scene, "Slider_BG", o, "bar_bg", {60, 390}, 420, 36, 3);
    // The fill sits at the left edge of the background, because its pivot is its left side: 60 -
    // 420 / 2 = -150. Moving or resizing the background means recomputing this x.
    qx::UISprite* fill = uibuild::Sprite(scene, "Slider_Fill", o, "bar_fill", {-150, 390}, 420, 36, 4);
    fill->pivot = {0.0f, 0.5f};  // grows from the left
    auto* bar = o->AddComponent<qx::UIProgressBar>();
    bar->foreground = fill;
    self->Slider_Battle_Pass_ = bar;
    self->Label_BattlePass_Exp_Percent_ = uibuild::Label(scene, "Label_BattlePass_Exp_Percent", o, "", {60, 390}, 24, 5);
    self->Label_Battle_Pass_Next_Level_Condition_ =
        uibuild::Label(scene, "Label_Battle_Pass_Next_Level_Condition", o, "", {60, 345}, 22, 5, 440);
    self->Label_Battle_Pass_Free_ = uibuild::Label(scene, "Label_Battle_Pass_Free", o, "", {-180, 280}, 30, 5, 260);
    self->Label_Battle_Pass_Paid_ = uibuild::Label(scene, "Label_Battle_Pass_Paid", o, "", {190, 280}, 30, 5, 260);

    qx::UIPanel* list = uibuild::Panel(scene, "Panel_BattlePass_List", o, 51);
    list->clipping = true;
    // The window is 880 high around y -200, so it runs from 240 down to -640. The hit area below
    // repeats the same size and centre, and the two have to change together for drags to match the
    // visible list.
    list->clipCenter = {0, -200};
    list->clipSize = {680, 880};
    list->object()->AddComponent<qx::UIScrollView>();
    list->object()->AddComponent<qx::UIHitArea>(qx::Vec2{680, 880}, qx::Vec2{0, -200});
    qx::Object* grid = uibuild::Node(scene, "Grid_BattlePass", list->object(), {0, 180});
    auto* g = grid->AddComponent<qx::UIGrid>();
    g->arrangement = qx::UIGrid::Arrangement::Vertical;
    g->cellHeight = 150;
    self->Grid_BattlePass_ = g;

    qx::Ref<qx::UILabel> buy;
    self->Obj_BattlePassBuy_ = lobby::MakeButton(scene, "Obj_BattlePassBuy", o, "btn_orange", {232, 450}, 200, 56, 6, [] {
        if (PopupBattlePass* p = PopupBattlePass::Ins()) p->PressBallePassPopup();
    }, &buy, 22);
    lobby::SetText(buy, "[b]" + TD::Ins()->BATTLE_PASS_BUY_BUTTON);

    // The offer is a panel of its own at depth 55, above the popup's 50 and the list's 51, so it
    // covers the rows while it is open.
    qx::UIPanel* offer = uibuild::Panel(scene, "Obj_PopupBattlePassBuy", o, 55);
    self->Obj_PopupBattlePassBuy_ = offer->object();
    uibuild::Sprite(scene, "Sprite_Dim", offer->object(), "bg_dim", {0, 0}, 720, 1280, 0);
    uibuild::Sprite(scene, "Sprite_BG", offer->object(), "panel_frame", {0, 0}, 580, 560, 1);
    uibuild::Label(scene, "Label_Offer_Info", offer->object(), "", {0, 120}, 26, 2, 500)
        ->setText(TD::Ins()->BATTLE_PASS_INFOMATION);
    self->Label_Battle_Pass_Buy_ = nullptr;
    qx::Ref<qx::UILabel> acquire;
    lobby::MakeButton(scene, "Button_Acquire", offer->object(), "btn_green", {0, -140}, 300, 90, 3, [] {
        if (PopupBattlePass* p = PopupBattlePass::Ins()) p->PressBattlePassBuy();
    }, &acquire, 28);
    lobby::SetText(acquire, "[b]" + TD::Ins()->BATTLE_PASS_BUY + " " + TD::GetPriceString(HXConfig::BATTLE_PASS_DISCOUNT_PRICE));
    self->Label_Battle_Pass_Buy_ = acquire;
    lobby::MakeButton(scene, "Button_Offer_Exit", offer->object(), "btn_close", {250, 240}, 70, 70, 3, [] {
        if (PopupBattlePass* p = PopupBattlePass::Ins()) p->PressBallePassPopupExit();
    });
    offer->object()->SetActive(false);
    lobby::MakeButton(scene, "Button_Exit", o, "btn_close", {310, 560}, 70, 70, 6, [] {
        if (PopupBattlePass* p = PopupBattlePass::Ins()) p->Exit();
    });
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

// Refreshes everything from the profile and opens the popup. Without a free list it returns before
// touching anything; after the season's end it hides the popup instead of opening it.
void PopupBattlePass::Show() {
    const DB_ItemRewards::SeasonList* freeList = DB_ItemRewards::GET_ITEM_BATTLE_PASS_FREE_LIST();
    if (!freeList) return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    if (lobby::Now() >= p.getBattlePassTimeRemaining()) {
        object()->SetActive(false);
        return;
    }
    // An offer left open at an earlier closing must not greet the player again, and the buy button
    // is offered only while the pass is not bought.
    lobby::SetActive(Obj_PopupBattlePassBuy_, false);
    lobby::SetActive(Obj_BattlePassBuy_, p.getBattlePassBuy() == HXConfig::BATTLE_PASS_DONT_PURCHASED);
    object()->SetActive(true);
    TD* td = TD::Ins();
    lobby::SetText(Label_Battle_Pass_Season_, "[b]" + lobby::Format0(td->BATTLE_PASS_SEASON, std::to_string(p.getBattlePassSeasonNo())));
    const int L = p.getBattlePassLevel(), K = p.getBattlePassKillCount();
    // A zero or negative kills-per-level from the settings keeps the built-in count.
    const int M = DB_PlayerGameData::getBattlePassLevelUpKills();
    // The free list sets the number of levels, and so of rows.
    const int n = static_cast<int>(freeList->size());
    // The level counts as finished only once it is past the last row: with 30 rows, level 30 still
    // shows progress and level 31 shows MAX.
    if (L > n) {
        if (Slider_Battle_Pass_) Slider_Battle_Pass_->setValue(1.0f);
        lobby::SetText(Label_Battle_Pass_Level_, "[b]MAX");
        lobby::SetText(Label_Battle_Pass_Next_Level_Condition_, "");
        // The full bar's percent, not one left from an earlier showing.
        lobby::SetText(Label_BattlePass_Exp_Percent_, "[b]100%");
    } else {
        lobby::SetText(Label_Battle_Pass_Level_, "[b]" + std::to_string(L));
        // The second modulo keeps the result in 0 to M - 1 even for a negative count, since %
        // keeps the sign in C++. With M = 10, a count of 23 gives 3, so the bar stands at 0.3, the
        // text reads 30.0% and 7 are left; a count of -3 gives 7.
        const int within = ((K % M) + M) % M;
        const float x = static_cast<float>(within) / static_cast<float>(M);
        if (Slider_Battle_Pass_) Slider_Battle_Pass_->setValue(x);
        char pct[32];
        std::snprintf(pct, sizeof pct, "%.1f", static_cast<double>(x) * 100.0);
        lobby::SetText(Label_BattlePass_Exp_Percent_, "[b]" + std::string(pct) + "%");
        // Never zero: exactly on a multiple of M the new level has just begun and the full M is
        // left.
        const std::string left = std::to_string(M - within);
        // The setting picks the wording: blocks, enemies or both. Another value leaves the label's
        // text untouched.
        switch (HXConfig::BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE) {
            case 1: lobby::SetText(Label_Battle_Pass_Next_Level_Condition_, lobby::Format0(td->BATTLE_PASS_NEXT_LEVEL_CONDITION_BLOCK, left)); break;
            case 2: lobby::SetText(Label_Battle_Pass_Next_Level_Condition_, lobby::Format0(td->BATTLE_PASS_NEXT_LEVEL_CONDITION_ENEMY, left)); break;
            case 3:
                lobby::SetText(Label_Battle_Pass_Next_Level_Condition_,
                               lobby::Format0(td->BATTLE_PASS_NEXT_LEVEL_CONDITION_ENEMY_BLOCK, left));
                break;
            default: break;
        }
    }
    lobby::SetText(Label_Battle_Pass_Free_, "[b]" + td->BATTLE_PASS_FREE);
    lobby::SetText(Label_Battle_Pass_Paid_, "[b]" + td->BATTLE_PASS_PAID);
    const DB_ItemRewards::SeasonList* paidList = DB_ItemRewards::GET_ITEM_BATTLE_PASS_PAID_LIST();
    // Rows hang on the grid, or on the popup itself when there is no grid.
    qx::Object* grid = Grid_BattlePass_ ? Grid_BattlePass_->object() : object();
    // A set left from an earlier showing goes first, so a second showing does not stack rows.
    for (auto& r : scBattlePass_)
        if (SC_BattlePass* row = r.get()) scene().Destroy(row->object());
    scBattlePass_.clear();
    for (int i = 0; i < n; ++i) {
        SC_BattlePass* row = SC_BattlePass::Build(scene(), grid, i);
        // A paid list that is missing or shorter than the free one leaves the paid side empty:
        // with 30 free and 28 paid entries, rows 29 and 30 get no paid reward. Levels count from
        // 1, list indexes from 0.
        std::optional<AcheiveItem> paid;
        if (paidList && i < static_cast<int>(paidList->size())) paid = (*paidList)[static_cast<size_t>(i)];
        row->Init(i + 1, (*freeList)[static_cast<size_t>(i)], paid);
        scBattlePass_.push_back(row);
    }
    // Runs after the last row is added, since it is what spaces the new rows along the grid.
    if (Grid_BattlePass_) Grid_BattlePass_->Reposition();
}

// Runs Init again on the standing rows with the level and rewards they already hold, so nothing is
// destroyed or rebuilt. It also frees the purchase button for another press.
void PopupBattlePass::BattlePassReset() {
    for (auto& r : scBattlePass_)
        if (SC_BattlePass* row = r.get()) row->Init(row->targetLevel(), row->free_, row->paid_);
    isPressBattlePass_ = false;
}

// Runs from Update, so a popup open at the season's end closes by itself. The rows stay until the
// next Show or Exit clears them.
void PopupBattlePass::BattlePassSeasonTimeRemaining() {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    const int64_t end = p.getBattlePassTimeRemaining();
    if (lobby::Now() >= end) {
        object()->SetActive(false);
        return;
    }
    std::string left;
    // Without the global object or a timer text, the label shows its caption alone.
    if (SCGlobal* g = SCGlobal::Ins())
        if (auto t = g->Timer(end, 1)) left = *t;
    lobby::SetText(Label_Battle_Pass_TimeRemaining_, TD::Ins()->BATTLE_PASS_TIME_REMAINING + left);
}

void PopupBattlePass::PressBallePassPopup() {
    if (DB_PlayerGameData::Ins()->getBattlePassBuy() == HXConfig::BATTLE_PASS_PURCHASED) return;
    lobby::Sound("sound_push_button");
    lobby::SetActive(Obj_PopupBattlePassBuy_, true);
}

void PopupBattlePass::PressBallePassPopupExit() { lobby::SetActive(Obj_PopupBattlePassBuy_, false); }

// The flag is set before the adapter is called, so a second press during a purchase does nothing.
// A purchase that fails to start clears it at once; after a started one it stays set until
// BattlePassReset.
void PopupBattlePass::PressBattlePassBuy() {
    if (isPressBattlePass_) return;
    isPressBattlePass_ = true;
    if (!PurchaseAdapter::Buy(scene(), PurchaseAdapter::kBattlePass)) isPressBattlePass_ = false;
}

void PopupBattlePass::GrantPass(qx::Scene& scene) {
    (void)scene;
    // Stored before the popup is looked up, so the pass counts even when no popup exists in the
    // scene, and the rows are set up again with the purchase already in the profile.
    DB_PlayerGameData::Ins()->setBattlePassBuy(HXConfig::BATTLE_PASS_PURCHASED);
    if (PopupBattlePass* p = Ins()) {
        lobby::SetActive(p->Obj_PopupBattlePassBuy_, false);
        lobby::SetActive(p->Obj_BattlePassBuy_, false);
        p->BattlePassReset();
    }
    lobby::Sound("Game Victory/Rpg_A5_06176");
}

// Destroys the rows, which Show builds anew, and returns the lobby to the planet tab before
// hiding.
void PopupBattlePass::Exit() {
    for (auto& r : scBattlePass_)
        if (SC_BattlePass* row = r.get()) scene().Destroy(row->object());
    scBattlePass_.clear();
    lobby::PressTabButton_Planet(scene());
    object()->SetActive(false);
}
