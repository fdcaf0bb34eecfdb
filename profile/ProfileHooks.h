// What the profile asks of the screens, the clock and the run, as three interfaces with
// harmless defaults. The profile calls them after its own work is done, so a profile without
// screens (a test, the headless start before the lobby exists) behaves exactly the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/AcheiveItem.h"

class SC_EquipmentItem;

// Screen refreshes and UI services. Every call is a no-op by default.
class IProfileUi {
public:
    virtual ~IProfileUi() = default;

    // The lobby's top bar: one label by kind (the MAIN_USER_* kinds), and the experience gauge.
    enum TopBar { MAIN_USER_LEVEL = 0, MAIN_USER_EXP = 1, MAIN_USER_ACTIONPOINT = 2, MAIN_USER_COIN = 3, MAIN_USER_GEM = 4 };
    virtual void UserDataInit(int /*kind*/, int /*value*/) {}
    virtual void UserDataInitExpGauge(float /*percent*/) {}
    virtual void StartActionPointTimer() {}
    // The character screen's consumables list and the shop's piece labels.
    virtual void EtcPiece() {}
    virtual void EtcItem_Key() {}
    virtual void EtcItem_ResurrectionKit() {}
    virtual void EtcItem_Scroll() {}
    virtual void Piece_LC() {}
    virtual void Init_Talent() {}
    // The play screen's move buttons; firstRead tells the getter's layout from the setter's.
    virtual void LayoutMoveButtons(int /*type*/, bool /*firstRead*/) {}
    virtual void SetBgmMaxVolume(float /*volume*/) {}
    virtual void SetUiSoundVolume(float /*volume*/) {}

    // Inventory views: a filed item got a view, an equipped one a slot; removal and clearing.
    virtual void InventoryItemShown(const SC_EquipmentItem& /*item*/, bool /*isNewEffect*/) {}
    virtual void EquipmentItemEquip(const SC_EquipmentItem& /*item*/, int /*position*/) {}
    virtual void InventoryItemRemoved(const SC_EquipmentItem& /*item*/) {}
    virtual void InventoryCleared() {}
    virtual void RegridInventory() {}
    virtual void ViewInventoryEquipmentItemEuqip() {}
    virtual void UIManagerMainCharacterItem_LC() {}

    // Start-up.
    virtual void HideSignInLabels() {}
    virtual void SettingsInit() {}
    virtual void QuestInit() {}
    virtual void AdsInit() {}
    virtual void Show_Daily_Attendance_Check() {}
    virtual void PressTabButton_Planet() {}
    virtual void ShowProgressBar(float /*seconds*/) {}
    virtual void SetTouchBlock(float /*seconds*/) {}

    // The talent roulette.
    virtual void TalentSlotsUnselect() {}
    virtual void TalentSlotSelect(int /*slot*/) {}
    virtual void PlaySound(const std::string& /*id*/) {}
    virtual void TalentUpgradeFinished() {}
    virtual void HideTutorialArrow() {}
    // The character screen's price for the next talent upgrade.
    virtual int NeedUpgradeCoin() { return 0; }

    // The short error toast (a refused spend, a lost connection) shown for so many seconds.
    virtual void ShowErrorToast(const std::string& /*text*/, float /*seconds*/) {}
};

// The server-synchronised clock, the daily reset, the coin check and the server calls.
class IProfileGlobal {
public:
    virtual ~IProfileGlobal() = default;
    // Whole server-synchronised seconds since 1970.
    virtual int64_t getTimeNowSec() = 0;
    // The day of the last daily reset, performing the reset first when a new server day began.
    virtual int64_t getDailyRewardDay() = 0;
    // The two global values the focus snapshot keeps.
    virtual double getServerClientTimeSecDiff() = 0;
    virtual void setServerClientTimeSecDiff(double v) = 0;
    virtual int64_t getDailyRewardDayField() = 0;
    virtual void setDailyRewardDayField(int64_t v) = 0;
    // Spends coins after the network and balance checks; false when refused.
    virtual bool CoinConsume(int consumeCoin, bool isConsume) = 0;
    virtual void ServerTimeCheck() {}
    virtual void CloudSaveForced() {}
};

// The values of the running run that the continue-run snapshot keeps.
struct PlayingRunValues {
    std::vector<AcheiveItem> loot;
    std::vector<int> learnedSkills;
    int stageNumber = 0;   // the run director's current stage
    int clearStage = 0;    // the run director's cleared stage
    int playingLevel = 0;
    float exp = 0, needExp = 0, beforeExp = 0, maxHpRate = 0;
    int maxHp = 0, hp = 0;
    int skillResurrection = 0, popupResurrection = 0;
    int levelUpSkillCnt = 0;
    int stageEquipmentGetCount = 0;
};

// The run stats and the run director as the snapshot sees them.
class IPlayingRun {
public:
    virtual ~IPlayingRun() = default;
    virtual PlayingRunValues Capture() { return {}; }
    virtual void SetStageNumber(int /*stage*/) {}
    // Restores everything the snapshot holds; loot is absent when the stored text was "null".
    virtual void Restore(const PlayingRunValues& /*values*/, bool /*lootRestored*/) {}
    virtual void HideElevatorLever() {}
    virtual void PlayStart(int /*stage*/) {}
    virtual void PressPlayStart_Do(int /*stage*/, bool /*consumeActionPoint*/) {}
    virtual void ClearLearnedSkills() {}
};
