/*
 * Builds the popup once, hidden, and registers it as a scene service, so its exit button and the
 * cards reach it through Ins(). Show activates it and runs Init, which destroys the old cards,
 * adds those the player's saved status still allows, and restarts the countdown. When the
 * countdown runs out, the routine calls Init itself, so the popup goes on to the next day without
 * being reopened. The order matters in two places: activation comes before Init, and the routine
 * drops its own handle before it rebuilds.
 */
#include "lobby/SC_DailyPakage.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "core/SCGlobal.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "lobby/SC_AD_Free.h"
#include "lobby/SC_Pakage.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "texts/TD.h"

SC_DailyPakage* SC_DailyPakage::Ins() { return qx::FindService<SC_DailyPakage>(); }

SC_DailyPakage* SC_DailyPakage::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "SC_DailyPakage", parent, 60);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<SC_DailyPakage>();
    scene.setService<SC_DailyPakage>(self);
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    uibuild::Sprite(scene, "Sprite_BG", o, "panel_frame", {0, 0}, 660, 1000, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 480}, 460, 84, 2);
    self->Label_DailyPakage = uibuild::Label(scene, "Label_DailyPakage", o, "", {0, 482}, 38, 3, 440);
    self->Label_Time_Remaning = uibuild::Label(scene, "Label_Time_Remaning", o, "", {0, 410}, 26, 3, 600);
    self->Label_Time_Remaning->color = qx::Color::Bytes(90, 70, 50);
    qx::Object* grid = uibuild::Node(scene, "dailyPakageGrid", o, {0, 280});
    auto* g = grid->AddComponent<qx::UIGrid>();
    // One card under the other: a package card is 200 high, so a cell of 215 leaves a gap of 15.
    g->arrangement = qx::UIGrid::Arrangement::Vertical;
    g->cellHeight = 215;
    self->dailyPakageGrid = g;
    qx::Ref<qx::UILabel> close;
    lobby::MakeButton(scene, "Button_Exit", o, "btn_close", {290, 470}, 70, 70, 4, [] {
        if (SC_DailyPakage* d = SC_DailyPakage::Ins()) d->Exit();
    });
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    // Built hidden and without cards; Show fills it.
    o->SetActive(false);
    return self;
}

// Activation has to come first, because Init starts the countdown only on an object that is active
// in the hierarchy.
void SC_DailyPakage::Show() {
    object()->SetActive(true);
    Init();
}

void SC_DailyPakage::Exit() { object()->SetActive(false); }

// The popup can close itself (its own exit button), which the left column's button does not
// see, so its own state decides.
void SC_DailyPakage::Toggle() {
    if (object()->activeSelf()) Exit();
    else Show();
}

// Rebuilds the whole popup from the player data, so it can be called at any time, open or hidden.
// The order of the checks is the order of the cards: teaser, supply, growth, advance. The player
// data and the text table must exist by now.
void SC_DailyPakage::Init() {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    qx::Object* grid = dailyPakageGrid ? dailyPakageGrid->object() : object();
    for (qx::Object* c : grid->children()) scene().Destroy(c);
    if (p.getAdFree() == HXConfig::AD_FREE_DONT_PURCHASED) SC_AD_Free::Build(scene(), grid);
    lobby::SetText(Label_DailyPakage, "[b]" + TD::Ins()->DAILY_PAKAGE);
    if (p.getDailyPakageSupply() == HXConfig::PAKAGE_DONT_PURCHASED)
        SC_Pakage::Build(scene(), grid, SC_Pakage::PakageType::Daily_Supply);
    if (p.getDailyPakageGrowth() == HXConfig::PAKAGE_DONT_PURCHASED)
        SC_Pakage::Build(scene(), grid, SC_Pakage::PakageType::Daily_Growth);
    if (p.getDailyPakageAdvance() == HXConfig::PAKAGE_DONT_PURCHASED)
        SC_Pakage::Build(scene(), grid, SC_Pakage::PakageType::Daily_Advance);
    // A hidden popup starts no countdown. On an open one the running countdown is stopped first,
    // so repeated calls do not leave two routines writing the same label.
    if (object()->activeInHierarchy()) {
        if (countdown_) StopRoutine(countdown_);
        countdown_ = StartRoutine(DailyPack_RemingTime());
    }
    if (dailyPakageGrid) dailyPakageGrid->Reposition();
    // The left column is refreshed with each rebuild, since the packages still on offer may have
    // changed.
    lobby::Links(scene()).InitLeftButton(scene());
}

// Destroyed cards can still be among the grid's children for a while after a rebuild, so those
// marked for destruction are left out.
std::vector<std::string> SC_DailyPakage::CardNames() const {
    std::vector<std::string> out;
    if (!dailyPakageGrid) return out;
    for (qx::Object* c : dailyPakageGrid->object()->children())
        if (!c->pendingDestroy()) out.push_back(c->name());
    return out;
}

qx::Routine SC_DailyPakage::DailyPack_RemingTime() {
    // The day number counts from the same epoch as the clock, so the end of that day is the start
    // of the next: day 20000 gives 20001 * 86400 = 1728086400.
    nextDaySec = (HXServerAction::GetIUnternetServerDays() + 1) * 86400LL;
    // The server's date not known (offline) or behind the clock: the next day is the clock's,
    // so the countdown has a day ahead and the popup is not built again and again.
    if (SCGlobal* g = SCGlobal::Ins()) {
        const int64_t now = g->getTimeNowSec();
        // Rounds the clock up to the next day boundary. At 1728086500 the division gives day
        // 20001, so the target becomes 20002 * 86400 = 1728172800. Exactly on a boundary it also
        // moves a full day ahead.
        if (nextDaySec <= now) nextDaySec = (now / 86400 + 1) * 86400;
    }
    isOneDay = true;
    while (true) {
        co_await qx::WaitSeconds(0.4f);
        if (!isOneDay) break;
        std::optional<std::string> left;
        if (SCGlobal* g = SCGlobal::Ins()) left = g->Timer(nextDaySec, 1);
        if (left) {
            lobby::SetText(Label_Time_Remaning, TD::Ins()->TIME_REMAINING + *left);
        } else {
            lobby::SetText(Label_Time_Remaning, TD::Ins()->TIME_REMAINING);
            // The loop ends one wait later, so the label stands without a time for 0.4 s before
            // the rebuild.
            isOneDay = false;
        }
    }
    // Cleared before Init, which would otherwise stop the very routine that is calling it. Init
    // then starts a fresh countdown for the new day if the popup is still open.
    countdown_ = nullptr;
    Init();
}
