// The remote game settings the stand-in sends with a new "gsv": the control members, the play
// and balance values (the game's own built-in values, so a fresh set changes nothing until a
// designer edits it here), the chapter tuning, the price labels, costume prices and the season
// pass. Every value is a text, as the client reads them.
#include <cstdio>
#include <string>

#include "base/HXConfig.h"
#include "tools/devserver/dev_server.h"

namespace devserver {
namespace {

std::string F(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}
std::string I(long long v) { return std::to_string(v); }
std::string N(int width, int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

}  // namespace

Json RemoteSettings(int version) {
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
    s["bmr"] = "0.1";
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
    for (int g = 1; g <= 10; ++g) s["eg" + N(2, g)] = I(10 * g);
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

    // Chapters: the first three open; strength and rewards grow chapter by chapter.
    constexpr int kChapters = 11;
    s["normalChapterCnt"] = I(kChapters);
    for (int n = 1; n <= kChapters; ++n) {
        const std::string c = N(4, n);
        const double k = n - 1;
        s["cst" + c] = n <= 3 ? "1" : "0";
        s["cpr" + c] = F(1.0 + 0.25 * k);
        s["cbd" + c] = I(10 + 5 * (n - 1));
        s["cbg" + c] = "0.3";
        s["csr" + c] = "0.3";
        s["cad" + c] = "3";
        s["cebs" + c] = F(3.0 + 0.2 * k);
        s["cbm" + c] = "0.1";
        s["cdr" + c] = "0";
        s["cbs" + c] = F(8.0 + 0.2 * k);
        s["cbsf" + c] = "6";
        s["cbsr" + c] = "0.5";
        s["cbgs" + c] = n == 1 ? "3" : "0";
        s["cbgp" + c] = "4";
        s["cbgl" + c] = "2";
        s["cden" + c] = "0.01";
        s["cdeb" + c] = "0.3";
        s["cdebm" + c] = "1";
        s["cdsn" + c] = "0.02";
        s["cdsb" + c] = "0.5";
        s["cdsbm" + c] = "2";
        s["cdpdn" + c] = "0.02";
        s["cdpdb" + c] = "0.5";
        s["cdpdbm" + c] = "5";
        s["cdpsn" + c] = "0.02";
        s["cdpsb" + c] = "0.5";
        s["cdpsbm" + c] = "5";
        s["cdpkn" + c] = "0.01";
        s["cdpkb" + c] = "0.3";
        s["cdpkbm" + c] = "3";
        s["cdprn" + c] = "0.005";
        s["cdprb" + c] = "0.2";
        s["cdprbm" + c] = "2";
        s["cgbn" + c] = I(1 + (n - 1));
        s["cgbx" + c] = I(3 + 2 * (n - 1));
        s["cgen" + c] = I(2 + (n - 1));
        s["cgex" + c] = I(5 + 2 * (n - 1));
        s["cgsn" + c] = I(50 + 25 * (n - 1));
        s["cgsx" + c] = I(100 + 50 * (n - 1));
        s["cdhn" + c] = "0.02";
        s["cdhb" + c] = "0.5";
    }

    // Price labels per tier: dollars, won, yen.
    static const int kTiers[] = {1, 2, 4, 5, 7, 10, 15, 19, 20, 32, 50, 60};
    for (int t : kTiers) {
        const std::string tier = N(3, t);
        s["pt" + tier + "u"] = "$" + F(t - 0.01);
        s["pt" + tier + "k"] = "\u20A9" + I(t * 1200L);
        s["pt" + tier + "j"] = "\u00A5" + I(t * 120L);
    }
    // Costume prices: type (1 gems), original and current price; a type of 0 ends each list.
    auto costumes = [&](const char* prefix, int count, int price) {
        for (int i = 1; i <= count + 1; ++i) {
            const std::string item = std::string(prefix) + N(3, i);
            const bool listed = i <= count;
            s[item + "t"] = listed ? "1" : "0";
            s[item + "o"] = I(listed ? price : 0);
            s[item + "c"] = I(listed ? price : 0);
        }
    };
    costumes("sha", 17, 1800);
    costumes("sbd", 11, 2500);
    costumes("sfa", 2, 2500);

    // Season pass: the current season, its end and its rewards.
    s["bp_sn"] = I(HXConfig::BATTLE_PASS_SEASON_INIT);
    s["bp_pt"] = I(HXConfig::BATTLE_PASS_DISCOUNT_PRICE);
    s["bp_et"] = "2099-12-31 23:59:59";
    s["bp_dt"] = I(HXConfig::BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE);
    s["bp_nd"] = I(HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP);
    for (int i = 1; i <= 30; ++i) s["bp_nr" + N(2, i)] = i % 5 == 0 ? "DIA:20" : "GOL:" + I(100 * i);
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
