// The remote game settings the stand-in sends with a new "gsv": the control members, the play
// and balance values, the chapter tuning and drop tables, the price labels, costume prices and
// the season pass. They are the game's own built-in values, so a fresh set changes nothing
// until a designer (or a test, through SetRemoteSettings) edits it. Every value is a text, as
// the client reads them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/HXConfig.h"
#include "server/ServerWire.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Enemy.h"
#include "tools/devserver/dev_server.h"

namespace devserver {
namespace {

// The shortest text that reads back as the same float.
std::string F(float v) {
    char buf[32];
    // Nine significant digits are enough to bring any float back, so the loop ends with an exact
    // text at the latest there. Most short values stop at six: 0.1f widens to 0.10000000149 as a
    // double but prints as "0.1", which reads back equal.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}
std::string I(long long v) { return std::to_string(v); }
// Pads with zeros to at least the width: N(4, 7) is "0007". A longer number is not cut, so N(2,
// 100) is "100".
std::string N(int width, int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// The amounts of the built-in price labels (the client adds the currency signs and markup).
struct TierPrice {
    int tier;
    const char* usd;
    const char* krw;
    const char* jpy;
};
// The dollar amount is the tier less one cent up to tier 50, but tier 60 costs 99.99, so no amount
// can be worked out from its tier. The thousands commas are part of the text that is sent.
constexpr TierPrice kPrices[] = {
    {1, "0.99", "1,200", "120"},      {2, "1.99", "2,500", "250"},       {4, "3.99", "4,900", "490"},
    {5, "4.99", "5,900", "610"},      {7, "6.99", "8,900", "860"},       {10, "9.99", "12,000", "1,220"},
    {15, "14.99", "19,000", "1,840"}, {19, "18.99", "23,000", "2,320"},  {20, "19.99", "25,000", "2,440"},
    {32, "31.99", "40,000", "3,920"}, {50, "49.99", "65,000", "6,100"},  {60, "99.99", "119,000", "12,000"},
};

}  // namespace

// Seasons follow each other without a gap, 28 days (2419200 seconds) each, numbered from 1. The
// number depends on the time alone, so nothing has to be stored between runs.
StandInSeason SeasonAt(int64_t now) {
    constexpr int64_t kFirstSeasonStart = 1767225600;  // 2026-01-01 00:00:00 UTC
    constexpr int64_t kSeasonLength = 28 * 86400;
    StandInSeason s;
    // A clock before the first start counts as its first second, which keeps the number at 1 or
    // more.
    const int64_t since = now > kFirstSeasonStart ? now - kFirstSeasonStart : 0;
    s.number = static_cast<int>(since / kSeasonLength) + 1;
    // The last second still belongs to the season. Season 1 ends at 1769644799; one second later
    // the division gives 1, and the number becomes 2.
    s.lastSecond = kFirstSeasonStart + static_cast<int64_t>(s.number) * kSeasonLength - 1;
    return s;
}

// Works on its own copy of the set and overwrites three members, so it has to come after any edit
// of the set: a season number put in by hand is lost here.
Json WithSeason(Json settings, int version, const StandInSeason& season) {
    // Version and season share one number, so a change of either gives a new "gsv": version 12 in
    // season 3 is 12003. This holds while the season stays below 1000; season 1001 of version 12
    // would equal season 1 of version 13. The version is widened first so that the product does
    // not overflow an int.
    settings["gsv"] = I(static_cast<long long>(version) * 1000 + season.number);
    settings["bp_sn"] = I(season.number);
    settings["bp_et"] = ServerWire::FormatDateTime(season.lastSecond);
    return settings;
}

// The chapter table and the experience grades are the defaults, whatever a running game holds,
// while the HXConfig values are taken as they stand at the call.
Json RemoteSettings(int version) {
    // Built outside any scene: only the records and drop lists are read.
    DB_Chapter table;
    table.Chapter_Init();
    return RemoteSettingsOf(version, table, DB_Enemy::EXP_GRADE_DEFAULTS);
}

// The table needs a drop list for each chapter, with at least 19 entries, because the code below
// indexes up to 18 without a check. The "gsv" set here is the bare version; WithSeason replaces it
// with the combined number.
Json RemoteSettingsOf(int version, const DB_Chapter& table, const std::array<int, 10>& expGrades) {
    Json s = Json::object();
    // Control.
    s["gsv"] = I(version);
    s["noticeOrder"] = "0";
    s["notice"] = "";
    s["fct"] = "1";
    s["cro"] = "0";

    // Play and balance.
    s["tpn"] = I(HXConfig::TUTORIAL_RECORD_PHASE);
    s["tcs"] = I(HXConfig::TUTORIAL_RECORD_STAGE_CLEAR);
    s["rrpc"] = I(HXConfig::SHOW_RATE_PANEL_TARGET_PLAY_CNT);
    s["rrsc"] = I(HXConfig::SHOW_RATE_PANEL_TARGET_STAGE);
    s["asavec"] = I(HXConfig::AUTO_SAVE_COUNT);
    // A fixed text, as "eprp" is below: a change in HXConfig does not reach either.
    s["bmr"] = "0";
    s["aprs"] = I(HXConfig::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER);
    s["cnap"] = I(HXConfig::PLAY_CHAPTER_CONSUMER_ACTIONPOINT);
    s["csar"] = F(HXConfig::STATS_CHARACTER_SMASH_AREA_RADIUS);
    s["cmsp"] = F(HXConfig::STATS_CHARACTER_MOVING_SPEED);
    s["sdcb"] = F(HXConfig::PLAYING_DASH_COOLTIME_BASE);
    s["sdcs"] = F(HXConfig::PLAYING_DASH_COOLTIME_SKILL_REDUCE);
    s["sdct"] = F(HXConfig::CONTROL_DOUBLE_CLICK_TO_DASH);
    s["hhin"] = F(HXConfig::SETTING_PLAY_HIT_INVINCIBILITY_DURATION);
    s["fsdr"] = F(HXConfig::SMASH_DAMAGE_RATE);
    s["bwcm"] = I(HXConfig::BALL_WALL_CRASH_MAX);
    s["bwcu"] = F(HXConfig::BALL_WALL_CRASH_DEGREE_UP);
    s["bwcb"] = F(HXConfig::BALL_WALL_CRASH_DEGREE_DOWN);
    s["bwcdu"] = F(HXConfig::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP);
    s["bwcdd"] = F(HXConfig::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN);
    // Names count from 01 and the array from 0, so "eg01" is expGrades[0] and "eg10" is
    // expGrades[9].
    for (int g = 1; g <= 10; ++g) s["eg" + N(2, g)] = I(expGrades[static_cast<size_t>(g - 1)]);
    s["eprp"] = "0";
    s["gars"] = F(HXConfig::STAGE_PER_ATTACK_MONSTER);
    s["ghrs"] = F(HXConfig::STAGE_PER_HP_MONSTER);
    s["ghbs"] = F(HXConfig::STAGE_PER_HP_BLOCK);
    s["gare"] = F(HXConfig::GRADE_ATTACK_RATE_ENEMY);
    s["ghrb"] = F(HXConfig::GRADE_HP_RATE_BLOCK);
    s["ghre"] = F(HXConfig::GRADE_HP_RATE_ENEMY);
    s["lbid"] = F(HXConfig::LAST_STAGE_EQUIPMENT_ITEM_RATE);
    s["sbms"] = I(HXConfig::BASE_BULLET_MULTI_COUNT);
    s["sifn"] = F(HXConfig::ICE_EFFECT_FREEZING_TIME);
    s["sifb"] = F(HXConfig::ICE_EFFECT_FREEZING_TIME_BOSS);
    s["sifs"] = F(HXConfig::ICE_EFFECT_FREEZING_TIME_SUB);
    s["sfdc"] = F(HXConfig::FIRE_EFFECT_DOT_DAMAGE_COOLTIME);
    s["spdc"] = F(HXConfig::POISON_EFFECT_DOT_DAMAGE_COOLTIME);

    // Chapters: the table, record by record.
    const int chapters = static_cast<int>(table.CHAPTER().size());
    s["normalChapterCnt"] = I(chapters);
    for (int n = 1; n <= chapters; ++n) {
        // The number in the names is the index plus one: chapter 3 is "cst0003" and comes from
        // record 2 and drop list 2. Inserting a chapter therefore renames the members of those
        // after it.
        const std::string c = N(4, n);
        const Chapter& r = table.CHAPTER()[static_cast<size_t>(n - 1)];
        const auto& d = table.CHAPTER_DROP_ITEM_LIST()[static_cast<size_t>(n - 1)];
        // Any status other than OPENABLE is sent as "0".
        s["cst" + c] = r.chapterStatus() == ChapterStatus::OPENABLE ? "1" : "0";
        s["cpr" + c] = F(r.stageEnemyPowerUp());
        s["cbd" + c] = I(r.ballCrashFloorDamage());
        s["cbg" + c] = F(r.goodBlessingRate());
        s["csr" + c] = F(r.goodSkillRate());
        s["cad" + c] = I(r.autoBlockDestroyCnt());
        s["cebs" + c] = F(r.enemyBulletSpeed());
        s["cbm" + c] = F(r.blackMerchantChance());
        s["cdr" + c] = I(r.difficultyStageReduce());
        s["cbs" + c] = F(r.ballSpeed());
        s["cbsf" + c] = F(r.ballSpeedFirst());
        s["cbsr" + c] = F(r.ballSpeedReduce());
        s["cbgs" + c] = I(r.ballGuideServe());
        s["cbgp" + c] = F(r.ballGuideServeSpd());
        s["cbgl" + c] = I(r.ballGuideDownMax());
        // Drop entries are picked by position, so reordering the table's list would send the wrong
        // rates under these names. Entries 2 to 5 and 11 to 18 go in pairs, and the second of a
        // pair also sends its largest amount. Entries 0 and 1 are not sent.
        s["cden" + c] = F(d[2].itemDropRate);
        s["cdeb" + c] = F(d[3].itemDropRate);
        s["cdebm" + c] = I(d[3].itemMaxValue);
        s["cdsn" + c] = F(d[4].itemDropRate);
        s["cdsb" + c] = F(d[5].itemDropRate);
        s["cdsbm" + c] = I(d[5].itemMaxValue);
        s["cdpdn" + c] = F(d[11].itemDropRate);
        s["cdpdb" + c] = F(d[12].itemDropRate);
        s["cdpdbm" + c] = I(d[12].itemMaxValue);
        s["cdpsn" + c] = F(d[13].itemDropRate);
        s["cdpsb" + c] = F(d[14].itemDropRate);
        s["cdpsbm" + c] = I(d[14].itemMaxValue);
        s["cdpkn" + c] = F(d[15].itemDropRate);
        s["cdpkb" + c] = F(d[16].itemDropRate);
        s["cdpkbm" + c] = I(d[16].itemMaxValue);
        s["cdprn" + c] = F(d[17].itemDropRate);
        s["cdprb" + c] = F(d[18].itemDropRate);
        s["cdprbm" + c] = I(d[18].itemMaxValue);
        // Entries 6 to 8 send the two ends of their amount and no rate.
        s["cgbn" + c] = I(d[6].itemMinValue);
        s["cgbx" + c] = I(d[6].itemMaxValue);
        s["cgen" + c] = I(d[7].itemMinValue);
        s["cgex" + c] = I(d[7].itemMaxValue);
        s["cgsn" + c] = I(d[8].itemMinValue);
        s["cgsx" + c] = I(d[8].itemMaxValue);
        // This pair sends rates only, without a largest amount.
        s["cdhn" + c] = F(d[9].itemDropRate);
        s["cdhb" + c] = F(d[10].itemDropRate);
    }

    // Price labels per tier: dollars, won, yen.
    for (const TierPrice& p : kPrices) {
        // Tier 4 becomes "pt004u", "pt004k" and "pt004j".
        const std::string tier = N(3, p.tier);
        s["pt" + tier + "u"] = p.usd;
        s["pt" + tier + "k"] = p.krw;
        s["pt" + tier + "j"] = p.jpy;
    }
    // Costume prices: type (1 gems), original and current price; a type of 0 ends each list.
    auto costumes = [&](const char* prefix, int count, int price) {
        // Runs one past the count to write the end mark: with a count of 2, "sfa001" and "sfa002"
        // are listed, and "sfa003" gets type 0 and zero prices.
        for (int i = 1; i <= count + 1; ++i) {
            const std::string item = std::string(prefix) + N(3, i);
            const bool listed = i <= count;
            s[item + "t"] = listed ? "1" : "0";
            // Original and current price start equal, so no costume is reduced until the set is
            // edited.
            s[item + "o"] = I(listed ? price : 0);
            s[item + "c"] = I(listed ? price : 0);
        }
    };
    // The counts are written here by hand and each list has a single price; a costume beyond its
    // count falls behind the end mark.
    costumes("sha", 17, HXConfig::BASE_CHARACTER_SKIN_HEAD_PRICE);
    costumes("sbd", 11, HXConfig::BASE_CHARACTER_SKIN_BODY_PRICE);
    costumes("sfa", 2, HXConfig::BASE_CHARACTER_SKIN_FACE_ACC_PRICE);

    // Season pass: the current season, its end and its rewards.
    s["bp_sn"] = I(HXConfig::BATTLE_PASS_SEASON_INIT);
    s["bp_pt"] = I(HXConfig::BATTLE_PASS_DISCOUNT_PRICE);
    s["bp_et"] = "1970-01-01 00:00:00";  // a set of its own runs no season; the stand-in's runs its seasons
    s["bp_dt"] = I(HXConfig::BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE);
    s["bp_nd"] = I(HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP);
    // Each fifth reward is a flat 20 DIA and the others grow with the level: 4 gives "GOL:400", 5
    // gives "DIA:20", 6 gives "GOL:600".
    for (int i = 1; i <= 30; ++i) s["bp_nr" + N(2, i)] = i % 5 == 0 ? "DIA:20" : "GOL:" + I(100 * i);
    // The same rhythm with larger amounts: 4 gives "GOL:1200" and 5 gives "DIA:100".
    for (int i = 1; i <= 30; ++i) s["bp_pr" + N(2, i)] = i % 5 == 0 ? "DIA:100" : "GOL:" + I(300 * i);
    s["npdi"] = I(HXConfig::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT);
    s["npsc"] = I(HXConfig::CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_COUNT);
    s["npks"] = I(HXConfig::CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_COUNT);
    s["npkg"] = I(HXConfig::CHAPTER_SHOP_EXCHANGE_GOLD_KEY_PIECE_COUNT);
    s["adfp"] = I(HXConfig::SHOP_AD_FREE_PRICE_TIER);
    s["plcl"] = I(HXConfig::SHOP_PACKAGE_LIMITED_COSTUME_NEED_LEVEL);
    return s;
}

}  // namespace devserver
