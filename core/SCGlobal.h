// The scene's global-state object: the play-field containers, the wall clock that follows the
// game server, the time spans, the daily reset, the countdown text every timer shows, and the
// currency checks every screen asks before it spends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/UNIT.h"
#include "engine/scene.h"
#include "profile/AcheiveItem.h"

class SC_PopupMessage;

class SCGlobal : public qx::Behaviour {
public:
    // The registered object; null until it is created (no lookup, no creation).
    static SCGlobal* Ins();

    // Device clock minus server clock in seconds; memory only, 0 at every start (per scene).
    static double& SERVER_CLIENT_TIME_SEC_DIFF();

    // ---- the play panels: what the field puts under them -----------------------------------
    // Makes the seven play panels under the global object and takes the dialog the scene's
    // message boxes use; once, while the object is still switched off.
    void BindScene(qx::Scene& scene, SC_PopupMessage* dialog);
    qx::Object* ballPanel() const { return OBJ_PANEL_BALL_.get(); }
    qx::Object* heroBulletPanel() const { return OBJ_PANEL_BULLET_HERO_.get(); }
    qx::Object* enemyBulletPanel() const { return OBJ_PANEL_BULLET_ENEMY_.get(); }
    qx::Object* playEffectPanel() const { return OBJ_PANEL_EFFECT_PLAY_.get(); }
    qx::Object* stageControllerPanel() const { return OBJ_PANEL_STAGE_CONTROLLER_.get(); }
    qx::Object* damagePanel() const { return OBJ_PANEL_DAMAGE_.get(); }
    qx::Object* trapPanel() const { return OBJ_PANEL_TRAP_.get(); }

    // ---- time spans -------------------------------------------------------------------------
    static constexpr int64_t kOneDay = 86400;
    static constexpr int64_t INFINITY_TIME_SEC = 32503680000;
    static constexpr int64_t ONE_WEEK_SECOND = 604800;
    static constexpr int64_t THREE_DAY_SECOND = 259200;
    static constexpr int64_t ONE_DAY_SECOND = kOneDay;
    static constexpr int64_t EIGHT_HOUR_SECOND = 28800;
    static constexpr int64_t ONE_HOUR_SECOND = 3600;
    static constexpr int64_t ONE_HALF_SECOND = 1800;
    static constexpr int64_t ONE_MINITE_SECOND = 60;

    // ---- clock and reset ----------------------------------------------------------------------
    void setDiffServerClientTimeSec(double SERVER_TIME_SEC);
    int64_t getTimeNowSec();
    int64_t getTimeInfinitySec() const { return INFINITY_TIME_SEC; }
    void setDailyRewardDay(int64_t dailyTime);
    int64_t getDailyRewardDay();
    // The countdown to Sec on this clock in the display mode; nothing when there is none.
    std::optional<std::string> Timer(int64_t Sec, int timerStatus);

    // ---- currency checks ------------------------------------------------------------------------
    bool ConsumeItemBuy(const AcheiveItem& _consumeTarget, bool isConsume, bool isBuyShop,
                        std::optional<AcheiveItem> _purchaseTarget, UNIT::DELE_ACTION tagetActionOK);
    void Consume();
    bool CoinConsume(int _consumeCoin, bool isConsume);
    bool ActionPointConsome(int _consumeActionPoint);

    void Awake() override;
    void OnDestroy() override;

    // The daily-reward day as kept in memory (-1: not loaded yet), for the profile's snapshot.
    int64_t dailyRewardDayField() const { return DAILY_REWARD_DAY_; }
    void setDailyRewardDayField(int64_t day) { DAILY_REWARD_DAY_ = day; }

private:
    qx::Ref<SC_PopupMessage> scPopupMessage_;
    qx::ObjRef mainCamera_;
    qx::ObjRef OBJ_PANEL_BALL_, OBJ_PANEL_BULLET_HERO_, OBJ_PANEL_BULLET_ENEMY_, OBJ_PANEL_EFFECT_PLAY_,
        OBJ_PANEL_STAGE_CONTROLLER_, OBJ_PANEL_DAMAGE_, OBJ_PANEL_TRAP_;
    double timeSpan_ = 0.0;           // the last difference getTimeNowSec computed
    int64_t DAILY_REWARD_DAY_ = -1;   // -1: not loaded yet
    std::optional<AcheiveItem> consumeTarget_, purchaseTarget_;

    void consume(const std::optional<AcheiveItem>& cost, const std::optional<AcheiveItem>& purchase);
};
