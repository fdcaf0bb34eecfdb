// The profile's default view of the server-synchronised clock, the daily reset and the coin
// check, over the platform wall clock and the server client's time status.
#pragma once

#include "profile/ProfileHooks.h"

class DB_PlayerGameData;

class ProfileGlobal : public IProfileGlobal {
public:
    explicit ProfileGlobal(DB_PlayerGameData& profile) : profile_(profile) {}
    int64_t getTimeNowSec() override;
    int64_t getDailyRewardDay() override;
    double getServerClientTimeSecDiff() override { return SERVER_CLIENT_TIME_SEC_DIFF; }
    void setServerClientTimeSecDiff(double v) override { SERVER_CLIENT_TIME_SEC_DIFF = v; }
    int64_t getDailyRewardDayField() override { return DAILY_REWARD_DAY; }
    void setDailyRewardDayField(int64_t v) override {
        DAILY_REWARD_DAY = v;
        loaded_ = true;
    }
    bool CoinConsume(int consumeCoin, bool isConsume) override;

    static constexpr int64_t ONE_DAY_SECOND = 86400;
    double SERVER_CLIENT_TIME_SEC_DIFF = 0.0;
    int64_t DAILY_REWARD_DAY = 0;

private:
    DB_PlayerGameData& profile_;
    bool loaded_ = false;
};
