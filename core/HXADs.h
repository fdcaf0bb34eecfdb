// Rewarded ads: a screen asks for a video for one reward kind; when the ad service reports
// the reward, this object grants what the kind gives and refreshes the screen concerned. The
// ad-free owner gets the reward without a video; when no video can be shown after four
// attempts, the failed-ad popup says so and grants the reward when closed. Every start and
// every grant goes to analytics.
#pragma once

#include <string>

#include "engine/platform/ad_service.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

enum class RewardedAd_Reward {
    None = 0,
    Reward_01 = 1,
    Reward_02 = 2,
    ActionPoint5 = 3,
    BasicGacha = 4,
    RouletteRobot = 5,
    GameResurrection = 6,
    DailyPakageSupply = 7,
    SuppyOnePointFive = 8,
};

class HXADs;

// The lobby's "no ads right now" popup: closing it grants the pending reward.
class PopUpFailedAds : public qx::Behaviour {
public:
    qx::Ref<qx::UILabel> Label_ADS_No_Fill_Hero_Speech;
    void Show();
    void Exit();
    // Builds the popup (hidden) under a parent, with its label and close button.
    static PopUpFailedAds* Build(qx::Scene& scene, qx::Object* parent);
};

// The full-screen "video" of the desktop ad stand-in: a dark panel, the seconds left and a
// close button once the reward is earned.
class AdStandInPanel : public qx::Behaviour {
public:
    qx::Ref<qx::UILabel> countdown;
    qx::ObjRef closeButton;
    void LateUpdate() override;
    static AdStandInPanel* Build(qx::Scene& scene, qx::Object* parent);
};

class HXADs : public qx::Behaviour {
public:
    // Found in the scene or created on "HXADs".
    static HXADs* Ins();

    static constexpr int kAttempts = 4;
    static constexpr float kAttemptWait = 3.33f;  // real seconds between attempts
    static constexpr float kGrantWait = 0.2f;     // game seconds before a grant

    RewardedAd_Reward currentRewardedADReward = RewardedAd_Reward::None;
    bool TEST_MOD = false;
    bool isRewardedAdAvailable = false;
    qx::Ref<PopUpFailedAds> popupFailedAds;  // the lobby's; built under the UI root when missing

    // The development banner: made, placed and hidden at once by RequestBanner; nudged a unit
    // at a time from (0, 0). Nothing shows it.
    std::shared_ptr<qx::BannerView> bannerView;
    float screenWidth = 0.0f, screenHeight = 0.0f, screenDensity = 0.0f;
    int ad_pos_x = 0, ad_pos_y = 0;

    void Init();
    // A routine of the caller's screen object.
    qx::Routine Show_RewardedAd(RewardedAd_Reward REWARD_TYPE);
    void FailedAdsRewardAD();

    // The ad service's events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    qx::Routine RequestRewardBasedVideo();
    bool ServiceRewardedAd_Show_RewardedAd(RewardedAd_Reward kind);
    void Failed_RewardedAd(RewardedAd_Reward kind);
    qx::Routine GetReward_RewardedAD();
    void Success_RewardedAd_AnalyticsWrite(RewardedAd_Reward kind, int SHOW_TYPE);

    // Development operations the scene can bind.
    void RequestBanner();
    void BannerAddPosX();
    void BannerSubPosX();
    void BannerAddPosY();
    void BannerSubPosY();
    void ScreenResolution();
    // Where the banner request places a banner of w x h pixels on a screen of W x H pixels at
    // d dots to the inch, in density-independent units.
    struct BannerPlace {
        int x = 0, y = 0;
    };
    static BannerPlace BannerPosition(float w, float h, float W, float H, float d);

    static std::string StartEventName(RewardedAd_Reward kind);
    static std::string SuccessEventName(RewardedAd_Reward kind);

    void Update() override;
    qx::AdService* service();

private:
    void Grant(RewardedAd_Reward kind);
    PopUpFailedAds* failedPopup();
    void readScreen();
    void nudgeBanner(int dx, int dy);
    void videoPanel();
    qx::Ref<AdStandInPanel> videoPanel_;
    bool inited_ = false;
};
