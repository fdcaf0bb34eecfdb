// The game's table of constants: first values of a new profile, status codes, play tunables,
// prices, time spans, the key texts of the stored settings, resource paths and analytics
// prefixes. Values marked "remote" are overwritten by the server's game settings at every
// start. The chapter's tuning of the ball and the serve is the run's own (Run::Tuning, which
// the hero's set-up fills from the selected chapter at every run start).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene.h"

// Everything here is static, so values are read and assigned through the class name without an
// instance. The constexpr members are fixed at compile time; the plain static inline ones can be
// assigned at run time and are shared by the whole program, while the costume lists are kept per
// scene. A new assignable value also needs a line in ResetToDefaults, or a changed value would
// survive the reset.
class HXConfig : public qx::Behaviour {
public:
    // Its only job as a scene component: the vibration switch starts on.
    void Awake() override;

    // Puts every mutable value back to its default (a fresh start; tests use it).
    static void ResetToDefaults();

    // What a costume is paid in unless the remote settings say otherwise: the gem's item type
    // (DB_Item.ITEM_TYPE_GEM, which the tables check against this).
    static constexpr int COSTUME_DEFAULT_GOODS = 1;

    // ---- setting switches ----------------------------------------------------------------
    static inline bool SETTING_VIBRATION_ON = true;
    // Awake leaves this switch alone; in this class only ResetToDefaults turns it back on.
    static inline bool SETTING_NOTIFICATION_ON = true;

    // ---- first values of a new player profile ---------------------------------------------
    static constexpr int USER_FIRST_GAME_SETTING_GRAPHIC = 0;
    static constexpr int USER_FIRST_BASE_ATTACK = 150;
    static constexpr int USER_FIRST_BASE_HP = 600;
    static constexpr float USER_FIRST_BASE_SLIDING_SPEED = 15.0f;
    static constexpr float USER_FIRST_BASE_SLIDING_DISTANCE = 250.0f;
    static constexpr float USER_FIRST_BASE_CRITICAL_POWER = 1.5f;
    static constexpr float USER_FIRST_BASE_CRITICAL_RATE = 0.02f;
    static constexpr float USER_FIRST_BASE_AVOID_RATE = 0.02f;
    static constexpr int USER_FIRST_ACCOUNT_LEVEL = 1;
    static constexpr int USER_FIRST_ACCOUNT_LEVEL_MAX = 80;
    static constexpr int USER_FIRST_ACCOUNT_EXP = 0;
    static constexpr int USER_FIRST_ACCOUNT_ACTIONPOINT = 25;  // five above the recovery maximum
    static constexpr int USER_FIRST_ACCOUNT_ACTIONPOINT_MAX = 20;
    // A first value for the profile, not a span. The similarly named
    // USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER further down holds the 720 seconds, so take care
    // which of the two is meant.
    static constexpr long long USER_FIRST_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER = -1;
    static constexpr int USER_FIRST_ACCOUNT_GEM = 0;
    static constexpr int USER_FIRST_ACCOUNT_COIN = 200;
    static constexpr int USER_FIRST_ACCOUNT_GEM_PIECE = 0;
    static constexpr int USER_FIRST_ACCOUNT_SILVER_KEY = 0;
    static constexpr int USER_FIRST_ACCOUNT_GOLD_KEY = 0;
    static constexpr int USER_FIRST_ACCOUNT_SILVER_KEY_PIECE = 0;
    static constexpr int USER_FIRST_ACCOUNT_GOLD_KEY_PIECE = 0;
    static constexpr int USER_FIRST_ACCOUNT_RESURECTION_KIT = 0;
    static constexpr int USER_FIRST_ACCOUNT_RANDOM_SCROLL_PIECE = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_WEAPON = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_ARMOR = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_ACC = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_PET = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_SMARTWATCH = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_BALL = 0;
    static constexpr int USER_FIRST_ACCOUNT_SCROLL_AUTO_SAVE_COUNT = 0;
    static constexpr int USER_FIRST_ACCOUNT_TALENT_SKILL_LEVEL = 0;
    static constexpr int USER_FIRST_ACCOUNT_GAME_PLAY_COUNT = 0;
    static constexpr int USER_FIRST_ACTIONPOINT_RIMAINING_COUNT = 4;
    static constexpr int USER_FIRST_FREE_RESURRECTION_COUNT = 1;
    // The same amount as USER_FIRST_ACCOUNT_COIN, so a new profile's 200 coins match it exactly;
    // changing one of the two alone breaks that match.
    static constexpr int USER_FIRST_TUTORIAL_TALENT_SKILL_LEVEL_GOLD = 200;

    // ---- status codes ----------------------------------------------------------------------
    static constexpr int PAKAGE_DONT_PURCHASED = 0;
    // In the purchase pairs zero stands for not bought, so a value that defaults to 0 reads as not
    // bought.
    static constexpr int PAKAGE_PURCHASED = 1;
    static constexpr int CHARACTER_SKIN_DONT_PURCHASED = 0;
    static constexpr int CHARACTER_SKIN_PURCHASED = 1;
    // A third state beside bought and not bought. Compare with the exact code, because a test for
    // non-zero would take this one for a purchase.
    static constexpr int CHARACTER_SKIN_NOT_AVAILABLE_PURCHASED = 2;
    // Neither connection state is 0, so a variable still at zero matches neither of them.
    static constexpr int SERVER_TIME_CONNECTED = 1;
    static constexpr int SERVER_TIME_DISCONNECTED = 2;
    static constexpr int BATTLE_PASS_DONT_PURCHASED = 0;
    static constexpr int BATTLE_PASS_PURCHASED = 1;
    static constexpr int AD_FREE_DONT_PURCHASED = 0;
    static constexpr int AD_FREE_PURCHASED = 1;
    static inline int TUTORIAL_RECORD_PHASE = 1;         // remote
    static inline int TUTORIAL_RECORD_STAGE_CLEAR = 1;   // remote

    // ---- play tunables ---------------------------------------------------------------------
    static inline float STATS_CHARACTER_MOVING_SPEED = 0.7f;         // remote
    // The radius before the weapon's factor. Code that needs the hero's real reach should call
    // GetSmashAreaRadius, which multiplies it: 76.99 becomes about 71.60 with the dragon blade.
    static inline float STATS_CHARACTER_SMASH_AREA_RADIUS = 76.99f;  // remote
    // The starting point of GetPlayingDashCooltime, whose limits also hold for a remote value: a
    // base of 8 without any reduction still gives 5 seconds.
    static inline float PLAYING_DASH_COOLTIME_BASE = 1.0f;           // remote
    // Separate from the armour's reduction: GetPlayingDashCooltime takes that from BaseLinks and
    // doesn't apply this value.
    static inline float PLAYING_DASH_COOLTIME_SKILL_REDUCE = 0.25f;  // remote
    static inline float CONTROL_DOUBLE_CLICK_TO_DASH = 0.33f;        // remote
    static inline int BASE_BULLET_MULTI_COUNT = 1;                   // remote
    static inline float LAST_STAGE_EQUIPMENT_ITEM_RATE = 1.0f;       // remote
    static constexpr int USER_GAME_MAX_PLAYERING_LEVEL = 14;
    static constexpr float SETTING_PLAY_INVINCIBILITY_COOLTIME = 10.0f;
    static constexpr float SETTING_PLAY_INVINCIBILITY_DURATION = 2.0f;
    static constexpr float SETTING_PLAY_RESURRECTION_INVINCIBILITY_DURATION = 1.5f;
    // The one invincibility value here that can change at run time; the cool-down and the other
    // two durations are compiled in.
    static inline float SETTING_PLAY_HIT_INVINCIBILITY_DURATION = 0.1f;  // remote
    static constexpr float SETTING_PLAY_GUIDE_MISSILE_LAUNCHER_COLLTIME = 9.99998f;
    static constexpr float TRAP_FROZON_MAX_SLIP = 0.2f;
    static inline float SMASH_DAMAGE_RATE = 1.5f;             // remote
    static inline int BALL_WALL_CRASH_MAX = 2;                // remote
    // Up and down are separate values that merely start equal, here and in the two minimum degrees
    // below. To keep both directions alike, change them together.
    static inline float BALL_WALL_CRASH_DEGREE_UP = 0.07f;    // remote
    static inline float BALL_WALL_CRASH_DEGREE_DOWN = 0.07f;  // remote
    static inline float BALL_WALL_CRASH_CHECKING_MIN_DEGREE_UP = 5.0f;    // remote
    static inline float BALL_WALL_CRASH_CHECKING_MIN_DEGREE_DOWN = 5.0f;  // remote
    static constexpr bool START_GUIDE_ARROW = true;
    static inline float STAGE_PER_ATTACK_MONSTER = 2.0f;    // remote
    static inline float STAGE_PER_HP_MONSTER = 25.0f;       // remote
    static inline float STAGE_PER_HP_BLOCK = 10.0f;         // remote
    static inline float GRADE_ATTACK_RATE_ENEMY = 0.2f;     // remote
    static inline float GRADE_HP_RATE_BLOCK = 0.5f;         // remote
    static inline float GRADE_HP_RATE_ENEMY = 0.5f;         // remote
    // The count is compiled in while the cool-down beside it is remote, so the server can change
    // the pace of the damage but not this cap. The poison pair below is split in the same way.
    static constexpr int FIRE_EFFECT_DOT_DAMAGE_MAX_COUNT = 5;
    static inline float FIRE_EFFECT_DOT_DAMAGE_COOLTIME = 2.0f;  // remote
    static constexpr int POSION_EFFECT_DOT_DAMAGE_MAX_COUNT = 20;
    static inline float POISON_EFFECT_DOT_DAMAGE_COOLTIME = 4.0f;  // remote
    static inline float ICE_EFFECT_FREEZING_TIME = 0.15f;          // remote
    static inline float ICE_EFFECT_FREEZING_TIME_SUB = 0.1f;       // remote
    // Half of the plain freezing time, as 0.1 is two thirds of it. Nothing ties the three
    // together, so a remote change of one leaves the others and shifts these ratios.
    static inline float ICE_EFFECT_FREEZING_TIME_BOSS = 0.075f;    // remote
    static constexpr int SKILL_DRAIN_ABSORPTION_HP_NPC = 0;
    static constexpr int SKILL_DRAIN_ABSORPTION_HP_BLOCK = 1;
    static constexpr int SKILL_DRAIN_ABSORPTION_HP_ENEMY = 3;
    // The four drain amounts climb with the target: 0 for an NPC, 1 for a block, 3 for an enemy
    // and 10 for a boss.
    static constexpr int SKILL_DRAIN_ABSORPTION_HP_BOSS = 10;
    static constexpr int BOSS_STAGE_DEVIL_SUMMON_HIT_COUNT = 0;
    static constexpr float CHARACTER_OPTION_PER_SKIN_HEAD = 1.0f;
    static constexpr float CHARACTER_OPTION_PER_SKIN_BODY = 1.0f;
    static constexpr float CHARACTER_OPTION_PER_SKIN_FACE_ACC = 0.5f;

    // Caps of in-run skills.
    static constexpr int WEAPON_BULLET_CNT_SKILL_UP_MAX = 3;
    static constexpr int WEAPON_BULLET_MULTIPLE_SKILL_UP_MAX = 5;
    static constexpr int BALL_ADD_BULLET_MAX_COUNT = 7;
    static constexpr int BALL_DOUBLE_BULLET_MAX_COUNT = 5;
    static constexpr int PET_ADD_BULLET_MAX_COUNT = 7;
    // From here on the caps are all 100, whereas the bullet caps above stop between 3 and 7.
    static constexpr int ATTACK_1_MAX_COUNT = 100;
    static constexpr int ATTACK_2_MAX_COUNT = 100;
    static constexpr int SPEED_1_MAX_COUNT = 100;
    static constexpr int SPEED_2_MAX_COUNT = 100;
    static constexpr int CRITICAL_1_MAX_COUNT = 100;
    static constexpr int CRITICAL_2_MAX_COUNT = 100;
    static constexpr int PET_ATTACK_MAX_COUNT = 100;
    static constexpr int PET_CRITICAL_MAX_COUNT = 100;
    static constexpr int PET_ATTACK_SPEED_MAX_COUNT = 100;

    // ---- shop and run prices and counts (gems unless said otherwise) ---------------------
    static constexpr int ITEM_MAIN_BUY_ACTIONPOINT_COUNT_0 = 20;
    // A hundred gems for the twenty points above, which is five gems a point. The pack is as large
    // as the recovery maximum of a new profile.
    static constexpr int ITEM_MAIN_BUY_ACTIONPOINT_PRICE_0 = 100;
    static constexpr int ITEM_MAIN_BUY_ACTIONPOINT_COUNT_1 = 5;
    // At the default of 5, a new profile's 25 points cover five such charges, and the recovery
    // maximum of 20 covers four.
    static inline int PLAY_CHAPTER_CONSUMER_ACTIONPOINT = 5;  // remote
    static constexpr int ITEM_GACHA_NORMAL_PRICE = 60;
    static constexpr int ITEM_GACHA_NORMAL_RE_OPEN_PRICE = 50;
    static constexpr int ITEM_GACHA_PRIMIUM_PRICE = 300;
    static constexpr int ITEM_GACHA_PRIMIUM_RE_OPEN_PRICE = 280;
    // Opening again gets cheaper in steps of 20 gems: 300, then 280, then 260.
    static constexpr int ITEM_GACHA_PRIMIUM_RE_RE_OPEN_PRICE = 260;
    // Ten times the lowest single price of 260, and 400 gems less than ten boxes at 300. Keep it
    // in step when the single prices change.
    static constexpr int ITEM_GACHA_PRIMIUM_PRICE_10 = 2600;
    // Gem amounts of the packs, not their prices. The packs are numbered 0 to 5, the same range as
    // the BUY_DIAMOND_COUNT keys.
    static constexpr int CHAPTER_SHOP_BUY_GEM_0 = 80;
    static constexpr int CHAPTER_SHOP_BUY_GEM_1 = 500;
    static constexpr int CHAPTER_SHOP_BUY_GEM_2 = 1200;
    static constexpr int CHAPTER_SHOP_BUY_GEM_3 = 2500;
    static constexpr int CHAPTER_SHOP_BUY_GEM_4 = 6500;
    static constexpr int CHAPTER_SHOP_BUY_GEM_5 = 14000;
    // Pieces given up in one exchange; the GET constant that follows is what comes back, so 100
    // pieces turn into 1 gem. The server can move the cost, while the yield is compiled in.
    static inline int CHAPTER_SHOP_EXCHANGE_GEM_PIECE_COUNT = 100;  // remote
    static constexpr int CHAPTER_SHOP_EXCHANGE_GEM_PIECE_GET_GEM = 1;
    static inline int CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_COUNT = 100;  // remote
    static constexpr int CHAPTER_SHOP_EXCHANGE_RANDOM_SCROLL_PIECE_GET_RANDOM_SCROMM = 1;
    static inline int CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_COUNT = 200;  // remote
    static constexpr int CHAPTER_SHOP_EXCHANGE_SILVER_KEY_PIECE_GET_SILVER_KEY = 1;
    static inline int CHAPTER_SHOP_EXCHANGE_GOLD_KEY_PIECE_COUNT = 200;  // remote
    // The gem prices are fixed, but the gold they buy grows with the supply talent. For these 30
    // gems CHAPTER_SHOP_BUY_GOLD_0 gives 1440 gold at level 0 and 11040 from level 10 on.
    static constexpr int CHAPTER_SHOP_BUY_GOLD_PRICE_0 = 30;
    static constexpr int CHAPTER_SHOP_BUY_GOLD_PRICE_1 = 80;
    // The largest pack is the best rate: at level 0 it gives 12960 gold for 200 gems, 64.8 a gem,
    // against 48 a gem for the smallest.
    static constexpr int CHAPTER_SHOP_BUY_GOLD_PRICE_2 = 200;
    static constexpr int PLAYING_RESURRECTION_GEM_PRICE = 30;
    // Counted in kits, not in gems like the price above.
    static constexpr int PLAYING_RESURRECTION_CONSUMER_RESURRECTION_KIT = 1;
    // A time, not a price, although it stands among the prices.
    static constexpr int PLAYING_RESURRECTION_TIMER = 5;
    // This and the two prices below are fallbacks: they are the defaults passed when the costume
    // lists read the store, so a stored price wins over them.
    static constexpr int BASE_CHARACTER_SKIN_HEAD_PRICE = 1800;
    static constexpr int BASE_CHARACTER_SKIN_BODY_PRICE = 2500;
    static constexpr int BASE_CHARACTER_SKIN_FACE_ACC_PRICE = 2500;
    // A level to be reached, not an amount to pay.
    static inline int SHOP_PACKAGE_LIMITED_COSTUME_NEED_LEVEL = 4;  // remote

    // ---- price tiers (the price labels of the text object) -----------------------------
    static constexpr int ITEM_PACKAGE_PRICE_1 = 2;
    // Tier numbers for looking up a label, not sums of money. Different packages may share a tier,
    // as 3 and 4 do with 10, so a tier doesn't identify a package.
    static constexpr int ITEM_PACKAGE_PRICE_2 = 7;
    static constexpr int ITEM_PACKAGE_PRICE_3 = 10;
    static constexpr int ITEM_PACKAGE_PRICE_4 = 10;
    static constexpr int ITEM_PACKAGE_PRICE_5 = 15;
    static constexpr int ITEM_PACKAGE_PRICE_6 = 15;
    static constexpr int ITEM_PACKAGE_PRICE_7 = 19;
    static constexpr int ITEM_PACKAGE_PRICE_8 = 20;
    static constexpr int ITEM_PACKAGE_PRICE_9 = 32;
    // Despite the word SALE these are the higher tiers of each pair: package 1 has 20 here and 2
    // above, package 9 has 76 and 32.
    static constexpr int ITEM_PACKAGE_SALE_PRICE_1 = 20;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_2 = 32;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_3 = 50;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_4 = 50;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_5 = 60;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_6 = 60;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_7 = 70;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_8 = 70;
    static constexpr int ITEM_PACKAGE_SALE_PRICE_9 = 76;
    static constexpr int ITEM_PACKAGE_COSTUME_PRICE_01 = 20;
    static constexpr int AD_FREE_BASE_PRICE = 50;
    static constexpr int AD_FREE_DISCOUNT_PRICE = 20;
    // Starts equal to AD_FREE_DISCOUNT_PRICE, but only this one follows the server, so the two can
    // drift apart during play.
    static inline int SHOP_AD_FREE_PRICE_TIER = 20;  // remote
    static constexpr int BATTLE_PASS_BASE_PRICE = 10;
    // Here the discount tier itself is remote, unlike the ad-free pair above. The default is half
    // the base tier of 10.
    static inline int BATTLE_PASS_DISCOUNT_PRICE = 5;  // remote

    // ---- time spans (seconds) ----------------------------------------------------------------
    static inline long long USER_ACCOUNT_ACTIONPOINT_RECOVERY_TIMER = 720;  // remote
    // 23 hours and 57 minutes, three minutes short of a full day of 86400 seconds.
    static constexpr long long ITEM_GACHA_NORMAL_FREE_TIME = 86220;
    // Exactly seven days, 7 * 86400 seconds.
    static constexpr long long ITEM_GACHA_PRIMIUM_FREE_TIME = 604800;
    // In days, unlike the spans around it, so it must be multiplied by 86400 before it is compared
    // with them.
    static constexpr int WEEK_DAY = 7;

    // ---- season pass -------------------------------------------------------------------------
    static inline int BATTLE_PASS_SEASON_INIT = 1;  // remote
    // Negative, so it can't be mistaken for time that is left, and different from the -1 that the
    // action-point timer starts with. Don't swap the two.
    static constexpr long long BATTLE_PASS_TIME_REMAINING_INIT = -2;
    static constexpr int BATTLE_PASS_LEVEL_INIT = 1;
    // One below the starting level of 1, so a new pass starts with a level that has not been
    // rewarded yet.
    static constexpr int BATTLE_PASS_REWARDED_LEVEL_INIT = 0;
    static constexpr int BATTLE_PASS_KILL_COUNT_INIT = 0;
    static inline int BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE = 3;  // remote
    static inline int BATTLE_PASS_LEVEL_UP_MAX_EXP = 300;               // remote

    // ---- counters and per-level tables ----------------------------------------------------
    static inline int AUTO_SAVE_COUNT = 30;                  // remote
    static inline int SHOW_RATE_PANEL_TARGET_PLAY_CNT = 3;   // remote
    static inline int SHOW_RATE_PANEL_TARGET_STAGE = 15;     // remote
    // Gold per minute by supply talent level, from level 0. The rate stops growing at level 10,
    // where the last five entries are all 23. SupplyGold takes its upper limit from the table's
    // size, so a longer table is used without a change there.
    static constexpr std::array<int, 15> USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD{3, 4, 5, 6, 8, 10, 12, 14,
                                                                                17, 20, 23, 23, 23, 23, 23};
    // Runs alongside the gold table by the same level: 5 more per level up to 50 at level 10, then
    // flat. Valid indexes are 0 to 14, and a reader has to keep within them itself.
    static constexpr std::array<int, 15> USER_TALENT_SUPPLY_REWARD_MINUTE_SCROLL_RATE{
        0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 50, 50, 50, 50};
    // Since the whole array is replaced, its length can change at run time; check the size before
    // reading an entry.
    static inline std::vector<int> CROSS_MARKETING_INDEX{0};  // remote (the whole array)

    // ---- stored-setting key texts (per player: user id + text) ----------------------------
    static inline const std::string CHAPTER_STAGE_CLEARED = "CHAPTER_STAGE_CLEAR";
    // The quoted text is what the store knows, and in this group it often differs from the
    // constant's name. Tidying up the spelling of a text would leave values saved under the old
    // one out of reach.
    static inline const std::string EVENT_PACKAGE_BUY_COUNT = "EVENT_PAKAGE_BUY_COUNT";
    static inline const std::string DIS_CONNECTED_INTERNET_TIMER = "DISCONNECTED_INTERNET_TIMER";
    static inline const std::string USER_ACTIONPOINT_REACOVERY_TIER = "USER_ACTIONPOINT_RECOVERY_TIMER";
    // Stored without the IS that the names of the snapshot keys further down carry, so the text
    // can't be used as their common prefix.
    static inline const std::string USER_GAME_IS_PLAYING = "USER_GAME_PLAYING";
    static inline const std::string BATTLE_PASS_FREE_REWARDED_LEVEL = "BATTLE_PASS_FREE_GET_REWARDED_LEVEL";
    // The index is the gem pack's number, 0 to 5, as in CHAPTER_SHOP_BUY_GEM_0 to
    // CHAPTER_SHOP_BUY_GEM_5.
    static inline const std::array<std::string, 6> BUY_DIAMOND_COUNT{
        "BUY_DIAMOND_COUNT_0", "BUY_DIAMOND_COUNT_1", "BUY_DIAMOND_COUNT_2",
        "BUY_DIAMOND_COUNT_3", "BUY_DIAMOND_COUNT_4", "BUY_DIAMOND_COUNT_5"};
    static inline const std::array<std::string, 2> BUY_DAILY_PAKAGE_COUNT{"BUY_DAILY_PAKAGE_COUNT_0",
                                                                          "BUY_DAILY_PAKAGE_COUNT_1"};
    // This and the next two are prefixes; the price lists add the costume's index in three digits.
    // The index is the code less one, so head code 5 is stored under
    // "COSTUME_HAIR_ACCESSORY_PRICE_CURRENT_004".
    static inline const std::string CHARACTER_SKIN_HEAD_PURCHASE_PRICE = "COSTUME_HAIR_ACCESSORY_PRICE_CURRENT_";
    static inline const std::string CHARACTER_SKIN_BODY_PURCHASE_PRICE = "COSTUME_BODY_PRICE_CURRENT_";
    static inline const std::string CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE = "COSTUME_FACE_ACC_PRICE_CURRENT_";
    // No text: the total of talent upgrades is stored under the user id alone.
    static inline const std::string USER_TALETN_TOTAL_LEVEL;

// Makes the stored text from the constant's own name. Renaming a constant declared this way
// therefore also changes its key, and values already saved under the old name are no longer found.
// Where name and text must differ, write the string out as in the group above.
#define QX_KEY(name) static inline const std::string name = #name
    // Account, currencies and inventory.
    QX_KEY(USER_LEVEL);
    QX_KEY(USER_EXP);
    QX_KEY(USER_ACTIONPOINT);
    QX_KEY(USER_GEM);
    QX_KEY(USER_COIN);
    QX_KEY(USER_GEM_PIECE);
    QX_KEY(USER_SILVER_KEY);
    QX_KEY(USER_GOLD_KEY);
    QX_KEY(USER_SILVER_KEY_PIECE);
    QX_KEY(USER_GOLD_KEY_PIECE);
    QX_KEY(USER_RESURECTION_KIT);
    QX_KEY(USER_RANDOM_SCROLL_PIECE);
    QX_KEY(USER_SCROLL_WEAPON);
    QX_KEY(USER_SCROLL_ARMOR);
    QX_KEY(USER_SCROLL_ACCESSORY);
    QX_KEY(USER_SCROLL_PET);
    QX_KEY(USER_SCROLL_SMARTWATCH);
    QX_KEY(USER_SCROLL_BALL);
    QX_KEY(INVENTORY_ITEM);
    QX_KEY(EQUIPMENTITEM_SORT_TYPE);
    QX_KEY(CHARACTER_SKIN_COUNT);
    // Progress.
    QX_KEY(OPEN_CHAPTER);
    QX_KEY(SELECTED_CHAPTER);
    QX_KEY(CHAPTER_STAGE_QUEST_CLEAR_COUNT);
    QX_KEY(USER_GAME_PLAY_COUNT);
    QX_KEY(USER_PLAY_TOTAL_COUNT_NORMAL);
    QX_KEY(USER_TUTORIAL_REWARD_COUNT);
    QX_KEY(USER_GAME_AUTOSAVE);
    // Timers and daily state.
    QX_KEY(USER_ACTIONPOINT_REMAINING_COUNT);
    // The waiting spans for the normal box and the premium box below are
    // ITEM_GACHA_NORMAL_FREE_TIME and ITEM_GACHA_PRIMIUM_FREE_TIME.
    QX_KEY(USER_GACHA_BOX_NORMAL_FREE);
    QX_KEY(USER_GACHA_BOX_PRIMIUM_FREE);
    QX_KEY(USER_GACHA_BOX_SUPPLY_FREE);
    QX_KEY(USER_DAILY_REWARD_TIME);
    QX_KEY(USER_DAILY_PAKAGE_SUPPLY);
    QX_KEY(USER_DAILY_PAKAGE_GROWTH);
    QX_KEY(USER_DAILY_PAKAGE_ADVANCE);
    // Spelled with one R, while the snapshot's resurrection keys have two. The spelling is part of
    // the stored key, so copy each name exactly.
    QX_KEY(USER_GAME_FREE_RESURECTION);
    QX_KEY(DAILY_ATTENDANCE_REWARD);
    QX_KEY(DAILY_ATTENDANCE_REWARD_TIMER);
    QX_KEY(ADVERTISING_ROULETTE_COUNT);
    // Shop state.
    QX_KEY(AD_FREE_STATUS);
    QX_KEY(AD_FREE_MARK_OPEN);
    QX_KEY(FIRST_BUY_REWARD_STATUS);
    // Season pass.
    QX_KEY(BATTLE_PASS_SEASON);
    QX_KEY(BATTLE_PASS_TIMER_REMAINING);
    // The paid track's counterpart of BATTLE_PASS_FREE_REWARDED_LEVEL, which is declared further
    // up because its text differs from its name. A change to how rewarded levels are stored has to
    // cover both.
    QX_KEY(BATTLE_PASS_PAID_REWARDED_LEVEL);
    QX_KEY(BATTLE_PASS_KILL_COUNT);
    QX_KEY(BATTLE_PASS_PURCHASE_HISTORY);
    // Settings.
    QX_KEY(USER_MOVE_BUTTON_TYPE);
    QX_KEY(USER_GAME_SETTING_VIBRATION);
    QX_KEY(USER_GAME_SETTING_GRAPHIC);
    QX_KEY(USER_GAME_SETTING_NOTIFICATION);
    QX_KEY(USER_GAME_SETTING_BALL_OUTLINE);
    // Seeded draw streams.
    QX_KEY(GACHA_RANDOM_SEED_NORMAL);
    // Belongs with the seed above. A seeded generator repeats its sequence, so the seed and the
    // number of draws taken together mark a place in the stream; changing one without the other
    // points to a different draw. The other streams below are paired in the same way.
    QX_KEY(GACHA_RANDOM_USING_COUNT_NORMAL);
    QX_KEY(GACHA_RANDOM_SEED_PREMIUM);
    QX_KEY(GACHA_RANDOM_USING_COUNT_PREMIUM);
    QX_KEY(GACHA_PREMIUM_OPEN_COUNT);
    QX_KEY(GACHA_RANDOM_SEED_SUPPLY);
    QX_KEY(GACHA_RANDOM_USING_COUNT_SUPPLY);
    QX_KEY(GACHA_RANDOM_SEED_SCROLL);
    QX_KEY(GACHA_RANDOM_USING_COUNT_SCROLL);
    QX_KEY(USER_GAME_PLAYING_RANDOM_SEED);
    QX_KEY(USER_GAME_PLAYING_RANDOM_SEED_USING_COUNT);
    // The play stream keeps this second count beside its seed and its using count; the gacha
    // streams have one count each.
    QX_KEY(USER_GAME_PLAYING_RANDOM_SEED_BEFORE_USING_COUNT);
    // Continue-run snapshot.
    QX_KEY(USER_GAME_IS_PLAYING_SELECT_CHAPTER);
    // The snapshot is spread over separate keys, not kept as one record. Write and clear them as a
    // set, or values of an older run would mix with those of the current one.
    QX_KEY(USER_GAME_IS_PLAYING_STAGE);
    QX_KEY(USER_GAME_IS_PLAYING_CLEAR_STAGE);
    QX_KEY(USER_GAME_IS_PLAYING_NOW_STAGE_SAVE);
    QX_KEY(USER_GAME_IS_PLAYING_LEVEL);
    QX_KEY(USER_GAME_IS_PLAYING_EXP);
    QX_KEY(USER_GAME_IS_PLAYING_BEFORE_EXP);
    QX_KEY(USER_GAME_IS_PLAYING_NEED_EXP);
    QX_KEY(USER_GAME_IS_PLAYING_MAX_HP_RATE);
    QX_KEY(USER_GAME_IS_PLAYING_MAX_HP);
    QX_KEY(USER_GAME_IS_PLAYING_HP);
    QX_KEY(USER_GAME_IS_PLAYING_ACHIVEITEM);
    QX_KEY(USER_GAME_IS_PLAYING_LEARN_SKILL);
    QX_KEY(USER_GAME_IS_PLAYING_RESURRECTION);
    QX_KEY(USER_GAME_IS_PLAYING_SKILL_RESURRECTION);
    // This key and the next belong to the snapshot but lack the USER_GAME_IS_PLAYING_ beginning,
    // so code that picks the snapshot's keys by that prefix would miss them.
    QX_KEY(LEVEL_UP_AVAIALBLE_SKILL_CNT);
    QX_KEY(STAGE_EQUIPMENT_TIME_GET_COUNT);
    // Tutorials and prompts.
    QX_KEY(TUTORIAL_CONTROLLER_TYPE_01);
    QX_KEY(TUTORIAL_CONTROLLER_TYPE_02);
    QX_KEY(TUTORIAL_CONTROLLER_TYPE_03);
    QX_KEY(TUTORIAL_DASH_EXPLANATION);
    QX_KEY(TUTORIAL_REFLECTION_BOMB_EXPLANATION);
    QX_KEY(USER_GAME_TUTORIAL_SHOP_GACHA_TIMER);
    QX_KEY(TUTORIAL_NEWBIE_SHOW_CNT);
    QX_KEY(USER_GAME_RATE_STATUS);

    // Device-wide keys, used as they are. Plain store (float volumes 0..1):
    QX_KEY(USER_GAME_SETTING_BGM);
    QX_KEY(USER_GAME_SETTING_EFFECT_SOUND);
    QX_KEY(USER_GAME_SETTING_MASTER_VOULUME);
    // Each of the three volumes has a BEFORE twin, but the word stands in a different place in
    // each name. Use the constants and don't put the twin's key together from the volume's key.
    QX_KEY(USER_GAME_SETTING_BEFORE_BGM);
    QX_KEY(USER_GAME_SETTING_EFFECT_BEFORE_SOUND);
    QX_KEY(USER_GAME_SETTING_MASTER_BEFORE_VOULUME);
    // Encrypted store, written by the remote game settings (row numbers follow as "_NN"):
    QX_KEY(BATTLE_PASS_REWARD_LENGTH);
    QX_KEY(BATTLE_PASS_NORMAL_REWARD);
    QX_KEY(BATTLE_PASS_PAID_REWARD);
#undef QX_KEY

    // ---- resource paths and sprite names --------------------------------------------------
    static inline const std::string PREFAB_CHARACTER_SKIN_ICON = "Prefabs/UI/Skin/Prefab_Character_Skin";
    // The pets are numbered from 01 and are separate constants, so a pet number has to be mapped
    // to its constant; there is no array to index.
    static inline const std::string USER_GAME_CHARACTER_PET_01 = "Prefabs/UI/Prefab_Pet_01";
    static inline const std::string USER_GAME_CHARACTER_PET_02 = "Prefabs/UI/Prefab_Pet_02";
    static inline const std::string USER_GAME_CHARACTER_PET_03 = "Prefabs/UI/Prefab_Pet_03";
    static inline const std::string USER_GAME_CHARACTER_PET_04 = "Prefabs/UI/Prefab_Pet_04";
    static inline const std::string USER_GAME_CHARACTER_PET_05 = "Prefabs/UI/Prefab_Pet_05";
    static inline const std::string USER_GAME_CHARACTER_PET_06 = "Prefabs/UI/Prefab_Pet_06";
    // The URL names hold resource paths like their neighbours, not web addresses.
    static inline const std::string URL_ETC_ITEM_SLOT = "Prefabs/UI/EtcItem_Slot";
    static inline const std::string URL_INVENTORY_ITEM_SLOT = "Prefabs/UI/Inventory_Slot";
    static inline const std::string URL_BATTLE_PASS_SLOT = "Prefabs/UI/Prefab_BattlePass";
    static inline const std::string TUTORIAL = "Prefabs/Tutorial/POPUP_Playing_Manual";
    static inline const std::string TUTORIAL_DASH = "Prefabs/Tutorial/Tutorial_Dash_Explanation";
    // The path has to match the resource's own name letter for letter, so the spelling can't be
    // changed here alone.
    static inline const std::string TUTORIAL_REFLECTION_BOMB = "Prefabs/Tutorial/Tutorial_RefectionBomb";
    static inline const std::string TUTORIAL_ARROW = "Prefabs/Tutorial/Prefab_Tutorial_Arrow";
    static inline const std::string BOSS_ANGRY = "Prefabs/Enemy/Boss_Angry/Boss_Angry";
    // Item frames by zero-based grade; grades 5 to 8 share the orange frame.
    static inline const std::array<std::string, 9> SpriteItemFrames{
        "main_icon_mix_box_grey",   "main_icon_mix_box_green",  "main_icon_mix_box_blue",
        "main_icon_mix_box_pupple", "main_icon_mix_box_red",    "main_icon_mix_box_orange",
        "main_icon_mix_box_orange", "main_icon_mix_box_orange", "main_icon_mix_box_orange"};

    // ---- analytics event prefixes (a four-digit stage number follows) -------------------
    static inline const std::string STAGE_CLEAR = "STAGE_CLEAR_";
    // The prefix ends in an underscore and the stage number is padded to four digits, so stage 7
    // is reported as "STAGE_DIE_0007".
    static inline const std::string STAGE_DIE = "STAGE_DIE_";
    static inline const std::string STAGE_RESURRECTION_DIE = "STAGE_RESURRECTION_DIE_";
    static inline const std::string STAGE_RESURRECTION_DO = "STAGE_RESURRECTION_DO_";
    // ---- costume price lists and derived values -----------------------------------------
    // Built on first read and kept (per scene); callers read entry code - 1, and the lists are
    // handed out themselves, so a change by one reader (the remote prices) is seen by all.
    static std::vector<int>& CHARACTER_SKIN_HEAD_PURCHASING_GOODS();  // 15 entries for 18 heads
    // Replaces the contents of the scene's list, and later reads keep them. A reference to the
    // list obtained earlier stays valid and shows the new goods, but iterators and references to
    // its old entries do not.
    static void CHARACTER_SKIN_HEAD_PURCHASING_GOODS(std::vector<int> goods);
    // The currency of a head costume by its one-based code; gems for codes past the 15 entries.
    static int CharacterSkinHeadGoods(int code);
    // Current prices, one for each of the 18 heads, read from the store when the list is first
    // asked for. To change a price that is already in use, change the entry in the list; writing
    // to the store alone has no effect on it in this scene.
    static std::vector<int>& GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE();
    static std::vector<int>& CHARACTER_SKIN_BODY_PURCHASING_GOODS();
    static std::vector<int>& GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE();
    static std::vector<int>& CHARACTER_SKIN_FACE_ACC_PURCHASING_GOODS();
    static std::vector<int>& GET_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE();
    // A complete key, not a prefix like the current-price texts: one stored value serves all
    // heads. The same holds for the body and face keys below.
    static inline const std::string BASE_CHARACTER_SKIN_HEAD_PURCHASE_PRICE = "BASE_CHARACTER_SKIN_HEAD_PURCHASE_PRICE";
    static inline const std::string BASE_CHARACTER_SKIN_BODY_PURCHASE_PRICE = "BASE_CHARACTER_SKIN_BODY_PURCHASE_PRICE";
    static inline const std::string BASE_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE =
        "BASE_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE";
    // The base price, repeated for all 18 heads, as opposed to the current prices above, which can
    // differ from head to head. Both start from 1800 when the store holds nothing.
    static std::vector<int>& BASE_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE();
    static std::vector<int>& GET_BASE_CHARACTER_SKIN_BODY_PURCHASE_PRICE();
    static std::vector<int>& GET_BASE_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE();

    static constexpr float WEAPON_TYPE_RACKET_AREA = 1.0f;
    // GetSmashAreaRadius multiplies the smash radius by the factor of the run's weapon. From
    // 76.99, the hammer's 1.05 gives about 80.84, 0.95 about 73.14 and 0.93 about 71.60.
    static constexpr float WEAPON_TYPE_HAMMER_AREA = 1.05f;
    static constexpr float WEAPON_TYPE_MAGIC_WAND_AREA = 0.95f;
    static constexpr float WEAPON_TYPE_LIGHT_SABER_AREA = 0.93f;
    static constexpr float WEAPON_TYPE_WOODEN_BAT_AREA = 0.95f;
    static constexpr float WEAPON_TYPE_DRAGON_BLADE_AREA = 0.93f;
    static constexpr float WEAPON_TYPE_RACKET_DASH_DISTANCE = 1.0f;
    // The dash factors are independent of the area factors. The light saber and the dragon blade
    // share an area factor of 0.93 but have 0.9 and 0.85 here; the hammer has the highest factor
    // in both groups.
    static constexpr float WEAPON_TYPE_HAMMER_DASH_DISTANCE = 1.1f;
    static constexpr float WEAPON_TYPE_MAGIC_WAND_DASH_DISTANCE = 1.05f;
    static constexpr float WEAPON_TYPE_LIGHT_SABER_DASH_DISTANCE = 0.9f;
    static constexpr float WEAPON_TYPE_WOODEN_BAT_DASH_DISTANCE = 0.95f;
    static constexpr float WEAPON_TYPE_DRAGON_BLADE_DASH_DISTANCE = 0.85f;
    // The hero's smash radius for the weapon kind of the run.
    static float GetSmashAreaRadius();
    // Gold of the shop's three gold packs: 8 hours, one day, three days of supply gold.
    static int CHAPTER_SHOP_BUY_GOLD_0();
    // Worked out anew on each call from the present talent level. Code that shows the amount and
    // then pays it out should keep the first result, since a level gained in between changes the
    // second.
    static int CHAPTER_SHOP_BUY_GOLD_1();
    static int CHAPTER_SHOP_BUY_GOLD_2();
    // The hero's dash cool-down after the armour's reduction, kept within 0.2 .. 5 seconds.
    static float GetPlayingDashCooltime();
};
