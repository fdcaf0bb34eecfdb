// The supply reward popup: the gold and scrolls a claim would give now, drawn from the
// profile's replayable supply streams from their stored positions (so the preview is the
// claim), the time gathered, and the plain and video claims once a whole hour has gathered.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class LobbyItemSlot;

class PopupSupplyTimerReward : public qx::Behaviour {
public:
    static constexpr int MAX_MINUTE = 4320;
    static PopupSupplyTimerReward* Ins();
    static PopupSupplyTimerReward* Build(qx::Scene& scene, qx::Object* parent);

    // Minutes that count for a claim now: whole minutes since the timer, 0..4320.
    static int64_t CountedMinutes(int64_t now, int64_t supplyTimer);
    // The gathered seconds the popup shows: 0..259200 (a timer in the future shows 0).
    static int64_t ShownSeconds(int64_t now, int64_t supplyTimer);
    // The scrolls the next claim draws for these minutes, per kind (weapon, armor, accessory,
    // pet, smart watch, ball), from the streams' stored positions; nothing is stored.
    static std::array<int, 6> PreviewScrolls(int minutes);

    qx::Ref<qx::UILabel> Label_Supply_Time_Reward_Title, Label_Supply_Time_Reward_Timer,
        Label_Button_Supply_Time_Ads_Reward_Get, Label_Button_Supply_Time_Reward_Get, Label_Button_Supply_Time_Reward_Coin,
        Label_Button_Supply_Time_Reward_Scroll;
    qx::Ref<qx::UIGrid> Grid_AcheivementItemList, Grid_Button;
    qx::Ref<qx::UISprite> Sprite_Button_BG;
    qx::ObjRef Obj_Ads_Icon;
    qx::Ref<LobbyItemSlot> scEtcItemCoin;
    std::array<qx::Ref<LobbyItemSlot>, 6> scEtcItemScroll;
    int64_t supplyTime = 0;
    int supplyHour = 0, supplyMin = 0, supplySec = 0, supplyBeforeMin = -1;
    bool isPressGet = false;

    void Show();
    void Init();
    int GetCoin();
    void GetScroll(bool unused = false);
    void LC();
    std::string SupplyTimer();
    void Press_Reward_Get();
    void Press_Ads_Reward_Get();
    void PressReward();
    void Exit();

    void Update() override;
    void OnDisable() override { PressReward(); }
};
