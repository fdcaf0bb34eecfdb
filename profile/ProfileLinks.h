// What the profile asks of the folders above it (see engine/links.h): screen refreshes and UI
// services, the server-synchronised clock with the daily reset and the coin check, and the
// running run that the continue-run snapshot keeps. The profile calls them after its own work
// is done, so a profile without screens (a test, the headless start before the lobby exists)
// behaves the same. The screens' slots do nothing where nothing serves them; the clock's
// answer from the profile's own view (ProfileGlobal); the run's keep nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/links.h"
#include "profile/AcheiveItem.h"

class SC_EquipmentItem;
class ProfileGlobal;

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

struct ProfileLinks {
    // ---- screen refreshes and UI services ----------------------------------------------------
    // The lobby's top bar: one label by kind (the MAIN_USER_* kinds), and the experience gauge.
    enum TopBar { MAIN_USER_LEVEL = 0, MAIN_USER_EXP = 1, MAIN_USER_ACTIONPOINT = 2, MAIN_USER_COIN = 3, MAIN_USER_GEM = 4 };
    std::function<void(int kind, int value)> UserDataInit = [](int, int) {};
    std::function<void(float percent)> UserDataInitExpGauge = [](float) {};
    std::function<void()> StartActionPointTimer = [] {};
    // The character screen's consumables list and the shop's piece labels.
    std::function<void()> EtcPiece = [] {};
    std::function<void()> EtcItem_Key = [] {};
    std::function<void()> EtcItem_ResurrectionKit = [] {};
    std::function<void()> EtcItem_Scroll = [] {};
    std::function<void()> Piece_LC = [] {};
    std::function<void()> Init_Talent = [] {};
    // The play screen's move buttons; firstRead tells the getter's layout from the setter's.
    std::function<void(int type, bool firstRead)> LayoutMoveButtons = [](int, bool) {};
    std::function<void(float volume)> SetBgmMaxVolume = [](float) {};
    std::function<void(float volume)> SetUiSoundVolume = [](float) {};

    // Inventory views: a filed item got a view, an equipped one a slot; removal and clearing.
    std::function<void(const SC_EquipmentItem& item, bool isNewEffect)> InventoryItemShown =
        [](const SC_EquipmentItem&, bool) {};
    std::function<void(const SC_EquipmentItem& item, int position)> EquipmentItemEquip = [](const SC_EquipmentItem&, int) {};
    std::function<void(const SC_EquipmentItem& item)> InventoryItemRemoved = [](const SC_EquipmentItem&) {};
    std::function<void()> InventoryCleared = [] {};
    std::function<void()> RegridInventory = [] {};
    std::function<void()> ViewInventoryEquipmentItemEuqip = [] {};
    std::function<void()> UIManagerMainCharacterItem_LC = [] {};

    // Start-up.
    std::function<void()> SettingsInit = [] {};
    std::function<void()> QuestInit = [] {};
    std::function<void()> AdsInit = [] {};
    std::function<void()> Show_Daily_Attendance_Check = [] {};
    std::function<void()> PressTabButton_Planet = [] {};
    std::function<void(float seconds)> ShowProgressBar = [](float) {};
    std::function<void(float seconds)> SetTouchBlock = [](float) {};

    // The talent roulette.
    std::function<void()> TalentSlotsUnselect = [] {};
    std::function<void(int slot)> TalentSlotSelect = [](int) {};
    std::function<void(const std::string& id)> PlaySound = [](const std::string&) {};
    std::function<void()> TalentUpgradeFinished = [] {};
    std::function<void()> HideTutorialArrow = [] {};
    // The character screen's price for the next talent upgrade.
    std::function<int()> NeedUpgradeCoin = [] { return 0; };

    // The short error toast (a refused spend, a lost connection) shown for so many seconds.
    std::function<void(const std::string& text, float seconds)> ShowErrorToast = [](const std::string&, float) {};

    // ---- the server-synchronised clock, the daily reset, the coin check, the server calls ------
    // Whole server-synchronised seconds since 1970.
    std::function<int64_t()> getTimeNowSec;
    // The day of the last daily reset, performing the reset first when a new server day began.
    std::function<int64_t()> getDailyRewardDay;
    // The two global values the focus snapshot keeps.
    std::function<double()> getServerClientTimeSecDiff;
    std::function<void(double v)> setServerClientTimeSecDiff;
    std::function<int64_t()> getDailyRewardDayField;
    std::function<void(int64_t v)> setDailyRewardDayField;
    // Spends coins after the network and balance checks; false when refused.
    std::function<bool(int consumeCoin, bool isConsume)> CoinConsume;
    std::function<void()> ServerTimeCheck = [] {};
    std::function<void()> CloudSaveForced = [] {};

    // ---- the run director and the run stats as the snapshot sees them ------------------------
    std::function<PlayingRunValues()> Capture = [] { return PlayingRunValues{}; };
    std::function<void(int stage)> SetStageNumber = [](int) {};
    // Restores everything the snapshot holds; loot is absent when the stored text was "null".
    std::function<void(const PlayingRunValues& values, bool lootRestored)> Restore = [](const PlayingRunValues&, bool) {};
    std::function<void()> HideElevatorLever = [] {};
    std::function<void(int stage)> PlayStart = [](int) {};
    std::function<void(int stage, bool consumeActionPoint)> PressPlayStart_Do = [](int, bool) {};
    std::function<void()> ClearLearnedSkills = [] {};

    // The profile's own view of the clock, behind the clock's slots until something above
    // serves them.
    std::shared_ptr<ProfileGlobal> ownClock;
    ProfileLinks();

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"ProfileLinks::UserDataInit", &ProfileLinks::UserDataInit},
            qx::SlotOf{"ProfileLinks::UserDataInitExpGauge", &ProfileLinks::UserDataInitExpGauge},
            qx::SlotOf{"ProfileLinks::StartActionPointTimer", &ProfileLinks::StartActionPointTimer},
            qx::SlotOf{"ProfileLinks::EtcPiece", &ProfileLinks::EtcPiece},
            qx::SlotOf{"ProfileLinks::EtcItem_Key", &ProfileLinks::EtcItem_Key},
            qx::SlotOf{"ProfileLinks::EtcItem_ResurrectionKit", &ProfileLinks::EtcItem_ResurrectionKit},
            qx::SlotOf{"ProfileLinks::EtcItem_Scroll", &ProfileLinks::EtcItem_Scroll},
            qx::SlotOf{"ProfileLinks::Piece_LC", &ProfileLinks::Piece_LC},
            qx::SlotOf{"ProfileLinks::Init_Talent", &ProfileLinks::Init_Talent},
            qx::SlotOf{"ProfileLinks::LayoutMoveButtons", &ProfileLinks::LayoutMoveButtons},
            qx::SlotOf{"ProfileLinks::SetBgmMaxVolume", &ProfileLinks::SetBgmMaxVolume},
            qx::SlotOf{"ProfileLinks::SetUiSoundVolume", &ProfileLinks::SetUiSoundVolume},
            qx::SlotOf{"ProfileLinks::InventoryItemShown", &ProfileLinks::InventoryItemShown},
            qx::SlotOf{"ProfileLinks::EquipmentItemEquip", &ProfileLinks::EquipmentItemEquip},
            qx::SlotOf{"ProfileLinks::InventoryItemRemoved", &ProfileLinks::InventoryItemRemoved},
            qx::SlotOf{"ProfileLinks::InventoryCleared", &ProfileLinks::InventoryCleared},
            qx::SlotOf{"ProfileLinks::RegridInventory", &ProfileLinks::RegridInventory},
            qx::SlotOf{"ProfileLinks::ViewInventoryEquipmentItemEuqip", &ProfileLinks::ViewInventoryEquipmentItemEuqip},
            qx::SlotOf{"ProfileLinks::UIManagerMainCharacterItem_LC", &ProfileLinks::UIManagerMainCharacterItem_LC},
            qx::SlotOf{"ProfileLinks::SettingsInit", &ProfileLinks::SettingsInit},
            qx::SlotOf{"ProfileLinks::QuestInit", &ProfileLinks::QuestInit},
            qx::SlotOf{"ProfileLinks::AdsInit", &ProfileLinks::AdsInit},
            qx::SlotOf{"ProfileLinks::Show_Daily_Attendance_Check", &ProfileLinks::Show_Daily_Attendance_Check},
            qx::SlotOf{"ProfileLinks::PressTabButton_Planet", &ProfileLinks::PressTabButton_Planet},
            qx::SlotOf{"ProfileLinks::ShowProgressBar", &ProfileLinks::ShowProgressBar},
            qx::SlotOf{"ProfileLinks::SetTouchBlock", &ProfileLinks::SetTouchBlock},
            qx::SlotOf{"ProfileLinks::TalentSlotsUnselect", &ProfileLinks::TalentSlotsUnselect},
            qx::SlotOf{"ProfileLinks::TalentSlotSelect", &ProfileLinks::TalentSlotSelect},
            qx::SlotOf{"ProfileLinks::PlaySound", &ProfileLinks::PlaySound},
            qx::SlotOf{"ProfileLinks::TalentUpgradeFinished", &ProfileLinks::TalentUpgradeFinished},
            qx::SlotOf{"ProfileLinks::HideTutorialArrow", &ProfileLinks::HideTutorialArrow},
            qx::SlotOf{"ProfileLinks::NeedUpgradeCoin", &ProfileLinks::NeedUpgradeCoin},
            qx::SlotOf{"ProfileLinks::ShowErrorToast", &ProfileLinks::ShowErrorToast},
            qx::SlotOf{"ProfileLinks::getTimeNowSec", &ProfileLinks::getTimeNowSec},
            qx::SlotOf{"ProfileLinks::getDailyRewardDay", &ProfileLinks::getDailyRewardDay},
            qx::SlotOf{"ProfileLinks::getServerClientTimeSecDiff", &ProfileLinks::getServerClientTimeSecDiff},
            qx::SlotOf{"ProfileLinks::setServerClientTimeSecDiff", &ProfileLinks::setServerClientTimeSecDiff},
            qx::SlotOf{"ProfileLinks::getDailyRewardDayField", &ProfileLinks::getDailyRewardDayField},
            qx::SlotOf{"ProfileLinks::setDailyRewardDayField", &ProfileLinks::setDailyRewardDayField},
            qx::SlotOf{"ProfileLinks::CoinConsume", &ProfileLinks::CoinConsume},
            qx::SlotOf{"ProfileLinks::ServerTimeCheck", &ProfileLinks::ServerTimeCheck},
            qx::SlotOf{"ProfileLinks::CloudSaveForced", &ProfileLinks::CloudSaveForced},
            qx::SlotOf{"ProfileLinks::Capture", &ProfileLinks::Capture},
            qx::SlotOf{"ProfileLinks::SetStageNumber", &ProfileLinks::SetStageNumber},
            qx::SlotOf{"ProfileLinks::Restore", &ProfileLinks::Restore},
            qx::SlotOf{"ProfileLinks::HideElevatorLever", &ProfileLinks::HideElevatorLever},
            qx::SlotOf{"ProfileLinks::PlayStart", &ProfileLinks::PlayStart},
            qx::SlotOf{"ProfileLinks::PressPlayStart_Do", &ProfileLinks::PressPlayStart_Do},
            qx::SlotOf{"ProfileLinks::ClearLearnedSkills", &ProfileLinks::ClearLearnedSkills}
        };
    }
};
