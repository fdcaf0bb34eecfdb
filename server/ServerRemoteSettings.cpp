// The remote game settings: the cache of device-wide keys that a start-check answer with a new
// settings version rewrites, and its application over the built-in values at every start: the
// play, control and balance constants, the price labels, the costume prices, the season pass,
// the piece counts, the enemy experience, the chapter table and the cross-promotion choice.
//
// Every number is held to the range its use can bear, when it is stored and again when the cache
// is applied (a value cached by an earlier build is checked too): one outside is refused with a
// log line and the value in force stays. A season end that is no date-time and a cross-promotion
// piece that is no whole number are skipped the same way, texts are bounded in length, and the
// chapter loops are bounded by the table.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "base/RemoteValue.h"
#include "engine/links.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "server/PopUpNotice.h"
#include "server/ServerLinks.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Enemy.h"
#include "tables/DB_ItemRewards.h"
#include "tables/TablesRemoteSettings.h"
#include "texts/TD.h"

namespace {

using Json = qx::net::Json;
using EP = EncryptedPlayerPrefs;

enum class Kind { Int, Float, Long };

using RemoteValue::Range;

// One scalar value: its member of the answer, its cache key, how both are read, the range it
// must lie in, and the constant it replaces (none for the values that are only stored).
struct Scalar {
    const char* member;
    const char* key;
    Kind kind;
    Range range;
    int* i = nullptr;
    float* f = nullptr;
    long long* l = nullptr;
};
Scalar I(const char* m, const char* k, Range r, int* t = nullptr) { return {m, k, Kind::Int, r, t, nullptr, nullptr}; }
Scalar F(const char* m, const char* k, Range r, float* t = nullptr) { return {m, k, Kind::Float, r, nullptr, t, nullptr}; }
Scalar L(const char* m, const char* k, Range r, long long* t) { return {m, k, Kind::Long, r, nullptr, nullptr, t}; }

// Ranges shared by several rows: a switch or a value nothing reads takes any whole number;
// seconds of a timer or an effect up to a minute; growth and damage rates up to a thousandfold.
constexpr Range kAny = RemoteValue::kAnyInt;
constexpr Range kAnyFloat{-1.0e9, 1.0e9};
constexpr Range kSeconds{0.0, 60.0};
constexpr Range kGrowth{0.0, 1000.0};
constexpr Range kDegrees{0.0, 90.0};
constexpr Range kPieces{1.0, 1.0e6};
constexpr Range kPriceTier{1.0, 80.0};
// The season pass: its number (0 while none runs), the kind of kill it counts and the kills a
// level takes (a count not above 0 falls back to the built-in one where it is read).
constexpr Range kSeasonNumber{0.0, 1.0e6};
constexpr Range kDestroyType{0.0, 100.0};
constexpr Range kChapterCount{0.0, 1000.0};
constexpr Range kDestroyCount{0.0, 1.0e7};
// What a price label or a season-pass reward text may hold, in bytes.
constexpr size_t kMaxLabelBytes = 64;
constexpr size_t kMaxRewardTextBytes = 512;

using C = HXConfig;

// The tutorial-record switches, written right after the notice.
const std::vector<Scalar>& RecordSwitches() {
    static const std::vector<Scalar> rows = {
        I("tpn", "TUTORIAL_RECORD_PHASE", kAny, &C::TUTORIAL_RECORD_PHASE),
        I("tcs", "TUTORIAL_RECORD_STAGE_CLEAR", kAny, &C::TUTORIAL_RECORD_STAGE_CLEAR),
    };
    return rows;
}
// The review prompt, auto-save, action points, hero and ball values.
const std::vector<Scalar>& PlayValues() {
    static const std::vector<Scalar> rows = {
        I("rrpc", "REQUEST_REVIEW_PLAY_COUNT", RemoteValue::kCount, &C::SHOW_RATE_PANEL_TARGET_PLAY_CNT),
        I("rrsc", "REQUEST_REVIEW_STAGE_CLEAR", RemoteValue::kCount, &C::SHOW_RATE_PANEL_TARGET_STAGE),
        I("asavec", "AUTO_SAVE_COUNT", RemoteValue::kCount, &C::AUTO_SAVE_COUNT),
        F("bmr", "BLACK_MERCHANT_RATE", kAnyFloat),
        L("aprs", "USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER", {1.0, 7.0 * 86400.0}, &C::USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER),
        I("cnap", "PLAY_CHAPTER_CONSUMER_ACTIONPOINT", {0.0, 1000.0}, &C::PLAY_CHAPTER_CONSUMER_ACTIONPOINT),
        F("csar", "STATS_CHARACTER_SMASH_AREA_RADIUS", kGrowth, &C::STATS_CHARACTER_SMASH_AREA_RADIUS),
        F("cmsp", "STATS_CHARACTER_MOVING_SPEED", {0.0, 100.0}, &C::STATS_CHARACTER_MOVING_SPEED),
        F("sdcb", "STATS_DASH_BASE_COOLTIME", kSeconds, &C::PLAYING_DASH_COOLTIME_BASE),
        F("sdcs", "STATS_DASH_REDUCE_COOLTIME_SKILL", kSeconds, &C::PLAYING_DASH_COOLTIME_SKILL_REDUCE),
        F("sdct", "CONTROL_DOUBLE_CLICK_TO_DASH", {0.0, 5.0}, &C::CONTROL_DOUBLE_CLICK_TO_DASH),
        F("hhin", "SETTING_PLAY_HIT_INVINCIBILITY_DURATION", kSeconds, &C::SETTING_PLAY_HIT_INVINCIBILITY_DURATION),
        F("fsdr", "SMASH_DAMAGE_RATE", kGrowth, &C::SMASH_DAMAGE_RATE),
        I("bwcm", "BALL_WALL_CRASH_MAX", {0.0, 1000.0}, &C::BALL_WALL_CRASH_MAX),
        F("bwcu", "BALL_WALL_CRASH_DEGREE_UP", kDegrees, &C::BALL_WALL_CRASH_DEGREE_UP),
        F("bwcb", "BALL_WALL_CRASH_DEGREE_DOWN", kDegrees, &C::BALL_WALL_CRASH_DEGREE_DOWN),
        F("bwcdu", "BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP", kDegrees, &C::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP),
        F("bwcdd", "BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN", kDegrees, &C::BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN),
    };
    return rows;
}
// The enemy experience (applied by the enemy table), growth rates, the last-stage item rate,
// the bullet count and the elemental effect times.
const std::vector<Scalar>& BalanceValues() {
    static const std::vector<Scalar> rows = [] {
        std::vector<Scalar> r;
        static const char* const kExpMembers[10] = {"eg01", "eg02", "eg03", "eg04", "eg05",
                                                    "eg06", "eg07", "eg08", "eg09", "eg10"};
        static const char* const kExpKeys[10] = {"EXP_GRADE_01", "EXP_GRADE_02", "EXP_GRADE_03", "EXP_GRADE_04",
                                                 "EXP_GRADE_05", "EXP_GRADE_06", "EXP_GRADE_07", "EXP_GRADE_08",
                                                 "EXP_GRADE_09", "EXP_GRADE_10"};
        for (int g = 0; g < 10; ++g) r.push_back(I(kExpMembers[g], kExpKeys[g], DB_Enemy::kExpRange));
        r.push_back(I("eprp", "ENEMY_POWER_REDUCE_PER_CHATER", kAny));
        r.push_back(F("gars", "GRADE_ATTACK_RATE_BY_STAGE", kGrowth, &C::STAGE_PER_ATTACK_MONSTER));
        r.push_back(F("ghrs", "STAGE_PER_HP_MONSTER", kGrowth, &C::STAGE_PER_HP_MONSTER));
        r.push_back(F("ghbs", "STAGE_PER_HP_BLOCK", kGrowth, &C::STAGE_PER_HP_BLOCK));
        r.push_back(F("gare", "GRADE_ATTACK_RATE_ENEMY", kGrowth, &C::GRADE_ATTACK_RATE_ENEMY));
        r.push_back(F("ghrb", "GRADE_HP_RATE_BLOCK", kGrowth, &C::GRADE_HP_RATE_BLOCK));
        r.push_back(F("ghre", "GRADE_HP_RATE_ENEMY", kGrowth, &C::GRADE_HP_RATE_ENEMY));
        r.push_back(F("lbid", "LAST_STAGE_EQUIPMENT_ITEM_RATE", {0.0, 100.0}, &C::LAST_STAGE_EQUIPMENT_ITEM_RATE));
        r.push_back(I("sbms", "BASE_BULLET_MULTI_COUNT", {0.0, 32.0}, &C::BASE_BULLET_MULTI_COUNT));
        r.push_back(F("sifn", "ICE_EFFECT_FREEZING_TIME", kSeconds, &C::ICE_EFFECT_FREEZING_TIME));
        r.push_back(F("sifb", "ICE_EFFECT_FREEZING_TIME_BOSS", kSeconds, &C::ICE_EFFECT_FREEZING_TIME_BOSS));
        r.push_back(F("sifs", "ICE_EFFECT_FREEZING_TIME_SUB", kSeconds, &C::ICE_EFFECT_FREEZING_TIME_SUB));
        r.push_back(F("sfdc", "FIRE_EFFECT_DOT_DAMAGE_COOLTIME", kSeconds, &C::FIRE_EFFECT_DOT_DAMAGE_COOLTIME));
        r.push_back(F("spdc", "POISON_EFFECT_DOT_DAMAGE_COOLTIME", kSeconds, &C::POISON_EFFECT_DOT_DAMAGE_COOLTIME));
        return r;
    }();
    return rows;
}
// The piece counts of the piece exchange and the two shop values.
const std::vector<Scalar>& ShopValues() {
    static const std::vector<Scalar> rows = {
        I("npdi", "NEED_PIECE_DIAMOND", kPieces, &C::CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT),
        I("npsc", "NEED_PIECE_SCROLL", kPieces, &C::CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_COUNT),
        I("npks", "NEED_PIECE_KEY_SILVER", kPieces, &C::CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_COUNT),
        I("npkg", "NEED_PIECE_KEY_GOLD", kPieces, &C::CHAPTER_SHOP_EXCHANGE_GOLD_KEY_PIECE_COUNT),
        I("adfp", "SHOP_AD_FREE_PRICE_TIER", kPriceTier, &C::SHOP_AD_FREE_PRICE_TIER),
        I("plcl", "SHOP_PACKAGE_LIMITED_COSTUME_NEED_LEVEL", {0.0, 1000.0}, &C::SHOP_PACKAGE_LIMITED_COSTUME_NEED_LEVEL),
    };
    return rows;
}

// The 41 values of one chapter: member prefix, key prefix, whether a float. The number of the
// chapter in four digits follows both.
struct ChapterValue {
    const char* member;
    const char* key;
    bool isFloat;
};
constexpr ChapterValue kChapterValues[] = {
    {"cst", "CHAPTER_STATE_", false},
    {"cpr", "CHAPTER_ENEMY_POWER_RATE_", true},
    {"cbd", "CHAPTER_BALL_CRASH_DAMAGE_", false},
    {"cbg", "CHAPTER_GOOD_BLESSING_RATE_", true},
    {"csr", "CHAPTER_GOOD_SKILL_RATE_", true},
    {"cad", "CHAPTER_AUTO_BLOCK_DESTROY_", false},
    {"cebs", "CHAPTER_ENEMY_BULLET_SPEED_", true},
    {"cbm", "CHAPTER_BLACK_MERCHANT_CHANCE_", true},
    {"cdr", "CHAPTER_DIFFICULTY_STAGE_REDUCE_", false},
    {"cbs", "CHAPTER_BALL_SPEED_", true},
    {"cbsf", "CHAPTER_BALL_SPEED_FIRST_", true},
    {"cbsr", "CHAPTER_BALL_SPEED_REDUCE_", true},
    {"cbgs", "CHAPTER_BALL_GUIDE_SERVE_", false},
    {"cbgp", "CHAPTER_BALL_GUIDE_SERVE_SPD_", true},
    {"cbgl", "CHAPTER_BALL_GUIDE_DOWN_MAX_", false},
    {"cden", "CHAPTER_DROP_RATE_EQUIPMENT_NORMAL_", true},
    {"cdeb", "CHAPTER_DROP_RATE_EQUIPMENT_BOSS_", true},
    {"cdebm", "CHAPTER_DROP_RATE_EQUIPMENT_BOSS_MAX_", false},
    {"cdsn", "CHAPTER_DROP_RATE_SCROLL_NORMAL_", true},
    {"cdsb", "CHAPTER_DROP_RATE_SCROLL_BOSS_", true},
    {"cdsbm", "CHAPTER_DROP_RATE_SCROLL_BOSS_MAX_", false},
    {"cdpdn", "CHAPTER_DROP_RATE_PIECE_DIAMOND_NORMAL_", true},
    {"cdpdb", "CHAPTER_DROP_RATE_PIECE_DIAMOND_BOSS_", true},
    {"cdpdbm", "CHAPTER_DROP_RATE_PIECE_DIAMOND_BOSS_MAX_", false},
    {"cdpsn", "CHAPTER_DROP_RATE_PIECE_SCROLL_NORMAL_", true},
    {"cdpsb", "CHAPTER_DROP_RATE_PIECE_SCROLL_BOSS_", true},
    {"cdpsbm", "CHAPTER_DROP_RATE_PIECE_SCROLL_BOSS_MAX_", false},
    {"cdpkn", "CHAPTER_DROP_RATE_PIECE_KEY_SILVER_NORMAL_", true},
    {"cdpkb", "CHAPTER_DROP_RATE_PIECE_KEY_SILVER_BOSS_", true},
    {"cdpkbm", "CHAPTER_DROP_RATE_PIECE_KEY_SILVER_BOSS_MAX_", false},
    {"cdprn", "CHAPTER_DROP_RATE_PIECE_KEY_GOLD_NORMAL_", true},
    {"cdprb", "CHAPTER_DROP_RATE_PIECE_KEY_GOLD_BOSS_", true},
    {"cdprbm", "CHAPTER_DROP_RATE_PIECE_KEY_GOLD_BOSS_MAX_", false},
    {"cgbn", "CHAPTER_DROP_GOLD_BLOCK_MIN_", false},
    {"cgbx", "CHAPTER_DROP_GOLD_BLOCK_MAX_", false},
    {"cgen", "CHAPTER_DROP_GOLD_ENEMY_MIN_", false},
    {"cgex", "CHAPTER_DROP_GOLD_ENEMY_MAX_", false},
    {"cgsn", "CHAPTER_DROP_GOLD_BOSS_MIN_", false},
    {"cgsx", "CHAPTER_DROP_GOLD_BOSS_MAX_", false},
    {"cdhn", "CHAPTER_DROP_RATE_HEAL_NORMAL_", true},
    {"cdhb", "CHAPTER_DROP_RATE_HEAL_BOSS_", true},
};

// The twelve price tiers the settings may relabel, and the three currencies.
constexpr int kPriceTiers[12] = {1, 2, 4, 5, 7, 10, 15, 19, 20, 32, 50, 60};
struct Currency {
    const char* memberSuffix;
    const char* keySuffix;
    const char* front;
    const char* back;
    TD::PriceSet set;
};
const Currency kCurrencies[3] = {
    {"u", "_USA", "[b]$ ", "[/b]", TD::PriceSet::USA},
    {"k", "_KOR", "[b]", "\xEC\x9B\x90[/b]", TD::PriceSet::KOR},  // won sign
    {"j", "_JPN", "[b]", "\xE5\x86\x86[/b]", TD::PriceSet::JPN},  // yen sign
};

// The three costume kinds: member prefix, type / second price / current price keys, the last
// price-list entry the settings set, and the list itself.
struct CostumeKind {
    const char* member;
    const char* typeKey;
    const char* originKey;
    const std::string* currentKey;
    int lastEntry;
    std::vector<int>& (*list)();
    bool headDefault;  // the current price reads the built-in head price, else -1, by default
};
const CostumeKind kCostumes[3] = {
    {"sha", "COSTUME_HAIR_ACCESSORY_PRICE_TYPE_", "COSTUME_HAIR_ACCESSORY_PRICE_ORIGIN_",
     &C::CHARACTER_SKIN_HEAD_PURCHASE_PRICE, 17, &C::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE, true},
    {"sbd", "COSTUME_BODY_PRICE_TYPE_", "COSTUME_BODY_PRICE_ORIGIN_", &C::CHARACTER_SKIN_BODY_PURCHASE_PRICE, 11,
     &C::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE, false},
    {"sfa", "COSTUME_FACE_PRICE_TYPE_", "COSTUME_FACE_PRICE_ORIGIN_", &C::CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE, 2,
     &C::GET_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE, false},
};
constexpr int kCostumeItemsMax = 100;
constexpr int kSeasonRewardSlots = 30;

std::string Digits(int width, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

bool LogSettings() { return OS_Support::LOG_SERVER_SETTING; }
void LogLine(const std::string& line) {
    if (LogSettings()) OS_Support::LogError("<Color=Yellow>[ RemoteSettings ] " + line + "</Color>");
}

void StoreScalar(const Json& answer, const Scalar& s) {
    switch (s.kind) {
        case Kind::Int:
            if (const int v = ServerWire::ReadInt(answer, s.member); RemoteValue::Accept(s.key, v, s.range)) EP::SetInt(s.key, v);
            break;
        case Kind::Float:
            if (const float v = ServerWire::ReadFloat(answer, s.member); RemoteValue::Accept(s.key, v, s.range))
                EP::SetFloat(s.key, v);
            break;
        case Kind::Long:
            if (const long long v = ServerWire::ReadLong(answer, s.member);
                RemoteValue::Accept(s.key, static_cast<double>(v), s.range))
                EP::SetLong(s.key, v);
            break;
    }
}
// An int stored under its own key, when it lies in its range.
void StoreIntIn(const std::string& key, int v, Range range) {
    if (RemoteValue::Accept(key, v, range)) EP::SetInt(key, v);
}
// A text stored under its own key, when it is no longer than `maxBytes`.
void StoreTextIn(const std::string& key, const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) EP::SetString(key, text);
    else qx::log::Error("[ RemoteValue ] " + key + " is " + std::to_string(text.size()) + " bytes long; refused, the value in force stays");
}
void StoreScalars(const Json& answer, const std::vector<Scalar>& rows) {
    for (const Scalar& s : rows) StoreScalar(answer, s);
}

void ApplyScalar(const Scalar& s) {
    if (s.i) *s.i = RemoteValue::GetInt(s.key, *s.i, s.range);
    else if (s.f) *s.f = RemoteValue::GetFloat(s.key, *s.f, s.range);
    else if (s.l) *s.l = RemoteValue::GetLong(s.key, *s.l, s.range);
    else return;
    if (LogSettings())
        LogLine(std::string(s.key) + " : " +
                (s.i ? std::to_string(*s.i) : s.f ? std::to_string(*s.f) : std::to_string(*s.l)));
}
void ApplyScalars(const std::vector<Scalar>& rows) {
    for (const Scalar& s : rows) ApplyScalar(s);
}

std::string PriceKey(int tier, const Currency& c) { return "PRICE_TIER_" + Digits(3, tier) + c.keySuffix; }
std::string PriceMember(int tier, const Currency& c) { return "pt" + Digits(3, tier) + c.memberSuffix; }

void RewritePrices(const Json& answer) {
    for (const Currency& c : kCurrencies) {
        std::vector<std::string> amounts;
        for (int tier : kPriceTiers) amounts.push_back(ServerWire::ReadText(answer, PriceMember(tier, c)));
        for (size_t i = 0; i < amounts.size(); ++i) {
            const std::string key = PriceKey(kPriceTiers[i], c);
            if (amounts[i].size() > kMaxLabelBytes) StoreTextIn(key, amounts[i], kMaxLabelBytes);  // refused and logged
            else EP::SetString(key, c.front + amounts[i] + c.back);
        }
    }
}

void RewriteCostumes(const Json& answer) {
    for (const CostumeKind& k : kCostumes) {
        for (int i = 1; i <= kCostumeItemsMax; ++i) {
            const std::string item = std::string(k.member) + Digits(3, i);
            if (ServerWire::ReadInt(answer, item + "t") < 1) break;
            StoreIntIn(k.typeKey + Digits(3, i), ServerWire::ReadInt(answer, item + "t"), RemoteValue::kCount);
            StoreIntIn(k.originKey + Digits(3, i), ServerWire::ReadInt(answer, item + "o"), RemoteValue::kCount);
            StoreIntIn(*k.currentKey + Digits(3, i), ServerWire::ReadInt(answer, item + "c"), RemoteValue::kCount);
        }
    }
}

void RewriteSeasonPass(const Json& answer) {
    const int season = ServerWire::ReadInt(answer, "bp_sn");
    const int tier = ServerWire::ReadInt(answer, "bp_pt");
    const std::string end = ServerWire::ReadText(answer, "bp_et");
    const int destroyType = ServerWire::ReadInt(answer, "bp_dt");
    const int destroyCount = ServerWire::ReadInt(answer, "bp_nd");
    StoreIntIn("BATTLE_PASS_CURRENT_SEASON_NO", season, kSeasonNumber);
    StoreIntIn("BATTLE_PASS_CURRENT_PRICE_TIER", tier, kPriceTier);
    StoreTextIn("BATTLE_PASS_CURRENT_SEASON_END_TIME", end, kMaxLabelBytes);
    StoreIntIn("BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE", destroyType, kDestroyType);
    StoreIntIn("BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_CNT", destroyCount, kDestroyCount);
    EP::SetInt(C::BATTLE_PASS_REWARD_LENGTH, kSeasonRewardSlots);
    auto rewards = [&](const char* member, const std::string& keyText) {
        std::vector<std::string> texts;
        for (int kk = 1; kk <= kSeasonRewardSlots; ++kk) texts.push_back(ServerWire::ReadText(answer, member + Digits(2, kk)));
        for (int ss = 0; ss < kSeasonRewardSlots; ++ss)
            StoreTextIn(DB_ItemRewards::SeasonRewardKey(keyText, ss), texts[static_cast<size_t>(ss)], kMaxRewardTextBytes);
    };
    rewards("bp_nr", C::BATTLE_PASS_NORMAL_REWARD);
    rewards("bp_pr", C::BATTLE_PASS_PAID_REWARD);
}

void RewriteChapters(const Json& answer) {
    const int count = ServerWire::ReadInt(answer, "normalChapterCnt");
    StoreIntIn("NORMAL_CHAPTER_COUNT", count, kChapterCount);
    // Chapters past the table are never applied, and a count in the millions would write for
    // minutes: the keys stop with the table's last record.
    const int stored = std::min(count, DB_Chapter::CHAPTER_COUNT);
    for (int n = 1; n <= stored; ++n) {
        const std::string number = Digits(4, n);
        for (const ChapterValue& v : kChapterValues) {
            const std::string member = v.member + number;
            const std::string key = v.key + number;
            const double value = v.isFloat ? ServerWire::ReadFloat(answer, member) : ServerWire::ReadInt(answer, member);
            const auto range = TablesRemoteSettings::RangeOf(key);
            if (!range || !RemoteValue::Accept(key, value, *range)) continue;
            if (v.isFloat) EP::SetFloat(key, static_cast<float>(value));
            else EP::SetInt(key, static_cast<int>(value));
        }
    }
}

void ApplyPrices() {
    for (const Currency& c : kCurrencies) {
        for (int tier : kPriceTiers) {
            std::string* label = TD::PriceLabel(tier, c.set);
            if (!label) continue;
            const std::string text = EP::GetString(PriceKey(tier, c), TD::GetPriceString(tier));
            // The label is the amount between its currency's marks, so a cached one may be that much longer.
            if (text.size() <= kMaxLabelBytes + 16) *label = text;
            else qx::log::Error("[ RemoteValue ] a cached price label is too long; the label in force stays");
        }
    }
    TD::InitPrice();
}

void ApplyCostumes() {
    for (const CostumeKind& k : kCostumes) {
        std::vector<int>& list = k.list();
        for (int i = 1; i <= kCostumeItemsMax; ++i) {
            const int type = RemoteValue::GetInt(k.typeKey + Digits(3, i), -1, RemoteValue::kCount);
            const int fallback = k.headDefault ? C::BASE_CHARACTER_SKIN_HEAD_PRICE : -1;
            const int current = RemoteValue::GetInt(*k.currentKey + Digits(3, i), fallback, RemoteValue::kCount);
            if (type < 0) break;
            if (i <= k.lastEntry && i < static_cast<int>(list.size())) list[static_cast<size_t>(i)] = current;
        }
    }
}

void ApplySeasonPass() {
    const int season = RemoteValue::GetInt("BATTLE_PASS_CURRENT_SEASON_NO", 0, kSeasonNumber);
    const int tier = RemoteValue::GetInt("BATTLE_PASS_CURRENT_PRICE_TIER", 5, kPriceTier);
    const std::string end = EP::GetString("BATTLE_PASS_CURRENT_SEASON_END_TIME", "1970-01-01 00:00:00");
    if (auto seconds = ServerWire::ParseDateTime(end)) {
        DB_PlayerGameData::Ins()->setBattlePassTimeRemaining(*seconds);
    } else {
        // An absent season end is cached as an empty text: the season time in force stays.
        OS_Support::LogError("[ RemoteSettings ] the cached season end is no date-time; the season time stays");
    }
    C::BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE = RemoteValue::GetInt(
        "BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE", C::BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE, kDestroyType);
    C::BATTLE_PASS_LEVEL_UP_MAX_EXP =
        RemoteValue::GetInt("BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_CNT", C::BATTLE_PASS_LEVEL_UP_MAX_EXP, kDestroyCount);
    C::BATTLE_PASS_SEASON_INIT = season;
    C::BATTLE_PASS_DISCOUNT_PRICE = tier;
}

// The cached "/"-joined list of whole numbers; pieces that are no whole number are left out, and
// a list left empty is [0].
std::vector<int> CrossMarketingList() {
    const std::string text = EP::GetString("CROSS_MARKETING_INDEX", "0");
    std::vector<int> list;
    size_t at = 0;
    for (;;) {
        const size_t slash = text.find('/', at);
        const std::string piece = text.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (auto v = ServerWire::ParseInt32(piece)) list.push_back(*v);
        else OS_Support::LogError("[ RemoteSettings ] a cross-promotion piece is no whole number; it is left out");
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    if (list.empty()) list.push_back(0);
    return list;
}

}  // namespace

void HXServerAction::InitGameSettingVersion(bool FROM_SERVER, const Json* answer) {
    if (OS_Support::LOG_SERVER)
        OS_Support::LogPlain(std::string("[ HXServerAction ] InitGameSettingVersion : FROM_SERVER ") +
                             (FROM_SERVER ? "True" : "False"));
    if (FROM_SERVER && answer) {
        const int version = EP::GetInt("GAME_SETTING_VERSION", 0);
        const int received = ServerWire::ReadInt(*answer, "gsv");
        LogLine("stored version " + std::to_string(version) + ", received " + std::to_string(received));
        if (received != version && received >= 1) RewriteGameSettings(*answer);
    }
    ApplyGameSettings();
}

void HXServerAction::RewriteGameSettings(const Json& answer) {
    // A notice is shown once per notice number on a device.
    const int order = ServerWire::ReadInt(answer, "noticeOrder");
    if (order != 0 && order != EP::GetInt("NOTICE_ORDER", 0)) {
        EP::SetInt("NOTICE_ORDER", order);
        if (PopUpNotice* notice = PopUpNotice::Ins()) {
            notice->Init(ServerWire::ReadText(answer, "notice"));
            notice->Show();
        }
    }
    StoreScalars(answer, RecordSwitches());
    // The server picks the first control type once per device.
    const int kind = ServerWire::ReadInt(answer, "fct");
    if (!EP::GetBool("FIRST_CONTROLLER_TYPE", false)) {
        EP::SetBool("FIRST_CONTROLLER_TYPE", true);
        DB_PlayerGameData* profile = DB_PlayerGameData::Ins();
        if (kind == 3) profile->setUserMoveButtonType(2);
        else if (kind == 2) profile->setUserMoveButtonType(1);
        else if (kind == 1) profile->setUserMoveButtonType(0);
    }
    StoreScalars(answer, PlayValues());
    RewritePrices(answer);
    RewriteCostumes(answer);
    RewriteSeasonPass(answer);
    StoreScalars(answer, ShopValues());
    StoreScalars(answer, BalanceValues());
    RewriteChapters(answer);
    EP::SetString("CROSS_MARKETING_INDEX", ServerWire::ReadText(answer, "cro"));
    // Written last: a rewrite cut short is done again in full at the next start check.
    EP::SetInt("GAME_SETTING_VERSION", ServerWire::ReadInt(answer, "gsv"));
    LogLine("---- cache rewritten ----");
}

void HXServerAction::ApplyGameSettings() {
    LogLine("---- play values ----");
    ApplyScalars(RecordSwitches());
    ApplyScalars(PlayValues());
    LogLine("---- prices, costumes, season pass, shop ----");
    ApplyPrices();
    ApplyCostumes();
    ApplySeasonPass();
    ApplyScalars(ShopValues());
    LogLine("---- balance ----");
    TablesRemoteSettings::ApplyEnemyExp();
    ApplyScalars(BalanceValues());
    LogLine("---- chapters ----");
    if (!TablesRemoteSettings::ApplyChapters()) LogLine("the chapter table is not built; its values wait");
    HXConfig::CROSS_MARKETING_INDEX = CrossMarketingList();
    const auto& list = HXConfig::CROSS_MARKETING_INDEX;
    const int pick = random_.Range(0, static_cast<int>(list.size()));
    qx::Links<ServerLinks>(scene()).InitCrossMarketing(list[static_cast<size_t>(pick)]);
}
