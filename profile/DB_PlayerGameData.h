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

    int getPurchasedHeadSkinCount() const { return purchasedHeadSkinCount_; }
    void setPurchasedHeadSkinCount(int v) { purchasedHeadSkinCount_ = v; }
    int getPurchasedBodySkinCount() const { return purchasedBodySkinCount_; }
    void setPurchasedBodySkinCount(int v) { purchasedBodySkinCount_ = v; }
    int getPurchasedFaceAccSkinCount() const { return purchasedFaceAccSkinCount_; }
    void setPurchasedFaceAccSkinCount(int v) { purchasedFaceAccSkinCount_ = v; }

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
    bool isCheckEventPakageSkin_Head_0() const { return isCheckEventPakageSkin_Head_0_; }
    bool isCheckEventPakageSkin_Body_0() const { return isCheckEventPakageSkin_Body_0_; }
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
    void setPlayRandomUsingCount(int v) { playRandomUsingCount_ = v; }
    void setSavePlayRandomUsingCount(int v);
    int getPlayRandomBeforeUsingCount();
    void setPlayRandomBeroeUsingCount(int v) { playRandomBeforeUsingCount_ = v; }
    void setSavePlayRandomBefroeUsingCount(int v);

    int RandomSeed_Normal(int MIN, int MAX);
    int RandomSeed_Premium(int MIN, int MAX);
    int RandomSeed_Supply(int MIN, int MAX);
    std::vector<int> RandomSeed_Supply(int MIN, int MAX, int randomArrayLength);
    int RandomSeed_SupplyScroll(int MIN, int MAX);
    int RandomSeedPlay(int MIN, int MAX);
    float RandomSeedPlay(float MIN, float MAX);
    static int GetFNV1aHashCode(int KIND, const std::string& str);
    // Where the supply streams' draws of the current reward stand: set from the stored
    // counts before a batch of draws, kept back into them when the reward is taken.
    int rndSupplyCnt() const { return rndSupplyCnt_; }
    void setRndSupplyCnt(int v) { rndSupplyCnt_ = v; }
    int rndSupplyScrollCnt() const { return rndSupplyScrollCnt_; }
    void setRndSupplyScrollCnt(int v) { rndSupplyScrollCnt_ = v; }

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
    int getBeforeSelectedChapter() const { return beforeSelectedChapter_; }
    void setBeforeSelectedChapter(int v) { beforeSelectedChapter_ = v; }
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
    int GetSelectChapterClearStage(int selectedChapter_);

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
    int getUserTalentNextTotalLevel() const { return user_talent_total_level_ + 1; }
    void LoadTalent();
    qx::Routine TalentUpgrade(bool isTestRecordingVideo);

    // ---- inventory and equipment stats -----------------------------------------------------------
    // The inventory in order; the profile owns the items, views only show them.
    const std::vector<std::shared_ptr<SC_EquipmentItem>>& listEquipment() const { return listEquipment_; }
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
    // Wears the costume `code` (zero-based) of a skin item type, as the costume screen does.
    void setWornSkin(int itemType, int code);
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

    // ---- base stats and the equipped items' stats (set by the equip and unequip steps) ----------
    int Base_User_Attack() const { return Base_User_Attack_; }
    int Base_User_HP_MAX() const { return Base_User_HP_MAX_; }
    float Base_User_SlidingSpeed() const { return Base_User_SlidingSpeed_; }
    float Base_User_SlidingDistance() const { return Base_User_SlidingDistance_; }
    float Base_User_Critical_Power() const { return Base_User_Critical_Power_; }
    float Base_User_Critical_Rate() const { return Base_User_Critical_Rate_; }
    float Base_User_Avoid_Rate() const { return Base_User_Avoid_Rate_; }
    int Equip_Item_Weapon_Type() const { return Equip_Item_Weapon_Type_; }
    int Equip_Item_Weapon_Grade() const { return Equip_Item_Weapon_Grade_; }
    int Equip_Item_Armor_Type() const { return Equip_Item_Armor_Type_; }
    int Equip_Item_SmartWatch_Target_Count() const { return Equip_Item_SmartWatch_Target_Count_; }
    float Equip_Item_Weapon_Damage() const { return Equip_Item_Weapon_Damage_; }
    float Equip_Item_Weapon_MoveSpeed() const { return Equip_Item_Weapon_MoveSpeed_; }
    float Equip_Item_Weapon_DamagePer() const { return Equip_Item_Weapon_DamagePer_; }
    float Equip_Item_Weapon_CriticalRate() const { return Equip_Item_Weapon_CriticalRate_; }
    float Equip_Item_Weapon_Critical_DamagePer() const { return Equip_Item_Weapon_Critical_DamagePer_; }
    float Equip_Item_Weapon_InstantDeathPer() const { return Equip_Item_Weapon_InstantDeathPer_; }
    float Equip_Item_Weapon_DamageMultiplier_Add() const { return Equip_Item_Weapon_DamageMultiplier_Add_; }
    float Equip_Item_Armor_HP() const { return Equip_Item_Armor_HP_; }
    float Equip_Item_Armor_Dash_CooldownTIme_Reduce() const { return Equip_Item_Armor_Dash_CooldownTIme_Reduce_; }
    float Equip_Item_Armor_Dash_Distance() const { return Equip_Item_Armor_Dash_Distance_; }
    float Equip_Item_Armor_Evasion() const { return Equip_Item_Armor_Evasion_; }
    float Equip_Item_Armor_RecoveryItemEffect() const { return Equip_Item_Armor_RecoveryItemEffect_; }
    float Equip_Item_Armor_Max_HP_Per() const { return Equip_Item_Armor_Max_HP_Per_; }
    float Equip_Item_Armor_ReducedDamageOnHitRate() const { return Equip_Item_Armor_ReducedDamageOnHitRate_; }
    float Equip_Item_Acc_Block_Damage() const { return Equip_Item_Acc_Block_Damage_; }
    float Equip_Item_Acc_Monster_Damage() const { return Equip_Item_Acc_Monster_Damage_; }
    float Equip_Item_Acc_Boss_Damage() const { return Equip_Item_Acc_Boss_Damage_; }
    float Equip_Item_Acc_EvasionPer() const { return Equip_Item_Acc_EvasionPer_; }
    float Equip_Item_Acc_CriticalPer() const { return Equip_Item_Acc_CriticalPer_; }
    float Equip_Item_Acc_MoveSpeedPer() const { return Equip_Item_Acc_MoveSpeedPer_; }
    float Equip_Item_Acc_Max_HP_Per() const { return Equip_Item_Acc_Max_HP_Per_; }
    float Equip_Item_Acc_Add_BattleGetCoinPer() const { return Equip_Item_Acc_Add_BattleGetCoinPer_; }
    float Equip_Item_SmartWatch_HP() const { return Equip_Item_SmartWatch_HP_; }
    float Equip_Item_SmartWatch_Option_Value() const { return Equip_Item_SmartWatch_Option_Value_; }
    float Equip_Item_SmartWatch_AddLastStageBlackMerchantPer() const { return Equip_Item_SmartWatch_AddLastStageBlackMerchantPer_; }
    float Equip_Item_Ball_Damage() const { return Equip_Item_Ball_Damage_; }
    float Equip_Item_Ball_Option_Value() const { return Equip_Item_Ball_Option_Value_; }
    float Equip_Item_Ball_Devil_Skill_HP_Minus() const { return Equip_Item_Ball_Devil_Skill_HP_Minus_; }
    float Equip_Item_Weapon_DamageMultiplier() const { return Equip_Item_Weapon_DamageMultiplier_; }
    bool Equip_Item_Armor_ISFireReflectionDamage() const { return Equip_Item_Armor_ISFireReflectionDamage_; }
    bool Equip_Item_Armor_ISIceReflectionDamage() const { return Equip_Item_Armor_ISIceReflectionDamage_; }
    bool Equip_Item_Armor_ISLightningReflectionDamage() const { return Equip_Item_Armor_ISLightningReflectionDamage_; }
    bool Equip_Item_Armor_ISPoisonReflectionDamage() const { return Equip_Item_Armor_ISPoisonReflectionDamage_; }
    int Equip_Item_SmartWatch_Target() const { return Equip_Item_SmartWatch_Target_; }
    int Equip_Item_SmartWatch_AttackOption() const { return Equip_Item_SmartWatch_AttackOption_; }
    int Equip_Item_Ball_Option() const { return Equip_Item_Ball_Option_; }
    int Equip_Item_Head_Skin_Type() const { return Equip_Item_Head_Skin_Type_; }
    int Equip_Item_Body_Skin_Type() const { return Equip_Item_Body_Skin_Type_; }
    int Equip_Item_FaceAcc_Skin_Type() const { return Equip_Item_FaceAcc_Skin_Type_; }

    // ---- run and session flags --------------------------------------------------------------------
    // Whether a stored run is being continued; read from the store by the load routine and the
    // lobby, cleared when the run ends.
    bool isContinueGamePlaying() const { return isContinueGamePlaying_; }
    void ReadContinueGamePlaying();
    // Set when the move buttons change, until the run has shown their tutorial.
    bool isSwapController() const { return isSwapController_; }
    void ClearSwapController() { isSwapController_ = false; }
    bool isStageSave() const { return isStageSave_; }
    bool isLoaded() const { return isLoaded_; }

private:
    friend struct DB_PlayerGameData_TestAccess;

    bool isContinueGamePlaying_ = false;
    bool isSwapController_ = false;
    int Base_User_Attack_ = 150, Base_User_HP_MAX_ = 600;
    float Base_User_SlidingSpeed_ = 15.0f, Base_User_SlidingDistance_ = 250.0f, Base_User_Critical_Power_ = 1.5f,
          Base_User_Critical_Rate_ = 0.02f, Base_User_Avoid_Rate_ = 0.02f, Base_User_SlidingCool_ = 1.0f;
    int Equip_Item_Weapon_Type_ = 0, Equip_Item_Weapon_Grade_ = 0, Equip_Item_Armor_Type_ = 0,
        Equip_Item_SmartWatch_Target_Count_ = 0;
    float Equip_Item_Weapon_Damage_ = 0, Equip_Item_Weapon_MoveSpeed_ = 0, Equip_Item_Weapon_DamagePer_ = 0,
          Equip_Item_Weapon_CriticalRate_ = 0, Equip_Item_Weapon_Critical_DamagePer_ = 0,
          Equip_Item_Weapon_InstantDeathPer_ = 0, Equip_Item_Weapon_DamageMultiplier_Add_ = 0, Equip_Item_Armor_HP_ = 0,
          Equip_Item_Armor_Dash_CooldownTIme_Reduce_ = 0, Equip_Item_Armor_Dash_Distance_ = 0,
          Equip_Item_Armor_Evasion_ = 0, Equip_Item_Armor_RecoveryItemEffect_ = 0, Equip_Item_Armor_Max_HP_Per_ = 0,
          Equip_Item_Armor_ReducedDamageOnHitRate_ = 0, Equip_Item_Acc_Block_Damage_ = 0,
          Equip_Item_Acc_Monster_Damage_ = 0, Equip_Item_Acc_Boss_Damage_ = 0, Equip_Item_Acc_EvasionPer_ = 0,
          Equip_Item_Acc_CriticalPer_ = 0, Equip_Item_Acc_MoveSpeedPer_ = 0, Equip_Item_Acc_Max_HP_Per_ = 0,
          Equip_Item_Acc_Add_BattleGetCoinPer_ = 0, Equip_Item_SmartWatch_HP_ = 0, Equip_Item_SmartWatch_Option_Value_ = 0,
          Equip_Item_SmartWatch_AddLastStageBlackMerchantPer_ = 0, Equip_Item_Ball_Damage_ = 0,
          Equip_Item_Ball_Option_Value_ = 0, Equip_Item_Ball_Devil_Skill_HP_Minus_ = 0;
    float Equip_Item_Weapon_DamageMultiplier_ = 1.0f;
    bool Equip_Item_Armor_ISFireReflectionDamage_ = false, Equip_Item_Armor_ISIceReflectionDamage_ = false,
         Equip_Item_Armor_ISLightningReflectionDamage_ = false, Equip_Item_Armor_ISPoisonReflectionDamage_ = false;
    int Equip_Item_SmartWatch_Target_ = -1, Equip_Item_SmartWatch_AttackOption_ = -1, Equip_Item_Ball_Option_ = -1;
    int Equip_Item_Head_Skin_Type_ = 0, Equip_Item_Body_Skin_Type_ = 0, Equip_Item_FaceAcc_Skin_Type_ = 0;
    int purchasedHeadSkinCount_ = 1, purchasedBodySkinCount_ = 1, purchasedFaceAccSkinCount_ = 1;
    int advertisingRoulettePlayCount_ = -1, eventPackageBuyCount_ = -1;
    std::shared_ptr<std::vector<int>> buyDiamondCount_ = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<int>> buyDailyCount_ = std::make_shared<std::vector<int>>();
    int user_first_Buy_RewardStatus_ = -1;
    std::array<int, 9> user_talents_{};  // nanocore, power, charge, evasion, booster, energe, repair, supply, blessing
    int user_talent_total_level_ = 1;
    int user_game_play_count_ = -1;
    int gacha_random_seed_normal_ = -1, gacha_random_using_count_normal_ = -1, gacha_random_seed_premium_ = -1,
        gacha_random_using_count_premium_ = -1, gacha_premium_open_count_ = -1, gacha_random_seed_supply_ = -1,
        gacha_random_using_count_supply_ = -1, gacha_random_seed_scroll_ = -1, gacha_random_using_count_scroll_ = -1,
        playRandomSeed_ = -1, playRandomUsingCount_ = -1, playRandomBeforeUsingCount_ = -1;
    int openChapter_ = -1, beforeSelectedChapter_ = -1, chapterStageCleared_ = -1, iPlayCnt_ = -1, iDieCnt_ = -1,
        chapterStageQuestClearCount_ = -1, playingTotalCountNormal_ = -1;
    int selectedChapter_ = 0;
    int user_level_ = -1;
    int64_t user_exp_ = -1;
    int user_actionpoint_ = -1;
    int64_t user_actionpoint_recovery_timer_ = -2, user_gacha_normal_free_timer_ = -2, user_gacha_primium_free_timer_ = -2,
            user_supply_timer_ = -2;
    int daily_pakage_supply_ = -1, daily_pakage_growth_ = -1, daily_pakage_advance_ = -1, tutorialRewardCount_ = -1,
        user_free_resurrection_count_ = -1, user_actionpoint_ads_remaining_count_ = -1;
    int user_gem_ = -1, user_coin_ = -1, user_gem_piece_ = -1, user_SilverKey_ = -1, user_SilverKeyPiece_ = -1,
        user_GoldKeyPiece_ = -1, user_GoldKey_ = -1, resurectionKit_ = -1, user_scroll_weapon_ = -1,
        user_scroll_armor_ = -1, user_scroll_accessory_ = -1, user_scroll_pet_ = -1, user_scroll_ball_ = -1,
        user_scroll_smartwatch_ = -1, user_scroll_skin_ = -1, user_random_scroll_piece_ = -1;
    int equipemntItemSortType_ = -1;
    int userBattlePassSeason_ = -1, userBattlePassLevel_ = -1, userBattlePassFreeGetRewardedLevel_ = -1,
        userBattlePassPaidGetRewardedLevel_ = -1, userBattlePassKillCount_ = -1, userBattlePassBuy_ = -1;
    int64_t userBattlePassTimeRemaining_ = -1;
    int userAdFree_ = -1;
    float userGameSettingBGM_ = -1.0f, userGameSettingEffectSound_ = -1.0f, userGameSettingMasterVolume_ = -1.0f,
          userGameSettingBeforeBGM_ = -1.0f, userGameSettingBeforeEffectSound_ = -1.0f,
          userGameSettingBeforeMasterVolume_ = -1.0f;
    bool isCheckEventPakageSkin_Head_0_ = false, isCheckEventPakageSkin_Body_0_ = false;
    bool userGameSettingVibration_ = false, userGameSettingNotification_ = false, userGameSettingBall_OutLine_ = false;
    int userGameSettingGraphic_ = -1, userGameAutoSaveCount_ = -1;
    int user_move_button_type_ = -1;
    int daily_attendance_reward_ = -1;
    int64_t daily_attendance_reward_timer_ = -2;
    int iServerRegistered_ = -1;
    bool isInitStart_ = false;
    bool isStageSave_ = false;
    bool isLoaded_ = false;
    int rndSupplyScrollCnt_ = 0;
    int rndSupplyCnt_ = 0;
    std::vector<DB_Equipment_Json> listDBEquipmentJson_;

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
