// Rewarded ads (each kind granted once: by video, for the ad-free owner, after a failed load,
// with the attempts and their timing) and the reminder schedule with its clearing.
#include "core/HXADs.h"
#include "core/HXAnalytics.h"
#include "core/HXMobileServices.h"
#include "core/UI_Controller.h"
#include "engine/log.h"
#include "engine/ui/events.h"
#include "services2_fixture.h"

// Any behaviour: the screen object that runs the request.
struct ScreenOwner : qx::Behaviour {};

class AdsTest : public Services2Test {
protected:
    AdsTest() { Prepare(); }
    void Prepare() {
        SignedInPlayer();
        ads = std::make_shared<qx::StandInAdService>(options);
        qx::GameServices::Of(scene()).ads = ads;
        scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
        analytics->Answer(qx::AnalyticsStatus::Available);
        Frames(1);
        HXADs::Ins()->Init();
        Seconds(1.2);  // the first load
    }
    // Asks for a video from a screen object and runs until the grant is done.
    void Request(RewardedAd_Reward kind, double seconds) {
        qx::Object* screen = scene().CreateObject("Screen");
        auto* b = screen->AddComponent<ScreenOwner>();
        b->StartRoutine(HXADs::Ins()->Show_RewardedAd(kind));
        Seconds(seconds);
    }
    qx::StandInAdService::Options options;
    std::shared_ptr<qx::StandInAdService> ads;
};

TEST_F(AdsTest, TheDeveloperButtonShowsAVideoForTheBasicReward) {
    const int coins = profile().getCoin();
    UI_Controller* ui = scene().CreateObject("UI_Controller")->AddComponent<UI_Controller>();
    ui->ShowRewardedAD_GetReward_TEST();
    Seconds(8.0);
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_EQ(profile().getCoin(), coins + 1000);
}

TEST_F(AdsTest, VideoEventsInOrderAndRewardGrantedOnce) {
    ASSERT_TRUE(ads->IsLoaded());
    const int coins = profile().getCoin();
    Request(RewardedAd_Reward::Reward_01, 8.0);
    EXPECT_EQ(profile().getCoin(), coins + 1000);
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_EQ(ads->loadsRequested(), 2);  // the closed video asks for the next one
    auto names = analytics->names();
    std::vector<std::string> ad;
    for (auto& n : names)
        if (n.rfind("AD_", 0) == 0) ad.push_back(n);
    EXPECT_EQ(ad, (std::vector<std::string>{"AD_REWARDED_START_REWARD_01", "AD_REWARDED_SUCCESS_REWARD_01"}));
    EXPECT_EQ(HXADs::Ins()->currentRewardedADReward, RewardedAd_Reward::None);
    EXPECT_TRUE(ads->lastTestDevices().empty());
}

TEST_F(AdsTest, AdFreeOwnerGetsEveryKindWithoutVideo) {
    profile().setAdFree(1);
    const RewardedAd_Reward kinds[] = {
        RewardedAd_Reward::Reward_01,        RewardedAd_Reward::Reward_02,     RewardedAd_Reward::ActionPoint5,
        RewardedAd_Reward::BasicGacha,       RewardedAd_Reward::RouletteRobot, RewardedAd_Reward::GameResurrection,
        RewardedAd_Reward::DailyPakageSupply, RewardedAd_Reward::SuppyOnePointFive, RewardedAd_Reward::None};
    const int coins = profile().getCoin(), gems = profile().getGem();
    for (RewardedAd_Reward k : kinds) Request(k, 0.5);
    EXPECT_EQ(ads->shows(), 0);
    // The basic reward (1000 coins, 1 gem) and the daily supply package (1000 coins, 30 gems).
    EXPECT_EQ(profile().getCoin(), coins + 2000);
    EXPECT_EQ(profile().getGem(), gems + 31);
    EXPECT_EQ(links->count("OpenGachaBox(10000)"), 1);
    EXPECT_EQ(links->count("RouletteStartGo"), 1);
    EXPECT_EQ(links->count("ResurrectHero"), 1);
    EXPECT_EQ(links->count("DailyPakageInit"), 1);
    EXPECT_EQ(links->count("SupplyGet(1.5)"), 1);
    EXPECT_EQ(profile().getDailyPakageSupply(), HXConfig::PAKAGE_PURCHASED);
    auto names = analytics->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AD_REWARDED_START_RESURRECTION_FREE"), 1);
    // The revive's stage event comes before its success event.
    auto stage = std::find_if(names.begin(), names.end(), [](auto& n) { return n.rfind("STAGE_RESURRECTION_DO_", 0) == 0; });
    auto success = std::find(names.begin(), names.end(), "AD_REWARDED_SUCCESS_RESURRECTION");
    ASSERT_NE(stage, names.end());
    EXPECT_EQ(stage->size(), std::string("STAGE_RESURRECTION_DO_0000").size());
    EXPECT_LT(stage, success);
}

TEST_F(AdsTest, GrantWaitsTwoTenthsOfGameTime) {
    profile().setAdFree(1);
    const int gems = profile().getGem();
    Request(RewardedAd_Reward::Reward_02, 0.1);
    EXPECT_EQ(profile().getGem(), gems);
    Seconds(0.15);
    EXPECT_EQ(profile().getGem(), gems + 1);
}

TEST_F(AdsTest, TheStandInVideoIsAPanelOnScreenUntilClosed) {
    UI_Controller* ui = scene().CreateObject("UI_Controller")->AddComponent<UI_Controller>();
    ads->options().autoClose = false;
    Request(RewardedAd_Reward::Reward_02, 1.0);
    ASSERT_TRUE(ads->showing());
    auto panels = scene().FindObjectsOfType<AdStandInPanel>();
    ASSERT_EQ(panels.size(), 1u);
    AdStandInPanel* panel = panels[0];
    EXPECT_EQ(panel->object()->parent(), ui->GetUI_Root());
    ASSERT_NE(panel->countdown.get(), nullptr);
    EXPECT_TRUE(panel->countdown->object()->activeInHierarchy());
    EXPECT_EQ(panel->countdown->text(), "4");  // five seconds, one gone
    EXPECT_FALSE(panel->closeButton->activeInHierarchy());
    Seconds(4.5);
    ASSERT_TRUE(panel->closeButton->activeInHierarchy());
    qx::UI::Click(panel->closeButton.get());
    Frames(2);
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(panel->countdown->object()->activeInHierarchy());
}

TEST(AdBanner, PositionFormula) {
    const struct {
        float w, h, W, H, d;
        int x, y;
    } cases[] = {
        // (16/9 H - w) + (W - 16/9 H) / 2 and min(H - h - 0.20278 H, 0.13 H), over d / 160.
        {600, 500, 720, 1280, 320, 448, 83},
        {900, 750, 1080, 1920, 480, 448, 83},
        {300, 250, 1920, 1080, 160, 1620, 140},
        {300, 250, 1920, 1080, 0, 1620, 140},     // no density reported: a pixel a unit
        {300, 1100, 720, 1280, 160, 1197, -79},  // taller than the room: above the top, truncated toward 0
    };
    for (const auto& c : cases) {
        HXADs::BannerPlace at = HXADs::BannerPosition(c.w, c.h, c.W, c.H, c.d);
        EXPECT_EQ(at.x, c.x) << c.W << "x" << c.H << " at " << c.d;
        EXPECT_EQ(at.y, c.y) << c.W << "x" << c.H << " at " << c.d;
    }
}

TEST_F(AdsTest, DevelopmentBannerIsPlacedHiddenAndNudgedFromTheOrigin) {
    auto screen = std::make_shared<qx::FakeScreen>(720, 1280, 320.0f);
    qx::Platform::Of(scene()).screen = screen;
    auto service = std::make_shared<qx::StandInAdService>(options, screen);
    qx::GameServices::Of(scene()).ads = service;
    HXADs* a = HXADs::Ins();

    // A nudge before any banner moves nothing and breaks nothing.
    a->BannerAddPosX();
    EXPECT_EQ(a->ad_pos_x, 1);
    a->BannerSubPosX();

    OS_Support::LOG_ADS = true;
    qx::log::Capture log;
    a->RequestBanner();
    auto* banner = dynamic_cast<qx::StandInBanner*>(a->bannerView.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unit(), "banner-main");
    EXPECT_FLOAT_EQ(banner->GetWidthInPixels(), 600.0f);  // 300 units at 2 pixels a unit
    EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 500.0f);
    EXPECT_EQ(banner->x(), 448);
    EXPECT_EQ(banner->y(), 83);
    EXPECT_FALSE(banner->visible());  // hidden at once
    EXPECT_EQ(banner->loads(), 1);
    EXPECT_FLOAT_EQ(a->screenWidth, 720.0f);
    EXPECT_FLOAT_EQ(a->screenDensity, 320.0f);
    Frames(1);
    EXPECT_TRUE(banner->loaded());
    EXPECT_NE(log.text().find("banner loaded"), std::string::npos);
    EXPECT_FALSE(banner->visible());  // a load shows nothing

    // The nudges start from (0, 0), not from where the request placed it.
    a->BannerAddPosX();
    EXPECT_EQ(banner->x(), 1);
    EXPECT_EQ(banner->y(), 0);
    a->BannerAddPosY();
    a->BannerAddPosY();
    a->BannerSubPosY();
    a->BannerSubPosX();
    a->BannerSubPosX();
    EXPECT_EQ(banner->x(), -1);
    EXPECT_EQ(banner->y(), 1);

    screen->setSize(1080, 1920);
    screen->setDpi(480.0f);
    a->ScreenResolution();
    EXPECT_NE(log.text().find("screen 1080 x 1920 pixels, density 480"), std::string::npos);
    EXPECT_FLOAT_EQ(a->screenHeight, 1920.0f);

    // The test unit under the test mode; no log line with the switch off.
    OS_Support::LOG_ADS = false;
    log.clear();
    a->TEST_MOD = true;
    a->RequestBanner();
    EXPECT_EQ(dynamic_cast<qx::StandInBanner*>(a->bannerView.get())->unit(), "banner-test");
    EXPECT_EQ(dynamic_cast<qx::StandInBanner*>(a->bannerView.get())->x(), 448);  // 1080 x 1920 at 480
    Frames(1);
    EXPECT_EQ(log.lines(), 0);
}

class FailedAdsTest : public AdsTest {
protected:
    FailedAdsTest() {
        Restart();
    }
    void Start() override {
        Services2Test::Start();
        options.failLoads = true;
        AdsTest::Prepare();
    }
};

TEST_F(FailedAdsTest, FourAttemptsThenPopupWhoseCloseGrantsOnce) {
    ASSERT_FALSE(HXADs::Ins()->isRewardedAdAvailable);
    const int gems = profile().getGem();
    Request(RewardedAd_Reward::Reward_02, 9.9);  // three waits of 3.33 s: not yet
    PopUpFailedAds* popup = HXADs::Ins()->popupFailedAds.get();
    EXPECT_TRUE(popup == nullptr || !popup->object()->activeSelf());
    Seconds(0.2);
    popup = HXADs::Ins()->popupFailedAds.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->object()->activeSelf());
    EXPECT_EQ(profile().getGem(), gems);
    popup->Exit();
    Seconds(0.5);
    EXPECT_EQ(profile().getGem(), gems + 1);
    auto names = analytics->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AD_REWARDED_START_REWARD_02_FORCE"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "AD_REWARDED_SUCCESS_REWARD_02"), 1);
    // No new load is ever asked for after a failed one.
    EXPECT_EQ(ads->loadsRequested(), 1);
}

class RemindersTest : public Services2Test {
protected:
    RemindersTest() {
        SignedInPlayer();
        profile().setUserGameSettingNotification(true);
        notes = std::make_shared<qx::StoredNotifications>(
            qx::NotificationStore{[this] { return stored; }, [this](const std::string& t) { stored = t; }}, clock);
        qx::GameServices::Of(scene()).notifications = notes;
        mobile = scene().CreateObject("HXMobileServices")->AddComponent<HXMobileServices>();
        Frames(1);
    }
    int64_t now() { return static_cast<int64_t>(clock->LocalSecondsSince1970()); }
    void Reset() {
        mobile->StartRoutine(mobile->ResetNormalNotifications());
    }
    std::string stored = "[]";
    std::shared_ptr<qx::StoredNotifications> notes;
    HXMobileServices* mobile = nullptr;
};

TEST_F(RemindersTest, ScheduleFromProfileTimers) {
    profile().setDailyAttendanceReward(0);
    profile().setDailyAttendanceRewardTimer(now() - 3600);  // claimed an hour ago
    profile().setGachaPrimiumFreeTimer(3600);                // free premium box in an hour
    Reset();
    Seconds(30.0);
    auto pending = notes->Pending();
    int attendance = 0, boxes = 0;
    for (auto& n : pending) {
        attendance += n.content.categoryId == HXMobileServices::CATEGORY_DAILY;
        boxes += n.content.categoryId == HXMobileServices::CATEGORY_NORMALBOX;
        EXPECT_EQ(n.content.dataString, "OK");
    }
    // Six attendance reminders; the normal box timer was never set (-1), so the box slot
    // carries the premium box still to come; three weekly premium ones.
    EXPECT_EQ(attendance, 6);
    EXPECT_EQ(boxes, 1 + 3);
    // The first attendance reminder is due a day after the claim.
    EXPECT_NEAR(pending.front().dueTime, static_cast<double>(now() - 3600 + 86400), 40.0);
}

// Every delay the game asks the service for, before the desktop service drops any.
class RecordingNotifications final : public qx::NotificationService {
public:
    std::vector<double> delays;
    bool IsInitialized() override { return true; }
    bool Initialize(std::string&) override { return true; }
    void RegisterCategory(const std::string&, const std::string&) override {}
    std::string Schedule(double delaySeconds, const qx::NotificationContent&) override {
        delays.push_back(delaySeconds);
        return std::to_string(delays.size());
    }
    void Cancel(const std::string&) override {}
    void CancelAll() override { delays.clear(); }
    void ClearDelivered() override {}
};

TEST_F(RemindersTest, OnlyRemindersStillToComeAreScheduled) {
    auto recording = std::make_shared<RecordingNotifications>();
    qx::GameServices::Of(scene()).notifications = recording;
    const struct {
        const char* what;
        int64_t premiumIn, normalIn;  // 0: the timer never set
        size_t scheduled;
    } cases[] = {
        {"no box timer set yet (a new account offline)", 0, 0, 0},
        {"the premium box in an hour, the normal one never set", 3600, 0, 7 + 3},
        {"the normal box in an hour, the premium one never set", 0, 3600, 7},
        {"both set", 7200, 3600, 7 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile().setDailyAttendanceReward(7);  // the week's claims made: every slot is a box slot
        const int64_t now = this->now();
        // The setters count from now; a timer never set reads -1.
        profile().setGachaPrimiumFreeTimer(c.premiumIn ? c.premiumIn : -now - 1);
        profile().setGachaNormalFreeTimer(c.normalIn ? c.normalIn : -now - 1);
        recording->delays.clear();
        Reset();
        Seconds(30.0);
        for (double d : recording->delays) EXPECT_GT(d, 0.0) << "a reminder in the past";
        EXPECT_EQ(recording->delays.size(), c.scheduled);
        if (!recording->delays.empty()) {
            EXPECT_NEAR(recording->delays.front(), 3600.0, 40.0);
        }
    }
}

TEST_F(RemindersTest, SecondResetLeavesOneScheduleAndSwitchingOffClearsAll) {
    profile().setDailyAttendanceReward(0);
    profile().setDailyAttendanceRewardTimer(now() - 3600);
    profile().setGachaPrimiumFreeTimer(3600);
    Reset();
    Seconds(6.0);  // the first schedule is under way
    Reset();
    Seconds(40.0);
    EXPECT_EQ(notes->Pending().size(), 10u);  // one schedule: six attendance, one box, three weekly

    profile().setUserGameSettingNotification(false);
    mobile->StartRoutine(mobile->OffNotifications());
    Frames(2);
    EXPECT_TRUE(notes->Pending().empty());
    Reset();
    Seconds(30.0);
    EXPECT_TRUE(notes->Pending().empty());
}

TEST_F(RemindersTest, ActionPointReminderReplacesTheLastOne) {
    profile().setActionPoint(16);
    mobile->StartRoutine(mobile->PushLocalNotification_ActionPointFull_Doing());
    Seconds(2.5);
    mobile->StartRoutine(mobile->PushLocalNotification_ActionPointFull_Doing());
    Seconds(2.5);
    auto pending = notes->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NEAR(pending[0].dueTime - clock->UtcSecondsSince1970(), 2880.0, 1e-6);
    profile().setActionPoint(17);
    mobile->StartRoutine(mobile->PushLocalNotification_ActionPointFull_Doing());
    Seconds(2.5);
    EXPECT_EQ(notes->Pending().size(), 1u);
}

TEST_F(RemindersTest, RemindersDueWhileClosedAreTakenAtStart) {
    notes->Schedule(60.0, mobile->PrepareNotificationContent_NormalBox());
    clock->advance(120.0);
    mobile->ReportDueReminders();
    EXPECT_TRUE(notes->Pending().empty());
    ASSERT_EQ(notes->tray().size(), 1u);
    EXPECT_EQ(notes->tray()[0].content.body, TD::Ins()->NOTIFICATION_FREE_NORMAL_BOX);
}
