// The player profile: every per-player persistent value (currencies, counters, timers,
// settings, season pass, progress, level, talents, inventory, seeded draw streams), each read
// lazily from the encrypted store under the user id and written through at once; plus the
// load routine, the continue-run and focus snapshots and the derived hero stats.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "profile/AcheiveItem.h"
#include "profile/ProfileLinks.h"
#include "profile/SC_EquipmentItem.h"

class DB_PlayerGameData : public qx::Behaviour {
public:
    // The profile of the current scene, created on its own object on first use.
    static DB_PlayerGameData* Ins();
    // Set by the load routine once the profile has been read (per scene).
    static bool& isInited();
    // Every profile write goes to the store's writer at once. A save made of many writes
    // holds them for its length and hands them over in one transaction when the outermost
    // batch ends, so a kill in the middle leaves the last whole save rather than half of a new one.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };
    // Holds the writes made while it lives as a batch does, and leaves them to the frame's
    // end-of-frame commit: a save repeated many times in a frame (each hit on the hero) is
    // stored in memory at once and reaches the file once, with the values of its last call.
    class FrameWrites {
    public:
        FrameWrites();
        ~FrameWrites();
        FrameWrites(const FrameWrites&) = delete;
        FrameWrites& operator=(const FrameWrites&) = delete;
    };

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    // ---- the slots this scene's folders above serve: the screens, the clock, the run ---------
    ProfileLinks& links();

    // ---- stored-settings layer: the user id followed directly by the key text ------------------
    static std::string UidText();  // "null" while the login has not resolved the id
    static std::string PrefKey(std::string_view keyText) { return UidText() + std::string(keyText); }
    static int GetPrefInt(std::string_view KEY, int BASE);
    static void SetPrefInt(std::string_view KEY, int BASE);
    static int64_t GetPrefLong(std::string_view KEY, int64_t BASE);
    static void SetPrefLong(std::string_view KEY, int64_t BASE);
    static float GetPrefFloat(std::string_view KEY, float BASE);
    static void SetPrefFloat(std::string_view KEY, float BASE);
    static double GetPrefDouble(std::string_view KEY, double BASE);
    static void SetPrefDouble(std::string_view KEY, double BASE);
    static bool GetPrefBool(std::string_view KEY, bool BASE);
    static void SetPrefBool(std::string_view KEY, bool BASE);
    static std::string GetPrefString(std::string_view KEY, std::string_view BASE);
    static std::string SetPrefString(std::string_view KEY, std::string_view BASE);
    // Deletes without saving: the deletion reaches the file with the next write or commit.
    static void DeletePref(std::string_view KEY);

    // ---- currencies and materials -------------------------------------------------------------
#define QX_BALANCE(Name)              \
    int get##Name();                  \
    void set##Name(int value);        \
    void plus##Name(int amount) { set##Name(get##Name() + amount); } \
    void sub##Name(int amount) { set##Name(get##Name() - amount); }
    QX_BALANCE(Coin)
    QX_BALANCE(Gem)
    QX_BALANCE(GemPiece)
    QX_BALANCE(SilverKey)
    QX_BALANCE(SilverKeyPiece)
    QX_BALANCE(GoldKey)
    QX_BALANCE(GoldKeyPiece)
    QX_BALANCE(ResurectionKit)
    QX_BALANCE(UserRandomScrollPiece)
    QX_BALANCE(User_Scroll_Weapon)
    QX_BALANCE(User_Scroll_Armor)
    QX_BALANCE(User_Scroll_Accessory)
    QX_BALANCE(User_Scroll_Pet)
    QX_BALANCE(User_Scroll_SmartWatch)
    QX_BALANCE(User_Scroll_Ball)
#undef QX_BALANCE
    int getUserGamePlayCount();
    void setUserGamePlayCount(int v);
    void plusUserGamePlayCount(int n) { setUserGamePlayCount(getUserGamePlayCount() + n); }

    int getPurchasedHeadSkinCount() const { return _purchasedHeadSkinCount; }
    void setPurchasedHeadSkinCount(int v) { _purchasedHeadSkinCount = v; }
    int getPurchasedBodySkinCount() const { return _purchasedBodySkinCount; }
    void setPurchasedBodySkinCount(int v) { _purchasedBodySkinCount = v; }
    int getPurchasedFaceAccSkinCount() const { return _purchasedFaceAccSkinCount; }
    void setPurchasedFaceAccSkinCount(int v) { _purchasedFaceAccSkinCount = v; }

    // ---- shop counters --------------------------------------------------------------------------
    int getAdvertisingRoulettePlayCount();
    void setAdvertisingRoulettePlayCount(int v);
    int getEventPackageBuyCount();
    void setEventPackageBuyCount(int v);
    // The kept arrays are shared with the caller, as the shop edits them in place.
    std::shared_ptr<std::vector<int>> getBuyDiamondCount();
    void setBuyDiamondCount(std::shared_ptr<std::vector<int>> values);
    std::shared_ptr<std::vector<int>> getBuyDailyCount();
    void setBuyDailyCount(std::shared_ptr<std::vector<int>> values);
    int getFirstBuyRewardStatus();
    void setFirstBuyRewardStatus(int v);
    bool isFirstCashItemBuy();
    int getAdFree();
    void setAdFree(int v);

    // ---- action points, daily counters, timers ----------------------------------------------------
    int getActionPoint();
    void setActionPoint(int v);
    void plusActionPoint(int n) { setActionPoint(getActionPoint() + n); }
    void subActionPoint(int n);
    int64_t getActionPointRecoveryTime();
    void setActionPointRecoveryTime(int64_t v);
    void plusActionPointRecoveryTime(int64_t n) { setActionPointRecoveryTime(getActionPointRecoveryTime() + n); }
    int getResurrectionFreeCount();
    void setResurrectionFreeCount(int v);
    void subResurrectionFreeCount(int n) { setResurrectionFreeCount(getResurrectionFreeCount() - n); }
    int getActionpointAdsRemainingCount();
    void setActionpointAdsRemainingCount(int v);
    void subActionpointAdsRemainingCount(int n) { setActionpointAdsRemainingCount(getActionpointAdsRemainingCount() - n); }
    int getDailyPakageSupply();
    void setDailyPakageSupply(int v);
    int getDailyPakageGrowth();
    void setDailyPakageGrowth(int v);
    int getDailyPakageAdvance();
    void setDailyPakageAdvance(int v);
    int getTutorialRewardCount();
    void setTutorialRewardCount(int v);
    int64_t getGachaNormalFreeTimer();
    void setGachaNormalFreeTimer(int64_t duration);  // a duration from now, not a time
    int64_t getGachaPrimiumFreeTimer();
    void setGachaPrimiumFreeTimer(int64_t duration);
    int64_t getSupplyTimer();
    void setSupplyTimer(int64_t v);
    int getDailyAttendanceReward();
    void setDailyAttendanceReward(int v);
    int64_t getDailyAttendanceRewardTimer();
    void setDailyAttendanceRewardTimer(int64_t v);

    // ---- settings, season pass, service flags ---------------------------------------------------
    int getUserMoveButtonType();
    void setUserMoveButtonType(int t);
    int getEquipemntItemSortType();
    void setEquipemntItemSortType(int v);
    bool getUserGameSettingVibration();
    void setUserGameSettingVibration(bool v);
    bool getUserGameSettingNotification();
    void setUserGameSettingNotification(bool v);
    bool getUserGameSettingBall_OutLine();
    void setUserGameSettingBall_OutLine(bool v);
    int getUserGameSettingGraphic();
    void setUserGameSettingGraphic(int v);
    float getUserGameSettingBGM();
    void setUserGameSettingBGM(float v);
    float getUserGameSettingEffectSound();
    void setUserGameSettingEffectSound(float v);
    float getUserGameSettingMasterVolume();
    void setUserGameSettingMasterVolume(float v);
    float getUserGameSettingBeforeBGM();
    void setUserGameSettingBeforeBGM(float v);
    float getUserGameSettingBeforeEffectSound();
    void setUserGameSettingBeforeEffectSound(float v);
    float getUserGameSettingBeforeMasterVolume();
    void setUserGameSettingBeforeMasterVolume(float v);
    int getUserGameAutoSaveCount();
    void setUserGameAutoSaveCount(int v);
    void plusUserGameAutoSaveCount(int n);
    int getBattlePassSeasonNo();
    void setBattlePassSeasonNo(int s);
    int getBattlePassBuy();
    void setBattlePassBuy(int v);
    int getBattlePassFreeGetRewardedLevel();
    void setBattlePassFreeGetRewardedLevel(int v);
    int getBattlePassPaidGetRewardedLevel();
    void setBattlePassPaidGetRewardedLevel(int v);
    int getBattlePassKillCount();
    void setBattlePassKillCount(int v);
    void plusBattlePassKillCount(int n) { setBattlePassKillCount(n + getBattlePassKillCount()); }
    int64_t getBattlePassTimeRemaining();
    void setBattlePassTimeRemaining(int64_t v);
    int getBattlePassLevel();
    // The kills per season-pass level every reader divides by: the remote value, or the
    // built-in one while the remote value is not above 0.
    static int getBattlePassLevelUpKills();
    bool isCheckEventPakageSkin_Head_0() const { return _isCheckEventPakageSkin_Head_0; }
    bool isCheckEventPakageSkin_Body_0() const { return _isCheckEventPakageSkin_Body_0; }
    int SERVER_REGISTERED();
    void SERVER_REGISTERED(int v);

    // ---- seeded draw streams ----------------------------------------------------------------------
    int GACHA_RANDOM_SEED_NORMAL();
    void GACHA_RANDOM_SEED_NORMAL(int v);
    int GACHA_RANDOM_USING_COUNT_NORMAL();
    void GACHA_RANDOM_USING_COUNT_NORMAL(int v);
    int GACHA_RANDOM_SEED_PREMIUM();
    void GACHA_RANDOM_SEED_PREMIUM(int v);
    int GACHA_RANDOM_USING_COUNT_PREMIUM();
    void GACHA_RANDOM_USING_COUNT_PREMIUM(int v);
    int GACHA_PREMIUM_OPEN_COUNT();
    void GACHA_PREMIUM_OPEN_COUNT(int v);
    int GACHA_RANDOM_SEED_SUPPLY();
    void GACHA_RANDOM_SEED_SUPPLY(int v);
    int GACHA_RANDOM_USING_COUNT_SUPPLY();
    void GACHA_RANDOM_USING_COUNT_SUPPLY(int v);
    int GACHA_RANDOM_SEED_SCROLL();
    void GACHA_RANDOM_SEED_SCROLL(int v);
    int GACHA_RANDOM_USING_COUNT_SCROLL();
    void GACHA_RANDOM_USING_COUNT_SCROLL(int v);
    int getPlayRandomSeed();
    void setPlayRandomSeed(int v);
    int getPlayRandomUsingCount();
    void setPlayRandomUsingCount(int v) { playRandomUsingCount = v; }
    void setSavePlayRandomUsingCount(int v);
    int getPlayRandomBeforeUsingCount();
    void setPlayRandomBeroeUsingCount(int v) { playRandomBeforeUsingCount = v; }
    void setSavePlayRandomBefroeUsingCount(int v);

    int RandomSeed_Normal(int MIN, int MAX);
    int RandomSeed_Premium(int MIN, int MAX);
    int RandomSeed_Supply(int MIN, int MAX);
    std::vector<int> RandomSeed_Supply(int MIN, int MAX, int randomArrayLength);
    int RandomSeed_SupplyScroll(int MIN, int MAX);
    int RandomSeedPlay(int MIN, int MAX);
    float RandomSeedPlay(float MIN, float MAX);
    static int GetFNV1aHashCode(int KIND, const std::string& str);
    int rndSupplyScrollCnt = 0;
    int rndSupplyCnt = 0;

    // ---- account level and experience ----------------------------------------------------------
    int getUserLevel();
    void setUserLevel(int v);
    void USER_LEVEL_UP(int value);
    int64_t USER_EXP();
    void USER_EXP(int64_t e);
    void plusUser_Exp(int64_t n) { USER_EXP(USER_EXP() + n); }
    bool USER_LEVEL_UP_CHECK();
    static double Need_USER_LEVEL_UP_EXP(int nowLevel);
    static double Need_USER_LEVEL_UP_TOTAL_EXP(int nowLevel);
    static double Pow(double target, double n);
    int USER_LEVEL_CHECK();
    float USER_NOW_EXP_PERCENT();
    static float Lerp(float nowValue, float finalValue, float timer);
    static int64_t Lerp(int64_t nowValue, int64_t finalValue, float timer);
    static double Lerp(double nowValue, int64_t finalValue, float timer);

    // ---- chapter progress and play counts --------------------------------------------------------
    int getOpenChapter();
    void setOpenChapter(int v);
    void plusOpenChapter(int n) { setOpenChapter(getOpenChapter() + n); }
    int getSelectedChapter();
    void setSelectedChapter(int v);
    int getBeforeSelectedChapter() const { return beforeSelectedChapter; }
    void setBeforeSelectedChapter(int v) { beforeSelectedChapter = v; }
    int getChapterStageCleared();
    void setChapterStageCleared(int v);
    int PlayCnt();
    void PlayCnt(int v);
    int DieCnt();
    void DieCnt(int v);
    int getChapterStageQuestClearCount();
    void setChapterStageQuestClearCount(int v);
    void plusChapterStageQuestClearCount(int n) { setChapterStageQuestClearCount(getChapterStageQuestClearCount() + n); }
    int PlayingTotalCountNormal();
    void PlayingTotalCountNormal(int v);
    void SetChapterClearStage(int clearStage);
    int GetNowChapterNowStage(int nowStage);
    int GetSelectChapterClearStage(int selectedChapter);

    // ---- talents ----------------------------------------------------------------------------------
    int getTalentLevel(int kind) const;
    void setTalentLevel(int kind, int v);
    void plusTalentLevel(int kind, int n) { setTalentLevel(kind, getTalentLevel(kind) + n); }
    int getUserTalentNanoCore() const { return getTalentLevel(0); }
    int getUserTalentPower() const { return getTalentLevel(1); }
    int getUserTalentCharge() const { return getTalentLevel(2); }
    int getUserTalentEvasion() const { return getTalentLevel(3); }
    int getUserTalentBooster() const { return getTalentLevel(4); }
    int getUserTalentEnerge() const { return getTalentLevel(5); }
    int getUserTalentRepair() const { return getTalentLevel(6); }
    int getUserTalentSupply() const { return getTalentLevel(7); }
    int getUserTalentBlessing() const { return getTalentLevel(8); }
    int getUserTalentTotalLevel();
    void setUserTalentTotalLevel(int v);
    void plusUserTalentTotalLevel(int n) { setUserTalentTotalLevel(getUserTalentTotalLevel() + n); }
    int getUserTalentNextTotalLevel() const { return user_talent_total_level + 1; }
    void LoadTalent();
    qx::Routine TalentUpgrade(bool isTestRecordingVideo);

    // ---- inventory and equipment stats -----------------------------------------------------------
    // The inventory in order; the profile owns the items, views only show them.
    const std::vector<std::shared_ptr<SC_EquipmentItem>>& listEquipment() const { return listEquipment_; }
    std::vector<DB_Equipment_Json> listDBEquipmentJson;
    std::shared_ptr<SC_EquipmentItem> MakeInventoryItem(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE,
                                                        int ITEM_UPGRADE, bool isAddInventory, bool isNewEffect);
    std::shared_ptr<SC_EquipmentItem> AddEquipmentItemFromGetting(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE,
                                                                  int ITEM_CODE, int ITEM_UPGRADE, bool isAddInventory);
    std::shared_ptr<SC_EquipmentItem> AddEquipmentItemFromGetting(const SC_EquipmentItem& item);
    void SubEquipmentItem(const std::vector<const SC_EquipmentItem*>& items);
    void AllResetEquipmentItem();
    void EquipmentAllDelete();
    std::string SaveEquipmentItemFromListToDB();
    void LoadEquipmentItemFromDBToList(bool deleteAll);
    void NewbiewItemSetting(int EQUIP, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE, int ITEM_UPGRADE);
    // Copies an equipped item's stats into the equipped-item fields (the equip step).
    void ApplyEquippedItemStats(const SC_EquipmentItem& item);
    // Puts a kind's equipped-item fields back to "nothing worn" (the unequip step).
    void ResetEquippedItemStats(int kind);
    int FinalAttackDamage(bool isInventory);
    int FinalMaxHP();
    float FinalCritical();
    int IdentifierCreate();
    int IdentifierDuplicateCheck(int identifier);
    // The key a stored inventory text that could not be read is kept under.
    static constexpr const char* kInventoryBackupKey = "INVENTORY_ITEM_UNREADABLE";

    // ---- load routine ----------------------------------------------------------------------------
    void Init_Start();
    qx::Routine Init();
    bool NewbieCheck();

    // ---- continue-run snapshot -------------------------------------------------------------------
    void SavePlayingData(bool isSkill);
    void LoadPlayingData(int index, bool isShotDown);
    void ContinueGame();
    void NewGame();
    void ClearPlayingData(bool isPanelPlanet = true);

    // ---- focus snapshot --------------------------------------------------------------------------
    void GameDataTempSave();
    void GameDataTempLoad();
    static constexpr const char* kGameDataTempCompleteKey = "GameDataTempComplete";

    // ---- fields -----------------------------------------------------------------------------------
    bool isContinueGamePlaying = false;
    bool isSwapController = false;
    int Base_User_Attack = 150, Base_User_HP_MAX = 600;
    float Base_User_SlidingSpeed = 15.0f, Base_User_SlidingDistance = 250.0f, Base_User_Critical_Power = 1.5f,
          Base_User_Critical_Rate = 0.02f, Base_User_Avoid_Rate = 0.02f, Base_User_SlidingCool = 1.0f;
    int Equip_Item_Weapon_Type = 0, Equip_Item_Weapon_Grade = 0, Equip_Item_Armor_Type = 0,
        Equip_Item_SmartWatch_Target_Count = 0;
    float Equip_Item_Weapon_Damage = 0, Equip_Item_Weapon_MoveSpeed = 0, Equip_Item_Weapon_DamagePer = 0,
          Equip_Item_Weapon_CriticalRate = 0, Equip_Item_Weapon_Critical_DamagePer = 0,
          Equip_Item_Weapon_InstantDeathPer = 0, Equip_Item_Weapon_DamageMultiplier_Add = 0, Equip_Item_Armor_HP = 0,
          Equip_Item_Armor_Dash_CooldownTIme_Reduce = 0, Equip_Item_Armor_Dash_Distance = 0,
          Equip_Item_Armor_Evasion = 0, Equip_Item_Armor_RecoveryItemEffect = 0, Equip_Item_Armor_Max_HP_Per = 0,
          Equip_Item_Armor_ReducedDamageOnHitRate = 0, Equip_Item_Acc_Block_Damage = 0,
          Equip_Item_Acc_Monster_Damage = 0, Equip_Item_Acc_Boss_Damage = 0, Equip_Item_Acc_EvasionPer = 0,
          Equip_Item_Acc_CriticalPer = 0, Equip_Item_Acc_MoveSpeedPer = 0, Equip_Item_Acc_Max_HP_Per = 0,
          Equip_Item_Acc_Add_BattleGetCoinPer = 0, Equip_Item_SmartWatch_HP = 0, Equip_Item_SmartWatch_Option_Value = 0,
          Equip_Item_SmartWatch_AddLastStageBlackMerchantPer = 0, Equip_Item_Ball_Damage = 0,
          Equip_Item_Ball_Option_Value = 0, Equip_Item_Ball_Devil_Skill_HP_Minus = 0;
    float Equip_Item_Weapon_DamageMultiplier = 1.0f;
    bool Equip_Item_Armor_ISFireReflectionDamage = false, Equip_Item_Armor_ISIceReflectionDamage = false,
         Equip_Item_Armor_ISLightningReflectionDamage = false, Equip_Item_Armor_ISPoisonReflectionDamage = false;
    int Equip_Item_SmartWatch_Target = -1, Equip_Item_SmartWatch_AttackOption = -1, Equip_Item_Ball_Option = -1;
    int Equip_Item_Head_Skin_Type = 0, Equip_Item_Body_Skin_Type = 0, Equip_Item_FaceAcc_Skin_Type = 0;
    int _purchasedHeadSkinCount = 1, _purchasedBodySkinCount = 1, _purchasedFaceAccSkinCount = 1;
    int advertisingRoulettePlayCount = -1, eventPackageBuyCount = -1;
    std::shared_ptr<std::vector<int>> buyDiamondCount = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<int>> buyDailyCount = std::make_shared<std::vector<int>>();
    int user_first_Buy_RewardStatus = -1;
    std::array<int, 9> user_talents{};  // nanocore, power, charge, evasion, booster, energe, repair, supply, blessing
    int user_talent_total_level = 1;
    int user_game_play_count = -1;
    int gacha_random_seed_normal = -1, gacha_random_using_count_normal = -1, gacha_random_seed_premium = -1,
        gacha_random_using_count_premium = -1, gacha_premium_open_count = -1, gacha_random_seed_supply = -1,
        gacha_random_using_count_supply = -1, gacha_random_seed_scroll = -1, gacha_random_using_count_scroll = -1,
        playRandomSeed = -1, playRandomUsingCount = -1, playRandomBeforeUsingCount = -1;
    int openChapter = -1, beforeSelectedChapter = -1, chapterStageCleared = -1, iPlayCnt = -1, iDieCnt = -1,
        chapterStageQuestClearCount = -1, playingTotalCountNormal = -1;
    int selectedChapter = 0;
    int user_level = -1;
    int64_t user_exp = -1;
    int user_actionpoint = -1;
    int64_t user_actionpoint_recovery_timer = -2, user_gacha_normal_free_timer = -2, user_gacha_primium_free_timer = -2,
            user_supply_timer = -2;
    int daily_pakage_supply = -1, daily_pakage_growth = -1, daily_pakage_advance = -1, tutorialRewardCount = -1,
        user_free_resurrection_count = -1, user_actionpoint_ads_remaining_count = -1;
    int user_gem = -1, user_coin = -1, user_gem_piece = -1, user_SilverKey = -1, user_SilverKeyPiece = -1,
        user_GoldKeyPiece = -1, user_GoldKey = -1, resurectionKit = -1, user_scroll_weapon = -1,
        user_scroll_armor = -1, user_scroll_accessory = -1, user_scroll_pet = -1, user_scroll_ball = -1,
        user_scroll_smartwatch = -1, user_scroll_skin = -1, user_random_scroll_piece = -1;
    int equipemntItemSortType = -1;
    int userBattlePassSeason = -1, userBattlePassLevel = -1, userBattlePassFreeGetRewardedLevel = -1,
        userBattlePassPaidGetRewardedLevel = -1, userBattlePassKillCount = -1, userBattlePassBuy = -1;
    int64_t userBattlePassTimeRemaining = -1;
    int userAdFree = -1;
    float userGameSettingBGM = -1.0f, userGameSettingEffectSound = -1.0f, userGameSettingMasterVolume = -1.0f,
          userGameSettingBeforeBGM = -1.0f, userGameSettingBeforeEffectSound = -1.0f,
          userGameSettingBeforeMasterVolume = -1.0f;
    bool _isCheckEventPakageSkin_Head_0 = false, _isCheckEventPakageSkin_Body_0 = false;
    bool userGameSettingVibration = false, userGameSettingNotification = false, userGameSettingBall_OutLine = false;
    int userGameSettingGraphic = -1, userGameAutoSaveCount = -1;
    int user_move_button_type = -1;
    int daily_attendance_reward = -1;
    int64_t daily_attendance_reward_timer = -2;
    int iServerRegistered = -1;
    bool isInitStart = false;
    bool isStageSave = false;
    bool isLoaded = false;

private:
    int loadInt(int& field, std::string_view key, int def);
    void storeInt(int& field, std::string_view key, int v);
    int64_t loadLong(int64_t& field, int64_t mark, std::string_view key, int64_t def);
    void storeLong(int64_t& field, std::string_view key, int64_t v);
    float loadVolume(float& field, std::string_view key);
    void storeVolume(float& field, std::string_view key, float v);
    void refreshAfterGrant();
    // One draw of a seeded stream: seed, skip `skip` values, keep the next, reseed from ticks.
    template <class Draw>
    auto SeededDraw(int seed, int64_t skip, Draw draw) -> decltype(draw());
    // Where each recent stream stood after its last draw, so the next draw further along the
    // same seed goes on from there instead of skipping from the start again (the values are
    // the same either way: skipping is drawing).
    struct StreamCursor {
        bool valid = false;
        int seed = 0;
        int64_t position = 0;
        qx::RandomState state;
    };
    StreamCursor streamCursors_[4];
    unsigned nextStreamCursor_ = 0;

    std::vector<std::shared_ptr<SC_EquipmentItem>> listEquipment_;
};
