/*
 * Shows the supply gathered since the profile's supply timer and starts its two claims. Showing
 * the popup fills its slots; each frame then redraws the elapsed time, and a change of the shown
 * minute refills the coin and scroll counts. A claim needs one whole gathered hour and sets a
 * pressed flag, which halts the frame updates until the flag is cleared or the popup is filled
 * again. Coins and scrolls are worked out from the same clamped minutes, while the clock text
 * clamps seconds. Hiding the popup destroys its item slots, and the next fill rebuilds them.
 */
#include "lobby/PopupSupplyTimerReward.h"

#include <algorithm>
#include <cstdio>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "engine/ui/events.h"
#include "core/HXADs.h"
#include "core/SCGlobal.h"
#include "engine/log.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/LobbyAtlas.h"
#include "lobby/LobbyServices.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "tables/DB_Item.h"
#include "texts/TD.h"

namespace {
// Indexed by the drawn kind, as are the preview counts and the six scroll slots, so the order here
// must stay that of the draw: kind 3 is a pet scroll.
constexpr int kScrollCodes[6] = {DB_Item::ITEM_TYPE_SCROLL_WEAPON,     DB_Item::ITEM_TYPE_SCROLL_ARMOR,
                                 DB_Item::ITEM_TYPE_SCROLL_ACCESSORY,  DB_Item::ITEM_TYPE_SCROLL_PET,
                                 DB_Item::ITEM_TYPE_SCROLL_SMARTWATCH, DB_Item::ITEM_TYPE_SCROLL_BALL};
// The same cap as MAX_MINUTE, in seconds: 4320 * 60. The two must change together, or the clock
// and the counted reward would stop at different times.
constexpr int64_t kThreeDays = 259200;

// Row of the per-minute tables for the supply talent, held within the gold table: with 10 rows, a
// talent of 12 gives row 9. The gold table needs at least one row, and the scroll rate table is
// read with the same index, so it must be as long.
size_t Level() {
    const int n = static_cast<int>(HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD.size());
    return static_cast<size_t>(std::clamp(DB_PlayerGameData::Ins()->getUserTalentSupply(), 0, n - 1));
}

// Pads to two digits for the clock: 5 gives "05" and 72 stays "72".
std::string Two(int64_t v) {
    char b[24];
    std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
    return b;
}

void Pair(const qx::Ref<qx::UILabel>& l, const std::string& t) { lobby::SetText(l, t); }
}  // namespace

PopupSupplyTimerReward* PopupSupplyTimerReward::Ins() { return qx::FindService<PopupSupplyTimerReward>(); }

// Integer division drops the unfinished minute: 3725 gathered seconds count as 62 minutes. A timer
// ahead of now gives a negative difference and counts as 0.
int64_t PopupSupplyTimerReward::CountedMinutes(int64_t now, int64_t timer) {
    return std::clamp<int64_t>((now - timer) / 60, 0, MAX_MINUTE);
}

int64_t PopupSupplyTimerReward::ShownSeconds(int64_t now, int64_t timer) {
    return std::clamp<int64_t>(now - timer, 0, kThreeDays);
}

std::array<int, 6> PopupSupplyTimerReward::PreviewScrolls(int minutes) {
    std::array<int, 6> counts{};
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    const int rate = HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_SCROLL_RATE[Level()];
    // A talent of 0 draws no scrolls, although Level() still gives it row 0. Returning here leaves
    // both streams untouched.
    if (p.getUserTalentSupply() <= 0 || minutes <= 0) return counts;
    // Each stream is set back to its stored position before it is drawn from, so previewing again
    // and again gives the same scrolls.
    p.setRndSupplyCnt(p.GACHA_RANDOM_USING_COUNT_SUPPLY());
    const std::vector<int> rolls = p.RandomSeed_Supply(0, 1000, minutes);
    p.setRndSupplyScrollCnt(p.GACHA_RANDOM_USING_COUNT_SCROLL());
    // A roll below the rate earns one scroll, and just such a hit draws a kind from the second
    // stream. With a rate of 50, rolls of 12, 49, 50 and 700 give two scrolls. Drawing a kind on a
    // miss as well would shift the later kinds away from those of the claim.
    for (int v : rolls)
        if (v < rate) {
            const int kind = p.RandomSeed_SupplyScroll(0, 6);
            if (kind >= 0 && kind < 6) ++counts[static_cast<size_t>(kind)];
        }
    return counts;
}

PopupSupplyTimerReward* PopupSupplyTimerReward::Build(qx::Scene& scene, qx::Object* parent) {
    qx::UIPanel* panel = uibuild::Panel(scene, "PopupSupplyTimerReward", parent, 60);
    qx::Object* o = panel->object();
    auto* self = o->AddComponent<PopupSupplyTimerReward>();
    scene.setService<PopupSupplyTimerReward>(self);
    uibuild::Sprite(scene, "Sprite_Dim", o, "bg_dim", {0, 0}, 720, 1280, 0)->object()->AddComponent<qx::UIHitArea>()->fullScreen =
        true;  // touches stop here, not on the lobby behind
    uibuild::Sprite(scene, "Sprite_BG", o, "panel_frame", {0, 0}, 620, 760, 1);
    uibuild::Sprite(scene, "Sprite_Header", o, "panel_header", {0, 350}, 480, 88, 2);
    self->Label_Supply_Time_Reward_Title_ = uibuild::Label(scene, "Label_Supply_Time_Reward_Title", o, "", {0, 352}, 34, 3, 460);
    uibuild::Sprite(scene, "Sprite_Base", o, "icon_supply", {0, 200}, 180, 150, 3);
    self->Label_Supply_Time_Reward_Timer_ = uibuild::Label(scene, "Label_Supply_Time_Reward_Timer", o, "", {0, 100}, 28, 3, 560);
    self->Label_Button_Supply_Time_Reward_Coin_ = uibuild::Label(scene, "Label_Reward_Coin", o, "", {-150, 50}, 24, 3, 260);
    self->Label_Button_Supply_Time_Reward_Scroll_ = uibuild::Label(scene, "Label_Reward_Scroll", o, "", {150, 50}, 24, 3, 260);
    qx::Object* grid = uibuild::Node(scene, "Grid_AcheivementItemList", o, {-240, -40});
    auto* g = grid->AddComponent<qx::UIGrid>();
    // Five cells of 120 from x -240 reach x 240. The coin and six scroll slots can make seven,
    // which is why a second line has its own height.
    g->cellWidth = 120, g->maxPerLine = 5, g->cellHeight = 130;
    self->Grid_AcheivementItemList_ = g;
    qx::Object* buttons = uibuild::Node(scene, "Grid_Button", o, {-130, -280});
    auto* gb = buttons->AddComponent<qx::UIGrid>();
    gb->cellWidth = 260;
    self->Grid_Button_ = gb;
    // The button actions look the popup up when pressed instead of holding a pointer to it, and do
    // nothing if it is gone.
    qx::Object* ads = lobby::MakeButton(scene, "Button_Ads_Reward_Get", buttons, "btn_orange", {0, 0}, 240, 96, 4, [] {
        if (auto* p = PopupSupplyTimerReward::Ins()) p->Press_Ads_Reward_Get();
    }, &self->Label_Button_Supply_Time_Ads_Reward_Get_, 22);
    self->Sprite_Button_BG_ = ads->GetComponent<qx::UISprite>();
    self->Obj_Ads_Icon_ = uibuild::Sprite(scene, "Obj_Ads_Icon", ads, "icon_video", {-96, 34}, 40, 40, 6)->object();
    lobby::MakeButton(scene, "Button_Reward_Get", buttons, "btn_green", {0, 0}, 240, 96, 4, [] {
        if (auto* p = PopupSupplyTimerReward::Ins()) p->Press_Reward_Get();
    }, &self->Label_Button_Supply_Time_Reward_Get_, 26);
    lobby::MakeButton(scene, "Button_Exit", o, "btn_close", {280, 340}, 70, 70, 4, [] {
        if (auto* p = PopupSupplyTimerReward::Ins()) p->Exit();
    });
    LobbyAtlas::Attach(o);
    lobby::FitLabels(o);
    o->SetActive(false);
    return self;
}

void PopupSupplyTimerReward::Show() {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    // Starts the timer on the first showing after the talent has a level. A running timer is left
    // alone, so reopening the popup loses no gathered time.
    if (p.getSupplyTimer() <= 0 && p.getUserTalentSupply() > 0) p.setSupplyTimer(lobby::Now());
    object()->SetActive(true);
    Init();
}

// Refills the popup for the present minute. It also clears the pressed flag, so it must not run
// between a press and the end of its claim.
void PopupSupplyTimerReward::Init() {
    isPressGet_ = false;
    if (Sprite_Button_BG_) Sprite_Button_BG_->color = qx::Color::White();
    TD* td = TD::Ins();
    Pair(Label_Button_Supply_Time_Reward_Coin_,
         "[b]" + std::to_string(HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD[Level()]) + "/" + td->MINUTE);
    Pair(Label_Supply_Time_Reward_Timer_, "[b]" + td->USER_TALENT_SUPPLY_REWARD_TIMER_TOTAL_TIME);
    qx::Object* grid = Grid_AcheivementItemList_ ? Grid_AcheivementItemList_->object() : object();
    // A view on its way out (destroyed this frame) counts as missing.
    auto missing = [](const qx::Ref<LobbyItemSlot>& v) { return !v || v->object()->pendingDestroy(); };
    if (missing(scEtcItemCoin_)) scEtcItemCoin_ = LobbyItemSlot::Build(scene(), grid, "Slot_0_Coin");
    for (size_t i = 0; i < 6; ++i)
        if (missing(scEtcItemScroll_[i])) scEtcItemScroll_[i] = LobbyItemSlot::Build(scene(), grid, "Slot_" + std::to_string(i + 1) + "_Scroll");
    // All scroll slots go dark first; GetScroll lights those with a count. A kind shown a minute
    // ago would otherwise stay visible after its count fell to 0.
    for (auto& s : scEtcItemScroll_) s->object()->SetActive(false);
    scEtcItemCoin_->InitEtc(DB_Item::ITEM_TYPE_COIN, GetCoin(), false);
    GetScroll(false);
    if (Grid_AcheivementItemList_) Grid_AcheivementItemList_->Reposition();
    LC();
}

// With 3725 seconds gathered and a rate of 10 a minute, this gives 62 * 10 = 620 coins.
int PopupSupplyTimerReward::GetCoin() {
    const int64_t minutes = CountedMinutes(lobby::Now(), DB_PlayerGameData::Ins()->getSupplyTimer());
    return static_cast<int>(minutes * HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD[Level()]);
}

void PopupSupplyTimerReward::GetScroll(bool) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    if (p.getUserTalentSupply() <= 0) return;
    const std::array<int, 6> counts =
        PreviewScrolls(static_cast<int>(CountedMinutes(lobby::Now(), p.getSupplyTimer())));
    for (size_t k = 0; k < 6; ++k)
        if (counts[k] > 0 && scEtcItemScroll_[k]) {
            scEtcItemScroll_[k]->object()->SetActive(true);
            scEtcItemScroll_[k]->InitEtc(kScrollCodes[k], counts[k], false);
        }
}

void PopupSupplyTimerReward::LC() { Pair(Label_Button_Supply_Time_Reward_Scroll_, "[B]" + TD::Ins()->RANDOM); }

std::string PopupSupplyTimerReward::SupplyTimer() {
    TD* td = TD::Ins();
    const int64_t timer = DB_PlayerGameData::Ins()->getSupplyTimer();
    // Only the shown time is clamped: a timer in the future (the server clock moved back) reads 0.
    supplyTime_ = ShownSeconds(lobby::Now(), timer);
    // 3725 seconds split into 1, 2 and 5, shown as 01:02:05. The hour is also the gate of both
    // claims.
    supplyHour_ = static_cast<int>(supplyTime_ / 3600);
    supplyMin_ = static_cast<int>((supplyTime_ / 60) % 60);
    supplySec_ = static_cast<int>(supplyTime_ % 60);
    if (supplyHour_ != 0) {
        Pair(Label_Button_Supply_Time_Ads_Reward_Get_, "[b]" + td->SUPPLY_ADS_REWARD_GET);
        Pair(Label_Button_Supply_Time_Reward_Get_, "[u]" + td->GET);
        if (Sprite_Button_BG_) Sprite_Button_BG_->color = qx::Color::White();
        lobby::SetActive(Obj_Ads_Icon_, true);
    } else {
        // Under one hour the video button turns grey and counts down to timer + 3600, and the
        // plain button loses its caption. Both can still be touched; the press methods refuse
        // while the hour is 0.
        if (Sprite_Button_BG_) Sprite_Button_BG_->color = qx::Color::Bytes(128, 128, 128);
        std::string left;
        if (SCGlobal* g = SCGlobal::Ins())
            if (auto t = g->Timer(timer + 3600, 5)) left = *t;
        Pair(Label_Button_Supply_Time_Ads_Reward_Get_, td->TIME_REMAINING + left);
        Pair(Label_Button_Supply_Time_Reward_Get_, "");
        lobby::SetActive(Obj_Ads_Icon_, false);
    }
    if (Grid_Button_) Grid_Button_->Reposition();
    if (OS_Support::LOG_ADS)
        qx::log::Error("[ Supply ] - gathered " + std::to_string(supplyTime_) + " s, press " + (isPressGet_ ? "1" : "0"));
    // The stored minute starts at -1, so the first call fills the popup. It is updated before
    // Init, and Init does not call back here, so one change causes one refill.
    if (supplyMin_ != supplyBeforeMin_) {
        supplyBeforeMin_ = supplyMin_;
        Init();
    }
    return td->USER_TALENT_SUPPLY_REWARD_TIMER_TOTAL_TIME + " " + Two(supplyHour_) + ":" + Two(supplyMin_) + ":" + Two(supplySec_);
}

void PopupSupplyTimerReward::Update() {
    // While a claim is pending the clock stands still, which also keeps SupplyTimer from running
    // Init and clearing the flag.
    if (isPressGet_) return;
    Pair(Label_Supply_Time_Reward_Title_, "[B]" + TD::Ins()->USER_TALENT_SUPPLY_REWARD_TIME);
    Pair(Label_Supply_Time_Reward_Timer_, SupplyTimer());
}

void PopupSupplyTimerReward::Press_Reward_Get() {
    if (supplyHour_ == 0 || isPressGet_) return;
    if (lobby::RefuseDisconnected()) return;
    // The hour tested above dates from the last frame, so it is worked out afresh and tested
    // again. This has to precede setting the flag, since SupplyTimer may run Init, which resets
    // it.
    SupplyTimer();
    if (supplyHour_ == 0) return;
    if (HXServerAction* s = HXServerAction::Ins()) s->quellix_supply_get_doing(1.0f);
    lobby::Sound("UI_New/sound_achievement_complete");
    isPressGet_ = true;
    PressReward();
}

void PopupSupplyTimerReward::Press_Ads_Reward_Get() {
    if (supplyHour_ == 0 || isPressGet_) return;
    if (lobby::RefuseDisconnected()) return;
    SupplyTimer();
    if (supplyHour_ == 0) return;
    // Set before the video routine starts, so a second press cannot start another one.
    isPressGet_ = true;
    if (HXADs* ads = HXADs::Ins()) StartRoutine(ads->Show_RewardedAd(RewardedAd_Reward::SuppyOnePointFive));
}

// Removes the slot views after a plain claim and whenever the popup is disabled. Init sees the
// missing or dying views and builds new ones.
void PopupSupplyTimerReward::PressReward() {
    if (scEtcItemCoin_) scene().Destroy(scEtcItemCoin_->object());
    for (auto& s : scEtcItemScroll_)
        if (s) scene().Destroy(s->object());
}

void PopupSupplyTimerReward::Exit() { object()->SetActive(false); }
