// The cloud save, restore and load: forced and manual saves reaching the stand-in under their
// throttles, a second device restoring the snapshot (identity, values, inventory), the restore's
// own rules, the identity check before it becomes the prefix of stored keys, and the inventory
// on the wire.
#include <gtest/gtest.h>

#include <tuple>

#include "device_fixture.h"
#include "profile/ProfileTables.h"

namespace {

using Json = qx::net::Json;
using devserver::Fault;
namespace PT = ProfileTables;

using ItemRow = std::tuple<int, int, int, int, int>;  // kind, equipped, grade, code, level (one-based)
std::vector<ItemRow> Items() {
    std::vector<ItemRow> out;
    for (const auto& i : DB_PlayerGameData::Ins()->listEquipment())
        out.emplace_back(i->iItemType, i->iItemEquiped, i->iItemGrade + 1, i->iItemCode + 1, i->iItemLevel);
    return out;
}

TEST_F(DeviceTest, ForcedAndManualSavesReachTheStandInUnderTheirThrottles) {
    StartServer();
    Boot(playerOnA, FolderA());
    // Before a start check the gate refuses, with its box, and nothing is sent.
    client().quellix_cloud_save_doing(true, 3);
    Settle(5);
    ASSERT_EQ(links->popups().size(), 1u);
    EXPECT_EQ(links->popups()[0].message, T("SERVER_CHECK_VALIDATION_FAILED"));
    EXPECT_EQ(Handled("quellix_cloud_save"), 0);
    links->ClearPopups();
    clock->advance(10);

    ASSERT_TRUE(StartCheck(true));
    client().quellix_cloud_save_doing(true, 3);
    client().quellix_cloud_save_doing(true, 4);  // within 3 s of the first: dropped
    clock->advance(3.0);
    client().quellix_cloud_save_doing(true, 5);  // exactly 3 s: still dropped
    clock->advance(0.01);
    client().quellix_cloud_save_doing(true, 7);
    ASSERT_TRUE(PumpUntilHandled("quellix_cloud_save", 2));
    Settle();
    EXPECT_EQ(Handled("quellix_cloud_save"), 2);
    EXPECT_TRUE(links->popups().empty());  // forced saves are silent

    // The profile's ended-run counter asks for one when it reaches the interval.
    ServerClock::Status() = HXConfig::SERVER_TIME_CONNECTED;
    HXConfig::AUTO_SAVE_COUNT = 2;
    clock->advance(5);
    profile().plusUserGameAutoSaveCount(1);
    profile().plusUserGameAutoSaveCount(1);
    ASSERT_TRUE(PumpUntilHandled("quellix_cloud_save", 3));
    EXPECT_EQ(profile().getUserGameAutoSaveCount(), 0);

    // Manual: a box on success, then at most one a minute, with the seconds left.
    client().quellix_cloud_save_doing(false, 100);
    ASSERT_TRUE(PumpUntil([&] { return !links->popups().empty(); }));
    EXPECT_EQ(links->popups()[0].message, T("SERVER_CLOUD_SAVE_SUCESS"));
    EXPECT_EQ(Handled("quellix_cloud_save"), 4);
    const double savedAt = EncryptedPlayerPrefs::GetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", 0);
    EXPECT_DOUBLE_EQ(savedAt, clock->LocalSecondsSince1970());
    links->ClearPopups();
    clock->advance(59.5);
    client().quellix_cloud_save_doing(false, 100);
    ASSERT_EQ(links->popups().size(), 1u);
    EXPECT_EQ(links->popups()[0].message, T("SERVER_CLOUD_SAVE_UNAVAILABLE_CONTINUOUSLY") + "0" + T("SECOND"));
    links->ClearPopups();
    clock->advance(-58.5);
    client().quellix_cloud_save_doing(false, 100);
    EXPECT_EQ(links->popups()[0].message, T("SERVER_CLOUD_SAVE_UNAVAILABLE_CONTINUOUSLY") + "59" + T("SECOND"));
    links->ClearPopups();

    // A refused manual save does not start the wait.
    clock->advance(59.0);
    devserver::Switches refuse;
    refuse.fault = Fault::Refuse;
    server->SetSwitches(refuse);
    client().quellix_cloud_save_doing(false, 100);
    ASSERT_TRUE(PumpUntil([&] { return !links->popups().empty(); }));
    EXPECT_EQ(links->popups()[0].message, "JUST TESTING\nERROR CODE : TEST");
    EXPECT_DOUBLE_EQ(EncryptedPlayerPrefs::GetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", 0), savedAt);
    server->SetSwitches({});
    links->ClearPopups();
    client().quellix_cloud_save_doing(false, 100);
    ASSERT_TRUE(PumpUntilHandled("quellix_cloud_save", 6));

    // With the server clock disconnected even a manual save only shows the toast.
    ServerClock::Status() = HXConfig::SERVER_TIME_DISCONNECTED;
    Settle(5);
    links->ClearPopups();
    links->ClearToasts();
    client().quellix_cloud_save_doing(false, 100);
    client().quellix_cloud_save_doing(true, 3);
    EXPECT_TRUE(links->popups().empty());
    ASSERT_EQ(links->toasts().size(), 2u);
    EXPECT_EQ(links->toasts()[0].text, T("NETWORK_ERROR_RETRY"));
    Settle(10);
    EXPECT_EQ(Handled("quellix_cloud_save"), 6);
}

TEST_F(DeviceTest, ASecondDeviceRestoresTheSnapshot) {
    StartServer();
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(true));
    DB_PlayerGameData& a = profile();
    a.setUserLevel(7);
    a.USER_EXP(3'000'000'000LL);  // past the 32-bit range
    a.setCoin(4321);
    a.setGem(88);
    a.setUser_Scroll_Ball(6);
    a.setGoldKeyPiece(9);
    a.setAdvertisingRoulettePlayCount(4);
    a.setBattlePassKillCount(40);
    a.setGachaNormalFreeTimer(5000);
    a.setSupplyTimer(serverNow - 600);
    a.GACHA_RANDOM_USING_COUNT_SUPPLY(31);
    a.setBuyDiamondCount(std::make_shared<std::vector<int>>(std::vector<int>{1, 0, 2, 0, 0, 3}));
    a.MakeInventoryItem(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 2, 3, 5, true, false);
    a.MakeInventoryItem(PT::EQUIPED_LEFT, PT::ITEM_TYPE_EQUIPMENT_PET, 1, 2, 1, true, false);
    a.MakeInventoryItem(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 3, 1, 7, true, false);
    a.SaveEquipmentItemFromListToDB();
    const auto items = Items();
    const int level = a.getUserLevel();
    const int64_t boxAt = a.getGachaNormalFreeTimer();
    client().quellix_cloud_save_doing(true, 3);
    ASSERT_TRUE(PumpUntilHandled("quellix_cloud_save", 1));
    Settle();

    // Another device signed in to the same game-service account: it never reached the server,
    // so it asks for the snapshot although the login passed no cloud-load need.
    Boot(playerOnB, FolderB());
    ASSERT_TRUE(StartCheck(false));
    EXPECT_FALSE(client().IsCheckServerValidationFailed(false));
    EXPECT_EQ(OS_Support::identity().UID, playerOnA.uid);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID", ""), playerOnA.uid);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID_GPGS", ""), "gs-player-7");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("GPGS_NICKANME_CURRENT", ""), "Nova");
    DB_PlayerGameData& b = profile();
    EXPECT_EQ(b.getUserLevel(), level);
    EXPECT_EQ(b.USER_EXP(), 3'000'000'000LL);
    EXPECT_EQ(b.getCoin(), 4321);
    EXPECT_EQ(b.getGem(), 88);
    EXPECT_EQ(b.getUser_Scroll_Ball(), 6);
    EXPECT_EQ(b.getGoldKeyPiece(), 9);
    EXPECT_EQ(b.getAdvertisingRoulettePlayCount(), 14);  // sent ten above, restored as received
    EXPECT_EQ(b.getBattlePassKillCount(), 40);
    EXPECT_EQ(b.getGachaNormalFreeTimer(), boxAt);
    EXPECT_EQ(b.getSupplyTimer(), serverNow - 600);
    EXPECT_EQ(b.GACHA_RANDOM_USING_COUNT_SUPPLY(), 31);
    EXPECT_EQ(*b.getBuyDiamondCount(), (std::vector<int>{1, 0, 2, 0, 0, 3}));
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(b.SERVER_REGISTERED(), 1);
    EXPECT_EQ(links->titleStartGames(), (std::vector<int>{2}));
    // Everything landed under the restored id, and the stored inventory matches.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(playerOnA.uid + "USER_COIN", 0), 4321);
    b.LoadEquipmentItemFromDBToList(true);
    EXPECT_EQ(Items(), items);

    // A later login of this registered device is no first login: nothing is restored over it.
    b.setCoin(5);
    Boot(DeviceSpec{playerOnA.uid, "gs-player-7", "Nova"}, FolderB());
    ASSERT_TRUE(StartCheck(false));
    EXPECT_EQ(profile().getCoin(), 5);

    // The cloud load needs the logged-in mark of the busy gate; with it, the same restore.
    client().quellix_cloud_load_doing();
    Settle(10);
    EXPECT_EQ(Handled("quellix_cloud_load"), 0);
    client().MarkLoggedIn();
    client().quellix_cloud_load_doing();
    ASSERT_TRUE(PumpUntil([&] { return profile().getCoin() == 4321; }));
    EXPECT_EQ(Handled("quellix_cloud_load"), 1);
}

Json Snapshot(const std::string& uid) {
    return Json{{"uid", uid}, {"uidGPGS", "null"}, {"nickname", "Nova"}, {"gold", "77"}, {"inventory", "[]"}};
}

TEST_F(DeviceTest, TheRestoreKeepsPlaceholderSeedsAndTheSeasonFloorAndReadsTimesAgainstTheClock) {
    Boot(playerOnA, FolderA());
    DB_PlayerGameData& p = profile();
    p.GACHA_RANDOM_SEED_NORMAL(111);
    p.MakeInventoryItem(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1, true, false);
    p.links().setServerClientTimeSecDiff(90.7);
    const int64_t now = p.links().getTimeNowSec();
    Json s = Snapshot(playerOnA.uid);
    s["gachaRndSeedNormal"] = "1234";
    s["gachaRndUsingCntNormal"] = "57";
    s["gachaRndSeedPremium"] = "99";
    s["bpSeasonNo"] = "0";  // before the first season
    s["bpPassOn"] = "1";
    s["bpRwdN"] = "5";
    s["bpRwdP"] = "4";
    s["bpDestory"] = "99";
    s["timeBoxNormal"] = std::to_string(now - 100);  // already past
    s["timeSupply"] = "1000000";
    s["specialRouletteCnt"] = "10";
    s["exp"] = "12.5";
    ASSERT_TRUE(client().CloudLoadToSaveClinet(s));
    EXPECT_EQ(p.GACHA_RANDOM_SEED_NORMAL(), 111);
    EXPECT_EQ(p.GACHA_RANDOM_USING_COUNT_NORMAL(), 57);
    EXPECT_EQ(p.GACHA_RANDOM_SEED_PREMIUM(), 99);
    EXPECT_EQ(p.getBattlePassSeasonNo(), HXConfig::BATTLE_PASS_SEASON_INIT);
    EXPECT_EQ(p.getBattlePassBuy(), HXConfig::BATTLE_PASS_DONT_PURCHASED);
    EXPECT_EQ(p.getBattlePassFreeGetRewardedLevel(), 0);
    EXPECT_EQ(p.getBattlePassPaidGetRewardedLevel(), 0);
    EXPECT_EQ(p.getBattlePassKillCount(), 0);
    EXPECT_EQ(p.getGachaNormalFreeTimer(), now - 100);
    EXPECT_EQ(p.getSupplyTimer(), 1000000 - 90);
    EXPECT_EQ(p.getAdvertisingRoulettePlayCount(), 10);
    EXPECT_EQ(p.USER_EXP(), 0);
    EXPECT_EQ(p.getCoin(), 77);
    EXPECT_EQ(Items().size(), 1u);  // "[]" leaves the inventory as it was

    // The sign of the offset carries through, and an absent inventory member is no list either.
    p.links().setServerClientTimeSecDiff(-90.7);
    s.erase("inventory");
    s["exp"] = "12345";
    ASSERT_TRUE(client().CloudLoadToSaveClinet(s));
    EXPECT_EQ(p.getSupplyTimer(), 1000000 + 90);
    EXPECT_EQ(p.USER_EXP(), 12345);
    EXPECT_EQ(Items().size(), 1u);
}

// A restored number outside what its use can bear is refused with the device's value kept, and
// the members beside it are restored as usual. Each of these once went into the profile as sent:
// balances past what a reward can be added to, a level or experience below nothing, a chapter
// past the table, a box timer at the 64-bit edge, a talent total that overflowed the next
// level's price, action points that sent the recovery into a catch-up of billions of turns.
TEST_F(DeviceTest, ARestoredNumberOutsideItsRangeIsRefusedAndTheRestStays) {
    Boot(playerOnA, FolderA());
    struct Case {
        const char* member;
        const char* value;
        long long (*read)(DB_PlayerGameData&);
    };
    const Case cases[] = {
        {"gold", "-2147483648", [](DB_PlayerGameData& p) -> long long { return p.getCoin(); }},
        {"diamond", "2147483647", [](DB_PlayerGameData& p) -> long long { return p.getGem(); }},
        {"level", "-5", [](DB_PlayerGameData& p) -> long long { return p.getUserLevel(); }},
        {"level", "2000000000", [](DB_PlayerGameData& p) -> long long { return p.getUserLevel(); }},
        {"exp", "-99999999999", [](DB_PlayerGameData& p) -> long long { return p.USER_EXP(); }},
        {"exp", "9223372036854775807", [](DB_PlayerGameData& p) -> long long { return p.USER_EXP(); }},
        {"clearChapterMax", "2147483647", [](DB_PlayerGameData& p) -> long long { return p.getOpenChapter(); }},
        {"levelTalent", "2147483647", [](DB_PlayerGameData& p) -> long long { return p.getUserTalentTotalLevel(); }},
        {"timeBoxNormal", "9223372036854775000", [](DB_PlayerGameData& p) -> long long { return p.getGachaNormalFreeTimer(); }},
        {"actionPoint", "-2147483648", [](DB_PlayerGameData& p) -> long long { return p.getActionPoint(); }},
        {"actionPoint", "-1000000", [](DB_PlayerGameData& p) -> long long { return p.getActionPoint(); }},
        {"gachaRndUsingCntNormal", "2000000000",
         [](DB_PlayerGameData& p) -> long long { return p.GACHA_RANDOM_USING_COUNT_NORMAL(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value);
        const long long before = c.read(profile());
        profile().setSilverKey(3);
        Json s = Snapshot(playerOnA.uid);
        s[c.member] = c.value;
        s["keySilver"] = "41";
        ASSERT_TRUE(client().CloudLoadToSaveClinet(s));
        EXPECT_EQ(c.read(profile()), before);
        EXPECT_EQ(profile().getSilverKey(), 41);  // the member beside it is restored
    }
    // The level and experience refused, the account stays where the last good restore left it.
    Json good = Snapshot(playerOnA.uid);
    good["level"] = "7";
    good["exp"] = "12345";
    ASSERT_TRUE(client().CloudLoadToSaveClinet(good));
    const int level = profile().getUserLevel();
    const long long exp = profile().USER_EXP();
    for (const char* bad : {"-5", "2000000000"}) {
        Json s = good;
        s["level"] = bad;
        s["exp"] = "-99999999999";
        ASSERT_TRUE(client().CloudLoadToSaveClinet(s));
        EXPECT_EQ(profile().getUserLevel(), level) << bad;
        EXPECT_EQ(profile().USER_EXP(), exp) << bad;
    }
    // The edges of a range are taken.
    Json edge = Snapshot(playerOnA.uid);
    edge["gold"] = "1000000000";
    edge["clearChapterMax"] = "10";
    edge["levelTalent"] = "81";
    ASSERT_TRUE(client().CloudLoadToSaveClinet(edge));
    EXPECT_EQ(profile().getCoin(), 1000000000);
    EXPECT_EQ(profile().getOpenChapter(), 10);
    EXPECT_EQ(profile().getUserTalentTotalLevel(), 81);
}

// The restored id becomes the prefix of every stored key: one that could reach other keys or
// other players' values is refused, and the snapshot is not restored at all.
TEST_F(DeviceTest, AnUnsafeRestoredIdentityIsRefusedWhole) {
    Boot(playerOnA, FolderA());
    profile().setCoin(300);
    struct Case {
        std::string uid, uidGpgs, nickname;
    };
    const Case cases[] = {{"", "null", "Nova"},
                          {"null", "null", "Nova"},
                          {"../other", "null", "Nova"},
                          {"abc def", "null", "Nova"},
                          {std::string(129, 'a'), "null", "Nova"},
                          {"abc", "gs;drop", "Nova"},
                          {"abc", "null", "two\nlines"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid + " / " + c.uidGpgs);
        Json s = Snapshot(c.uid);
        s["uidGPGS"] = c.uidGpgs;
        s["nickname"] = c.nickname;
        EXPECT_FALSE(client().CloudLoadToSaveClinet(s));
        EXPECT_EQ(OS_Support::identity().UID, playerOnA.uid);
        EXPECT_EQ(EncryptedPlayerPrefs::GetString("UID", ""), playerOnA.uid);
        EXPECT_EQ(profile().getCoin(), 300);
    }
    Json ok = Snapshot("player_9.x:7@host-1");
    EXPECT_TRUE(client().CloudLoadToSaveClinet(ok));
    EXPECT_EQ(OS_Support::identity().UID, "player_9.x:7@host-1");
    EXPECT_EQ(profile().getCoin(), 77);
}

TEST_F(DeviceTest, TheInventoryOnTheWire) {
    Boot(playerOnA, FolderA());
    DB_PlayerGameData& p = profile();
    EXPECT_EQ(client().GenerateInventoryJson(), "[]");
    p.MakeInventoryItem(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1, true, false);
    EXPECT_EQ(client().GenerateInventoryJson(), R"([{"T":100000,"E":1,"G":1,"C":1,"U":1}])");

    struct Case {
        const char* text;
        std::vector<ItemRow> items;  // empty: the inventory stays as it was
    };
    const ItemRow kept{100000, 1, 1, 1, 1};
    const Case cases[] = {
        // One or two records are worn, whatever they say.
        {R"([{"T":100001,"E":0,"G":2,"C":3,"U":4},{"T":100003,"E":0,"G":1,"C":2,"U":1}])",
         {{100001, 1, 2, 3, 4}, {100003, 1, 1, 2, 1}}},
        // From three on "E" counts; a negative one is not worn; a missing "U" is passed on.
        {R"([{"T":100000,"E":1,"G":2,"C":3,"U":5},{"T":100003,"E":-3,"G":1,"C":2,"U":1},{"T":100002,"E":0,"G":3,"C":1}])",
         {{100000, 1, 2, 3, 5}, {100003, 0, 1, 2, 1}, {100002, 0, 3, 1, -1}}},
        // Records outside the kinds, grades and codes the tables hold are left out.
        {R"([{"T":100000,"E":1,"G":1,"C":1,"U":1},{"T":100009,"E":0,"G":1,"C":1,"U":1},{"T":100000,"E":0,"G":7,"C":1,"U":1},)"
         R"({"T":100001,"E":0,"G":1,"C":5,"U":1},{"E":0,"G":1,"C":1,"U":1},{"T":100005,"E":0,"G":0,"C":1,"U":1}])",
         {{100000, 1, 1, 1, 1}}},
        {"[]", {}},
        {"", {}},
        {"not json", {}},
        {R"({"T":100000})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p.EquipmentAllDelete();
        p.MakeInventoryItem(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 1, 1, 1, true, false);
        client().GenerateInventoryFromJson(c.text);
        EXPECT_EQ(Items(), c.items.empty() ? std::vector<ItemRow>{kept} : c.items);
    }

    // Three or more items written and read back are the same items.
    const std::string three = client().GenerateInventoryJson();
    p.EquipmentAllDelete();
    client().GenerateInventoryFromJson(three);
    EXPECT_EQ(client().GenerateInventoryJson(), three);
}

}  // namespace
