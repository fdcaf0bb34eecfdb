// The remote game settings without the network: every value of a set reaches its target, the
// version rule, a new-version answer with members missing, the price labels and their currency,
// the costume price runs, and the once-per-device notice and first control type.
#include <gtest/gtest.h>

#include <cstdlib>

#include "device_fixture.h"
#include "tables/DB_Enemy.h"
#include "tables/DB_ItemRewards.h"

namespace {

using Json = qx::net::Json;

bool IsWholeNumber(const std::string& t) { return ServerWire::ParseInt32(t).has_value(); }

// Every number of a set changed so that it differs from the built-in value it replaces.
Json Perturbed(const Json& set) {
    Json out = set;
    for (auto& [k, v] : out.items()) {
        const std::string text = v.get<std::string>();
        if (k.rfind("cst", 0) == 0) v = text == "1" ? "0" : "1";
        else if (k == "normalChapterCnt" || k == "fct" || k == "gsv") continue;
        else if (IsWholeNumber(text)) v = std::to_string(*ServerWire::ParseInt32(text) + 3);
        else if (auto f = ServerWire::ParseNumber(text); f && k.rfind("pt", 0) != 0) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(static_cast<float>(*f) * 1.5f + 0.25f));
            v = buf;
        }
    }
    out["gsv"] = "2";
    return out;
}

// The members the stand-in reads back from the constants, the enemy experience and the chapter
// table; the others are texts, lists or stored only, and have tests of their own.
bool ReadBack(const std::string& k) {
    static const char* const kNotReadBack[] = {"gsv", "noticeOrder", "notice", "fct", "cro", "bmr", "eprp", "bp_et"};
    for (const char* n : kNotReadBack)
        if (k == n) return false;
    for (const char* prefix : {"pt", "sha", "sbd", "sfa", "bp_nr", "bp_pr"})
        if (k.rfind(prefix, 0) == 0) return false;
    return true;
}

TEST_F(DeviceTest, EveryValueOfASetReachesItsTarget) {
    Boot(playerOnA, FolderA());
    const Json set = Perturbed(devserver::RemoteSettings(1));
    client().InitGameSettingVersion(true, &set);
    const Json applied = devserver::RemoteSettingsOf(2, *DB_Chapter::Ins(), DB_Enemy::EXP_GRADE());
    int compared = 0;
    for (auto& [k, v] : set.items()) {
        if (!ReadBack(k)) continue;
        ASSERT_TRUE(applied.contains(k)) << k;
        const auto want = ServerWire::ParseNumber(v.get<std::string>());
        const auto got = ServerWire::ParseNumber(applied[k].get<std::string>());
        ASSERT_TRUE(want && got) << k;
        EXPECT_FLOAT_EQ(static_cast<float>(*got), static_cast<float>(*want)) << k;
        ++compared;
    }
    EXPECT_EQ(compared, 42 + 4 + 6 + 1 + 11 * 41);  // scalars, season values, shop, chapter count, chapters
}

TEST_F(DeviceTest, TheCacheIsRewrittenOnlyByAnotherVersionOfOneOrMore) {
    struct Case {
        int stored;
        const char* received;
        bool rewritten;
    };
    const Case cases[] = {{5, "5", false}, {5, "3", true}, {0, "0", false}, {0, "-1", false},
                          {0, "1", true},  {2, "x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " <- " + c.received);
        Boot(playerOnA, FolderA());
        EncryptedPlayerPrefs::SetInt("GAME_SETTING_VERSION", c.stored);
        EncryptedPlayerPrefs::SetInt("AUTO_SAVE_COUNT", 17);
        Json answer = {{"gsv", c.received}, {"asavec", "4"}};
        client().InitGameSettingVersion(true, &answer);
        EXPECT_EQ(HXConfig::AUTO_SAVE_COUNT, c.rewritten ? 4 : 17);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("GAME_SETTING_VERSION", 0),
                  c.rewritten ? *ServerWire::ParseInt32(c.received) : c.stored);
    }
}

// A member missing from a new-version answer is cached as 0 or the empty text and applied.
TEST_F(DeviceTest, MembersMissingFromANewVersionAreCachedAsZeroOrEmpty) {
    Boot(playerOnA, FolderA());
    EncryptedPlayerPrefs::SetInt("COSTUME_BODY_PRICE_TYPE_001", 1);
    EncryptedPlayerPrefs::SetInt("COSTUME_BODY_PRICE_CURRENT_001", 900);
    Json answer = {{"gsv", "1"}};
    client().InitGameSettingVersion(true, &answer);
    EXPECT_EQ(HXConfig::AUTO_SAVE_COUNT, 0);
    EXPECT_FLOAT_EQ(HXConfig::STATS_CHARACTER_MOVING_SPEED, 0.0f);
    EXPECT_EQ(TD::PRICE_10_USA(), "[b]$ [/b]");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(HXConfig::BATTLE_PASS_REWARD_LENGTH, 0), 30);
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("BATTLE_PASS_PAID_REWARD_29"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("BATTLE_PASS_PAID_REWARD_29", "x"), "");
    // No costume type: the body prices cached earlier stay in force.
    EXPECT_EQ(HXConfig::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE()[1], 900);
    // A chapter count of 0 sets no chapter.
    EXPECT_EQ(DB_Chapter::Ins()->CHAPTER()[0].ballCrashFloorDamage(), 180);
}

TEST_F(DeviceTest, PriceLabelsFollowTheDisplayedCurrency) {
    Boot(playerOnA, FolderA());
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::KOR);
    const std::string won60 = TD::GetPriceString(60);
    // Nothing cached: every currency's label takes the label displayed now.
    client().InitGameSettingVersion(false, nullptr);
    EXPECT_EQ(TD::PRICE_60_USA(), won60);
    EXPECT_EQ(TD::PRICE_60_JPN(), won60);
    EXPECT_EQ(TD::GetPriceString(60), won60);

    Json answer = {{"gsv", "1"}, {"pt010k", "11,000"}, {"pt010u", "8.99"}};
    client().InitGameSettingVersion(true, &answer);
    EXPECT_EQ(TD::GetPriceString(10), "[b]11,000\xEC\x9B\x90[/b]");
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::GER);
    EXPECT_EQ(TD::GetPriceString(10), "[b]$ 8.99[/b]");
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::KOR);
    EXPECT_EQ(TD::GetPriceString(10), "[b]11,000\xEC\x9B\x90[/b]");
}

TEST_F(DeviceTest, CostumePriceRunsEndAtTheFirstMissingType) {
    Boot(playerOnA, FolderA());
    Json answer = {{"gsv", "1"}};
    for (int i = 1; i <= 20; ++i) {
        char item[16];
        std::snprintf(item, sizeof item, "sha%03d", i);
        answer[std::string(item) + "t"] = "1";
        answer[std::string(item) + "c"] = std::to_string(1000 + i);
    }
    answer["sfa001t"] = "1";
    answer["sfa001c"] = "40";
    answer["sfa002t"] = "0";  // ends the face list
    answer["sfa002c"] = "50";
    answer["sfa003t"] = "1";
    client().InitGameSettingVersion(true, &answer);
    const auto& head = HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE();
    EXPECT_EQ(head[0], HXConfig::BASE_CHARACTER_SKIN_HEAD_PRICE);  // entry 0 is never set
    EXPECT_EQ(head[1], 1001);
    EXPECT_EQ(head[17], 1017);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("COSTUME_HAIR_ACCESSORY_PRICE_CURRENT_020", 0), 1020);  // stored only
    const auto& face = HXConfig::GET_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE();
    EXPECT_EQ(face[1], 40);
    EXPECT_EQ(face[2], HXConfig::BASE_CHARACTER_SKIN_FACE_ACC_PRICE);
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("COSTUME_FACE_PRICE_TYPE_003"));
}

TEST_F(DeviceTest, TheNoticeAndTheFirstControlTypeComeOncePerDevice) {
    Boot(playerOnA, FolderA());
    auto answer = [](int version, int notice, int fct) {
        return Json{{"gsv", std::to_string(version)}, {"noticeOrder", std::to_string(notice)},
                    {"notice", "N" + std::to_string(notice)}, {"fct", std::to_string(fct)}};
    };
    Json a = answer(1, 0, 4);  // no notice; a kind that names no control type
    client().InitGameSettingVersion(true, &a);
    EXPECT_EQ(NoticeShown(), "");
    EXPECT_TRUE(EncryptedPlayerPrefs::GetBool("FIRST_CONTROLLER_TYPE", false));
    EXPECT_EQ(profile().getUserMoveButtonType(), 0);
    Json b = answer(2, 7, 3);  // the flag is set: the control type stays
    client().InitGameSettingVersion(true, &b);
    EXPECT_EQ(profile().getUserMoveButtonType(), 0);
    EXPECT_EQ(NoticeShown(), "N7");
    PopUpNotice::Ins()->Exit();
    Json c = answer(3, 7, 3);  // the same notice number again
    client().InitGameSettingVersion(true, &c);
    EXPECT_EQ(NoticeShown(), "");
    Json d = answer(4, 2, 3);  // a lower number is another notice
    client().InitGameSettingVersion(true, &d);
    EXPECT_EQ(NoticeShown(), "N2");
}

// A hostile set: values that would allocate gigabytes, stop the ball or make pieces free are
// refused when they arrive and again when an earlier build cached them, and the values beside
// them still arrive. A bullet count of a hundred million once made every later start abort.
TEST_F(DeviceTest, ValuesOutsideWhatTheirUseCanBearAreRefusedWhenCachedAndWhenApplied) {
    Boot(playerOnA, FolderA());
    Json set = devserver::RemoteSettings(1);
    set["gsv"] = "5";
    set["sbms"] = "100000000";
    set["cmsp"] = "1e30";
    set["hhin"] = "-4";
    set["npdi"] = "0";
    set["cbs0001"] = "0";         // a ball that never moves
    set["cdhb0001"] = "-3";       // a negative drop chance
    set["eg01"] = "2000000000";
    set["bp_nr01"] = std::string(5000, 'x');
    set["sifn"] = "0.5";          // in range: taken
    client().InitGameSettingVersion(true, &set);
    EXPECT_EQ(HXConfig::BASE_BULLET_MULTI_COUNT, 1);
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("BASE_BULLET_MULTI_COUNT"));
    EXPECT_FLOAT_EQ(HXConfig::STATS_CHARACTER_MOVING_SPEED, 0.7f);
    EXPECT_FLOAT_EQ(HXConfig::SETTING_PLAY_HIT_INVINCIBILITY_DURATION, 0.1f);
    EXPECT_EQ(HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT, 100);
    EXPECT_FLOAT_EQ(DB_Chapter::Ins()->CHAPTER()[0].ballSpeed(), 1.07f);
    EXPECT_LT(DB_Enemy::EXP_GRADE()[0], 2000000000);
    EXPECT_NE(EncryptedPlayerPrefs::GetString(DB_ItemRewards::SeasonRewardKey(HXConfig::BATTLE_PASS_NORMAL_REWARD, 0), "").size(), 5000u);
    EXPECT_FLOAT_EQ(HXConfig::ICE_EFFECT_FREEZING_TIME, 0.5f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("GAME_SETTING_VERSION", 0), 5);

    // A cache an earlier build wrote with such values is not applied either, offline too.
    HXConfig::ResetToDefaults();
    EncryptedPlayerPrefs::SetInt("BASE_BULLET_MULTI_COUNT", 100000000);
    EncryptedPlayerPrefs::SetFloat("CHAPTER_BALL_SPEED_0001", 0.0f);
    EncryptedPlayerPrefs::SetLong("USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER", -5);
    client().InitGameSettingVersion(false, nullptr);
    EXPECT_EQ(HXConfig::BASE_BULLET_MULTI_COUNT, 1);
    EXPECT_FLOAT_EQ(DB_Chapter::Ins()->CHAPTER()[0].ballSpeed(), 1.07f);
    EXPECT_EQ(HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER, 720);
}

}  // namespace

namespace {

// The stand-in's seasons: four weeks each from 2026-01-01, the set's version moving on with
// them so that a client's cached set follows a new season.
TEST(StandInSeasons, FourWeeksEachFromTheFirstOfJanuary2026) {
    constexpr int64_t start = 1767225600, week4 = 28 * 86400;
    const struct {
        int64_t now;
        int number;
        const char* end;
    } cases[] = {{start - 86400 * 400, 1, "2026-01-28 23:59:59"}, {start, 1, "2026-01-28 23:59:59"},
                 {start + week4 - 1, 1, "2026-01-28 23:59:59"}, {start + week4, 2, "2026-02-25 23:59:59"},
                 {start + 13 * week4 + 5, 14, "2027-01-27 23:59:59"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        const devserver::StandInSeason s = devserver::SeasonAt(c.now);
        EXPECT_EQ(s.number, c.number);
        EXPECT_EQ(ServerWire::FormatDateTime(s.lastSecond), c.end);
        const Json set = devserver::WithSeason(devserver::RemoteSettings(2), 2, s);
        EXPECT_EQ(ServerWire::ReadInt(set, "bp_sn"), c.number);
        EXPECT_EQ(ServerWire::ReadText(set, "bp_et"), c.end);
        EXPECT_EQ(ServerWire::ReadInt(set, "gsv"), 2000 + c.number);
    }
}

}  // namespace
