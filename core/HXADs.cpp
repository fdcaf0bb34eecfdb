#include "core/HXADs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "core/HXAnalytics.h"
#include "base/HXConfig.h"
#include "core/HXManagerSound.h"
#include "base/OS_Support.h"
#include "core/CoreLinks.h"
#include "base/UIBuild.h"
#include "core/UI_Controller.h"
#include "engine/platform/game_services.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/ui/events.h"
#include "profile/AcheiveItem.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileLinks.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "texts/TD.h"

namespace {
void AdLog(const std::string& text) {
    if (OS_Support::LOG_ADS) OS_Support::LogPlain("[ HXADs ] " + text);
}

std::vector<std::string> TestDevices() {
    // Test devices come only from the configuration; none by default.
    std::vector<std::string> out;
    // The setting is one comma-separated string. Empty pieces are skipped, so "a,,b" gives two
    // ids; spaces around an id are kept as part of it.
    std::stringstream in(qx::Settings::Current().GetString("ads.test_device_ids"));
    std::string id;
    while (std::getline(in, id, ','))
        if (!id.empty()) out.push_back(id);
    return out;
}

// The profile's load starts the rewarded-video service once.
const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    // The link is filled during static initialisation, so HXADs is looked up when the link is
    // called, not captured here.
    l.AdsInit = [] {
        if (HXADs* ads = HXADs::Ins()) ads->Init();
    };
});
}  // namespace

// ---- the failed-ad popup -------------------------------------------------------------------

void PopUpFailedAds::Show() {
    object()->SetActive(true);
    if (auto* label = Label_ADS_No_Fill_Hero_Speech.get())
        if (TD* td = TD::Ins()) label->setText(td->AD_REWARDED_LORD_FAILED + "\n" + td->AD_REWARDED_LORD_FAILED_REWARD);
}

// Closing the popup is what grants the reward: Show_RewardedAd stored the kind before it opened
// the popup. The routine is started on the HXADs object and not on this one, which is hidden in
// the next step.
void PopUpFailedAds::Exit() {
    HXADs::Ins()->FailedAdsRewardAD();
    object()->SetActive(false);
}

PopUpFailedAds* PopUpFailedAds::Build(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, "PopUpFailedAds", parent, 120);
    qx::Object* root = panel->object();
    auto* popup = root->AddComponent<PopUpFailedAds>();
    Sprite(scene, "Dim", root, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.6f})
        ->object()
        ->AddComponent<qx::UIHitArea>()
        ->fullScreen = true;
    Sprite(scene, "Frame", root, "panel_frame", {0, 0}, 600, 360, 1, qx::Color::Bytes(58, 66, 96));
    popup->Label_ADS_No_Fill_Hero_Speech = Label(scene, "Label_ADS_No_Fill_Hero_Speech", root, "", {0, 50}, 30, 2, 520);
    qx::Ref<PopUpFailedAds> self(popup);
    auto* close = Button(scene, "Button_Close", root, "btn_green", {0, -110}, 220, 90, 2, [self] {
        if (auto* p = self.get()) p->Exit();
    });
    close->object()->AddComponent<qx::UIHitArea>(qx::Vec2{220.0f, 90.0f});
    root->SetActive(false);
    return popup;
}

// ---- the stand-in video panel --------------------------------------------------------------

AdStandInPanel* AdStandInPanel::Build(qx::Scene& scene, qx::Object* parent) {
    using namespace uibuild;
    qx::UIPanel* panel = Panel(scene, "AdStandInPanel", parent, 200);
    qx::Object* root = panel->object();
    auto* p = root->AddComponent<AdStandInPanel>();
    Sprite(scene, "Video", root, "bg_dim", {0, 0}, 720, 1280, 0, qx::Color::Bytes(12, 12, 20))
        ->object()
        ->AddComponent<qx::UIHitArea>()
        ->fullScreen = true;
    Label(scene, "Label_Video", root, "VIDEO", {0, 120}, 60, 1);
    p->countdown = Label(scene, "Label_Countdown", root, "", {0, 0}, 44, 1);
    // Only tells the service to close. The panel is not hidden here; LateUpdate hides it once the
    // service no longer reports a video showing.
    auto* close = Button(scene, "Button_Close", root, "btn_close", {300, 580}, 80, 80, 2, [] {
        if (auto* s = dynamic_cast<qx::StandInAdService*>(HXADs::Ins()->service())) s->Close();
    });
    close->object()->AddComponent<qx::UIHitArea>(qx::Vec2{80.0f, 80.0f});
    if (auto* l = close->object()->GetComponentInChildren<qx::UILabel>(true)) l->setText("X");
    p->closeButton = close->object();
    return p;
}

void AdStandInPanel::LateUpdate() {
    auto* s = dynamic_cast<qx::StandInAdService*>(HXADs::Ins()->service());
    const bool showing = s && s->showing();
    // Switches the children and leaves the root active, so that this method goes on running and
    // can show the panel for the next video.
    for (qx::Object* c : object()->children()) c->SetActive(showing);
    if (!showing) return;
    // Must come after the loop above, which has just activated the button along with its siblings;
    // this hides it again until the service lets the video be closed.
    if (auto* b = closeButton.get()) b->SetActive(s->closeable());
    if (auto* l = countdown.get()) {
        char text[32];
        // Adding 0.999 before the cut rounds up to whole seconds: 4.2 seconds left gives 5.199 and
        // shows 5, and 1.0 left still shows 1.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(s->secondsLeft() + 0.999));
        l->setText(s->closeable() ? std::string("Reward earned") : std::string(text));
    }
}

// ---- the ad wrapper ------------------------------------------------------------------------

HXADs* HXADs::Ins() { return qx::FindOrCreateService<HXADs>("HXADs"); }

qx::AdService* HXADs::service() {
    auto& slot = qx::GameServices::Of(scene()).ads;
    if (!slot)
        slot = std::make_shared<qx::StandInAdService>(qx::StandInAdService::OptionsFromSettings(),
                                                      qx::Platform::Of(scene()).screen);
    return slot.get();
}

void HXADs::Update() {
    // Unscaled time keeps an ad going while play is paused. Before Init nothing is ticked, so
    // Update does not create the service by itself.
    if (inited_) service()->Tick(scene().clock().unscaledDeltaTime());
}

void HXADs::Init() {
    qx::AdService* s = service();
    s->Initialize(qx::Settings::Current().GetString("ads.app_id"));
    qx::Ref<HXADs> self(this);
    // Wraps a member function as an event callback. The Ref drops an event that arrives after this
    // object is gone, and the open argument list lets one wrapper serve handlers with no, one or
    // two arguments.
    auto call = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (HXADs* a = self.get()) (a->*fn)(args...);
        };
    };
    s->events.loaded = call(&HXADs::HandleRewardBasedVideoLoaded);
    s->events.failedToLoad = call(&HXADs::HandleRewardBasedVideoFailedToLoad);
    s->events.opening = call(&HXADs::HandleRewardBasedVideoOpened);
    s->events.started = call(&HXADs::HandleRewardBasedVideoStarted);
    s->events.rewarded = call(&HXADs::HandleRewardBasedVideoRewarded);
    s->events.closed = call(&HXADs::HandleRewardBasedVideoClosed);
    s->events.leftApplication = call(&HXADs::HandleRewardBasedVideoLeftApplication);
    inited_ = true;
    StartRoutine(RequestRewardBasedVideo());
}

// Runs from Init and again after each closed video, so that the next one is loaded ahead of the
// next request.
qx::Routine HXADs::RequestRewardBasedVideo() {
    co_await qx::WaitSeconds(1.0f);
    auto& settings = qx::Settings::Current();
    service()->Load(settings.GetString(TEST_MOD ? "ads.rewarded_unit_test" : "ads.rewarded_unit"), TestDevices());
}

void HXADs::HandleRewardBasedVideoLoaded() {
    isRewardedAdAvailable = true;
    AdLog("video loaded");
}

void HXADs::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    isRewardedAdAvailable = false;
    AdLog("video failed to load: " + message);
}

void HXADs::HandleRewardBasedVideoOpened() { AdLog("video opened"); }
void HXADs::HandleRewardBasedVideoStarted() { AdLog("video started"); }
void HXADs::HandleRewardBasedVideoLeftApplication() { AdLog("left the application"); }

// The type and amount sent by the service are only logged; what the player gets depends on
// currentRewardedADReward.
void HXADs::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    AdLog("rewarded " + type + " " + std::to_string(amount));
    StartRoutine(GetReward_RewardedAD());
}

void HXADs::HandleRewardBasedVideoClosed() {
    AdLog("video closed");
    StartRoutine(RequestRewardBasedVideo());
    // Runs at every close, rewarded or not. The stored kind is still set if no reward came or its
    // grant is still waiting; after a finished grant it is None and this call does nothing.
    Failed_RewardedAd(currentRewardedADReward);
}

// Just these two kinds have something in the game to put back when a video gives nothing; other
// kinds pass through without effect.
void HXADs::Failed_RewardedAd(RewardedAd_Reward kind) {
    CoreLinks& links = qx::Links<CoreLinks>(scene());
    if (kind == RewardedAd_Reward::GameResurrection) links.ResetResurrectionFreeButton();
    else if (kind == RewardedAd_Reward::SuppyOnePointFive) links.SupplyClearPressGet();
}

bool HXADs::ServiceRewardedAd_Show_RewardedAd(RewardedAd_Reward kind) {
    if (!isRewardedAdAvailable) return false;
    // The flag holds the result of the last load event and is not cleared by showing a video, so
    // the service itself is asked as well. Only this second refusal runs Failed_RewardedAd; a
    // false flag returns before it.
    if (!service()->IsLoaded()) {
        Failed_RewardedAd(kind);
        return false;
    }
    // Stored before Show, because the events of the video read it: the rewarded one leads to its
    // grant and the closed one passes it to Failed_RewardedAd.
    currentRewardedADReward = kind;
    service()->Show();
    videoPanel();
    Success_RewardedAd_AnalyticsWrite(kind, 1);
    return true;
}

// Built at first use and kept in a Ref, so a popup that has been destroyed is built again at the
// next call.
PopUpFailedAds* HXADs::failedPopup() {
    if (auto* p = popupFailedAds.get()) return p;
    qx::Object* parent = nullptr;
    if (UI_Controller* ui = UI_Controller::Ins()) parent = ui->GetUI_Root();
    popupFailedAds = PopUpFailedAds::Build(scene(), parent);
    return popupFailedAds.get();
}

void HXADs::videoPanel() {
    // The stand-in's video is a panel of ours, made the first time one plays.
    if (videoPanel_ || !dynamic_cast<qx::StandInAdService*>(service())) return;
    qx::Object* parent = nullptr;
    if (UI_Controller* ui = UI_Controller::Ins()) parent = ui->GetUI_Root();
    videoPanel_ = AdStandInPanel::Build(scene(), parent);
}

qx::Routine HXADs::Show_RewardedAd(RewardedAd_Reward kind) {
    // The routine runs on the caller's object; this object is looked up anew after each wait.
    qx::Ref<HXADs> self(this);
    // With the ad-free purchase the reward is granted without a video, by the same routine that a
    // watched video starts.
    if (DB_PlayerGameData::Ins()->getAdFree() != HXConfig::AD_FREE_DONT_PURCHASED) {
        currentRewardedADReward = kind;
        Success_RewardedAd_AnalyticsWrite(kind, 2);
        StartRoutine(GetReward_RewardedAD());
        co_return;
    }
    if (UI_Controller* ui = UI_Controller::Ins()) ui->ShowProgressBar(100.0f);
    // Tries until a video shows or kAttempts is reached. No wait follows the last try, so there
    // are kAttempts - 1 waits at most; they are unscaled, so a paused game does not stretch them.
    for (int attempt = 1;; ++attempt) {
        HXADs* a = self.get();
        if (!a) co_return;
        if (a->ServiceRewardedAd_Show_RewardedAd(kind)) break;
        if (attempt < kAttempts) {
            co_await qx::WaitSecondsUnscaled(kAttemptWait);
            continue;
        }
        // A failed try does not store the kind, so it is stored here: the popup's Exit grants
        // whatever this field holds.
        a->currentRewardedADReward = kind;
        if (PopUpFailedAds* p = a->failedPopup()) p->Show();
        a->Success_RewardedAd_AnalyticsWrite(kind, 3);
        break;
    }
    if (UI_Controller* ui = UI_Controller::Ins()) ui->DismissProgressBar();
}

void HXADs::FailedAdsRewardAD() { StartRoutine(GetReward_RewardedAD()); }

qx::Routine HXADs::GetReward_RewardedAD() {
    if (UI_Controller* ui = UI_Controller::Ins()) ui->ShowProgressBar(0.5f);
    co_await qx::WaitSeconds(kGrantWait);
    // Read after the wait and reset below with no wait in between, so a second grant routine that
    // resumes later finds None. It then gives nothing, though it still logs the event name for
    // None.
    RewardedAd_Reward kind = currentRewardedADReward;
    Grant(kind);
    if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(SuccessEventName(kind));
    currentRewardedADReward = RewardedAd_Reward::None;
}

// Pays out one kind. The switch has no default, so a compiler that checks enum switches can point
// out a new kind without a case; at run time such a kind would give nothing.
void HXADs::Grant(RewardedAd_Reward kind) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    CoreLinks& links = qx::Links<CoreLinks>(scene());
    switch (kind) {
        case RewardedAd_Reward::None: break;
        case RewardedAd_Reward::Reward_01: p.plusCoin(1000); break;
        case RewardedAd_Reward::Reward_02: p.plusGem(1); break;
        case RewardedAd_Reward::ActionPoint5: {
            RewardList list{AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_ACTIONPOINT,
                                        HXConfig::ITEM_MAIN_BUY_ACTIONPOINT_COUNT_1)};
            DB_ItemRewards::Acheive_Completed(list, false, true, false);
            p.subActionpointAdsRemainingCount(1);
            // Opened last, when the items have been given and the remaining count has been
            // lowered.
            qx::Links<CoreLinks>(scene()).ShowActionPointPopup();
            break;
        }
        case RewardedAd_Reward::BasicGacha: links.OpenGachaBox(DB_Item::ITEM_TYPE_NORMAL_GACHA_FREE); break;
        case RewardedAd_Reward::RouletteRobot: links.RouletteStartGo(); break;
        case RewardedAd_Reward::GameResurrection: {
            p.subResurrectionFreeCount(1);
            links.HideResurrectionPopup();
            links.ResurrectHero();
            // Sixteen characters hold any 32-bit int with its sign and end mark. The number is
            // padded to four digits, so 12 ends the event name in "0012"; a longer number is
            // written in full.
            char stage[16];
            std::snprintf(stage, sizeof stage, "%04d", p.GetNowChapterNowStage(links.StageNumber() - 1));
            if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(HXConfig::STAGE_RESURRECTION_DO + stage);
            break;
        }
        case RewardedAd_Reward::DailyPakageSupply:
            p.setDailyPakageSupply(HXConfig::PAKAGE_PURCHASED);
            links.DailyPakageInit();
            // Gives only the first entry of the list, so the list must hold at least one.
            DB_ItemRewards::Acheive_Completed(DB_ItemRewards::GET_ITEM_DAILY_PAKAGE_LIST()[0], false, true, false);
            if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound("Game Victory/Rpg_A5_06176", 0.0f, 1.0f);
            break;
        case RewardedAd_Reward::SuppyOnePointFive:
            links.SupplyGet(1.5f);
            if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound("UI_New/sound_achievement_complete", 0.0f, 1.0f);
            links.SupplyPressReward();
            break;
    }
}

// SHOW_TYPE says how the reward is reached: 1 by a video, 2 by the ad-free purchase, 3 by the
// popup after failed tries. ActionPoint5 with 3 logs AD_REWARDED_START_ACTION_POINT_5_FORCE; a
// number outside 1 to 3 is marked "_BUG".
void HXADs::Success_RewardedAd_AnalyticsWrite(RewardedAd_Reward kind, int SHOW_TYPE) {
    std::string name = StartEventName(kind);
    switch (SHOW_TYPE) {
        case 1: break;
        case 2: name += "_FREE"; break;
        case 3: name += "_FORCE"; break;
        default: name += "_BUG"; break;
    }
    if (HXAnalytics* a = HXAnalytics::Ins()) a->LogEvent(name);
}

// ---- the development banner ------------------------------------------------------------------

HXADs::BannerPlace HXADs::BannerPosition(float w, float h, float W, float H, float d) {
    const float wide = 1.7777778f * H;  // the width of a 16:9 screen of this height
    const float x = (wide - w) + (W - wide) * 0.5f;
    // Normally 13% of the height; a tall banner gets the smaller first value, which keeps about
    // 20% of the height free beyond it.
    const float y = std::min(H - h - 0.20278f * H, 0.13f * H);
    // A screen that reports no density is taken at 160 dots to the inch: a pixel a unit.
    const float unit = d > 0.0f ? d / 160.0f : 1.0f;
    auto whole = [](float v) {
        // NaN and infinity become 0, and the clamp keeps the rest within int range, since
        // converting a float that does not fit an int is undefined.
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));  // truncated toward zero
    };
    return {whole(x / unit), whole(y / unit)};
}

void HXADs::readScreen() {
    qx::Screen* screen = qx::Platform::Of(scene()).screen.get();
    // Without a screen the fields keep the values they had.
    if (!screen) return;
    screenWidth = static_cast<float>(screen->Width());
    screenHeight = static_cast<float>(screen->Height());
    screenDensity = screen->Dpi();
}

void HXADs::RequestBanner() {
    const std::string unit = qx::Settings::Current().GetString(TEST_MOD ? "ads.banner_unit_test" : "ads.banner_unit");
    bannerView = service()->CreateBanner(unit, qx::AdSize::MediumRectangle, qx::AdPosition::TopRight);
    // The service may return no banner; bannerView then stays null, which nudgeBanner checks for.
    if (!bannerView) return;
    // The callbacks are set before Load, so a result that comes during the call is logged too.
    bannerView->events.loaded = [] { AdLog("banner loaded"); };
    bannerView->events.failedToLoad = [](const std::string& message) { AdLog("banner failed to load: " + message); };
    bannerView->events.opening = [] { AdLog("banner opened"); };
    bannerView->events.closed = [] {};
    bannerView->events.leftApplication = [] { AdLog("banner left the application"); };
    bannerView->Load({});
    readScreen();
    // The place depends on the banner's own size and on the fields that readScreen has just
    // filled, so both must be there first.
    const BannerPlace at = BannerPosition(bannerView->GetWidthInPixels(), bannerView->GetHeightInPixels(),
                                          screenWidth, screenHeight, screenDensity);
    bannerView->SetPosition(at.x, at.y);
    bannerView->Hide();
}

void HXADs::nudgeBanner(int dx, int dy) {
    // The totals change even while there is no banner, and SetPosition gets the whole totals, not
    // the step.
    ad_pos_x += dx;
    ad_pos_y += dy;
    if (bannerView) bannerView->SetPosition(ad_pos_x, ad_pos_y);
    else AdLog("no banner to move");
}

void HXADs::BannerAddPosX() { nudgeBanner(1, 0); }
void HXADs::BannerSubPosX() { nudgeBanner(-1, 0); }
void HXADs::BannerAddPosY() { nudgeBanner(0, 1); }
void HXADs::BannerSubPosY() { nudgeBanner(0, -1); }

void HXADs::ScreenResolution() {
    readScreen();
    char text[96];
    std::snprintf(text, sizeof text, "screen %.0f x %.0f pixels, density %.0f", screenWidth, screenHeight, screenDensity);
    AdLog(text);
}

// The names are written out because they do not always follow the enumerators: BasicGacha is
// logged as NORMAL_GACHA. A kind without a case gets the DEFAULT name after the switch.
std::string HXADs::StartEventName(RewardedAd_Reward kind) {
    switch (kind) {
        case RewardedAd_Reward::None: return "AD_REWARDED_START_NONE";
        case RewardedAd_Reward::Reward_01: return "AD_REWARDED_START_REWARD_01";
        case RewardedAd_Reward::Reward_02: return "AD_REWARDED_START_REWARD_02";
        case RewardedAd_Reward::ActionPoint5: return "AD_REWARDED_START_ACTION_POINT_5";
        case RewardedAd_Reward::BasicGacha: return "AD_REWARDED_START_NORMAL_GACHA";
        case RewardedAd_Reward::RouletteRobot: return "AD_REWARDED_START_ROULETTE_ROBOT";
        case RewardedAd_Reward::GameResurrection: return "AD_REWARDED_START_RESURRECTION";
        case RewardedAd_Reward::DailyPakageSupply: return "AD_REWARDED_START_DAILY_PAKAGE";
        case RewardedAd_Reward::SuppyOnePointFive: return "AD_REWARDED_START_SUPPLY_ADD";
    }
    return "AD_REWARDED_START_DEFAULT";
}

// Logged once the grant is done. It takes no suffix, so watched, free and forced rewards share one
// name and only the start event tells them apart.
std::string HXADs::SuccessEventName(RewardedAd_Reward kind) {
    switch (kind) {
        case RewardedAd_Reward::None: return "AD_REWARDED_SUCCESS_REWARD_NONE";
        case RewardedAd_Reward::Reward_01: return "AD_REWARDED_SUCCESS_REWARD_01";
        case RewardedAd_Reward::Reward_02: return "AD_REWARDED_SUCCESS_REWARD_02";
        case RewardedAd_Reward::ActionPoint5: return "AD_REWARDED_SUCCESS_ACTION_POINT_5";
        case RewardedAd_Reward::BasicGacha: return "AD_REWARDED_SUCCESS_NORMAL_GACHA";
        case RewardedAd_Reward::RouletteRobot: return "AD_REWARDED_SUCCESS_ROULETTE_ROBOT";
        case RewardedAd_Reward::GameResurrection: return "AD_REWARDED_SUCCESS_RESURRECTION";
        case RewardedAd_Reward::DailyPakageSupply: return "AD_REWARDED_SUCCESS_DAILY_PAKAGE";
        case RewardedAd_Reward::SuppyOnePointFive: return "AD_REWARDED_SUCCESS_SUPPLY_ADD";
    }
    return "AD_REWARDED_SUCCESS_REWARD_DEFAULT";
}
