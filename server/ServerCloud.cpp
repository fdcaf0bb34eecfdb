// The cloud snapshot of the whole player state, the cloud save with its two throttles, the
// inventory as the snapshot carries it, the restore of a snapshot into the device and the cloud
// load action.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "server/ServerTexts.h"

namespace PT = ProfileTables;

namespace {

using ServerTexts::Get;
using Json = qx::net::Json;

// The device clock the throttles measure, whole and fractional seconds since 1970.
double DeviceNowSec() {
    auto& clock = qx::Platform::Ins().wallClock;
    return clock ? clock->LocalSecondsSince1970() : 0.0;
}

// The server clock offset truncated toward zero to whole seconds, as the supply timer travels.
int64_t WholeOffset(DB_PlayerGameData& p) { return static_cast<int64_t>(std::trunc(p.G().getServerClientTimeSecDiff())); }

int Element(const std::shared_ptr<std::vector<int>>& values, size_t i) {
    return values && i < values->size() ? (*values)[i] : 0;
}

constexpr size_t kMaxUserIdLength = 128;
constexpr size_t kMaxNicknameBytes = 256;

bool SafeNickname(const std::string& name) {
    if (name.size() > kMaxNicknameBytes) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

// ---- the snapshot ---------------------------------------------------------------------------------

void HXServerAction::AddCloudSnapshot(Json& r) {
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    auto& links = qx::Links<ServerLinks>(scene());
    auto n = [](long long v) { return std::to_string(v); };
    r["nickname"] = OS_Support::identity().GPGS_NICKNAME;
    r["level"] = n(p.getUserLevel());
    r["exp"] = n(p.USER_EXP());
    r["levelTalent"] = n(p.getUserTalentTotalLevel());
    r["clearChapterMax"] = n(p.getOpenChapter());
    r["clearStageMax"] = n(p.getChapterStageCleared());
    r["playCnt"] = n(p.PlayCnt());
    r["dieCnt"] = n(p.DieCnt());
    r["clearStageQuest"] = n(p.getChapterStageQuestClearCount());
    r["gold"] = n(p.getCoin());
    r["diamond"] = n(p.getGem());
    r["keySilver"] = n(p.getSilverKey());
    r["keyGold"] = n(p.getGoldKey());
    r["scrollWeapon"] = n(p.getUser_Scroll_Weapon());
    r["scrollArmor"] = n(p.getUser_Scroll_Armor());
    r["scrollAccessory"] = n(p.getUser_Scroll_Accessory());
    r["scrollPet"] = n(p.getUser_Scroll_Pet());
    r["scrollWatch"] = n(p.getUser_Scroll_SmartWatch());
    r["scrollBall"] = n(p.getUser_Scroll_Ball());
    r["kitResurrection"] = n(p.getResurectionKit());
    r["eventPackageBuyCnt"] = n(p.getEventPackageBuyCount());
    r["actionPoint"] = n(p.getActionPoint());
    r["timeActionPoint"] = n(p.getActionPointRecoveryTime());
    r["timeBoxNormal"] = n(p.getGachaNormalFreeTimer());
    r["timeBoxPremium"] = n(p.getGachaPrimiumFreeTimer());
    r["timeSupply"] = n(p.getSupplyTimer() + WholeOffset(p));
    // Reading the day first applies a pending daily reset, so the daily packages below carry it.
    r["timeDailyReward"] = n(p.G().getDailyRewardDay());
    r["timeAttendance"] = n(p.getDailyAttendanceRewardTimer());
    r["gachaRndSeedNormal"] = n(p.GACHA_RANDOM_SEED_NORMAL());
    r["gachaRndUsingCntNormal"] = n(p.GACHA_RANDOM_USING_COUNT_NORMAL());
    r["gachaRndSeedPremium"] = n(p.GACHA_RANDOM_SEED_PREMIUM());
    r["gachaRndUsingCntPremium"] = n(p.GACHA_RANDOM_USING_COUNT_PREMIUM());
    r["gachaPremiumOpenCnt"] = n(p.GACHA_PREMIUM_OPEN_COUNT());
    r["gachaRndSeedSupply"] = n(p.GACHA_RANDOM_SEED_SUPPLY());
    r["gachaRndUsingCntSupply"] = n(p.GACHA_RANDOM_USING_COUNT_SUPPLY());
    r["gachaRndSeedScroll"] = n(p.GACHA_RANDOM_SEED_SCROLL());
    r["gachaRndUsingCntScroll"] = n(p.GACHA_RANDOM_USING_COUNT_SCROLL());
    r["playingTotalCountNormal"] = n(p.PlayingTotalCountNormal());
    r["inventory"] = GenerateInventoryJson();
    r["dailyR1"] = n(p.getDailyPakageSupply());
    r["dailyR2"] = n(p.getDailyPakageGrowth());
    r["dailyR3"] = n(p.getDailyPakageAdvance());
    r["tuReward"] = n(p.getTutorialRewardCount());
    r["payReward"] = n(p.getFirstBuyRewardStatus());
    r["bpSeasonNo"] = n(p.getBattlePassSeasonNo());
    r["bpPassOn"] = n(p.getBattlePassBuy());
    r["bpRwdN"] = n(p.getBattlePassFreeGetRewardedLevel());
    r["bpRwdP"] = n(p.getBattlePassPaidGetRewardedLevel());
    r["bpDestory"] = n(p.getBattlePassKillCount());
    r["pieceDiamond"] = n(p.getGemPiece());
    r["pieceScroll"] = n(p.getUserRandomScrollPiece());
    r["pieceKeySilver"] = n(p.getSilverKeyPiece());
    r["pieceKeyGold"] = n(p.getGoldKeyPiece());
    r["attendanceReward"] = n(p.getDailyAttendanceReward());
    r["adFree"] = n(p.getAdFree());
    const auto diamonds = p.getBuyDiamondCount();
    for (size_t i = 0; i < 6; ++i) r["d" + std::to_string(i + 1)] = n(Element(diamonds, i));
    const auto daily = p.getBuyDailyCount();
    for (size_t i = 0; i < 2; ++i) r["dp" + std::to_string(i + 1)] = n(Element(daily, i));
    static const char* const kSlots[8] = {"eTwp", "eTar", "eTa1", "eTa2", "eTp1", "eTp2", "eTsw", "eTba"};
    for (int slot = 0; slot < 8; ++slot) r[kSlots[slot]] = n(links.EquippedItemCode(slot));
    r["conType"] = n(p.getUserMoveButtonType());
    // Sent ten above the count and restored as received, as the server expects it.
    r["specialRouletteCnt"] = n(static_cast<long long>(p.getAdvertisingRoulettePlayCount()) + 10);
}

// ---- the save ---------------------------------------------------------------------------------------

void HXServerAction::quellix_cloud_save_doing(bool FORCE_SAVE, int CALLER) {
    if (OS_Support::LOG_SERVER)
        OS_Support::LogPlain("[ HXServerAction ] quellix_cloud_save_doing : caller " + std::to_string(CALLER) +
                             (FORCE_SAVE ? ", forced" : ", manual"));
    auto& links = qx::Links<ServerLinks>(scene());
    if (TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_DISCONNECTED) {
        links.ShowToast(Get("NETWORK_ERROR_RETRY"), 3.0f);
        return;
    }
    const double now = DeviceNowSec();
    if (FORCE_SAVE) {
        if (now > dForceCloudSaveTimeSec + 3.0) {
            dForceCloudSaveTimeSec = DeviceNowSec();
            StartRoutine(quellix_cloud_save(true));
        } else if (OS_Support::LOG_SERVER) {
            OS_Support::LogPlain("[ HXServerAction ] a forced cloud save within 3 s of the last was skipped");
        }
        return;
    }
    const double last = EncryptedPlayerPrefs::GetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", 0.0);
    if (now < last + 60.0) {
        const long long left = static_cast<long long>(std::trunc(last + 60.0 - now));
        links.ShowPopupOK(Get("SERVER"), Get("SERVER_CLOUD_SAVE_UNAVAILABLE_CONTINUOUSLY") + std::to_string(left) + Get("SECOND"),
                          nullptr);
        return;
    }
    StartRoutine(quellix_cloud_save(false));
}

qx::Routine HXServerAction::quellix_cloud_save(bool FORCE_SAVE) {
    if (IsCheckServerValidationFailed(true)) co_return;
    Json request = MakeSendingJsonClass("quellix_cloud_save");
    AddCloudSnapshot(request);
    Reply reply;
    co_await SendRequest(std::move(request), reply);
    if (reply.result == RESULT_REFUSED) {
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        if (!FORCE_SAVE) {
            ShowBox(Get("SERVER"), Get("SERVER_CLOUD_SAVE_SUCESS"));
            EncryptedPlayerPrefs::SetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", DeviceNowSec());
        }
        EndServerConnectionSuccess();
    }
    EndServerConnection();
}

// ---- the inventory on the wire ---------------------------------------------------------------------

std::string HXServerAction::GenerateInventoryJson() {
    std::vector<DB_Equipment_Json> records;
    for (const auto& item : DB_PlayerGameData::Ins()->listEquipment())
        records.push_back({item->iItemType, item->iItemEquiped, item->iItemGrade + 1, item->iItemCode + 1, item->iItemLevel});
    return ProfileJson::WriteEquipment(records);
}

void HXServerAction::GenerateInventoryFromJson(const std::string& jsonInventory) {
    // Only the size: what the server sends is the player's and is not written to the log.
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("jsonInventory : " + std::to_string(jsonInventory.size()) + " characters");
    // Anything but an array of records (the empty text of an absent member included) leaves the
    // inventory as it is.
    auto records = ProfileJson::ReadEquipment(jsonInventory);
    if (!records) {
        if (!jsonInventory.empty())
            qx::log::Error("[ HXServerAction ] the restored inventory is no list of items; the inventory stays");
        return;
    }
    if (records->empty()) return;
    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    p.EquipmentAllDelete();
    if (records->size() <= 2)
        for (auto& r : *records) r.E = PT::EQUIPED;
    for (auto& r : *records) {
        if (r.E < 0) r.E = PT::UNEQUIPED;
        // Kind, grade and code index the item tables: a record outside them is left out.
        const int codes = PT::SubtypeCountOfKind(r.T);
        if (codes == 0 || r.G < 1 || r.G > 6 || r.C < 1 || r.C > codes) {
            qx::log::Error("[ HXServerAction ] skipped a restored item with kind " + std::to_string(r.T) + ", grade " +
                           std::to_string(r.G) + ", code " + std::to_string(r.C));
            continue;
        }
        p.MakeInventoryItem(r.E, r.T, r.G, r.C, r.U, true, false);
    }
    p.ui().ViewInventoryEquipmentItemEuqip();
    p.ui().UIManagerMainCharacterItem_LC();
    p.SaveEquipmentItemFromListToDB();
}

// ---- the restore -------------------------------------------------------------------------------------

bool HXServerAction::IsSafeUserId(const std::string& id) {
    if (id.empty() || id == "null" || id.size() > kMaxUserIdLength) return false;
    for (unsigned char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                        c == '_' || c == '.' || c == ':' || c == '@';
        if (!ok) return false;
    }
    return true;
}

bool HXServerAction::CloudLoadToSaveClinet(const Json& json) {
    using ServerWire::ReadInt;
    using ServerWire::ReadLong;
    using ServerWire::ReadText;
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] ---- cloud restore ----\n---- from the server ----\n----");

    // The user id becomes the prefix of every stored key the restore writes.
    const std::string uid = ReadText(json, "uid");
    const std::string uidGpgs = ReadText(json, "uidGPGS");
    const std::string nickname = ReadText(json, "nickname");
    const bool gpgsOk = uidGpgs == "null" || uidGpgs.empty() || IsSafeUserId(uidGpgs);
    if (!IsSafeUserId(uid) || !gpgsOk || !SafeNickname(nickname)) {
        qx::log::Error("[ HXServerAction ] the restored identity is not usable; the snapshot was not restored");
        return false;
    }
    EncryptedPlayerPrefs::SetString("UID", uid);
    EncryptedPlayerPrefs::SetString("UID_GPGS", uidGpgs);
    EncryptedPlayerPrefs::SetString("GPGS_NICKANME_CURRENT", nickname);
    auto& id = OS_Support::identity();
    id.UID = uid;
    id.UID_GPGS = uidGpgs;
    id.GPGS_NICKNAME = nickname;

    DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
    const int level = ReadInt(json, "level");
    // Read as 64-bit: experience past the 32-bit range would otherwise restore as 0.
    const int64_t exp = ReadLong(json, "exp");
    const int levelTalent = ReadInt(json, "levelTalent");
    const int clearChapterMax = ReadInt(json, "clearChapterMax");
    const int clearStageMax = ReadInt(json, "clearStageMax");
    const int playCnt = ReadInt(json, "playCnt");
    const int dieCnt = ReadInt(json, "dieCnt");
    const int clearStageQuest = ReadInt(json, "clearStageQuest");
    const int gold = ReadInt(json, "gold");
    const int diamond = ReadInt(json, "diamond");
    const int keySilver = ReadInt(json, "keySilver");
    const int keyGold = ReadInt(json, "keyGold");
    const int scrolls[6] = {ReadInt(json, "scrollWeapon"), ReadInt(json, "scrollArmor"), ReadInt(json, "scrollAccessory"),
                            ReadInt(json, "scrollPet"),    ReadInt(json, "scrollWatch"), ReadInt(json, "scrollBall")};
    const int kitResurrection = ReadInt(json, "kitResurrection");
    const int eventPackageBuyCnt = ReadInt(json, "eventPackageBuyCnt");
    const int actionPoint = ReadInt(json, "actionPoint");
    const int64_t timeActionPoint = ReadLong(json, "timeActionPoint");
    const int64_t timeBoxNormal = ReadLong(json, "timeBoxNormal");
    const int64_t timeBoxPremium = ReadLong(json, "timeBoxPremium");
    const int64_t timeSupply = ReadLong(json, "timeSupply");
    const int64_t timeDailyReward = ReadLong(json, "timeDailyReward");
    const int64_t timeAttendance = ReadLong(json, "timeAttendance");

    // Draw streams: a seed equal to its placeholder leaves the device's seed alone.
    if (int v = ReadInt(json, "gachaRndSeedNormal"); v != 1234) p.GACHA_RANDOM_SEED_NORMAL(v);
    p.GACHA_RANDOM_USING_COUNT_NORMAL(ReadInt(json, "gachaRndUsingCntNormal"));
    if (int v = ReadInt(json, "gachaRndSeedPremium"); v != 4567) p.GACHA_RANDOM_SEED_PREMIUM(v);
    p.GACHA_RANDOM_USING_COUNT_PREMIUM(ReadInt(json, "gachaRndUsingCntPremium"));
    p.GACHA_PREMIUM_OPEN_COUNT(ReadInt(json, "gachaPremiumOpenCnt"));
    if (int v = ReadInt(json, "gachaRndSeedSupply"); v != 6789) p.GACHA_RANDOM_SEED_SUPPLY(v);
    p.GACHA_RANDOM_USING_COUNT_SUPPLY(ReadInt(json, "gachaRndUsingCntSupply"));
    if (int v = ReadInt(json, "gachaRndSeedScroll"); v != 4321) p.GACHA_RANDOM_SEED_SCROLL(v);
    p.GACHA_RANDOM_USING_COUNT_SCROLL(ReadInt(json, "gachaRndUsingCntScroll"));

    const int playingTotalCountNormal = ReadInt(json, "playingTotalCountNormal");
    const int dailyR1 = ReadInt(json, "dailyR1");
    const int dailyR2 = ReadInt(json, "dailyR2");
    const int dailyR3 = ReadInt(json, "dailyR3");
    const int tuReward = ReadInt(json, "tuReward");
    const int payReward = ReadInt(json, "payReward");

    // A season before the current first one starts the pass afresh.
    int season = ReadInt(json, "bpSeasonNo");
    int passOn = ReadInt(json, "bpPassOn");
    int rewardedFree = ReadInt(json, "bpRwdN");
    int rewardedPaid = ReadInt(json, "bpRwdP");
    int kills = ReadInt(json, "bpDestory");
    if (season < HXConfig::BATTLE_PASS_SEASON_INIT) {
        season = HXConfig::BATTLE_PASS_SEASON_INIT;
        passOn = HXConfig::BATTLE_PASS_DONT_PURCHASED;
        rewardedFree = 0;
        rewardedPaid = 0;
        kills = 0;
    }
    p.setBattlePassSeasonNo(season);
    p.setBattlePassBuy(passOn);
    p.setBattlePassFreeGetRewardedLevel(rewardedFree);
    p.setBattlePassPaidGetRewardedLevel(rewardedPaid);
    p.setBattlePassKillCount(kills);

    const int pieces[4] = {ReadInt(json, "pieceDiamond"), ReadInt(json, "pieceScroll"), ReadInt(json, "pieceKeySilver"),
                           ReadInt(json, "pieceKeyGold")};
    p.setGemPiece(pieces[0]);
    p.setUserRandomScrollPiece(pieces[1]);
    p.setSilverKeyPiece(pieces[2]);
    p.setGoldKeyPiece(pieces[3]);

    p.setDailyAttendanceReward(ReadInt(json, "attendanceReward"));
    p.setAdFree(ReadInt(json, "adFree"));
    p.setAdvertisingRoulettePlayCount(ReadInt(json, "specialRouletteCnt"));
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] season pass, pieces and counters restored");

    auto diamonds = std::make_shared<std::vector<int>>();
    for (int i = 1; i <= 6; ++i) diamonds->push_back(ReadInt(json, "d" + std::to_string(i)));
    auto daily = std::make_shared<std::vector<int>>();
    for (int i = 1; i <= 2; ++i) daily->push_back(ReadInt(json, "dp" + std::to_string(i)));

    p.setUserLevel(level);
    p.USER_EXP(exp);  // after the level, so the level-up check runs against it
    p.setUserTalentTotalLevel(levelTalent);
    p.setOpenChapter(clearChapterMax);
    p.setChapterStageCleared(clearStageMax);
    p.PlayCnt(playCnt);
    p.DieCnt(dieCnt);
    p.setChapterStageQuestClearCount(clearStageQuest);
    p.setCoin(gold);
    p.setGem(diamond);
    p.setSilverKey(keySilver);
    p.setGoldKey(keyGold);
    p.setUser_Scroll_Weapon(scrolls[0]);
    p.setUser_Scroll_Armor(scrolls[1]);
    p.setUser_Scroll_Accessory(scrolls[2]);
    p.setUser_Scroll_Pet(scrolls[3]);
    p.setUser_Scroll_SmartWatch(scrolls[4]);
    p.setUser_Scroll_Ball(scrolls[5]);
    p.setResurectionKit(kitResurrection);
    p.setEventPackageBuyCount(eventPackageBuyCnt);
    p.setFirstBuyRewardStatus(payReward);
    p.setBuyDiamondCount(diamonds);
    p.setBuyDailyCount(daily);
    p.setActionPoint(actionPoint);
    p.setActionPointRecoveryTime(timeActionPoint);
    // The box setters add "now" to what they are given, so they get the time left.
    const int64_t now = p.G().getTimeNowSec();
    p.setGachaNormalFreeTimer(timeBoxNormal - now);
    p.setGachaPrimiumFreeTimer(timeBoxPremium - now);
    p.setSupplyTimer(timeSupply - WholeOffset(p));
    p.G().setDailyRewardDayField(timeDailyReward);
    DB_PlayerGameData::SetPrefLong(HXConfig::USER_DAILY_REWARD_TIME, timeDailyReward);
    p.setDailyAttendanceRewardTimer(timeAttendance);
    p.setDailyPakageSupply(dailyR1);
    p.setDailyPakageGrowth(dailyR2);
    p.setDailyPakageAdvance(dailyR3);
    p.setTutorialRewardCount(tuReward);
    p.PlayingTotalCountNormal(playingTotalCountNormal);

    GenerateInventoryFromJson(ReadText(json, "inventory"));
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] ---- cloud restore done ----\n----");
    return true;
}

// ---- the cloud load --------------------------------------------------------------------------------------

void HXServerAction::quellix_cloud_load_doing() {
    if (OS_Support::LOG_SERVER) OS_Support::LogPlain("[ HXServerAction ] ----\nquellix_cloud_load_doing\n----");
    StartRoutine(quellix_cloud_load());
}

qx::Routine HXServerAction::quellix_cloud_load() {
    if (IsConnection()) co_return;
    Reply reply;
    co_await SendRequest(MakeSendingJsonClass("quellix_cloud_load"), reply);
    if (reply.result == RESULT_REFUSED) {
        showErrorLog(reply.data);
    } else if (reply.result == RESULT_SUCCESS) {
        CloudLoadToSaveClinet(reply.answer());
        EndServerConnectionSuccess();
    }
    EndServerConnection();
}
