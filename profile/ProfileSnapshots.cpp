// The load routine that fills the profile at start, the continue-run snapshot that lets an
// interrupted run go on after a restart, and the focus snapshot kept while the app is away.
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileGlobal.h"

// ---- load routine ------------------------------------------------------------------------------

void DB_PlayerGameData::ReadContinueGamePlaying() {
    // SavePlayingData sets this mark and ClearPlayingData deletes it, so true means that a saved
    // run was never ended or dropped.
    isContinueGamePlaying_ = GetPrefBool(HXConfig::USER_GAME_IS_PLAYING, false);
}

// Starts the load routine unless it has been started already; callers may ask repeatedly.
void DB_PlayerGameData::Init_Start() {
    if (OS_Support::LOG_LOGIN)
        qx::log::Error(std::string("[ DB_PlayerGameData ] - Init_Start - isInitStart : ") + (isInitStart_ ? "True" : "False") +
                       " -\n");
    if (isInitStart_) return;
    isInitStart_ = true;  // set before the first step, so a second call in the same frame starts nothing
    StartRoutine(Init());
}

// Waits for the signed-in identity, copies the stored values into the profile, builds talents and
// equipment from them, and then picks what the lobby opens with. It runs as a routine, so other
// code runs during its waits.
qx::Routine DB_PlayerGameData::Init() {
    isInitStart_ = true;
    if (OS_Support::LOG_DB) qx::log::Error("<Color=Lime>[ DB_PlayerGameData ] - Init() - Start</Color>\n");
    // There is no time limit: without a login and a user id nothing below is loaded. The identity
    // is fetched anew on each pass, every half second.
    for (;;) {
        const auto& id = OS_Support::identity();
        if (id.GAME_SERVICE_LOGINED && UidText() != "null") break;
        if (OS_Support::LOG_DB)
            qx::log::Error("<Color=Lime>■■■■■■■■■■ [ DB_PlayerGameData ] - Init() - Waiting... ■■■■■■■■■■</Color>\n");
        co_await qx::WaitSeconds(0.5f);
    }
    // (The lobby shows no sign-in labels of its own to hide once the identity is known.)
    links().ServerTimeCheck();
    // The load goes on after this short wait whether or not the time check has finished.
    co_await qx::WaitSeconds(0.1f);

    setUserMoveButtonType(GetPrefInt(HXConfig::USER_MOVE_BUTTON_TYPE, 0));
    // The base stats come from constants at every start, not from the preferences.
    Base_User_Attack_ = HXConfig::USER_FIRST_BASE_ATTACK;
    Base_User_HP_MAX_ = HXConfig::USER_FIRST_BASE_HP;
    Base_User_SlidingSpeed_ = HXConfig::USER_FIRST_BASE_SLIDING_SPEED;
    Base_User_SlidingDistance_ = HXConfig::USER_FIRST_BASE_SLIDING_DISTANCE;
    Base_User_Critical_Power_ = HXConfig::USER_FIRST_BASE_CRITICAL_POWER;
    Base_User_Critical_Rate_ = HXConfig::USER_FIRST_BASE_CRITICAL_RATE;
    Base_User_Avoid_Rate_ = HXConfig::USER_FIRST_BASE_AVOID_RATE;
    setOpenChapter(GetPrefInt(HXConfig::OPEN_CHAPTER, 0));
    setSelectedChapter(GetPrefInt(HXConfig::SELECTED_CHAPTER, 0));
    // The level is set before the experience, because the experience setter ends with the level-up
    // check. That check starts from this level and raises it if the stored experience already
    // covers more.
    setUserLevel(GetPrefInt(HXConfig::USER_LEVEL, HXConfig::USER_FIRST_ACCOUNT_LEVEL));
    USER_EXP(GetPrefLong(HXConfig::USER_EXP, HXConfig::USER_FIRST_ACCOUNT_EXP));
    setActionPoint(GetPrefInt(HXConfig::USER_ACTIONPOINT, HXConfig::USER_FIRST_ACCOUNT_ACTIONPOINT));
    setGem(GetPrefInt(HXConfig::USER_GEM, HXConfig::USER_FIRST_ACCOUNT_GEM));
    setCoin(GetPrefInt(HXConfig::USER_COIN, HXConfig::USER_FIRST_ACCOUNT_COIN));
    setSilverKey(GetPrefInt(HXConfig::USER_SILVER_KEY, HXConfig::USER_FIRST_ACCOUNT_SILVER_KEY));
    setGoldKey(GetPrefInt(HXConfig::USER_GOLD_KEY, HXConfig::USER_FIRST_ACCOUNT_GOLD_KEY));
    setUser_Scroll_Weapon(GetPrefInt(HXConfig::USER_SCROLL_WEAPON, HXConfig::USER_FIRST_ACCOUNT_SCROLL_WEAPON));
    setUser_Scroll_Armor(GetPrefInt(HXConfig::USER_SCROLL_ARMOR, HXConfig::USER_FIRST_ACCOUNT_SCROLL_ARMOR));
    setUser_Scroll_Accessory(GetPrefInt(HXConfig::USER_SCROLL_ACCESSORY, HXConfig::USER_FIRST_ACCOUNT_SCROLL_ACC));
    setUser_Scroll_Pet(GetPrefInt(HXConfig::USER_SCROLL_PET, HXConfig::USER_FIRST_ACCOUNT_SCROLL_PET));
    setGemPiece(GetPrefInt(HXConfig::USER_GEM_PIECE, HXConfig::USER_FIRST_ACCOUNT_GEM_PIECE));
    setSilverKeyPiece(GetPrefInt(HXConfig::USER_SILVER_KEY_PIECE, HXConfig::USER_FIRST_ACCOUNT_SILVER_KEY_PIECE));
    setUserRandomScrollPiece(GetPrefInt(HXConfig::USER_RANDOM_SCROLL_PIECE, HXConfig::USER_FIRST_ACCOUNT_RANDOM_SCROLL_PIECE));
    setResurectionKit(GetPrefInt(HXConfig::USER_RESURECTION_KIT, HXConfig::USER_FIRST_ACCOUNT_RESURECTION_KIT));
    setEventPackageBuyCount(GetPrefInt(HXConfig::EVENT_PACKAGE_BUY_COUNT, 0));
    setUserTalentTotalLevel(GetPrefInt(HXConfig::USER_TALETN_TOTAL_LEVEL, HXConfig::USER_FIRST_ACCOUNT_TALENT_SKILL_LEVEL));
    setUserGameAutoSaveCount(GetPrefInt(HXConfig::USER_GAME_AUTOSAVE, HXConfig::USER_FIRST_ACCOUNT_SCROLL_AUTO_SAVE_COUNT));
    setUserGamePlayCount(GetPrefInt(HXConfig::USER_GAME_PLAY_COUNT, HXConfig::USER_FIRST_ACCOUNT_GAME_PLAY_COUNT));
    if (OS_Support::LOG_DB) qx::log::Error("<Color=Lime>[ DB_PlayerGameData ] - Init() - values loaded</Color>\n");

    // Needs the talent total set above, since the single talent levels are derived from it.
    LoadTalent();
    LoadEquipmentItemFromDBToList(true);
    links().SettingsInit();
    isInited() = true;
    links().QuestInit();
    // From here on OnApplicationFocus saves and restores. Any earlier, a focus change could
    // snapshot fields that have not been loaded.
    isLoaded_ = true;
    links().AdsInit();
    // Has to come before the test below and before NewbieCheck, as both look at the flag it reads.
    ReadContinueGamePlaying();
    if (OS_Support::LOG_DB) qx::log::Error("<Color=Lime>[ DB_PlayerGameData ] - Init() - loaded</Color>\n");
    // A run waiting to be continued, or a new account, gets neither the attendance window nor the
    // planet tab from here.
    if (isContinueGamePlaying_ || NewbieCheck()) co_return;

    // The window needs a reward count from 1 to WEEK_DAY - 1 and a full day since the attendance
    // timer; exactly one day is enough.
    int attendance = getDailyAttendanceReward();
    if (attendance < HXConfig::WEEK_DAY && attendance >= 1 &&
        links().getTimeNowSec() >= getDailyAttendanceRewardTimer() + ProfileGlobal::ONE_DAY_SECOND)
        links().Show_Daily_Attendance_Check();
    links().PressTabButton_Planet();
}

// True only for an account that still has its starting coins and gems and no talents, has no run
// to continue, and stands at exactly 10 tutorial rewards. One spent or earned coin is enough to
// make it false.
bool DB_PlayerGameData::NewbieCheck() {
    if (EncryptedPlayerPrefs::GetInt("NEWBIE_STATE", 0) != 0) return false;
    if (getCoin() != HXConfig::USER_FIRST_ACCOUNT_COIN) return false;
    if (getGem() != HXConfig::USER_FIRST_ACCOUNT_GEM) return false;
    if (getUserTalentTotalLevel() != 0) return false;
    if (isContinueGamePlaying_) return false;
    return getTutorialRewardCount() == 10;
}

// ---- continue-run snapshot ----------------------------------------------------------------------

namespace {
// The snapshot is saved at every hit on the hero, and its loot and skills rarely change
// between two saves: their texts are kept with the lists they were written from.
struct SnapshotTexts {
    // Empty until the first save, which tells "nothing written yet" from a list that is itself
    // empty; an empty list therefore still gets its text.
    std::optional<std::vector<AcheiveItem>> loot;
    std::string lootText;
    std::optional<std::vector<int>> skills;
    std::string skillsText;

    // Returns the kept text and calls write only when the list differs from the one kept. The list
    // must be handed over with std::move, and the returned reference shows the new text after a
    // later call with another list.
    template <class List, class Write>
    static const std::string& Text(std::optional<List>& kept, std::string& text, List&& list, Write write) {
        if (!kept || *kept != list) {
            // The text is written before the list is moved into the cache; after the move the
            // parameter no longer holds the entries.
            text = write(list);
            kept = std::move(list);
        }
        return text;
    }
};
}  // namespace

// Captures the running run and writes it to the preferences, where ReadContinueGamePlaying,
// ContinueGame and LoadPlayingData find it. With isSkill set it can also move the run on to the
// next stage, at most once while the stage mark stands.
void DB_PlayerGameData::SavePlayingData(bool isSkill) {
    // Declared first, so it lives through every write of this save and ends only on return.
    const WriteBatch batch;
    PlayingRunValues v = links().Capture();
    auto& texts = scene().State<SnapshotTexts>();
    // Loot and skills are moved out of v here and in the next call, so only the plain numbers of v
    // may be read afterwards.
    const std::string& lootText = SnapshotTexts::Text(texts.loot, texts.lootText, std::move(v.loot), ProfileJson::WriteRewards);
    const std::string& skillsText =
        SnapshotTexts::Text(texts.skills, texts.skillsText, std::move(v.learnedSkills), ProfileJson::WriteInts);

    int a = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 0);
    int b = v.stageNumber;
    int c = v.clearStage;
    bool d = GetPrefBool(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE, false);
    isStageSave_ = d;
    // The stored stage does not fall between saves: with 5 stored and the run at 4, it stays 5.
    int e = std::max(a, b);
    // Example: 3 stored, the run at 3, no mark yet and isSkill set. The mark is set, the run
    // director moves to 4 and 4 is stored. The next such save finds the mark and stores 4 again
    // instead of going to 5.
    if (a <= b && isSkill && !d) {
        SetPrefBool(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE, true);
        isStageSave_ = true;
        links().SetStageNumber(b + 1);
        e = b + 1;
    }

    // Makes the next start treat the run as one that can be continued.
    SetPrefBool(HXConfig::USER_GAME_IS_PLAYING, true);
    SetPrefString(HXConfig::USER_GAME_IS_PLAYING_ACHIVEITEM, lootText);
    SetPrefString(HXConfig::USER_GAME_IS_PLAYING_LEARN_SKILL, skillsText);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER, selectedChapter_);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, e);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_CLEAR_STAGE, c);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_LEVEL, v.playingLevel);
    SetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_EXP, v.exp);
    SetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_NEED_EXP, v.needExp);
    SetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_BEFORE_EXP, v.beforeExp);
    SetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_MAX_HP_RATE, v.maxHpRate);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_MAX_HP, v.maxHp);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, v.hp);
    if (OS_Support::LOG_DB) {
        qx::log::Error("saveUseSkillResurrection : " + std::to_string(v.skillResurrection));
        qx::log::Error("saveUseResurrection : " + std::to_string(v.popupResurrection));
    }
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SKILL_RESURRECTION, v.skillResurrection);
    SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_RESURRECTION, v.popupResurrection);
    SetPrefInt(HXConfig::LEVEL_UP_AVAIALBLE_SKILL_CNT, v.levelUpSkillCnt);
    SetPrefInt(HXConfig::STAGE_EQUIPMENT_TIME_GET_COUNT, v.stageEquipmentGetCount);
}

// Gathers the stored run into one PlayingRunValues and hands it over in a single Restore call.
// Nothing is changed while reading, so text that cannot be parsed costs only its own list. The
// index is not used.
void DB_PlayerGameData::LoadPlayingData(int /*index*/, bool isShotDown) {
    PlayingRunValues v;
    // Tells Restore an empty loot list that was read from one that was not, since v.loot is empty
    // in both cases.
    bool lootRestored = false;
    std::string lootText = GetPrefString(HXConfig::USER_GAME_IS_PLAYING_ACHIVEITEM, "");
    // "null" and an empty text both leave the run's loot as it was.
    if (lootText != "null" && !lootText.empty()) {
        if (auto loot = ProfileJson::ReadRewards(lootText)) {
            v.loot = std::move(*loot);
            lootRestored = true;
        } else {
            qx::log::Error("[ DB_PlayerGameData ] - the saved run loot could not be read; the run keeps its loot\n");
        }
    }
    std::string skillsText = GetPrefString(HXConfig::USER_GAME_IS_PLAYING_LEARN_SKILL, "");
    // Unlike the loot, skills have no flag of their own: missing or unreadable text reaches
    // Restore as an empty list.
    if (!skillsText.empty()) {
        if (auto skills = ProfileJson::ReadInts(skillsText)) v.learnedSkills = std::move(*skills);
        else qx::log::Error("[ DB_PlayerGameData ] - the saved run skills could not be read; none are restored\n");
    }
    int chapter = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER, 0);
    v.stageNumber = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 0);
    v.clearStage = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_CLEAR_STAGE, 0);
    v.playingLevel = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_LEVEL, 0);
    v.exp = GetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_EXP, 0);
    v.needExp = GetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_NEED_EXP, 0);
    v.beforeExp = GetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_BEFORE_EXP, 0);
    v.maxHpRate = GetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_MAX_HP_RATE, 0);
    v.maxHp = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_MAX_HP, 0);
    v.hp = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_HP, 0);
    v.skillResurrection = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SKILL_RESURRECTION, 0);
    v.popupResurrection = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_RESURRECTION, 0);
    v.levelUpSkillCnt = GetPrefInt(HXConfig::LEVEL_UP_AVAIALBLE_SKILL_CNT, 0);
    v.stageEquipmentGetCount = GetPrefInt(HXConfig::STAGE_EQUIPMENT_TIME_GET_COUNT, 0);

    // Touch is blocked only for a run past stage 1, and only when the caller passes isShotDown.
    if (v.stageNumber > 1 && isShotDown) links().SetTouchBlock(5.0f);
    // The chapter is not part of PlayingRunValues. It is selected first, so that whatever serves
    // Restore already finds the run's chapter.
    setSelectedChapter(chapter);
    links().Restore(v, lootRestored);
}

// Reads just the chapter and stage and starts play there; the run's other values are brought back
// by LoadPlayingData. The chapter is selected before PlayStart, because stage numbers count within
// the selected chapter.
void DB_PlayerGameData::ContinueGame() {
    int chapter = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER, 0);
    int stage = GetPrefInt(HXConfig::USER_GAME_IS_PLAYING_STAGE, 0);
    links().HideElevatorLever();
    setSelectedChapter(chapter);
    links().PlayStart(stage);
}

// Drops the saved run before starting, so that its stage, mark and random seed cannot carry over.
// The new run starts at stage 0 and asks for the action point to be consumed.
void DB_PlayerGameData::NewGame() {
    ClearPlayingData(true);
    links().HideElevatorLever();
    links().PressPlayStart_Do(0, true);
}

// Forgets the saved run in memory and in the preferences. Loot, skills, level and health texts
// stay stored, but without the playing mark they are not offered at the next start, and the next
// SavePlayingData overwrites them.
void DB_PlayerGameData::ClearPlayingData(bool isPanelPlanet) {
    isContinueGamePlaying_ = false;
    links().ClearLearnedSkills();
    // The seed and its counters are reset in the fields as well as in the preferences; if either
    // were left, the next run could pick up the old random sequence.
    playRandomSeed_ = -1;
    playRandomUsingCount_ = -1;
    playRandomBeforeUsingCount_ = -1;
    DeletePref(HXConfig::USER_GAME_PLAYING_RANDOM_SEED);
    DeletePref(HXConfig::USER_GAME_PLAYING_RANDOM_SEED_USING_COUNT);
    DeletePref(HXConfig::USER_GAME_PLAYING_RANDOM_SEED_BEFORE_USING_COUNT);
    DeletePref(HXConfig::USER_GAME_IS_PLAYING_SELECT_CHAPTER);
    // SavePlayingData keeps the larger of the stored and current stage, so a leftover 8 would turn
    // stage 1 of the next run into 8.
    DeletePref(HXConfig::USER_GAME_IS_PLAYING_STAGE);
    DeletePref(HXConfig::USER_GAME_IS_PLAYING);
    // The stored mark and its field go together. A mark left behind would keep the new run's first
    // skill save from moving on to the next stage.
    DeletePref(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE);
    isStageSave_ = false;
    if (isPanelPlanet) links().PressTabButton_Planet();
}

// ---- focus snapshot ------------------------------------------------------------------------------

namespace {
// Names this run of the game: a snapshot written by an earlier run (an app killed while in the
// background) may be older than values written since, and is never restored.
struct RunToken {
    // Two random draws joined by a dash, so two runs are very unlikely to get the same text. It is
    // drawn when the state object is created and stays the same while that object lives.
    std::string value = [] {
        std::random_device rd;
        return std::to_string(rd()) + "-" + std::to_string(rd());
    }();
};
// Saving and loading both take the token from here, so they compare the same value within one run.
const std::string& ThisRun() { return qx::Scene::Get().State<RunToken>().value; }

}  // namespace

// Copies the profile's fields into preferences with keys of their own, apart from the regular
// ones. A field saved here needs its matching line in GameDataTempLoad under the same key, or it
// will not come back.
void DB_PlayerGameData::GameDataTempSave() {
    SetPrefBool("GameDataTemp", true);
    // The old mark goes before any value is written. Otherwise a save broken off halfway would mix
    // new and old values under a mark that still counts as complete.
    DeletePref(kGameDataTempCompleteKey);
    SetPrefInt("Base_User_Attack", Base_User_Attack_);
    SetPrefInt("Base_User_HP_MAX", Base_User_HP_MAX_);
    SetPrefFloat("Base_User_SlidingSpeed", Base_User_SlidingSpeed_);
    SetPrefFloat("Base_User_SlidingDistance", Base_User_SlidingDistance_);
    SetPrefFloat("Base_User_Critical_Power", Base_User_Critical_Power_);
    SetPrefFloat("Base_User_Critical_Rate", Base_User_Critical_Rate_);
    SetPrefFloat("Base_User_Avoid_Rate", Base_User_Avoid_Rate_);
    // The fields are written as they stand, without going through the loading getters. That relies
    // on Init having filled them, which OnApplicationFocus checks through isLoaded_.
    SetPrefInt("openChapter", openChapter_);
    SetPrefInt("selectedChapter", selectedChapter_);
    SetPrefInt("eventPakageBuyCount", eventPackageBuyCount_);
    SetPrefInt("user_game_play_count", user_game_play_count_);
    SetPrefInt("gacha_random_seed_normal", gacha_random_seed_normal_);
    SetPrefInt("gacha_random_using_count_normal", gacha_random_using_count_normal_);
    SetPrefInt("gacha_random_seed_premium", gacha_random_seed_premium_);
    SetPrefInt("gacha_random_using_count_premium", gacha_random_using_count_premium_);
    SetPrefInt("gacha_premium_open_count", gacha_premium_open_count_);
    SetPrefInt("gacha_random_seed_supply", gacha_random_seed_supply_);
    SetPrefInt("gacha_random_using_count_supply", gacha_random_using_count_supply_);
    SetPrefInt("gacha_random_seed_scroll", gacha_random_seed_scroll_);
    SetPrefInt("gacha_random_using_count_scroll", gacha_random_using_count_scroll_);
    SetPrefInt("playingTotalCountNormal", playingTotalCountNormal_);
    // The level is the exception and is read through its getter; its key carries the getter's
    // name, and the load must use the same one.
    SetPrefInt("getUserLevel", getUserLevel());
    SetPrefLong("user_exp", user_exp_);
    SetPrefInt("user_actionpoint", user_actionpoint_);
    SetPrefLong("user_actionpoint_recovery_timer", user_actionpoint_recovery_timer_);
    SetPrefLong("user_gacha_normal_free_timer", user_gacha_normal_free_timer_);
    SetPrefLong("user_gacha_primium_free_timer", user_gacha_primium_free_timer_);
    SetPrefLong("user_supply_timer", user_supply_timer_);
    SetPrefInt("user_gem", user_gem_);
    SetPrefInt("user_gem_piece", user_gem_piece_);
    SetPrefInt("user_coin", user_coin_);
    SetPrefInt("user_SilverKey", user_SilverKey_);
    SetPrefInt("user_SilverKeyPiece", user_SilverKeyPiece_);
    SetPrefInt("user_GoldKey", user_GoldKey_);
    SetPrefInt("resurectionKit", resurectionKit_);
    SetPrefInt("user_scroll_weapon", user_scroll_weapon_);
    SetPrefInt("user_scroll_armor", user_scroll_armor_);
    SetPrefInt("user_scroll_accessory", user_scroll_accessory_);
    SetPrefInt("user_scroll_pet", user_scroll_pet_);
    SetPrefInt("user_scroll_skin", user_scroll_skin_);
    SetPrefInt("user_random_scroll_piece", user_random_scroll_piece_);
    SetPrefInt("userGameAutoSaveCount", userGameAutoSaveCount_);
    SetPrefInt("daily_attendance_reward", daily_attendance_reward_);
    SetPrefLong("daily_attendance_reward_timer", daily_attendance_reward_timer_);
    SetPrefInt("daily_pakage_supply", daily_pakage_supply_);
    SetPrefInt("daily_pakage_growth", daily_pakage_growth_);
    SetPrefInt("daily_pakage_advance", daily_pakage_advance_);
    SetPrefInt("userBattlePassSeason", userBattlePassSeason_);
    SetPrefLong("userBattlePassTimeRemaining", userBattlePassTimeRemaining_);
    SetPrefInt("userBattlePassLevel", userBattlePassLevel_);
    SetPrefInt("userBattlePassFreeGetRewardedLevel", userBattlePassFreeGetRewardedLevel_);
    SetPrefInt("userBattlePassPaidGetRewardedLevel", userBattlePassPaidGetRewardedLevel_);
    SetPrefInt("userBattlePassKillCount", userBattlePassKillCount_);
    SetPrefInt("userBattlePassBuy", userBattlePassBuy_);
    SetPrefInt("userAdFree", userAdFree_);
    // The clock values live outside the profile, so they are fetched, and later put back, through
    // the links.
    SetPrefDouble("SCGlobal.SERVER_CLIENT_TIME_SEC_DIFF", links().getServerClientTimeSecDiff());
    SetPrefLong("G.DAILY_REWARD_DAY", links().getDailyRewardDayField());
    // Written last: a snapshot without this mark (an interrupted save) is never restored.
    SetPrefString(kGameDataTempCompleteKey, ThisRun());
}

// Has three outcomes. Without a snapshot nothing happens; a complete one from this run is
// restored; any other is skipped with a warning and the fields keep their values. In the last two
// cases the snapshot is used up and the equipment list is loaded again.
void DB_PlayerGameData::GameDataTempLoad() {
    if (!GetPrefBool("GameDataTemp", false)) return;
    if (GetPrefString(kGameDataTempCompleteKey, "") == ThisRun()) {
        // Values go straight into the fields, so the regular preferences are not written and no
        // screen is refreshed for them.
        Base_User_Attack_ = GetPrefInt("Base_User_Attack", 0);
        Base_User_HP_MAX_ = GetPrefInt("Base_User_HP_MAX", 0);
        Base_User_SlidingSpeed_ = GetPrefFloat("Base_User_SlidingSpeed", 0);
        Base_User_SlidingDistance_ = GetPrefFloat("Base_User_SlidingDistance", 0);
        Base_User_Critical_Power_ = GetPrefFloat("Base_User_Critical_Power", 0);
        Base_User_Critical_Rate_ = GetPrefFloat("Base_User_Critical_Rate", 0);
        Base_User_Avoid_Rate_ = GetPrefFloat("Base_User_Avoid_Rate", 0);
        openChapter_ = GetPrefInt("openChapter", 0);
        selectedChapter_ = GetPrefInt("selectedChapter", 0);
        eventPackageBuyCount_ = GetPrefInt("eventPakageBuyCount", 0);
        user_game_play_count_ = GetPrefInt("user_game_play_count", 0);
        gacha_random_seed_normal_ = GetPrefInt("gacha_random_seed_normal", 0);
        gacha_random_using_count_normal_ = GetPrefInt("gacha_random_using_count_normal", 0);
        gacha_random_seed_premium_ = GetPrefInt("gacha_random_seed_premium", 0);
        gacha_random_using_count_premium_ = GetPrefInt("gacha_random_using_count_premium", 0);
        gacha_premium_open_count_ = GetPrefInt("gacha_premium_open_count", 0);
        gacha_random_seed_supply_ = GetPrefInt("gacha_random_seed_supply", 0);
        gacha_random_using_count_supply_ = GetPrefInt("gacha_random_using_count_supply", 0);
        gacha_random_seed_scroll_ = GetPrefInt("gacha_random_seed_scroll", 0);
        gacha_random_using_count_scroll_ = GetPrefInt("gacha_random_using_count_scroll", 0);
        playingTotalCountNormal_ = GetPrefInt("playingTotalCountNormal", 0);
        // Goes through the setter, unlike its neighbours, so the level is also stored and the
        // level label, gauge and talents are refreshed.
        setUserLevel(GetPrefInt("getUserLevel", 0));
        // A plain assignment: the experience setter would run the level-up check and could change
        // the level just restored.
        user_exp_ = GetPrefLong("user_exp", 0);
        user_actionpoint_ = GetPrefInt("user_actionpoint", 0);
        user_actionpoint_recovery_timer_ = GetPrefLong("user_actionpoint_recovery_timer", 0);
        user_gacha_normal_free_timer_ = GetPrefLong("user_gacha_normal_free_timer", 0);
        user_gacha_primium_free_timer_ = GetPrefLong("user_gacha_primium_free_timer", 0);
        user_supply_timer_ = GetPrefLong("user_supply_timer", 0);
        user_gem_ = GetPrefInt("user_gem", 0);
        user_gem_piece_ = GetPrefInt("user_gem_piece", 0);
        user_coin_ = GetPrefInt("user_coin", 0);
        user_SilverKey_ = GetPrefInt("user_SilverKey", 0);
        user_SilverKeyPiece_ = GetPrefInt("user_SilverKeyPiece", 0);
        user_GoldKey_ = GetPrefInt("user_GoldKey", 0);
        resurectionKit_ = GetPrefInt("resurectionKit", 0);
        user_scroll_weapon_ = GetPrefInt("user_scroll_weapon", 0);
        user_scroll_armor_ = GetPrefInt("user_scroll_armor", 0);
        user_scroll_accessory_ = GetPrefInt("user_scroll_accessory", 0);
        user_scroll_pet_ = GetPrefInt("user_scroll_pet", 0);
        user_scroll_skin_ = GetPrefInt("user_scroll_skin", 0);
        user_random_scroll_piece_ = GetPrefInt("user_random_scroll_piece", 0);
        userGameAutoSaveCount_ = GetPrefInt("userGameAutoSaveCount", 0);
        daily_attendance_reward_ = GetPrefInt("daily_attendance_reward", 0);
        daily_attendance_reward_timer_ = GetPrefLong("daily_attendance_reward_timer", 0);
        daily_pakage_supply_ = GetPrefInt("daily_pakage_supply", 0);
        daily_pakage_growth_ = GetPrefInt("daily_pakage_growth", 0);
        daily_pakage_advance_ = GetPrefInt("daily_pakage_advance", 0);
        userBattlePassSeason_ = GetPrefInt("userBattlePassSeason", 0);
        userBattlePassTimeRemaining_ = GetPrefLong("userBattlePassTimeRemaining", 0);
        userBattlePassLevel_ = GetPrefInt("userBattlePassLevel", 0);
        userBattlePassFreeGetRewardedLevel_ = GetPrefInt("userBattlePassFreeGetRewardedLevel", 0);
        userBattlePassPaidGetRewardedLevel_ = GetPrefInt("userBattlePassPaidGetRewardedLevel", 0);
        userBattlePassKillCount_ = GetPrefInt("userBattlePassKillCount", 0);
        userBattlePassBuy_ = GetPrefInt("userBattlePassBuy", 0);
        userAdFree_ = GetPrefInt("userAdFree", 0);
        links().setServerClientTimeSecDiff(GetPrefDouble("SCGlobal.SERVER_CLIENT_TIME_SEC_DIFF", 0));
        links().setDailyRewardDayField(GetPrefLong("G.DAILY_REWARD_DAY", 0));
    } else {
        qx::log::Warning("[ DB_PlayerGameData ] - a focus snapshot from an earlier run or an unfinished save was ignored\n");
    }
    // Cleared for an ignored snapshot too, so each one is looked at once. Gaining focus again
    // without a save in between returns at the top.
    SetPrefBool("GameDataTemp", false);
    LoadEquipmentItemFromDBToList(true);
}

// Losing focus writes the snapshot and gaining it reads the snapshot back, so the two calls work
// as a pair. A gain without an earlier loss finds no snapshot and only shows the progress bar.
void DB_PlayerGameData::OnApplicationFocus(bool focus) {
    // Before Init has loaded everything the fields may still hold their starting values; saving
    // those and restoring them later would replace what Init loads in between.
    if (!isLoaded_) return;
    if (focus) {
        links().ShowProgressBar(0.5f);
        GameDataTempLoad();
    } else {
        GameDataTempSave();
    }
}
