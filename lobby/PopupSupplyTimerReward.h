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

    const qx::Ref<qx::UILabel>& Label_Supply_Time_Reward_Timer() const { return Label_Supply_Time_Reward_Timer_; }
    const qx::Ref<LobbyItemSlot>& scEtcItemCoin() const { return scEtcItemCoin_; }
    const std::array<qx::Ref<LobbyItemSlot>, 6>& scEtcItemScroll() const { return scEtcItemScroll_; }
    int supplyHour() const { return supplyHour_; }
    bool isPressGet() const { return isPressGet_; }
    // The server's claim has ended: the claim button may be pressed again.
    void ClearPressGet() { isPressGet_ = false; }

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
private:
    qx::Ref<qx::UILabel> Label_Supply_Time_Reward_Title_;
    qx::Ref<qx::UILabel> Label_Supply_Time_Reward_Timer_;
    qx::Ref<qx::UILabel> Label_Button_Supply_Time_Ads_Reward_Get_;
    qx::Ref<qx::UILabel> Label_Button_Supply_Time_Reward_Get_;
    qx::Ref<qx::UILabel> Label_Button_Supply_Time_Reward_Coin_;
    qx::Ref<qx::UILabel> Label_Button_Supply_Time_Reward_Scroll_;
    qx::Ref<qx::UIGrid> Grid_AcheivementItemList_;
    qx::Ref<qx::UIGrid> Grid_Button_;
    qx::Ref<qx::UISprite> Sprite_Button_BG_;
    qx::ObjRef Obj_Ads_Icon_;
    qx::Ref<LobbyItemSlot> scEtcItemCoin_;
    std::array<qx::Ref<LobbyItemSlot>, 6> scEtcItemScroll_;
    int64_t supplyTime_ = 0;
    int supplyHour_ = 0;
    int supplyMin_ = 0;
    int supplySec_ = 0;
    int supplyBeforeMin_ = -1;
    bool isPressGet_ = false;
};
