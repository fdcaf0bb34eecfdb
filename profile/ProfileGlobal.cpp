#include "profile/ProfileGlobal.h"

#include <cmath>

#include "base/HXConfig.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "base/ServerClock.h"
#include "texts/TD.h"

int64_t ProfileGlobal::getTimeNowSec() {
    auto& clock = qx::Platform::Ins().wallClock;
    double now = clock ? clock->UtcSecondsSince1970() : 0.0;
    return static_cast<int64_t>(std::floor(now)) - static_cast<int64_t>(SERVER_CLIENT_TIME_SEC_DIFF);
}

int64_t ProfileGlobal::getDailyRewardDay() {
    if (!loaded_) {
        DAILY_REWARD_DAY = DB_PlayerGameData::GetPrefLong("USER_DAILY_REWARD_TIME", 0);
        loaded_ = true;
    }
    int64_t serverDay = ServerClock::Days();
    if (DAILY_REWARD_DAY < serverDay) {
        DAILY_REWARD_DAY = serverDay;
        DB_PlayerGameData::SetPrefLong("USER_DAILY_REWARD_TIME", serverDay);
        profile_.setResurrectionFreeCount(HXConfig::USER_FIRST_FREE_RESURRECTION_COUNT);
        profile_.setActionpointAdsRemainingCount(HXConfig::USER_FIRST_ACTIONPOINT_RIMAINING_COUNT);
        profile_.setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
        profile_.setDailyPakageGrowth(HXConfig::PAKAGE_DONT_PURCHASED);
        profile_.setDailyPakageAdvance(HXConfig::PAKAGE_DONT_PURCHASED);
    }
    return DAILY_REWARD_DAY;
}

bool ProfileGlobal::CoinConsume(int consumeCoin, bool isConsume) {
    if (consumeCoin < 0) return false;
    if (ServerClock::Status() == HXConfig::SERVER_TIME_DISCONNECTED) {
        profile_.ui().ShowErrorToast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return false;
    }
    if (profile_.getCoin() < consumeCoin) {
        profile_.ui().ShowErrorToast(TD::Ins()->USER_GOLD_NOT_ENOUGH, 2.0f);
        return false;
    }
    if (isConsume) profile_.subCoin(consumeCoin);
    return true;
}
