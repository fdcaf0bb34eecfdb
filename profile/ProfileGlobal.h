// The profile's own view of the server-synchronised clock, the daily reset and the coin check,
// over the platform wall clock and the server clock's status: what the clock slots of
// ProfileLinks answer until the core services serve them.
#pragma once

#include <cstdint>

class ProfileGlobal {
public:
    int64_t getTimeNowSec();
    int64_t getDailyRewardDay();
    double getServerClientTimeSecDiff() { return SERVER_CLIENT_TIME_SEC_DIFF; }
    void setServerClientTimeSecDiff(double v) { SERVER_CLIENT_TIME_SEC_DIFF = v; }
    int64_t getDailyRewardDayField() { return DAILY_REWARD_DAY; }
    void setDailyRewardDayField(int64_t v) {
        DAILY_REWARD_DAY = v;
        loaded_ = true;
    }
    bool CoinConsume(int consumeCoin, bool isConsume);

    static constexpr int64_t ONE_DAY_SECOND = 86400;
    double SERVER_CLIENT_TIME_SEC_DIFF = 0.0;
    int64_t DAILY_REWARD_DAY = 0;

private:
    bool loaded_ = false;
};
