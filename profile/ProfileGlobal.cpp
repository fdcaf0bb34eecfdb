/*
 * Supplies the default clock and coin check behind ProfileLinks: its constructor makes one
 * ProfileGlobal and points each slot set here at it, so they share a clock offset and a reset day.
 * Current seconds come from the platform clock less that offset, while the daily reset and the
 * connection test in the coin check go by ServerClock. The day is read from the store on first use
 * and kept in memory afterwards.
 */
#include "profile/ProfileGlobal.h"

#include "profile/ProfileLinks.h"

#include <cmath>

#include "base/HXConfig.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "base/ServerClock.h"
#include "texts/TD.h"

ProfileLinks::ProfileLinks() : ownClock(std::make_shared<ProfileGlobal>()) {
    // The slots capture a raw pointer, so they stay valid only while ownClock, or a copy of it,
    // holds the object.
    ProfileGlobal* own = ownClock.get();
    getTimeNowSec = [own] { return own->getTimeNowSec(); };
    getDailyRewardDay = [own] { return own->getDailyRewardDay(); };
    getServerClientTimeSecDiff = [own] { return own->getServerClientTimeSecDiff(); };
    setServerClientTimeSecDiff = [own](double v) { own->setServerClientTimeSecDiff(v); };
    getDailyRewardDayField = [own] { return own->getDailyRewardDayField(); };
    setDailyRewardDayField = [own](int64_t v) { own->setDailyRewardDayField(v); };
    CoinConsume = [own](int coin, bool consume) { return own->CoinConsume(coin, consume); };
}

int64_t ProfileGlobal::getTimeNowSec() {
    auto& clock = qx::Platform::Ins().wallClock;
    double now = clock ? clock->UtcSecondsSince1970() : 0.0;
    // Both parts become whole seconds before subtracting: 1000.9 with an offset of 5.5 gives 1000
    // - 5 = 995.
    return static_cast<int64_t>(std::floor(now)) - static_cast<int64_t>(SERVER_CLIENT_TIME_SEC_DIFF);
}

int64_t ProfileGlobal::getDailyRewardDay() {
    if (!loaded_) {
        DAILY_REWARD_DAY = DB_PlayerGameData::GetPrefLong("USER_DAILY_REWARD_TIME", 0);
        loaded_ = true;
    }
    int64_t serverDay = ServerClock::Days();
    // The day only moves forward: a server day equal to or behind the kept one resets nothing, and
    // several missed days cause a single reset.
    if (DAILY_REWARD_DAY < serverDay) {
        DAILY_REWARD_DAY = serverDay;
        DB_PlayerGameData::SetPrefLong("USER_DAILY_REWARD_TIME", serverDay);
        DB_PlayerGameData::Ins()->setResurrectionFreeCount(HXConfig::USER_FIRST_FREE_RESURRECTION_COUNT);
        DB_PlayerGameData::Ins()->setActionpointAdsRemainingCount(HXConfig::USER_FIRST_ACTIONPOINT_RIMAINING_COUNT);
        DB_PlayerGameData::Ins()->setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
        DB_PlayerGameData::Ins()->setDailyPakageGrowth(HXConfig::PAKAGE_DONT_PURCHASED);
        DB_PlayerGameData::Ins()->setDailyPakageAdvance(HXConfig::PAKAGE_DONT_PURCHASED);
    }
    return DAILY_REWARD_DAY;
}

bool ProfileGlobal::CoinConsume(int consumeCoin, bool isConsume) {
    // A negative amount would pass the balance test below and reach subCoin.
    if (consumeCoin < 0) return false;
    if (ServerClock::Status() == HXConfig::SERVER_TIME_DISCONNECTED) {
        DB_PlayerGameData::Ins()->links().ShowErrorToast(TD::Ins()->NETWORK_ERROR_RETRY, 3.0f);
        return false;
    }
    if (DB_PlayerGameData::Ins()->getCoin() < consumeCoin) {
        DB_PlayerGameData::Ins()->links().ShowErrorToast(TD::Ins()->USER_GOLD_NOT_ENOUGH, 2.0f);
        return false;
    }
    // With isConsume false this is only a check, though a refusal still shows its toast.
    if (isConsume) DB_PlayerGameData::Ins()->subCoin(consumeCoin);
    return true;
}
