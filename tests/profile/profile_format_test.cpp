// The profile's stored form over time: the format version every save carries, the steps
// that carry an older save forward, and a save under a changed store key that the load must
// not overwrite with its defaults.
#include <sqlite3.h>

#include <map>

#include "base/PlayerPrefs.h"
#include "engine/store/pref_format.h"
#include "profile/ProfileFormat.h"
#include "profile/ProfileTables.h"
#include "profile_fixture.h"

namespace {

// Every encrypted row of the file as stored, key to bytes.
std::map<std::string, std::string> SealedRows(const std::string& dir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(qx::PrefDatabase::FileIn(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE ns = 1", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                std::string(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace

TEST_F(ProfileTest, TheProfileFormatIsVersionOneWrittenWithTheFirstSave) {
    const qx::PrefFormat& table = ProfileFormat::Table();
    EXPECT_EQ(table.current, ProfileFormat::kCurrent);
    EXPECT_EQ(table.steps.size(), static_cast<size_t>(ProfileFormat::kCurrent - 1));
    // A save from before the version existed: its values read as they are.
    profile().setCoin(777);
    ASSERT_FALSE(PlayerPrefs::HasKey(ProfileFormat::kVersionKey));
    Restart();
    auto out = ProfileFormat::Apply(*db);
    EXPECT_EQ(out.kind, qx::FormatOutcome::Kind::Current);
    EXPECT_EQ(out.stored, 1);
    EXPECT_EQ(profile().getCoin(), 777);
    Frames(1);
    EXPECT_EQ(PeekFile()->plain().GetInt(ProfileFormat::kVersionKey, -1), 1);
}

TEST_F(ProfileTest, AStepCarriesAnOldProfileForwardAndTheNewVersionIsWrittenWithIt) {
    // As if version 2 had moved the coin balance to a key of its own form: the step reads the
    // old key and writes the new one, and the profile then reads the carried value.
    db->encrypted().SetString("u1OLD_COIN_TEXT", "4321");
    ASSERT_TRUE(db->Save());
    Restart();
    qx::PrefFormat next = ProfileFormat::Table();
    next.current = ProfileFormat::kCurrent + 1;
    next.steps.push_back([](qx::PrefDatabase& store, std::string&) {
        std::string old = store.encrypted().GetString("u1OLD_COIN_TEXT", "");
        store.encrypted().SetInt("u1USER_COIN", std::stoi(old));
        store.encrypted().DeleteKey("u1OLD_COIN_TEXT");
        return true;
    });
    auto out = qx::ApplyFormat(*db, next);
    EXPECT_EQ(out.kind, qx::FormatOutcome::Kind::CarriedForward);
    EXPECT_EQ(profile().getCoin(), 4321);
    auto peek = PeekFile();
    EXPECT_EQ(peek->plain().GetInt(ProfileFormat::kVersionKey, -1), ProfileFormat::kCurrent + 1);
    EXPECT_EQ(peek->encrypted().GetInt("u1USER_COIN", -1), 4321);
    EXPECT_FALSE(peek->encrypted().HasKey("u1OLD_COIN_TEXT"));

    // This game, one version older, meets that save: it reads it and never writes it.
    Restart();
    out = ProfileFormat::Apply(*db);
    EXPECT_EQ(out.kind, qx::FormatOutcome::Kind::Newer);
    EXPECT_EQ(profile().getCoin(), 4321);
    profile().setCoin(5);
    Restart();
    EXPECT_EQ(profile().getCoin(), 4321);
}

TEST_F(ProfileTest, UnderAChangedStoreKeyTheLoadWritesNoDefaultOverTheSavedProfile) {
    auto& p = profile();
    p.setCoin(777);
    p.setGem(12);
    p.setUserLevel(9);
    p.setOpenChapter(3);
    p.setUserGameSettingVibration(false);
    p.LoadEquipmentItemFromDBToList(true);  // the starter weapon
    p.AddEquipmentItemFromGetting(0, ProfileTables::ITEM_TYPE_EQUIPMENT_ARMOR, 2, 1, 3, true);
    ASSERT_EQ(p.listEquipment().size(), 2u);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto before = SealedRows(dir);

    storeKey = "a changed store.key setting";
    Restart();
    EXPECT_GT(db->unopenedEntries(), 5);
    EXPECT_FALSE(db->unopenedCopy().empty());
    profile().Init_Start();
    Frames(60);
    ASSERT_TRUE(DB_PlayerGameData::isInited());
    // The load read defaults and wrote them back, as it does for a new player; the starter
    // weapon is lent.
    EXPECT_EQ(profile().getCoin(), 200);
    EXPECT_EQ(profile().listEquipment().size(), 1u);
    PlayerPrefs::Save();
    auto after = SealedRows(dir);
    for (const auto& [key, bytes] : before) {
        auto it = after.find(key);
        ASSERT_NE(it, after.end()) << key;
        EXPECT_TRUE(it->second == bytes) << key << " was written over";
    }
    // The player's own progress under the changed key is a write of its own.
    profile().plusGem(5);
    db->Flush();
    EXPECT_NE(SealedRows(dir)["u1USER_GEM"], before.at("u1USER_GEM"));

    storeKey = "profile-test-key";
    Restart();
    EXPECT_EQ(profile().getCoin(), 777);
    EXPECT_EQ(profile().getUserLevel(), 9);
    EXPECT_EQ(profile().getOpenChapter(), 3);
    EXPECT_FALSE(profile().getUserGameSettingVibration());
    profile().LoadEquipmentItemFromDBToList(true);
    EXPECT_EQ(profile().listEquipment().size(), 2u);
}
