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

    // ---- scene references -----------------------------------------------------------------
    qx::Ref<SC_PopupMessage> scPopupMessage;
    qx::ObjRef mainCamera;
    qx::ObjRef OBJ_PANEL_BALL, OBJ_PANEL_BULLET_HERO, OBJ_PANEL_BULLET_ENEMY, OBJ_PANEL_EFFECT_PLAY,
        OBJ_PANEL_STAGE_CONTROLLER, OBJ_PANEL_DAMAGE, OBJ_PANEL_TRAP;

    // ---- time spans -------------------------------------------------------------------------
    static constexpr int64_t kOneDay = 86400;
    const int64_t INFINITY_TIME_SEC = 32503680000;
    const int64_t ONE_WEEK_SECOND = 604800;
    const int64_t THREE_DAY_SECOND = 259200;
    const int64_t ONE_DAY_SECOND = kOneDay;
    const int64_t EIGHT_HOUR_SECOND = 28800;
    const int64_t ONE_HOUR_SECOND = 3600;
    const int64_t ONE_HALF_SECOND = 1800;
    const int64_t ONE_MINITE_SECOND = 60;

    // ---- clock and reset ----------------------------------------------------------------------
    double timeSpan = 0.0;           // the last difference getTimeNowSec computed
    int64_t DAILY_REWARD_DAY = -1;   // -1: not loaded yet
    std::optional<AcheiveItem> consumeTarget, purchaseTarget;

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

private:
    void consume(const std::optional<AcheiveItem>& cost, const std::optional<AcheiveItem>& purchase);
};
