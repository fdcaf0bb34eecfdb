#include "server/CloudSnapshot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "server/ServerWire.h"
#include "tables/DB_Chapter.h"

namespace CloudSnapshot {
namespace {

namespace PT = ProfileTables;
using RemoteValue::Range;
using P = DB_PlayerGameData;

// The server clock offset truncated toward zero to whole seconds, as the supply timer travels.
int64_t WholeOffset(P& p) { return static_cast<int64_t>(std::trunc(p.links().getServerClientTimeSecDiff())); }

int Element(const std::shared_ptr<std::vector<int>>& values, size_t i) {
    return values && i < values->size() ? (*values)[i] : 0;
}

int32_t I32(int64_t v) { return static_cast<int32_t>(v); }

// ---- ranges -------------------------------------------------------------------------------------------

constexpr int kTalentLevelsAll = std::accumulate(PT::TALENTS_MAX_LEVEL.begin(), PT::TALENTS_MAX_LEVEL.end(), 0);
constexpr int kStagesAll = std::accumulate(PT::StageMaxCount.begin(), PT::StageMaxCount.end(), 0);

constexpr Range kLevel{0.0, HXConfig::USER_FIRST_ACCOUNT_LEVEL_MAX};
// Experience past this is more than the whole level curve asks for.
constexpr Range kExp{0.0, 1.0e15};
constexpr Range kTalentTotal{0.0, kTalentLevelsAll};
constexpr Range kChapter{0.0, DB_Chapter::CHAPTER_COUNT - 1};
constexpr Range kStages{0.0, kStagesAll};
constexpr Range kCount = RemoteValue::kCount;
constexpr Range kTime = RemoteValue::kTime;
constexpr Range kSeed = RemoteValue::kAnyInt;
// Action points may stand above the recovery's maximum after a refill, never below 0.
constexpr Range kActionPoints{0.0, 1.0e6};
// A draw discards as many values as its stream has used, so a use count is bounded by the wrap
// of its stream (the two box streams) or by what years of play could reach (the supply streams).
constexpr Range kNormalUses{0.0, 9999.0};
constexpr Range kPremiumUses{0.0, 9998.0};
constexpr Range kSupplyUses{0.0, 1.0e6};
// States and small counters: purchase states, the tutorial-reward counter, claimed levels.
constexpr Range kState{0.0, 1000.0};
// Below the first season the season rule starts the pass afresh, so any low season is taken.
constexpr Range kSeason{-2147483648.0, 1.0e6};

// ---- restore steps --------------------------------------------------------------------------------------
// The draw streams first, then the season pass, the pieces and three counters, then the account
// values, the purchase counters and the timers in the order their setters rely on (the level
// before the experience, so the level-up check runs against it).
enum Step : int {
    kStreams = 100,
    kSeasonPass = 200,
    kPieces = 300,
    kCounters = 400,
    kAccount = 500,
    kPurchases = 600,
    kTimers = 700,
    kLate = 800,
    kNotRestored = 0,
};

// ---- the rows ---------------------------------------------------------------------------------------

#define QX_SEND(expr) [](Context& c) -> int64_t { P& p = c.profile; (void)p; return (expr); }
#define QX_SET(stmt) [](Context& c, int64_t v) { P& p = c.profile; (void)p; (void)v; stmt; }

const Member kMembers[] = {
    {"nickname", Form::Text, nullptr, [](Context&) { return OS_Support::identity().GPGS_NICKNAME; }, nullptr,
     {}, kNotRestored},  // restored with the identity
    {"level", Form::Int, QX_SEND(p.getUserLevel()), nullptr, QX_SET(p.setUserLevel(I32(v))), kLevel, kAccount + 0},
    {"exp", Form::Long, QX_SEND(p.USER_EXP()), nullptr, QX_SET(p.USER_EXP(v)), kExp, kAccount + 1},
    {"levelTalent", Form::Int, QX_SEND(p.getUserTalentTotalLevel()), nullptr, QX_SET(p.setUserTalentTotalLevel(I32(v))),
     kTalentTotal, kAccount + 2},
    {"clearChapterMax", Form::Int, QX_SEND(p.getOpenChapter()), nullptr, QX_SET(p.setOpenChapter(I32(v))), kChapter,
     kAccount + 3},
    {"clearStageMax", Form::Int, QX_SEND(p.getChapterStageCleared()), nullptr,
     QX_SET(p.setChapterStageCleared(I32(v))), kStages, kAccount + 4},
    {"playCnt", Form::Int, QX_SEND(p.PlayCnt()), nullptr, QX_SET(p.PlayCnt(I32(v))), kCount, kAccount + 5},
    {"dieCnt", Form::Int, QX_SEND(p.DieCnt()), nullptr, QX_SET(p.DieCnt(I32(v))), kCount, kAccount + 6},
    {"clearStageQuest", Form::Int, QX_SEND(p.getChapterStageQuestClearCount()), nullptr,
     QX_SET(p.setChapterStageQuestClearCount(I32(v))), kCount, kAccount + 7},
    {"gold", Form::Int, QX_SEND(p.getCoin()), nullptr, QX_SET(p.setCoin(I32(v))), kCount, kAccount + 8},
    {"diamond", Form::Int, QX_SEND(p.getGem()), nullptr, QX_SET(p.setGem(I32(v))), kCount, kAccount + 9},
    {"keySilver", Form::Int, QX_SEND(p.getSilverKey()), nullptr, QX_SET(p.setSilverKey(I32(v))), kCount, kAccount + 10},
    {"keyGold", Form::Int, QX_SEND(p.getGoldKey()), nullptr, QX_SET(p.setGoldKey(I32(v))), kCount, kAccount + 11},
    {"scrollWeapon", Form::Int, QX_SEND(p.getUser_Scroll_Weapon()), nullptr, QX_SET(p.setUser_Scroll_Weapon(I32(v))),
     kCount, kAccount + 12},
    {"scrollArmor", Form::Int, QX_SEND(p.getUser_Scroll_Armor()), nullptr, QX_SET(p.setUser_Scroll_Armor(I32(v))),
     kCount, kAccount + 13},
    {"scrollAccessory", Form::Int, QX_SEND(p.getUser_Scroll_Accessory()), nullptr,
     QX_SET(p.setUser_Scroll_Accessory(I32(v))), kCount, kAccount + 14},
    {"scrollPet", Form::Int, QX_SEND(p.getUser_Scroll_Pet()), nullptr, QX_SET(p.setUser_Scroll_Pet(I32(v))), kCount,
     kAccount + 15},
    {"scrollWatch", Form::Int, QX_SEND(p.getUser_Scroll_SmartWatch()), nullptr,
     QX_SET(p.setUser_Scroll_SmartWatch(I32(v))), kCount, kAccount + 16},
    {"scrollBall", Form::Int, QX_SEND(p.getUser_Scroll_Ball()), nullptr, QX_SET(p.setUser_Scroll_Ball(I32(v))), kCount,
     kAccount + 17},
    {"kitResurrection", Form::Int, QX_SEND(p.getResurectionKit()), nullptr, QX_SET(p.setResurectionKit(I32(v))),
     kCount, kAccount + 18},
    {"eventPackageBuyCnt", Form::Int, QX_SEND(p.getEventPackageBuyCount()), nullptr,
     QX_SET(p.setEventPackageBuyCount(I32(v))), kCount, kAccount + 19},
    {"actionPoint", Form::Int, QX_SEND(p.getActionPoint()), nullptr, QX_SET(p.setActionPoint(I32(v))), kActionPoints,
     kTimers + 0},
    {"timeActionPoint", Form::Long, QX_SEND(p.getActionPointRecoveryTime()), nullptr,
     QX_SET(p.setActionPointRecoveryTime(v)), kTime, kTimers + 1},
    // The box setters add "now" to what they are given, so they get the time left.
    {"timeBoxNormal", Form::Long, QX_SEND(p.getGachaNormalFreeTimer()), nullptr,
     QX_SET(p.setGachaNormalFreeTimer(v - p.links().getTimeNowSec())), kTime, kTimers + 2},
    {"timeBoxPremium", Form::Long, QX_SEND(p.getGachaPrimiumFreeTimer()), nullptr,
     QX_SET(p.setGachaPrimiumFreeTimer(v - p.links().getTimeNowSec())), kTime, kTimers + 3},
    {"timeSupply", Form::Long, QX_SEND(p.getSupplyTimer() + WholeOffset(p)), nullptr,
     QX_SET(p.setSupplyTimer(v - WholeOffset(p))), kTime, kTimers + 4},
    // Reading the day first applies a pending daily reset, so the daily packages below carry it.
    {"timeDailyReward", Form::Long, QX_SEND(p.links().getDailyRewardDay()), nullptr,
     QX_SET(p.links().setDailyRewardDayField(v); P::SetPrefLong(HXConfig::USER_DAILY_REWARD_TIME, v)), kTime, kTimers + 5},
    {"timeAttendance", Form::Long, QX_SEND(p.getDailyAttendanceRewardTimer()), nullptr,
     QX_SET(p.setDailyAttendanceRewardTimer(v)), kTime, kTimers + 6},
    // A seed equal to its placeholder leaves the device's seed alone.
    {"gachaRndSeedNormal", Form::Int, QX_SEND(p.GACHA_RANDOM_SEED_NORMAL()), nullptr,
     QX_SET(if (v != 1234) p.GACHA_RANDOM_SEED_NORMAL(I32(v))), kSeed, kStreams + 0},
    {"gachaRndUsingCntNormal", Form::Int, QX_SEND(p.GACHA_RANDOM_USING_COUNT_NORMAL()), nullptr,
     QX_SET(p.GACHA_RANDOM_USING_COUNT_NORMAL(I32(v))), kNormalUses, kStreams + 1},
    {"gachaRndSeedPremium", Form::Int, QX_SEND(p.GACHA_RANDOM_SEED_PREMIUM()), nullptr,
     QX_SET(if (v != 4567) p.GACHA_RANDOM_SEED_PREMIUM(I32(v))), kSeed, kStreams + 2},
    {"gachaRndUsingCntPremium", Form::Int, QX_SEND(p.GACHA_RANDOM_USING_COUNT_PREMIUM()), nullptr,
     QX_SET(p.GACHA_RANDOM_USING_COUNT_PREMIUM(I32(v))), kPremiumUses, kStreams + 3},
    {"gachaPremiumOpenCnt", Form::Int, QX_SEND(p.GACHA_PREMIUM_OPEN_COUNT()), nullptr,
     QX_SET(p.GACHA_PREMIUM_OPEN_COUNT(I32(v))), kCount, kStreams + 4},
    {"gachaRndSeedSupply", Form::Int, QX_SEND(p.GACHA_RANDOM_SEED_SUPPLY()), nullptr,
     QX_SET(if (v != 6789) p.GACHA_RANDOM_SEED_SUPPLY(I32(v))), kSeed, kStreams + 5},
    {"gachaRndUsingCntSupply", Form::Int, QX_SEND(p.GACHA_RANDOM_USING_COUNT_SUPPLY()), nullptr,
     QX_SET(p.GACHA_RANDOM_USING_COUNT_SUPPLY(I32(v))), kSupplyUses, kStreams + 6},
    {"gachaRndSeedScroll", Form::Int, QX_SEND(p.GACHA_RANDOM_SEED_SCROLL()), nullptr,
     QX_SET(if (v != 4321) p.GACHA_RANDOM_SEED_SCROLL(I32(v))), kSeed, kStreams + 7},
    {"gachaRndUsingCntScroll", Form::Int, QX_SEND(p.GACHA_RANDOM_USING_COUNT_SCROLL()), nullptr,
     QX_SET(p.GACHA_RANDOM_USING_COUNT_SCROLL(I32(v))), kSupplyUses, kStreams + 8},
    {"playingTotalCountNormal", Form::Int, QX_SEND(p.PlayingTotalCountNormal()), nullptr,
     QX_SET(p.PlayingTotalCountNormal(I32(v))), kCount, kLate + 5},
    {"inventory", Form::Text, nullptr, [](Context& c) { return c.server.GenerateInventoryJson(); }, nullptr, {},
     kNotRestored},  // restored last, by the inventory reader
    {"dailyR1", Form::Int, QX_SEND(p.getDailyPakageSupply()), nullptr, QX_SET(p.setDailyPakageSupply(I32(v))), kState,
     kLate + 0},
    {"dailyR2", Form::Int, QX_SEND(p.getDailyPakageGrowth()), nullptr, QX_SET(p.setDailyPakageGrowth(I32(v))), kState,
     kLate + 1},
    {"dailyR3", Form::Int, QX_SEND(p.getDailyPakageAdvance()), nullptr, QX_SET(p.setDailyPakageAdvance(I32(v))),
     kState, kLate + 2},
    {"tuReward", Form::Int, QX_SEND(p.getTutorialRewardCount()), nullptr, QX_SET(p.setTutorialRewardCount(I32(v))),
     kState, kLate + 3},
    {"payReward", Form::Int, QX_SEND(p.getFirstBuyRewardStatus()), nullptr,
     QX_SET(p.setFirstBuyRewardStatus(I32(v))), kState, kPurchases + 0},
    // The season rule: a season before the first one starts the pass afresh.
    {"bpSeasonNo", Form::Int, QX_SEND(p.getBattlePassSeasonNo()), nullptr,
     QX_SET(p.setBattlePassSeasonNo(c.seasonStartsAfresh ? HXConfig::BATTLE_PASS_SEASON_INIT : I32(v))), kSeason,
     kSeasonPass + 0},
    {"bpPassOn", Form::Int, QX_SEND(p.getBattlePassBuy()), nullptr,
     QX_SET(p.setBattlePassBuy(c.seasonStartsAfresh ? HXConfig::BATTLE_PASS_DONT_PURCHASED : I32(v))), kState,
     kSeasonPass + 1},
    {"bpRwdN", Form::Int, QX_SEND(p.getBattlePassFreeGetRewardedLevel()), nullptr,
     QX_SET(p.setBattlePassFreeGetRewardedLevel(c.seasonStartsAfresh ? 0 : I32(v))), kState, kSeasonPass + 2},
    {"bpRwdP", Form::Int, QX_SEND(p.getBattlePassPaidGetRewardedLevel()), nullptr,
     QX_SET(p.setBattlePassPaidGetRewardedLevel(c.seasonStartsAfresh ? 0 : I32(v))), kState, kSeasonPass + 3},
    {"bpDestory", Form::Int, QX_SEND(p.getBattlePassKillCount()), nullptr,
     QX_SET(p.setBattlePassKillCount(c.seasonStartsAfresh ? 0 : I32(v))), kCount, kSeasonPass + 4},
    {"pieceDiamond", Form::Int, QX_SEND(p.getGemPiece()), nullptr, QX_SET(p.setGemPiece(I32(v))), kCount, kPieces + 0},
    {"pieceScroll", Form::Int, QX_SEND(p.getUserRandomScrollPiece()), nullptr,
     QX_SET(p.setUserRandomScrollPiece(I32(v))), kCount, kPieces + 1},
    {"pieceKeySilver", Form::Int, QX_SEND(p.getSilverKeyPiece()), nullptr, QX_SET(p.setSilverKeyPiece(I32(v))), kCount,
     kPieces + 2},
    {"pieceKeyGold", Form::Int, QX_SEND(p.getGoldKeyPiece()), nullptr, QX_SET(p.setGoldKeyPiece(I32(v))), kCount,
     kPieces + 3},
    {"attendanceReward", Form::Int, QX_SEND(p.getDailyAttendanceReward()), nullptr,
     QX_SET(p.setDailyAttendanceReward(I32(v))), kState, kCounters + 0},
    {"adFree", Form::Int, QX_SEND(p.getAdFree()), nullptr, QX_SET(p.setAdFree(I32(v))), kState, kCounters + 1},
    // The purchase counters are gathered here and set as two new lists (see Restore).
    {"d1", Form::Int, QX_SEND(Element(p.getBuyDiamondCount(), 0)), nullptr, QX_SET(c.diamonds[0] = I32(v)), kCount,
     kPurchases + 1},
    {"d2", Form::Int, QX_SEND(Element(p.getBuyDiamondCount(), 1)), nullptr, QX_SET(c.diamonds[1] = I32(v)), kCount,
     kPurchases + 2},
    {"d3", Form::Int, QX_SEND(Element(p.getBuyDiamondCount(), 2)), nullptr, QX_SET(c.diamonds[2] = I32(v)), kCount,
     kPurchases + 3},
    {"d4", Form::Int, QX_SEND(Element(p.getBuyDiamondCount(), 3)), nullptr, QX_SET(c.diamonds[3] = I32(v)), kCount,
     kPurchases + 4},
    {"d5", Form::Int, QX_SEND(Element(p.getBuyDiamondCount(), 4)), nullptr, QX_SET(c.diamonds[4] = I32(v)), kCount,
     kPurchases + 5},
    {"d6", Form::Int, QX_SEND(Element(p.getBuyDiamondCount(), 5)), nullptr, QX_SET(c.diamonds[5] = I32(v)), kCount,
     kPurchases + 6},
    {"dp1", Form::Int, QX_SEND(Element(p.getBuyDailyCount(), 0)), nullptr, QX_SET(c.daily[0] = I32(v)), kCount,
     kPurchases + 7},
    {"dp2", Form::Int, QX_SEND(Element(p.getBuyDailyCount(), 1)), nullptr, QX_SET(c.daily[1] = I32(v)), kCount,
     kPurchases + 8},
    // The eight equipped slots and the layout are sent only: the equipped state travels in each
    // inventory record, and a restore leaves the device's move-button layout alone.
    {"eTwp", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(0)), nullptr, nullptr, {}, kNotRestored},
    {"eTar", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(1)), nullptr, nullptr, {}, kNotRestored},
    {"eTa1", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(2)), nullptr, nullptr, {}, kNotRestored},
    {"eTa2", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(3)), nullptr, nullptr, {}, kNotRestored},
    {"eTp1", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(4)), nullptr, nullptr, {}, kNotRestored},
    {"eTp2", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(5)), nullptr, nullptr, {}, kNotRestored},
    {"eTsw", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(6)), nullptr, nullptr, {}, kNotRestored},
    {"eTba", Form::Int, QX_SEND(ServerLinks::EquippedItemCodeFromProfile(7)), nullptr, nullptr, {}, kNotRestored},
    {"conType", Form::Int, QX_SEND(p.getUserMoveButtonType()), nullptr, nullptr, {}, kNotRestored},
    // Sent ten above the count and restored as received, as the server expects it.
    {"specialRouletteCnt", Form::Int, QX_SEND(static_cast<int64_t>(p.getAdvertisingRoulettePlayCount()) + 10), nullptr,
     QX_SET(p.setAdvertisingRoulettePlayCount(I32(v))), kCount, kCounters + 2},
};

#undef QX_SEND
#undef QX_SET

static_assert(std::size(kMembers) == 73, "the snapshot travels with 73 members");

// The last purchase-counter step: the two lists are set once their members are gathered.
constexpr int kLastPurchaseStep = kPurchases + 8;

}  // namespace

std::span<const Member> Members() { return kMembers; }

void Write(Json& request, Context& c) {
    for (const Member& m : kMembers)
        request[m.name] = m.form == Form::Text ? m.sendText(c) : std::to_string(m.send(c));
}

void Restore(const Json& answer, Context& c) {
    std::vector<const Member*> order;
    for (const Member& m : kMembers)
        if (m.restore) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(), [](const Member* a, const Member* b) { return a->step < b->step; });

    auto read = [&answer](const Member& m) -> int64_t {
        return m.form == Form::Long ? ServerWire::ReadLong(answer, m.name) : ServerWire::ReadInt(answer, m.name);
    };
    // The season rule looks at the season before any member is written.
    const int season = ServerWire::ReadInt(answer, "bpSeasonNo");
    c.seasonStartsAfresh = season < HXConfig::BATTLE_PASS_SEASON_INIT;
    // A counter refused below keeps the device's own value in its list.
    P& p = c.profile;
    for (size_t i = 0; i < 6; ++i) c.diamonds[i] = Element(p.getBuyDiamondCount(), i);
    for (size_t i = 0; i < 2; ++i) c.daily[i] = Element(p.getBuyDailyCount(), i);

    bool listsSet = false;
    auto setLists = [&] {
        p.setBuyDiamondCount(std::make_shared<std::vector<int>>(std::begin(c.diamonds), std::end(c.diamonds)));
        p.setBuyDailyCount(std::make_shared<std::vector<int>>(std::begin(c.daily), std::end(c.daily)));
        listsSet = true;
    };
    for (const Member* m : order) {
        if (!listsSet && m->step > kLastPurchaseStep) setLists();
        const int64_t v = read(*m);
        // A pass that starts afresh takes its reset values whatever the snapshot says.
        const bool reset = c.seasonStartsAfresh && m->step >= kSeasonPass && m->step < kPieces;
        if (!reset && !RemoteValue::Accept(std::string("restored ") + m->name, static_cast<double>(v), m->range)) continue;
        m->restore(c, v);
    }
    if (!listsSet) setLists();
}

}  // namespace CloudSnapshot
