/*
 * Fills in the parts of the constants table that need code: putting the assignable values back to
 * their defaults, the costume lists, and the values worked out from the run or the profile. The
 * lists sit in the scene's state, and each is built by a small helper on its first read and then
 * handed out by reference. The derived values ask BaseLinks on every call and keep nothing, so
 * they follow the current weapon, talent level and armour.
 */
#include "base/HXConfig.h"

void HXConfig::Awake() { SETTING_VIBRATION_ON = true; }

// Repeats the initial values written in the header, so a changed default has to be changed in both
// places. The costume lists are not touched, as they belong to the scene's state.
void HXConfig::ResetToDefaults() {
    SETTING_VIBRATION_ON = true;
    SETTING_NOTIFICATION_ON = true;
    TUTORIAL_RECORD_PHASE = 1;
    TUTORIAL_RECORD_STAGE_CLEAR = 1;
    STATS_CHARACTER_MOVING_SPEED = 0.7f;
    STATS_CHARACTER_SMASH_AREA_RADIUS = 76.99f;
    PLAYING_DASH_COOLTIME_BASE = 1.0f;
    PLAYING_DASH_COOLTIME_SKILL_REDUCE = 0.25f;
    CONTROL_DOUBLE_CLICK_TO_DASH = 0.33f;
    BASE_BULLET_MULTI_COUNT = 1;
    LAST_STAGE_EQUIPMENT_ITEM_RATE = 1.0f;
    SETTING_PLAY_HIT_INVINCIBILITY_DURATION = 0.1f;
    SMASH_DAMAGE_RATE = 1.5f;
    BALL_WALL_CRASH_MAX = 2;
    BALL_WALL_CRASH_DEGREE_UP = 0.07f;
    BALL_WALL_CRASH_DEGREE_DOWN = 0.07f;
    BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP = 5.0f;
    BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN = 5.0f;
    STAGE_PER_ATTACK_MONSTER = 2.0f;
    STAGE_PER_HP_MONSTER = 25.0f;
    STAGE_PER_HP_BLOCK = 10.0f;
    GRADE_ATTACK_RATE_ENEMY = 0.2f;
    GRADE_HP_RATE_BLOCK = 0.5f;
    GRADE_HP_RATE_ENEMY = 0.5f;
    FIRE_EFFECT_DOT_DAMAGE_COOLTIME = 2.0f;
    POISON_EFFECT_DOT_DAMAGE_COOLTIME = 4.0f;
    ICE_EFFECT_FREEZING_TIME = 0.15f;
    ICE_EFFECT_FREEZING_TIME_SUB = 0.1f;
    ICE_EFFECT_FREEZING_TIME_BOSS = 0.075f;
    PLAY_CHAPTER_CONSUMER_ACTIONPOINT = 5;
    CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT = 100;
    CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_COUNT = 100;
    CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_COUNT = 200;
    CHAPTER_SHOP_EXCHANGE_GOLD_KEY_PIECE_COUNT = 200;
    SHOP_PACKAGE_LIMITED_COSTUME_NEED_LEVEL = 4;
    SHOP_AD_FREE_PRICE_TIER = 20;
    BATTLE_PASS_DISCOUNT_PRICE = 5;
    USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER = 720;
    BATTLE_PASS_SEASON_INIT = 1;
    BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE = 3;
    BATTLE_PASS_LEVEL_UP_MAX_EXP = 300;
    AUTO_SAVE_COUNT = 30;
    SHOW_RATE_PANEL_TARGET_PLAY_CNT = 3;
    SHOW_RATE_PANEL_TARGET_STAGE = 15;
    CROSS_MARKETING_INDEX = {0};
}

// ---- costume price lists and derived values --------------------------------------------------

#include <cstdio>

#include "base/BaseLinks.h"
#include "base/PlayerPrefs.h"
#include "engine/links.h"

namespace {

constexpr int kGemItemType = HXConfig::COSTUME_DEFAULT_GOODS;

// Each list has its own built flag because emptiness can't serve as the sign: a list that was set
// to empty on purpose must not be filled again.
struct CostumeLists {
    std::vector<int> headGoods, headPrice, bodyGoods, bodyPrice, faceGoods, facePrice, baseHead, baseBody, baseFace;
    bool headGoodsBuilt = false, headPriceBuilt = false, bodyGoodsBuilt = false, bodyPriceBuilt = false,
         faceGoodsBuilt = false, facePriceBuilt = false, baseHeadBuilt = false, baseBodyBuilt = false,
         baseFaceBuilt = false;
};
CostumeLists& lists() { return qx::Scene::Get().State<CostumeLists>(); }

// The length counts only on the first call; after that the list is returned as it stands, with
// whatever its readers changed in it.
std::vector<int>& Goods(std::vector<int>& list, bool& built, int n) {
    if (!built) {
        built = true;
        list.assign(static_cast<size_t>(n), kGemItemType);
    }
    return list;
}

// Reads one stored price per costume under the prefix and a three-digit index from zero, so body
// code 8 (i = 7) is "COSTUME_BODY_PRICE_CURRENT_007". The store is read once; a price written to
// it later doesn't reach a list already built.
std::vector<int>& Prices(std::vector<int>& list, bool& built, const std::string& prefix, int n, int def) {
    if (!built) {
        built = true;
        list.clear();
        for (int i = 0; i < n; ++i) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%03d", i);
            list.push_back(UserPrefs::GetInt(prefix + digits, def));
        }
    }
    return list;
}

// Unlike Prices, reads a single stored value and repeats it for every costume.
std::vector<int>& Copies(std::vector<int>& list, bool& built, const std::string& key, int n, int def) {
    if (!built) {
        built = true;
        list.assign(static_cast<size_t>(n), UserPrefs::GetInt(key, def));
    }
    return list;
}

// Gold for a span in seconds at the talent level's rate per minute. At level 0 (3 a minute) 28800
// seconds give 28800 * 3 / 60 = 1440. Multiplying before dividing keeps part minutes; the largest
// product here, 259200 * 23 = 5961600, fits an int.
int SupplyGold(int64_t span) {
    const int n = static_cast<int>(span);
    int level = qx::Links<BaseLinks>(qx::Scene::Get()).UserTalentSupply();
    const int last = static_cast<int>(HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD.size()) - 1;
    // Levels outside the table take its nearest end: -1 reads entry 0, and 20 reads entry 14.
    level = level < 0 ? 0 : level > last ? last : level;
    const int r = HXConfig::USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD[static_cast<size_t>(level)];
    return n * r / 60;
}

}  // namespace

std::vector<int>& HXConfig::CHARACTER_SKIN_HEAD_PURCHASING_GOODS() {
    auto& l = lists();
    return Goods(l.headGoods, l.headGoodsBuilt, 15);
}
// Setting the flag keeps the next read from replacing these goods with the gem default.
void HXConfig::CHARACTER_SKIN_HEAD_PURCHASING_GOODS(std::vector<int> goods) {
    auto& l = lists();
    l.headGoods = std::move(goods);
    l.headGoodsBuilt = true;
}
// The bounds come from the list's present size, not from 15, since the setter may have given it
// another length. With the default list, code 1 reads entry 0, and codes 0 and 16 both fall back
// to gems.
int HXConfig::CharacterSkinHeadGoods(int code) {
    const std::vector<int>& goods = CHARACTER_SKIN_HEAD_PURCHASING_GOODS();
    const int i = code - 1;
    return i >= 0 && i < static_cast<int>(goods.size()) ? goods[static_cast<size_t>(i)] : kGemItemType;
}
std::vector<int>& HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE() {
    auto& l = lists();
    return Prices(l.headPrice, l.headPriceBuilt, CHARACTER_SKIN_HEAD_PURCHASE_PRICE, 18, BASE_CHARACTER_SKIN_HEAD_PRICE);
}
std::vector<int>& HXConfig::CHARACTER_SKIN_BODY_PURCHASING_GOODS() {
    auto& l = lists();
    return Goods(l.bodyGoods, l.bodyGoodsBuilt, 12);
}
std::vector<int>& HXConfig::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE() {
    auto& l = lists();
    return Prices(l.bodyPrice, l.bodyPriceBuilt, CHARACTER_SKIN_BODY_PURCHASE_PRICE, 12, BASE_CHARACTER_SKIN_BODY_PRICE);
}
std::vector<int>& HXConfig::CHARACTER_SKIN_FACE_ACC_PURCHASING_GOODS() {
    auto& l = lists();
    return Goods(l.faceGoods, l.faceGoodsBuilt, 3);
}
std::vector<int>& HXConfig::GET_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE() {
    auto& l = lists();
    return Prices(l.facePrice, l.facePriceBuilt, CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE, 3,
                  BASE_CHARACTER_SKIN_FACE_ACC_PRICE);
}
std::vector<int>& HXConfig::BASE_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE() {
    auto& l = lists();
    return Copies(l.baseHead, l.baseHeadBuilt, BASE_CHARACTER_SKIN_HEAD_PURCHASE_PRICE, 18,
                  BASE_CHARACTER_SKIN_HEAD_PRICE);
}
std::vector<int>& HXConfig::GET_BASE_CHARACTER_SKIN_BODY_PURCHASE_PRICE() {
    auto& l = lists();
    return Copies(l.baseBody, l.baseBodyBuilt, BASE_CHARACTER_SKIN_BODY_PURCHASE_PRICE, 12,
                  BASE_CHARACTER_SKIN_BODY_PRICE);
}
std::vector<int>& HXConfig::GET_BASE_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE() {
    auto& l = lists();
    return Copies(l.baseFace, l.baseFaceBuilt, BASE_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE, 3,
                  BASE_CHARACTER_SKIN_FACE_ACC_PRICE);
}

// Kind 1 and any unknown kind keep the factor 1.0, so the plain radius comes back; the hammer
// gives 76.99 * 1.05, about 80.84.
float HXConfig::GetSmashAreaRadius() {
    float factor = 1.0f;
    switch (qx::Links<BaseLinks>(qx::Scene::Get()).RunWeaponType()) {
    case 2: factor = WEAPON_TYPE_HAMMER_AREA; break;
    case 3: factor = WEAPON_TYPE_MAGIC_WAND_AREA; break;
    case 4: factor = WEAPON_TYPE_LIGHT_SABER_AREA; break;
    case 5: factor = WEAPON_TYPE_WOODEN_BAT_AREA; break;
    case 6: factor = WEAPON_TYPE_DRAGON_BLADE_AREA; break;
    default: break;
    }
    return STATS_CHARACTER_SMASH_AREA_RADIUS * factor;
}

int HXConfig::CHAPTER_SHOP_BUY_GOLD_0() { return SupplyGold(28800); }
int HXConfig::CHAPTER_SHOP_BUY_GOLD_1() { return SupplyGold(86400); }
int HXConfig::CHAPTER_SHOP_BUY_GOLD_2() { return SupplyGold(259200); }

// The reduction is a fraction of the base: 0.25 turns 1 second into 0.75, and 0.9 would give 0.1,
// which is raised to 0.2.
float HXConfig::GetPlayingDashCooltime() {
    const float b = PLAYING_DASH_COOLTIME_BASE;
    const float reduce = qx::Links<BaseLinks>(qx::Scene::Get()).ArmorDashCooldownReduce();
    const float d = b - b * reduce;
    if (d < 0.2f) return 0.2f;
    return d < 5.0f ? d : 5.0f;
}
