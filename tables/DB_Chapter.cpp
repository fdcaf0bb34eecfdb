/*
 * Holds the tuning of the chapters: stage paths, map positions, ball and enemy values and drop
 * lists. The constructor turns the number tables into path and position lists, Awake registers the
 * service and calls Chapter_Init, and that builds the chapter records and drop lists from the
 * constant tables. ApplyRemoteSettings then overwrites those records in place with the remote
 * values, so it has to come after Chapter_Init. The key tables drive both that overwriting and
 * RemoteRange, which keeps the accepted ranges in one place. Much of the data is tied together by
 * index: chapter, map and drop row numbers must stay in step across the tables.
 */
#include "tables/DB_Chapter.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "base/RemoteValue.h"

namespace {

// ---- stage lists: the template number of each position, 0 for the angel stage --------------

struct StageList {
    // Points at the shared folder name; the constructor reads it when it joins the full path.
    const std::string* folder;
    const char* series;
    std::vector<int> numbers;
};

// Built on the first call, one row per chapter index. The first entry of a row is stage 2, as
// AllLoadableStagePaths counts them. Rows 0 and 1 share a folder and series, so row 1 carries on
// at template 11 where row 0 ended at 10.
const std::array<StageList, DB_Chapter::CHAPTER_COUNT>& StageLists() {
    static const std::array<StageList, DB_Chapter::CHAPTER_COUNT> lists{{
        {&DB_Chapter::CHAPTER_01, "C01", {1, 2, 3, 4, 0, 6, 7, 8, 9, 10}},
        {&DB_Chapter::CHAPTER_01, "C01", {11, 12, 13, 14, 0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0,
                                          26, 27, 28, 29, 30, 31, 32, 33, 34, 0, 36, 37, 38, 39, 40}},
        {&DB_Chapter::CHAPTER_03, "C02", {1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 26, 27, 28, 29, 30}},
        {&DB_Chapter::CHAPTER_04, "C03", {1, 2, 0, 4, 5, 6, 7, 0, 9, 10, 11, 12, 0, 14, 15}},
        {&DB_Chapter::CHAPTER_05, "C04", {1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 26, 27, 28, 29, 30}},
        {&DB_Chapter::CHAPTER_06, "C05", {1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 26, 27, 28, 29, 30}},
        {&DB_Chapter::CHAPTER_07, "C06", {1, 0, 3, 0, 5, 6, 0, 8, 0, 10, 11, 0, 13, 0, 15}},
        // The repeated numbers are the boss stages; the run director adds a boss order to them.
        {&DB_Chapter::CHAPTER_08, "C07", {1, 1, 0, 1, 4, 0, 6, 6, 0, 6, 6, 0, 10}},
        {&DB_Chapter::CHAPTER_09, "C08", {1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 26, 27, 28, 29, 30}},
        {&DB_Chapter::CHAPTER_10, "C09", {1, 0, 2, 0, 3, 4, 0, 5, 0, 6, 7, 0, 8, 0, 9}},
        {&DB_Chapter::CHAPTER_10, "C09", {1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 26, 27, 28, 29, 30}},
    }};
    return lists;
}

// ---- map position lists --------------------------------------------------------------------------

const std::vector<float> kDeathStarEarth{
    0,      -1073,  -2300,  -3600,  -4510,  -5720,  -7100,  -8761,  -9650,  -11050, -12250, -13500, -14900, -16200,
    -17500, -19100, -20100, -21000, -22320, -23600, -24000, -24500, -25000, -25500, -26000, -26500, -27000, -27500,
    -28000, -28500, -29000, -29500, -30000, -31250, -32450, -33850, -34300, -35000, -36300, -37950, -38825};
// Like the other position lists, this starts at 0 and falls with every entry, here over 31
// entries.
const std::vector<float> kMoon{0,      -1073,  -2300,  -3370,  -4500,  -5580,  -6700,  -8200,
                               -9400,  -10560, -11590, -12700, -13885, -15400, -16750, -18000,
                               -19850, -21070, -22450, -23650, -24880, -25720, -26880, -28400,
                               -29830, -31210, -32590, -34020, -35180, -36970, -39350};
const std::vector<float> kMars{0,      -1073,  -2170,  -3600,  -4900,  -6100,  -7120,  -8615,
                               -9700,  -10930, -12250, -13550, -14680, -15980, -17200, -18600,
                               -19950, -21430, -22830, -24190, -25480, -26520, -27835, -29390,
                               -30800, -32165, -33610, -34750, -36590, -37810, -39300};

// ---- tuning values, one row per chapter index --------------------------------------------------

enum MapList { EARTH_001, MOON_002, MARS_003, MARS_004, MARS_007 };

// The rows of kTuning are filled by position, so a field added or moved here needs the same change
// in every row. Many neighbours share a type, and a swap between them would compile without a
// word.
struct Tuning {
    ChapterStatus status;
    float mapScale;
    float enemyPowerUp;
    int ballCrashFloorDamage;
    float goodBlessingRate;
    float goodSkillRate;
    int autoBlockDestroyCnt;
    float enemyBulletSpeed;
    float blackMerchantChance;
    // May be negative: chapter index 4 holds -15, and the remote range runs from -1000 to 1000.
    int difficultyStageReduce;
    float ballSpeed;
    float ballSpeedFirst;
    float ballSpeedReduce;
    int ballGuideServe;
    float ballGuideServeSpd;
    int ballGuideDownMax;
    // Serves as an index into the maps array of Chapter_Init, so the enum and that array must keep
    // the same order.
    MapList map;
};

// Short names that keep a tuning row on one line.
constexpr ChapterStatus O = ChapterStatus::OPENABLE;
constexpr ChapterStatus D = ChapterStatus::DEVELOPING;

// status, map scale, enemy power, floor damage, blessing rate, skill rate, auto-destroy,
// bullet speed, merchant chance, difficulty reduce, ball speed, first, reduce, guide serve,
// guide speed, guide down max, map list
constexpr std::array<Tuning, DB_Chapter::CHAPTER_COUNT> kTuning{{
    {O, 1.0f, 1.0f, 180, 0.5f, 0.1f, 4, 1.0f, 0.01f, 5, 1.07f, 2.0f, 0.6f, 1, 1.8f, 10, EARTH_001},
    {O, 1.0f, 1.0f, 180, 0.5f, 0.1f, 4, 1.0f, 0.01f, 5, 1.07f, 2.0f, 0.6f, 1, 1.8f, 10, EARTH_001},
    {O, 1.0f, 1.0f, 250, 0.5f, 0.1f, 4, 1.1f, 0.025f, 15, 1.07f, 1.8f, 1.0f, 1, 1.5f, 5, MOON_002},
    {O, 0.8f, 1.0f, 300, 0.3f, 0.01f, 5, 1.0f, 0.06f, 10, 1.02f, 1.8f, 0.8f, 1, 1.6f, 0, MOON_002},
    {O, 1.0f, 1.0f, 400, 0.0f, 0.0f, 1, 1.0f, 0.02f, -15, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, MARS_003},
    {O, 1.0f, 1.0f, 450, 0.0f, 0.0f, 1, 1.0f, 0.02f, 10, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, MARS_004},
    {O, 0.8f, 1.0f, 500, 0.0f, 0.0f, 3, 1.0f, 0.02f, 0, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, MARS_004},
    {O, 1.0f, 1.0f, 550, 0.0f, 0.0f, 1, 1.0f, 0.02f, 0, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, MARS_007},
    {D, 1.0f, 1.0f, 600, 0.0f, 0.0f, 1, 1.0f, 0.02f, 10, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, EARTH_001},
    {D, 0.8f, 1.0f, 650, 0.0f, 0.0f, 3, 1.0f, 0.02f, 5, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, EARTH_001},
    {D, 1.0f, 1.0f, 700, 0.0f, 0.0f, 1, 1.0f, 0.02f, 0, 1.07f, 1.8f, 1.0f, 1, 1.5f, 0, EARTH_001},
}};

// ---- drop lists: nineteen rows; list 0 and lists 1 to 14 ------------------------------------------

struct DropRow {
    // One row feeds all the drop lists: rate0, min0 and max0 go to list 0, and rate, min and max
    // go to the others. Most rows hold the same numbers in both halves; boss gold, for one, is 38
    // to 42 in list 0 and 40 to 44 elsewhere.
    int target, item;
    float rate0;
    int min0, max0;
    float rate;
    int min, max;
};

using C = DB_Chapter;
// The order of the rows is fixed by kDropKeys, which names them by index: row 8 is the boss's
// gold, and the keys for boss gold say 8. A row put in the middle would send the later keys to the
// wrong drops, so add new ones at the end and raise the 19.
constexpr DropRow kDropRows[19] = {
    //  target                  item                               list 0            lists 1-14
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_EXP, 1.0f, 1, 1, 1.0f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_EXP, 1.0f, 1, 1, 1.0f, 1, 1},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_EQUIPMENT_ITEM, 0.0f, 1, 1, 0.005f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_EQUIPMENT_ITEM, 0.0f, 1, 1, 0.015f, 1, 1},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_SCROLL, 0.07f, 1, 1, 0.07f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_SCROLL, 0.5f, 1, 1, 0.5f, 1, 1},
    {C::DROP_TARGET_BLOCK, C::DROP_ITEM_GOLD, 0.25f, 1, 2, 0.25f, 1, 2},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_GOLD, 1.0f, 3, 4, 1.0f, 3, 4},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_GOLD, 1.0f, 38, 42, 1.0f, 40, 44},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_RECOVERY_KIT, 0.05f, 1, 1, 0.04f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_RECOVERY_KIT, 1.0f, 1, 1, 1.0f, 1, 1},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_GEM_PIECE, 0.01f, 1, 1, 0.01f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_GEM_PIECE, 0.5f, 1, 1, 0.5f, 1, 1},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_RANDOM_SCROLL_PIECE, 0.01f, 1, 1, 0.01f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_RANDOM_SCROLL_PIECE, 0.5f, 1, 1, 0.5f, 1, 1},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_SILVER_KEY_PIECE, 0.0f, 1, 1, 0.0f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_SILVER_KEY_PIECE, 0.05f, 1, 1, 0.05f, 1, 1},
    {C::DROP_TARGET_MONSTER, C::DROP_ITEM_GOLD_KEY_PIECE, 0.0f, 1, 1, 0.0f, 1, 1},
    {C::DROP_TARGET_BOSS, C::DROP_ITEM_GOLD_KEY_PIECE, 0.0f, 1, 1, 0.0f, 1, 1},
};
// ApplyRemoteSettings takes list k - 1 for chapter k, so this must not fall below the number of
// chapter records.
constexpr int kDropListCount = 15;

// ---- remote override keys -----------------------------------------------------------------------------

enum class Field {
    // Each value picks one member of Chapter in the switch of ApplyRemoteSettings. A new value
    // needs a case there as well as a key, or its remote value is never read.
    ENEMY_POWER, CRASH_DAMAGE, BLESSING, GOOD_SKILL, AUTO_DESTROY, BULLET_SPEED, MERCHANT, DIFFICULTY,
    BALL_SPEED, BALL_FIRST, BALL_REDUCE, GUIDE_SERVE, GUIDE_SPEED, GUIDE_DOWN
};
using RemoteValue::Range;
// The ranges the remote values of a chapter must lie in: rates and chances from nothing to a
// hundredfold, ball speeds that neither stop the ball nor send it through a wall in one frame.
constexpr Range kRate{0.0, 100.0};
constexpr Range kBallSpeed{0.1, 10.0};
constexpr Range kSmallCount{0.0, 1000.0};
// Bounds the least and greatest amounts of a drop.
constexpr Range kAmount{0.0, 1.0e6};
// The text is only the front of the remote key; the chapter's number in four digits completes it.
struct ChapterKey {
    const char* text;
    Field field;
    Range range;
};
// Read in this order, after "CHAPTER_STATE_".
constexpr ChapterKey kChapterKeys[] = {
    {"CHAPTER_ENEMY_POWER_RATE_", Field::ENEMY_POWER, {0.0, 1000.0}},
    {"CHAPTER_BALL_CRASH_DAMAGE_", Field::CRASH_DAMAGE, {0.0, 1.0e7}},
    {"CHAPTER_GOOD_BLESSING_RATE_", Field::BLESSING, kRate},
    {"CHAPTER_GOOD_SKILL_RATE_", Field::GOOD_SKILL, kRate},
    {"CHAPTER_AUTO_BLOCK_DESTROY_", Field::AUTO_DESTROY, kSmallCount},
    {"CHAPTER_ENEMY_BULLET_SPEED_", Field::BULLET_SPEED, {0.0, 10.0}},
    {"CHAPTER_BLACK_MERCHANT_CHANCE_", Field::MERCHANT, kRate},
    {"CHAPTER_DIFFICULTY_STAGE_REDUCE_", Field::DIFFICULTY, {-1000.0, 1000.0}},
    {"CHAPTER_BALL_SPEED_", Field::BALL_SPEED, kBallSpeed},
    {"CHAPTER_BALL_SPEED_FIRST_", Field::BALL_FIRST, kBallSpeed},
    {"CHAPTER_BALL_SPEED_REDUCE_", Field::BALL_REDUCE, {0.0, 10.0}},
    {"CHAPTER_BALL_GUIDE_SERVE_", Field::GUIDE_SERVE, kSmallCount},
    {"CHAPTER_BALL_GUIDE_SERVE_SPD_", Field::GUIDE_SPEED, {0.0, 100.0}},
    {"CHAPTER_BALL_GUIDE_DOWN_MAX_", Field::GUIDE_DOWN, kSmallCount},
};

// Tells which of a drop row's three numbers a key replaces.
enum class DropField { RATE, MIN, MAX };
struct DropKey {
    const char* text;
    // Index into kDropRows, and so into every drop list built from it.
    int row;
    DropField field;
    // Follows from the field, so the table needs no range column: a rate may reach 100, an amount
    // a million.
    Range range() const { return field == DropField::RATE ? kRate : kAmount; }
};
// Not every number can be changed remotely. Rows 0 and 1, the experience drops, have no key, and
// the gold rows 6 to 8 have keys for their amounts but none for their rates.
constexpr DropKey kDropKeys[] = {
    {"CHAPTER_DROP_RATE_EQUIPMENT_NORMAL_", 2, DropField::RATE},
    {"CHAPTER_DROP_RATE_EQUIPMENT_BOSS_", 3, DropField::RATE},
    {"CHAPTER_DROP_RATE_EQUIPMENT_BOSS_MAX_", 3, DropField::MAX},
    {"CHAPTER_DROP_RATE_SCROLL_NORMAL_", 4, DropField::RATE},
    {"CHAPTER_DROP_RATE_SCROLL_BOSS_", 5, DropField::RATE},
    {"CHAPTER_DROP_RATE_SCROLL_BOSS_MAX_", 5, DropField::MAX},
    {"CHAPTER_DROP_RATE_PIECE_DIAMOND_NORMAL_", 11, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_DIAMOND_BOSS_", 12, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_DIAMOND_BOSS_MAX_", 12, DropField::MAX},
    {"CHAPTER_DROP_RATE_PIECE_SCROLL_NORMAL_", 13, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_SCROLL_BOSS_", 14, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_SCROLL_BOSS_MAX_", 14, DropField::MAX},
    {"CHAPTER_DROP_RATE_PIECE_KEY_SILVER_NORMAL_", 15, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_KEY_SILVER_BOSS_", 16, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_KEY_SILVER_BOSS_MAX_", 16, DropField::MAX},
    {"CHAPTER_DROP_RATE_PIECE_KEY_GOLD_NORMAL_", 17, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_KEY_GOLD_BOSS_", 18, DropField::RATE},
    {"CHAPTER_DROP_RATE_PIECE_KEY_GOLD_BOSS_MAX_", 18, DropField::MAX},
    {"CHAPTER_DROP_GOLD_BLOCK_MIN_", 6, DropField::MIN},
    {"CHAPTER_DROP_GOLD_BLOCK_MAX_", 6, DropField::MAX},
    {"CHAPTER_DROP_GOLD_ENEMY_MIN_", 7, DropField::MIN},
    {"CHAPTER_DROP_GOLD_ENEMY_MAX_", 7, DropField::MAX},
    {"CHAPTER_DROP_GOLD_BOSS_MIN_", 8, DropField::MIN},
    {"CHAPTER_DROP_GOLD_BOSS_MAX_", 8, DropField::MAX},
    {"CHAPTER_DROP_RATE_HEAL_NORMAL_", 9, DropField::RATE},
    {"CHAPTER_DROP_RATE_HEAL_BOSS_", 10, DropField::RATE},
};

// 1 opens a chapter, anything else in the range keeps it in development.
constexpr Range kStateRange{0.0, 2.0};

// Pads with zeros on the left: Digits(7, 3) gives "007" and Digits(12, 4) gives "0012". A value
// longer than the width keeps all its digits. The buffer has room for any 32-bit int, and snprintf
// cuts off whatever a very large width would add.
std::string Digits(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

}  // namespace

// The stage paths and elevator positions come in as pointers, and Chapter_Init passes the
// addresses of DB_Chapter's own vectors. Those vectors must therefore stay in place for as long as
// the records are used.
Chapter::Chapter(std::string chapterBackgroundPath, ChapterStatus chapterStatus,
                 const std::vector<std::string>* chapterStagePath, float chapterPlayingMapScale, int stageCnt,
                 float stageEnemyPowerUp, int ballCrashFloorDamage, float goodBlessingRate, float goodSkillRate,
                 int autoBlockDestroyCnt, float enemyBulletSpeed, float blackMerchantChance,
                 int difficultyStageReduce, float ballSpeed, float ballSpeedFirst, float ballSpeedReduce,
                 int ballGuideServe, float ballGuideServeSpd, int ballGuideDownMax,
                 const std::vector<float>* stageElevatorPosY, int chpaterEndStage)
    : chapterBackgroundPath_(std::move(chapterBackgroundPath)),
      chapterStatus_(chapterStatus),
      chapterStagePath_(chapterStagePath),
      chapterPlayingMapScale_(chapterPlayingMapScale),
      stageCnt_(stageCnt),
      stageEnemyPowerUp_(stageEnemyPowerUp),
      ballCrashFloorDamage_(ballCrashFloorDamage),
      goodBlessingRate_(goodBlessingRate),
      goodSkillRate_(goodSkillRate),
      autoBlockDestroyCnt_(autoBlockDestroyCnt),
      enemyBulletSpeed_(enemyBulletSpeed),
      blackMerchantChance_(blackMerchantChance),
      difficultyStageReduce_(difficultyStageReduce),
      ballSpeed_(ballSpeed),
      ballSpeedFirst_(ballSpeedFirst),
      ballSpeedReduce_(ballSpeedReduce),
      ballGuideServe_(ballGuideServe),
      ballGuideServeSpd_(ballGuideServeSpd),
      ballGuideDownMax_(ballGuideDownMax),
      stageElevatorPosY_(stageElevatorPosY),
      chpaterEndStage_(chpaterEndStage) {}

// Finds the object that Awake registered, so call it between Awake and OnDestroy.
DB_Chapter* DB_Chapter::Ins() { return qx::FindService<DB_Chapter>(); }

// Builds the path and position lists that Chapter_Init later points the records at. They are
// filled here, once, because the push_back below would append a second set if it ran again.
DB_Chapter::DB_Chapter() {
    for (int i = 0; i < CHAPTER_COUNT; ++i) ChapterBackgroundPath_[i] = "Prefabs/Field_MAP/Sprite_Field_" + Digits(i, 3);
    const auto& lists = StageLists();
    for (int i = 0; i < CHAPTER_COUNT; ++i) {
        // A 0 becomes the shared angel stage. Any other number is joined to a path: the first
        // entry of chapter index 1 is CHAPTER_01 followed by "StageController_C01_011A".
        for (int number : lists[i].numbers) {
            StageController_[i].push_back(number == 0 ? ANGEL
                                                     : *lists[i].folder + "StageController_" + lists[i].series + "_" +
                                                           Digits(number, 3) + "A");
        }
    }
    arChapterStageDeathStar_000_ = kDeathStarEarth;
    arChapterStageEarth_001_ = kDeathStarEarth;
    arChapterStageMoon_002_ = kMoon;
    // The Mars lists start with equal positions but are separate vectors, so one can be changed
    // without moving the others.
    arChapterStageMars_003_ = kMars;
    arChapterStageMars_004_ = kMars;
    arChapterStageMars_005_ = kMars;
    arChapterStageMars_006_ = kMars;
    arChapterStageMars_007_ = kMars;
}

// Chapter_Init runs here, which makes ApplyRemoteSettings usable from this point on.
void DB_Chapter::Awake() {
    scene().setService<DB_Chapter>(this);
    Chapter_Init();
}

void DB_Chapter::OnDestroy() { scene().clearService<DB_Chapter>(this); }

// Puts the records and drop lists back to the built-in values. Calling it again discards whatever
// ApplyRemoteSettings had changed, so the remote values must then be applied anew.
void DB_Chapter::Chapter_Init() {
    // In the order of MapList: MOON_002 is 1 and picks the second entry.
    const std::vector<float>* maps[] = {&arChapterStageEarth_001_, &arChapterStageMoon_002_, &arChapterStageMars_003_,
                                        &arChapterStageMars_004_, &arChapterStageMars_007_};
    // Without this a second call would append a second set of records after the first.
    CHAPTER_.clear();
    for (int i = 0; i < CHAPTER_COUNT; ++i) {
        const Tuning& t = kTuning[i];
        // The last argument, the end stage, is one more than the stage count: a count of 10 gives
        // 11.
        CHAPTER_.emplace_back(ChapterBackgroundPath_[i], t.status, &StageController_[i], t.mapScale, StageMaxCount[i],
                             t.enemyPowerUp, t.ballCrashFloorDamage, t.goodBlessingRate, t.goodSkillRate,
                             t.autoBlockDestroyCnt, t.enemyBulletSpeed, t.blackMerchantChance, t.difficultyStageReduce,
                             t.ballSpeed, t.ballSpeedFirst, t.ballSpeedReduce, t.ballGuideServe, t.ballGuideServeSpd,
                             t.ballGuideDownMax, maps[t.map], StageMaxCount[i] + 1);
    }
    // Each list gets its own copy of the rows, so a remote value for one chapter leaves the others
    // as they were.
    std::vector<std::vector<DropItem>> drops(kDropListCount);
    for (int list = 0; list < kDropListCount; ++list) {
        for (const DropRow& r : kDropRows) {
            if (list == 0)
                drops[list].emplace_back(r.target, r.item, r.rate0, r.min0, r.max0);
            else
                drops[list].emplace_back(r.target, r.item, r.rate, r.min, r.max);
        }
    }
    // Replaces the old lists whole, so repeated calls never pile up rows.
    CHAPTER_DROP_ITEM_LIST_ = std::move(drops);
    // Set last, since ApplyRemoteSettings does nothing until the records and drop lists are there.
    isInit_ = true;
}

// Goes through the chapters from 1 to n, builds each remote key from a prefix and the chapter
// number, and stores the result over the built-in value. The value in place is handed along as the
// default, so a second call starts from what the first one left.
void DB_Chapter::ApplyRemoteSettings() {
    if (!isInit_) return;
    // The default is the number of records, so without a stored count the loop covers every
    // chapter.
    int n = EncryptedPlayerPrefs::GetInt("NORMAL_CHAPTER_COUNT", static_cast<int>(CHAPTER_.size()));
    // A count of zero or less leaves all the built-in values alone.
    if (n < 1) return;
    // A count above the records would index past them: stop at the last record.
    if (n > static_cast<int>(CHAPTER_.size())) {
        // Only the message depends on the log switch; the count is cut down either way.
        if (OS_Support::LOG_SERVER_SETTING)
            OS_Support::LogError("<Color=Yellow>[ DB_Chapter ] NORMAL_CHAPTER_COUNT " + std::to_string(n) +
                                 " above the records; stopping at the last</Color>\n");
        n = static_cast<int>(CHAPTER_.size());
    }
    // Keys count chapters from 1 and the records from 0: k = 3 reads the keys ending in "0003" and
    // changes CHAPTER_[2].
    for (int k = 1; k <= n; ++k) {
        const std::string suffix = Digits(k, 4);
        Chapter& c = CHAPTER_[k - 1];
        // The current status is passed as 1 or 2 because the remote value is a number. A 2 maps
        // back to DEVELOPING on the next line, so the default leaves the status unchanged.
        const int state = RemoteValue::GetInt("CHAPTER_STATE_" + suffix,
                                              c.chapterStatus_ == ChapterStatus::OPENABLE ? 1 : 2, kStateRange);
        c.chapterStatus_ = state == 1 ? ChapterStatus::OPENABLE : ChapterStatus::DEVELOPING;
        for (const ChapterKey& key : kChapterKeys) {
            const std::string name = key.text + suffix;
            // Both helpers read the member as the default and then write the result to it, so the
            // switch only has to choose the member and its type.
            auto f = [&](float& v) { v = RemoteValue::GetFloat(name, v, key.range); };
            auto i = [&](int& v) { v = RemoteValue::GetInt(name, v, key.range); };
            switch (key.field) {
                case Field::ENEMY_POWER: f(c.stageEnemyPowerUp_); break;
                case Field::CRASH_DAMAGE: i(c.ballCrashFloorDamage_); break;
                case Field::BLESSING: f(c.goodBlessingRate_); break;
                case Field::GOOD_SKILL: f(c.goodSkillRate_); break;
                case Field::AUTO_DESTROY: i(c.autoBlockDestroyCnt_); break;
                case Field::BULLET_SPEED: f(c.enemyBulletSpeed_); break;
                case Field::MERCHANT: f(c.blackMerchantChance_); break;
                case Field::DIFFICULTY: i(c.difficultyStageReduce_); break;
                case Field::BALL_SPEED: f(c.ballSpeed_); break;
                case Field::BALL_FIRST: f(c.ballSpeedFirst_); break;
                case Field::BALL_REDUCE: f(c.ballSpeedReduce_); break;
                case Field::GUIDE_SERVE: i(c.ballGuideServe_); break;
                case Field::GUIDE_SPEED: f(c.ballGuideServeSpd_); break;
                case Field::GUIDE_DOWN: i(c.ballGuideDownMax_); break;
            }
        }
        // A reference, so the changes land in the stored list and not in a copy.
        std::vector<DropItem>& drops = CHAPTER_DROP_ITEM_LIST_[k - 1];
        for (const DropKey& key : kDropKeys) {
            DropItem& row = drops[key.row];
            const std::string name = key.text + suffix;
            switch (key.field) {
                case DropField::RATE: row.itemDropRate = RemoteValue::GetFloat(name, row.itemDropRate, key.range()); break;
                case DropField::MIN: row.itemMinValue = RemoteValue::GetInt(name, row.itemMinValue, key.range()); break;
                case DropField::MAX: row.itemMaxValue = RemoteValue::GetInt(name, row.itemMaxValue, key.range()); break;
            }
        }
    }
}

// Gives the range a remote value must lie in, or nullopt for a key that is not one of this
// table's. "CHAPTER_BALL_SPEED_0003" loses its last four characters and matches
// "CHAPTER_BALL_SPEED_", which gives 0.1 to 10. "NORMAL_CHAPTER_COUNT" matches no name.
std::optional<RemoteValue::Range> DB_Chapter::RemoteRange(std::string_view key) {
    // The key is the name followed by the chapter's number in four digits.
    if (key.size() <= 4) return std::nullopt;
    const std::string_view name = key.substr(0, key.size() - 4);
    // The state key is tested on its own because kChapterKeys does not hold it. The comparisons
    // here are of whole names, so "CHAPTER_BALL_SPEED_FIRST_" is not taken for
    // "CHAPTER_BALL_SPEED_".
    if (name == "CHAPTER_STATE_") return kStateRange;
    for (const ChapterKey& k : kChapterKeys)
        if (name == k.text) return k.range;
    for (const DropKey& k : kDropKeys)
        if (name == k.text) return k.range();
    return std::nullopt;
}

// Takes the chapter index, counted from 0. An index outside the table, negative ones included,
// gets 12000, so index 10 does too.
int DB_Chapter::ChapterStageClearExpRate(int c) {
    // Inside this function the name hides the file's range constant kRate.
    static constexpr int kRate[10] = {5, 17, 33, 83, 167, 333, 833, 1667, 3333, 6667};
    return c >= 0 && c <= 9 ? kRate[c] : 12000;
}

int64_t DB_Chapter::GetChapterStageClearExp(int clearStage, int selectedChapter) {
    // Both factors are widened before the product, so it is computed in 64 bits. Thirty stages in
    // chapter index 2 give 33 * 30 = 990.
    return static_cast<int64_t>(ChapterStageClearExpRate(selectedChapter)) * static_cast<int64_t>(clearStage);
}

// Lists the stage paths a run can ask for, with their variant suffixes. It needs just the lists
// made by the constructor. The set drops repeats, such as the angel stage that appears in every
// chapter, and also puts the result in a fixed, sorted order.
std::vector<std::string> DB_Chapter::AllLoadableStagePaths() const {
    std::set<std::string> paths{ANGEL, DEVIL, DARK_MERCHANT, CHAPTER_01 + STAGE_TUTORIAL_000,
                                CHAPTER_01 + STAGE_TUTORIAL_001, CHAPTER_01 + STAGE_TUTORIAL_002};
    // The run director's suffix rules: in chapters 0 to 2 every stage but 6, 11, 16, ... takes
    // "_1" to "_3" (chapter 1 only "_1" from stage 22); in chapter 7 stages 2, 3 and 5 take the
    // boss order 1-3 and stages 8, 9, 11 and 12 the boss order 1-4.
    for (int c = 0; c < CHAPTER_COUNT; ++c) {
        const std::vector<std::string>& list = StageController_[c];
        // n is the stage number, and entry 0 of a list is stage 2, hence the n - 2 below. A list
        // of ten entries covers stages 2 to 11.
        for (int n = 2; n <= static_cast<int>(list.size()) + 1; ++n) {
            const std::string& e = list[n - 2];
            int variants = 0;
            bool onlyFirst = false;
            if (c <= 2) {
                // In chapters 0 to 2 the angel entries fall on these stages: entry 4 is stage 6,
                // and 6 % 5 is 1. They therefore get no suffix, as does the last stage of each of
                // the three lists.
                if (n % 5 == 1) variants = 0;
                else if (c == 1 && n >= 22) onlyFirst = true;
                else variants = 3;
            } else if (c == 7) {
                // These stages are the entries with template 1, which come out as "_1" to "_3".
                // Templates 4 and 10 and the angel entries keep their plain path.
                if (n == 2 || n == 3 || n == 5) variants = 3;
                else if (n == 8 || n == 9 || n == 11 || n == 12) variants = 4;
            }
            // onlyFirst must be tested before variants, which is still 0 in that case; the other
            // way round, the plain path would be added instead. Stage 22 of chapter index 1 is
            // template 31 and yields the path ending in "031A_1".
            if (onlyFirst) paths.insert(e + "_1");
            else if (variants == 0) paths.insert(e);
            // Runs no times when variants is 0, so a stage gets either its plain path, "_1" alone
            // or the numbered set.
            for (int v = 1; v <= variants; ++v) paths.insert(e + "_" + std::to_string(v));
        }
    }
    return {paths.begin(), paths.end()};
}
